// Progress reports of the encoder and decoder, and cancellation from the handler.
#include "LzwTestKit.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace spinnaroo {
namespace {

// One recorded call of the progress callback; the defaulted equality lets a whole sequence of
// reports be compared with a single EXPECT_EQ.
struct TReport {
    TProgressStage Stage;
    int Percent;
    std::string Message;
    bool operator==(const TReport&) const = default;
};

struct TRecorder {
    std::vector<TReport> Reports;
    // The default of -1 never matches an index, because indices start at 0, so such a recorder
    // never cancels.
    int AbortAt = -1; // the index of the report that raises EAbort

    TProgressCallback Callback()
    {
        // The lambda captures this, so the recorder must outlive every call of the callback. Each
        // report is stored before the abort check, so the report that throws also ends up in
        // Reports.
        return [this](TProgressStage stage, int percent, const std::string& message) {
            Reports.push_back({stage, percent, message});
            // The report just pushed has index size - 1, so AbortAt 2 throws on the third call.
            if (static_cast<int>(Reports.size()) - 1 == AbortAt)
                throw EAbort();
        };
    }
};

TEST(LzwProgress, EncoderReportsEveryRow)
{
    TRecorder recorder;
    Compress(RandomImage(4, 3, 8, 1), false, recorder.Callback());
    // With 3 rows the running percentages are the finished rows over the height, truncated: 1/3
    // gives 33, 2/3 gives 66 and 3/3 gives 100.
    EXPECT_EQ(recorder.Reports, (std::vector<TReport>{{psStarting, 0, ""},
                                                      {psRunning, 33, ""},
                                                      {psRunning, 66, ""},
                                                      {psRunning, 100, ""},
                                                      {psEnding, 100, ""}}));
}

TEST(LzwProgress, InterlacedEncoderReportsTheNextRowToVisit)
{
    TRecorder recorder;
    Compress(RandomImage(4, 5, 8, 1), true, recorder.Callback());
    std::vector<int> running;
    for (const TReport& report : recorder.Reports)
        if (report.Stage == psRunning)
            running.push_back(report.Percent);
    // After rows 0, 4, 2, 1, 3 the next rows are 4, 2, 1, 3 and past the end.
    EXPECT_EQ(running, (std::vector<int>{80, 40, 20, 60, 100}));
}

TEST(LzwProgress, EncoderCancelledByTheHandler)
{
    TRecorder recorder;
    // Reports 0, 1 and 2 are starting, 33 and 66, and report 2 throws. The fourth report is the
    // encoder's ending report, at 0 percent and carrying the exception's message, which it sends
    // before EAbort leaves Compress.
    recorder.AbortAt = 2;
    EXPECT_THROW(Compress(RandomImage(4, 3, 8, 1), false, recorder.Callback()), EAbort);
    ASSERT_EQ(recorder.Reports.size(), 4u);
    EXPECT_EQ(recorder.Reports.back(), (TReport{psEnding, 0, EAbort().what()}));
}

TEST(LzwProgress, DecoderReportsThePositionInTheStream)
{
    const TIndexImage image = RandomImage(300, 300, 8, 3);
    const std::vector<uint8_t> data = Compress(image, false);
    TRecorder recorder;
    TDecodeOptions options;
    options.Progress = recorder.Callback();
    EXPECT_EQ(Decompress(data, 300, 300, 8, options).Pixels, image.Pixels);
    // A valid stream must give at least the starting report, one running report and the ending
    // report.
    ASSERT_GE(recorder.Reports.size(), 3u);
    EXPECT_EQ(recorder.Reports.front(), (TReport{psStarting, 0, ""}));
    EXPECT_EQ(recorder.Reports.back(), (TReport{psEnding, 100, ""}));
    int last = 0;
    // Only the reports between the first and the last are checked, and each percentage must be no
    // lower than the one before it.
    for (size_t i = 1; i + 1 < recorder.Reports.size(); ++i) {
        EXPECT_EQ(recorder.Reports[i].Stage, psRunning);
        EXPECT_GE(recorder.Reports[i].Percent, last);
        last = recorder.Reports[i].Percent;
    }
    // The last code sits in the last sub-block: only the terminator is unread.
    EXPECT_EQ(last, static_cast<int>(static_cast<double>(data.size() - 1) / data.size() * 100));
}

TEST(LzwProgress, DecoderCancelledByTheHandler)
{
    const std::vector<uint8_t> data = Compress(RandomImage(64, 64, 8, 3), false);
    TRecorder recorder;
    // Reports 0 to 10 arrive and index 10 throws, so an eleventh call and the ending report make
    // 12.
    recorder.AbortAt = 10;
    TDecodeOptions options;
    options.Progress = recorder.Callback();
    EXPECT_THROW(Decompress(data, 64, 64, 8, options), EAbort);
    ASSERT_EQ(recorder.Reports.size(), 12u);
    EXPECT_EQ(recorder.Reports.back(), (TReport{psEnding, 0, EAbort().what()}));
}

TEST(LzwProgress, DecoderErrorsEndTheReport)
{
    TRecorder recorder;
    TDecodeOptions options;
    options.Progress = recorder.Callback();
    options.Tolerate = false;
    // The stream's first byte is the minimum code size, and 1 is below the allowed range. With
    // Tolerate false the decoder throws, after sending only a starting report and an ending report
    // that carries the error text.
    EXPECT_THROW(Decompress({1, 0}, 2, 2, 8, options), EInvalidGraphicOperation);
    EXPECT_EQ(recorder.Reports, (std::vector<TReport>{{psStarting, 0, ""},
                                                      {psEnding, 0, "GIF code size not in range 2 to 9"}}));
}

} // namespace
} // namespace spinnaroo
