// Sprite sheets: every cell of the PNG, decoded by libpng, is the APNG's frame
// of the same settings painted at the sheet's scale; the grid when a row would
// be too wide; the CSS and the HTML snippet naming the sheet.
#include "AnimationDecoders.h"

#include "formats/SpinnerExport.h"
#include "formats/SpriteSheet.h"
#include "formats/SpriteWriter.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace spinnaroo::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, with no newline translation.
std::vector<uint8_t> FileBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string FileText(const fs::path& path)
{
    const std::vector<uint8_t> bytes = FileBytes(path);
    // The bytes are taken as chars unchanged, so CSS and HTML are compared as written.
    return {bytes.begin(), bytes.end()};
}

// Gives each test an empty folder under the system temp directory and removes it afterwards.
class SpriteFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name joins the run's random seed and the test's name, so different tests in
        // one run never share a folder.
        FFolder = fs::temp_directory_path() /
                  ("spinnaroo-sprite-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Anything left from an earlier run with the same seed and name is cleared before use.
        fs::remove_all(FFolder);
        fs::create_directories(FFolder);
    }
    void TearDown() override { fs::remove_all(FFolder); }

    fs::path FFolder;
};

// The cell of frame `index` of a decoded sheet as an RGBA canvas.
std::vector<uint8_t> Cell(const TDecodedAnimation& sheet, int columns, int cellSize, int index)
{
    // Cells are laid out row by row. For example, index 7 with 6 columns of 32 pixels starts at
    // left 32 and top 32. Each row copies cellSize*4 bytes from the sheet's only frame.
    std::vector<uint8_t> cell(static_cast<size_t>(cellSize) * cellSize * 4);
    const int left = index % columns * cellSize;
    const int top = index / columns * cellSize;
    for (int y = 0; y < cellSize; ++y)
        std::memcpy(&cell[static_cast<size_t>(y) * cellSize * 4],
                    &sheet.Frames[0][(static_cast<size_t>(top + y) * sheet.Width + left) * 4],
                    static_cast<size_t>(cellSize) * 4);
    return cell;
}

// Scale multiplies the painted size of each cell. The CSS still shows the spinner at
// Settings.Size.
struct TSpriteCase {
    TOrvoGifSettings Settings; // Size, MSec, Deg, Pattern, Fore, Tran, Back, TranCol, Smooth
    int Scale;
};

// gtest prints parameters through PrintTo, so failures name the case by its settings instead of
// raw bytes.
void PrintTo(const TSpriteCase& c, std::ostream* out)
{
    const TOrvoGifSettings& s = c.Settings;
    *out << "size " << s.Size << " deg " << s.Deg << " pattern " << s.Pattern << (s.Tran ? " transparent" : " opaque")
         << (s.Smooth ? " smooth" : " exact") << " scale " << c.Scale;
}

class SpriteSheetCells : public SpriteFolder, public ::testing::WithParamInterface<TSpriteCase> {};

TEST_P(SpriteSheetCells, EachCellIsTheApngsFrameAtTheScale)
{
    const TSpriteCase& c = GetParam();
    // Only a CSS path is given, and the PNG is then read from spin.png beside it.
    SaveSpinner(c.Settings, ofSprite, (FFolder / "spin.css").string(), {}, DefaultWebpEffort, {}, c.Scale);
    const TDecodedAnimation sheet = DecodePng(FileBytes(FFolder / "spin.png"));

    TOrvoGifSettings painted = c.Settings;
    // The APNG is painted at Size times Scale, so every cell can be compared pixel for pixel with
    // one of its frames.
    painted.Size *= c.Scale;
    TMemoryStream apng;
    SaveSpinnerToStream(painted, ofApng, apng);
    const TDecodedAnimation frames = DecodeApng(apng.Bytes());
    const int count = static_cast<int>(frames.Frames.size());
    // There is one frame for each rotation step, so a Deg of 30 gives 12 frames.
    ASSERT_EQ(count, 360 / c.Settings.Deg);
    // The expected layout comes from SpriteGridOf with the painted size, and the sheet's
    // dimensions must be whole cells of that size.
    const TSpriteGrid grid = SpriteGridOf(count, painted.Size);
    EXPECT_EQ(sheet.Width, grid.Columns * painted.Size);
    EXPECT_EQ(sheet.Height, grid.Rows * painted.Size);
    EXPECT_LE(sheet.Width, MaxSpriteSheetWidth);
    for (int k = 0; k < count; ++k)
        EXPECT_TRUE(Cell(sheet, grid.Columns, painted.Size, k) == frames.Frames[static_cast<size_t>(k)]) << "frame " << k;

    // Shown at the size asked for, whatever the scale.
    const std::string css = FileText(FFolder / "spin.css");
    // The width, height and background-size use the unscaled Size. For example, at scale 3 a 24 px
    // spinner is shown at 24 px from 72 px cells.
    const std::string size = std::to_string(c.Settings.Size) + "px";
    EXPECT_NE(css.find("width:" + size + ";height:" + size), std::string::npos) << css;
    EXPECT_NE(css.find("background-size:" + std::to_string(grid.Columns * c.Settings.Size) + "px " +
                       std::to_string(grid.Rows * c.Settings.Size) + "px"),
              std::string::npos)
        << css;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SpriteSheetCells,
    ::testing::Values(TSpriteCase{{32, 75, 30, 0, clBlack, true, clWhite, 0x563412, false}, 1},
                      TSpriteCase{{40, 100, 45, 8, clNavy, true, clYellow, clRed, true}, 1},
                      TSpriteCase{{24, 60, 60, 5, clRed, false, clBlack, clLime, false}, 3},
                      TSpriteCase{{33, 50, 30, 9, clTeal, true, clWhite, clLime, true}, 2},
                      // 12 frames of 1400 pixels: two rows of six.
                      TSpriteCase{{700, 50, 30, 6, clMaroon, false, clCream, clLime, false}, 2}));

// In every expected case the column count divides the frame count: 7 frames too wide for one row
// fall back to a single column of 7.
TEST(SpriteGrid, OneRowUntilItIsTooWideThenRowsOfWholeColumns)
{
    const struct {
        int Count, Width, Columns, Rows;
    } cases[] = {{12, 32, 12, 1}, {12, 1365, 12, 1}, {12, 1366, 6, 2}, {8, 2048, 8, 1},
                 {8, 2100, 4, 2}, {6, 4096, 3, 2},   {7, 4000, 1, 7},   {12, 16384, 1, 12}};
    for (const auto& c : cases) {
        const TSpriteGrid grid = SpriteGridOf(c.Count, c.Width);
        EXPECT_EQ(grid.Columns, c.Columns) << c.Count << " of " << c.Width;
        EXPECT_EQ(grid.Rows, c.Rows) << c.Count << " of " << c.Width;
    }
    // A single frame wider than the limit cannot fit even in one column, so it is refused.
    EXPECT_THROW(SpriteGridOf(12, MaxSpriteSheetWidth + 1), EInvalidGraphicOperation);
}

TEST_F(SpriteFolder, HtmlSnippetHoldsTheSameSheetAndRulesAsTheCssFiles)
{
    const TOrvoGifSettings settings{48, 75, 30, 8, clNavy, true, clWhite, clLime, true};
    // The same settings are saved once as files (CSS plus PNG) and once as an HTML snippet on a
    // stream, so the two can be compared.
    SaveSpinner(settings, ofSprite, (FFolder / "ring.css").string());
    TMemoryStream snippet;
    SaveSpinnerToStream(settings, ofSprite, snippet);
    const std::string html(snippet.Bytes().begin(), snippet.Bytes().end());
    const std::string css = FileText(FFolder / "ring.css");

    // SpriteElementOfCss gives the element markup for the CSS, and the snippet must end with it
    // followed by a newline.
    const std::string element = SpriteElementOfCss(css);
    ASSERT_FALSE(element.empty()) << css;
    EXPECT_EQ(html.substr(html.size() - element.size() - 1), element + "\n");
    // The rules differ only by where the sheet is.
    const std::string rules = css.substr(css.find('\n') + 1);
    const std::string dataUrl = "data:image/png;base64,";
    const size_t url = html.find(dataUrl);
    ASSERT_NE(url, std::string::npos);
    const size_t urlEnd = html.find('"', url);
    // The leading "<style>\n" is 8 characters, which is why the replacement below uses url - 8 to
    // move the offset into withFile.
    std::string withFile = html.substr(std::string("<style>\n").size());
    withFile = withFile.substr(0, withFile.find("</style>"));
    // The data URL, from "data:" up to its closing quote, is replaced by the sheet's file name.
    withFile.replace(url - 8, urlEnd - url, "ring.png");
    EXPECT_EQ(withFile, rules);
    // The data URL is the sheet's PNG.
    const std::string encoded = html.substr(url + dataUrl.size(), urlEnd - url - dataUrl.size());
    // A small base64 decoder: each digit adds 6 bits, and once 8 or more are held the top byte is
    // emitted. Four digits give 24 bits, which is three bytes. Decoding stops at '=' padding.
    std::vector<uint8_t> decoded;
    uint32_t bits = 0;
    int held = 0;
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (const char d : encoded) {
        if (d == '=')
            break;
        bits = bits << 6 | static_cast<uint32_t>(digits.find(d));
        if ((held += 6) >= 8)
            decoded.push_back(static_cast<uint8_t>(bits >> (held -= 8)));
    }
    EXPECT_EQ(decoded, FileBytes(FFolder / "ring.png"));
    // The encoding must be padded to whole groups of four digits.
    EXPECT_EQ(encoded.size() % 4, 0u);
}

TEST(SpriteNames, EachDrawingHasItsOwnClassAndTheSameDrawingTheSame)
{
    // Takes the value of the first class attribute in the snippet.
    const auto name = [](TOrvoGifSettings settings) {
        TMemoryStream snippet;
        SaveSpinnerToStream(settings, ofSprite, snippet);
        const std::string html(snippet.Bytes().begin(), snippet.Bytes().end());
        const size_t at = html.find("class=\"");
        return html.substr(at + 7, html.find('"', at + 7) - at - 7);
    };
    const TOrvoGifSettings ring{32, 75, 30, 8, clNavy, true, clWhite, clLime, true};
    TOrvoGifSettings red = ring;
    red.Fore = clRed;
    TOrvoGifSettings slower = ring;
    slower.MSec = 100;
    // The name is stable for equal settings, changes with colour or timing, and starts with
    // "sprite-".
    EXPECT_EQ(name(ring), name(ring));
    EXPECT_NE(name(ring), name(red));
    EXPECT_NE(name(ring), name(slower));
    EXPECT_EQ(name(ring).rfind("sprite-", 0), 0u);
}

TEST(SpriteScale, FramesLargerThanCanBePaintedAreRefused)
{
    TMemoryStream stream;
    // A scale above MaxSpriteScale is refused, and so is a 2049 px frame at scale 2.
    EXPECT_THROW(SaveSpinnerToStream({32, 75, 30, 0, clBlack, true, clWhite, clLime}, ofSprite, stream, {},
                                     DefaultWebpEffort, {}, MaxSpriteScale + 1),
                 EInvalidGraphicOperation);
    EXPECT_THROW(SaveSpinnerToStream({2049, 75, 30, 0, clBlack, true, clWhite, clLime}, ofSprite, stream, {},
                                     DefaultWebpEffort, {}, 2),
                 EInvalidGraphicOperation);
    // Both refusals happen before anything is written, so the stream stays empty.
    EXPECT_EQ(stream.Size(), 0);
}

} // namespace
} // namespace spinnaroo::test
