// Extension blocks: the list routines, reading and writing blocks and sub-blocks.
#include "gif/GifExtensions.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

using Bytes = std::vector<uint8_t>;

// The stream is rewound after filling, so parsing starts at the first byte.
TMemoryStream StreamOf(const Bytes& bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
    return stream;
}

std::unique_ptr<TExtension> Make(TExtensionType type)
{
    auto extension = std::make_unique<TExtension>();
    extension->FExtType = type;
    return extension;
}

// Null entries are passed over. Of the two graphic extensions, the later one at index 3 is
// returned, and a null list gives null.
TEST(GifExtensions, LocateFindsTheLastOfItsKind)
{
    TExtensionList list;
    list.push_back(Make(etGraphic));
    list.push_back(Make(etComment));
    list.push_back(nullptr);
    list.push_back(Make(etGraphic));
    EXPECT_EQ(list[3].get(), LocateExtension(&list, etGraphic));
    EXPECT_EQ(list[1].get(), LocateExtension(&list, etComment));
    EXPECT_EQ(nullptr, LocateExtension(&list, etApplication));
    EXPECT_EQ(nullptr, LocateExtension(nullptr, etGraphic));
}

TEST(GifExtensions, SubBlocksAtMost255BytesEmptyLinesSkippedNullListIsTheTerminator)
{
    TStringList lines;
    lines.Add(std::string(300, 'x'));
    lines.Add("");
    lines.Add("ab");
    TMemoryStream out;
    // The 300-character line gives one block with length byte 0xFF and 255 'x' bytes, the empty
    // line gives nothing, and "ab" gives 0x02 'a' 'b', followed by the 0x00 terminator.
    ListToSubBlocks(out, &lines, false);
    Bytes expected = {0xFF};
    expected.insert(expected.end(), 255, 'x');
    expected.insert(expected.end(), {0x02, 'a', 'b', 0x00});
    EXPECT_EQ(expected, out.Bytes());

    TMemoryStream terminator;
    // With a null list and true, only the 0x00 terminator is written.
    ListToSubBlocks(terminator, nullptr, true);
    EXPECT_EQ(Bytes{0x00}, terminator.Bytes());

    TMemoryStream in = StreamOf(expected);
    // Reading stops at the zero-length block, which leaves the stream at its end.
    const auto back = SubBlocksToList(in, false);
    ASSERT_EQ(2, back->Count());
    EXPECT_EQ(std::string(255, 'x'), back->Strings(0));
    EXPECT_EQ("ab", back->Strings(1));
    EXPECT_EQ(in.Size(), in.Position());
}

TEST(GifExtensions, ParseEachKindAndWriteItBackUnchanged)
{
    // Each block starts at its label, the byte after the 0x21 introducer: 0xF9 is graphic control,
    // 0xFE comment, 0x01 plain text and 0xFF application.
    const Bytes blocks[] = {
        {0xF9, 0x04, 0x0D, 0x07, 0x00, 0x05, 0x00},
        {0xFE, 0x03, 'a', 'b', 'c', 0x01, 'd', 0x00},
        {0x01, 0x0C, 1, 0, 2, 0, 3, 0, 4, 0, 8, 9, 1, 2, 0x02, 'h', 'i', 0x00},
        {0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 0x03, 0x01, 0xFF, 0x00, 0x00},
    };
    const TExtensionType types[] = {etGraphic, etComment, etPlainText, etApplication};
    for (int i = 0; i < 4; ++i) {
        TMemoryStream in = StreamOf(blocks[i]);
        TExtensionList list;
        list.push_back(ParseExtension(in));
        EXPECT_EQ(types[i], list[0]->FExtType);
        EXPECT_EQ(in.Size(), in.Position());
        TMemoryStream out;
        EmitExtensionList(out, &list);
        // Emitting writes the 0x21 introducer before each block, so the output is that byte
        // followed by the parsed input.
        Bytes expected = {0x21};
        expected.insert(expected.end(), blocks[i].begin(), blocks[i].end());
        EXPECT_EQ(expected, out.Bytes()) << "block " << i;
    }
}

TEST(GifExtensions, LoopExtensionIsRecognisedByIdentifierAndFirstSubBlock)
{
    struct Case {
        const char* identifier;
        Bytes subBlock;
        bool loop;
        uint16_t count;
    };
    // A loop needs a recognised identifier and a first sub-block of exactly three bytes starting
    // with 1. The count is the next two bytes, low byte first, so E8 03 gives 1000.
    const Case cases[] = {
        {"NETSCAPE2.0", {0x01, 0x00, 0x00}, true, 0},
        {"NETSCAPE2.0", {0x01, 0xE8, 0x03}, true, 1000},
        {"ANIMEXTS1.0", {0x01, 0xFF, 0xFF}, true, 0xFFFF},
        {"XMP DataXMP", {0x01, 0x00, 0x00}, false, 0},
        {"NETSCAPE2.0", {0x01, 0x00}, false, 0},
        {"NETSCAPE2.0", {0x02, 0x00, 0x00}, false, 0},
    };
    for (const Case& c : cases) {
        // The block is built as the 0xFF label, the identifier length 11, the identifier, one
        // length-prefixed sub-block and the 0x00 terminator.
        std::string text = std::string("\xFF\x0B") + c.identifier;
        text += static_cast<char>(c.subBlock.size());
        text.append(c.subBlock.begin(), c.subBlock.end());
        text += '\0';
        const Bytes block(text.begin(), text.end());
        TMemoryStream in = StreamOf(block);
        const auto extension = ParseExtension(in);
        EXPECT_EQ(c.loop, extension->IsLoopExtension()) << c.identifier;
        if (c.loop) {
            EXPECT_EQ(c.count, extension->LoopCount());
        }
    }
}

TEST(GifExtensions, UnknownLabelIsReportedInUpperCaseHex)
{
    // A label that is no extension is reported as two upper-case hex digits, so 0xab appears as
    // "AB" and 0x00 as "00".
    for (const auto& [label, text] : {std::pair<uint8_t, const char*>{0x2C, "2C"}, {0x00, "00"}, {0xab, "AB"}}) {
        TMemoryStream in = StreamOf({label, 0x00});
        try {
            ParseExtension(in);
            ADD_FAILURE() << "accepted";
        } catch (const EInvalidGraphicOperation& error) {
            EXPECT_EQ(std::string("Unrecognized extension block: ") + text, error.what());
        }
    }
}

TEST(GifExtensions, EndOfDataInsideABlockKeepsZerosAndRaisesNothing)
{
    // The stream ends after the packed byte, so the fields read so far are kept, the rest stay
    // zero, and no exception is raised.
    TMemoryStream in = StreamOf({0xF9, 0x04, 0x0D});
    const auto extension = ParseExtension(in);
    EXPECT_EQ(4, extension->FExtRec.GCE.BlockSize);
    EXPECT_EQ(0x0D, extension->FExtRec.GCE.PackedFields);
    EXPECT_EQ(0, uint16_t{extension->FExtRec.GCE.DelayTime}); // a copy: the field is unaligned

    // The comment's length byte claims 5 bytes, but only "ab" follows, and that is what the list
    // holds.
    TMemoryStream cut = StreamOf({0xFE, 0x05, 'a', 'b'});
    const auto comment = ParseExtension(cut);
    ASSERT_EQ(1, comment->FData->Count());
    EXPECT_EQ("ab", comment->FData->Strings(0));
}

TEST(GifExtensions, NextBlockByteSkipsZeros)
{
    // Leading zero bytes are skipped; when only zeros remain, the result is 0.
    TMemoryStream in = StreamOf({0x00, 0x00, 0x2C, 0x00});
    EXPECT_EQ(0x2C, NextBlockByte(in));
    EXPECT_EQ(0x00, NextBlockByte(in)) << "only zeros left: the end";
}

// Assign copies the type, the whole record (even DelayTime under a comment type) and the lines.
TEST(GifExtensions, AssignCopiesTypeRecordAndLinesKeepsOwnLinesWhenSourceHasNone)
{
    TExtension source;
    source.FExtType = etComment;
    source.FExtRec.GCE.DelayTime = 42;
    source.FData = std::make_unique<TStringList>();
    source.FData->Add("hello");
    TExtension copy;
    copy.Assign(&source);
    EXPECT_EQ(etComment, copy.FExtType);
    EXPECT_EQ(42, uint16_t{copy.FExtRec.GCE.DelayTime});
    EXPECT_EQ("hello", copy.FData->Strings(0));

    // A default extension has type etGraphic and no lines, so the copy takes that type but keeps
    // its own "hello".
    TExtension bare;
    copy.Assign(&bare);
    EXPECT_EQ(etGraphic, copy.FExtType);
    ASSERT_NE(nullptr, copy.FData);
    EXPECT_EQ("hello", copy.FData->Strings(0));
}

} // namespace
} // namespace spinnaroo
