// The GIF image on the clipboard and in the platform's picture registry.
#include "GifModelFixtures.h"
#include "gif/GifImage.h"
#include "platform/Clipboard.h"
#include "platform/PictureRegistry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace spinnaroo::test {
namespace {

// The fixture calls SetClipboard(nullptr) both before and after every test, so a format offered in
// one test cannot make a HasFormat check pass or fail in another.
class GifClipboard : public ::testing::Test {
protected:
    void SetUp() override { SetClipboard(nullptr); }
    void TearDown() override { SetClipboard(nullptr); }
};

TEST_F(GifClipboard, FormatIsRegisteredByName)
{
    EXPECT_NE(0, GifClipboardFormat);
    EXPECT_NE(CF_BITMAP, GifClipboardFormat);
    // Registering the same name again must return the same id, and a different name must return a
    // different id, so the GIF format is found by its name alone.
    EXPECT_EQ(GifClipboardFormat, RegisterClipboardFormat("Spinnaroo GIF Image"));
    EXPECT_EQ("Spinnaroo GIF Image", ClipboardFormatName(GifClipboardFormat));
    EXPECT_NE(GifClipboardFormat, RegisterClipboardFormat("Another Format"));
}

TEST_F(GifClipboard, EncodedImageOffersItsFirstFrameAndTheGifWithItsLength)
{
    // The spinner image has three frames, as the count checked after pasting shows.
    auto image = MakeSpinnerImage(3, 8, 60, RGB(1, 2, 3));
    TClipboardFormat format = 0;
    HGLOBAL data;
    HPALETTE palette = nullptr;
    // Saving hands back a bitmap through format and data, and it also puts the encoded GIF on the
    // clipboard under GifClipboardFormat.
    image->SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(CF_BITMAP, format);
    ASSERT_NE(nullptr, data);
    ASSERT_TRUE(Clipboard().HasFormat(GifClipboardFormat));
    const HGLOBAL block = Clipboard().GetAsHandle(GifClipboardFormat);
    const auto bytes = SaveBytes(*image);
    // The GIF block is a 4-byte length followed by the GIF bytes. For example, a 500-byte file
    // gives a 504-byte block whose first four bytes read 500 in host byte order.
    ASSERT_EQ(bytes.size() + 4, block->size());
    uint32_t length = 0;
    std::memcpy(&length, block->data(), 4);
    EXPECT_EQ(bytes.size(), length);
    EXPECT_EQ(0, std::memcmp(bytes.data(), block->data() + 4, bytes.size()));

    // And back: the GIF block wins over the bitmap.
    Clipboard().SetAsHandle(format, data);
    TGIFImage pasted;
    pasted.LoadFromClipboardFormat(GifClipboardFormat, block, nullptr);
    EXPECT_EQ(3, pasted.Count());
    EXPECT_EQ(bytes, SaveBytes(pasted));
}

TEST_F(GifClipboard, EmptyImageDoesNothingAndUnencodedFramesOfferOnlyTheBitmap)
{
    TGIFImage empty;
    TClipboardFormat format = 0;
    HGLOBAL data;
    HPALETTE palette = nullptr;
    empty.SaveToClipboardFormat(format, data, palette);
    // An image without frames leaves format at 0 and data at nullptr, and offers nothing.
    EXPECT_EQ(0, format);
    EXPECT_EQ(nullptr, data);

    TGIFImage pending;
    // The added raster is never encoded, so the clipboard gets the bitmap but no GIF block.
    TBitmap raster(2, 2);
    pending.AddFrame(&raster);
    pending.SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(CF_BITMAP, format);
    EXPECT_FALSE(Clipboard().HasFormat(GifClipboardFormat));
}

TEST_F(GifClipboard, PictureRegistryKnowsTheGifClass)
{
    const TPictureFormat* entry = FindFileFormat(".GIF");
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ("gif", entry->Extension);
    EXPECT_EQ("CompuServe GIF Image", entry->Description);
    EXPECT_EQ("TGIFImage", entry->ClassName);
    const auto graphic = CreateGraphicForExtension("gif");
    ASSERT_NE(nullptr, graphic);
    EXPECT_EQ("TGIFImage", graphic->ClassName());
    const TPictureFormat* clip = FindClipboardGraphic(GifClipboardFormat);
    ASSERT_NE(nullptr, clip);
    EXPECT_EQ("TGIFImage", clip->ClassName);
}

} // namespace
} // namespace spinnaroo::test
