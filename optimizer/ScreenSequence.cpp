#include "optimizer/ScreenSequence.h"

#include "optimizer/DecodingAhead.h"
#include "gif/FrameComposer.h"
#include "platform/SideBySide.h"

#include <atomic>
#include <memory>
#include <unordered_map>

namespace spinnaroo {

namespace {

// The screen holds, per pixel, 0 where nothing is, the colour's index + 1
// where the colour has its index, or a provisional number from here on where
// composing painted a colour before the frames were scanned for it.
constexpr uint32_t FirstProvisional = 0x10000;

// Gives colours their indices in the order the composed frames first show them.
class TColourIndexing {
public:
    explicit TColourIndexing(std::vector<TColor>& colours) : FColours(colours) {}

    // What the screen holds for `shown`.
    uint32_t ScreenPixelOf(TColor shown)
    {
        const TColor colour = RGB(GetRValue(shown), GetGValue(shown), GetBValue(shown));
        auto [found, added] = FPixelOf.try_emplace(colour, 0);
        if (added) {
            found->second = FirstProvisional + static_cast<uint32_t>(FProvisional.size());
            FProvisional.push_back(colour);
            FIndexOfProvisional.push_back(TScreenSequence::SeeThrough);
        }
        return found->second;
    }

    // `frame` as indices into the colours; false when the colours shown
    // would be more than TScreenSequence::MaxColors.
    bool IndexFrame(const std::vector<uint32_t>& screen, std::vector<uint16_t>& frame)
    {
        // Where nothing is provisional, a subtraction, which compilers
        // vectorise together with the test that nothing is.
        const uint32_t* const pixels = screen.data();
        uint16_t* const indices = frame.data();
        uint32_t high = 0;
        for (size_t i = 0; i < screen.size(); ++i) {
            high |= pixels[i] & ~(FirstProvisional - 1);
            indices[i] = static_cast<uint16_t>(pixels[i] - 1); // 0 becomes SeeThrough
        }
        if (high == 0)
            return true;
        for (size_t i = 0; i < screen.size(); ++i) {
            const uint32_t pixel = screen[i];
            if (pixel < FirstProvisional)
                continue;
            uint16_t& index = FIndexOfProvisional[pixel - FirstProvisional];
            if (index == TScreenSequence::SeeThrough) {
                if (FColours.size() == TScreenSequence::MaxColors)
                    return false;
                const TColor colour = FProvisional[pixel - FirstProvisional];
                index = static_cast<uint16_t>(FColours.size());
                FColours.push_back(colour);
                FPixelOf[colour] = uint32_t{index} + 1;
            }
            frame[i] = index;
        }
        return true;
    }

private:
    std::vector<TColor>& FColours;
    std::unordered_map<TColor, uint32_t> FPixelOf;
    std::vector<TColor> FProvisional;
    std::vector<uint16_t> FIndexOfProvisional; // SeeThrough until shown
};

// How far composing has come, for the work beside it.
class TCompositionProgress {
public:
    // Twice the count of frames composed, plus 1 once composing has ended.
    size_t State() const { return FState.load(); }
    static size_t ComposedOf(size_t state) { return state / 2; }
    static bool EndedIn(size_t state) { return state % 2 != 0; }

    void Composed(size_t count)
    {
        FState.store(2 * count);
        FState.notify_all();
    }
    void End()
    {
        FState.fetch_or(1);
        FState.notify_all();
    }
    // Waits until the state is other than `state`.
    void WaitPast(size_t state) const { FState.wait(state); }

private:
    std::atomic<size_t> FState{0};
};

// Steps `beside` whenever the frames composed allow and meanwhile decodes
// frames ahead; returns once neither has anything left to do.
void WorkBesideComposing(const TBesideComposing& beside, TDecodingAhead* ahead, const TCompositionProgress& progress)
{
    bool besideDone = !beside;
    for (;;) {
        const size_t state = progress.State();
        if (!besideDone) {
            const TBesideStep step = beside(TCompositionProgress::ComposedOf(state));
            if (step == TBesideStep::Stepped)
                continue;
            besideDone = step == TBesideStep::Finished;
        }
        if (ahead != nullptr && ahead->DecodeNext())
            continue;
        // Composing ended short of what `beside` needs, or all is done.
        if (besideDone || TCompositionProgress::EndedIn(state))
            return;
        progress.WaitPast(state);
    }
}

// Composes every frame in turn, taking those `ahead` decoded where given.
bool ComposeInTurn(TGIFImage& image, TFrameComposer& composer, TColourIndexing& indexing, TDecodingAhead* ahead,
                   TScreenSequence& result, TCompositionProgress& progress)
{
    for (int k = 0; k < image.Count(); ++k) {
        const std::unique_ptr<TFrameIndices> decoded = ahead != nullptr ? ahead->Take(k) : nullptr;
        if (decoded != nullptr)
            composer.ComposeNextFrame(*decoded);
        else
            composer.ComposeFrame(k);
        std::vector<uint16_t>& frame = result.Frames[static_cast<size_t>(k)];
        frame.resize(composer.Pixels().size());
        if (!indexing.IndexFrame(composer.Pixels(), frame))
            return false;
        progress.Composed(static_cast<size_t>(k) + 1);
    }
    return true;
}

} // namespace

bool ComposeAllFrames(TGIFImage& image, TScreenSequence& result, const TBesideComposing& beside)
{
    result.Colors.clear();
    TColourIndexing indexing(result.Colors);
    TFrameComposer composer(image, [&indexing](TColor colour) { return indexing.ScreenPixelOf(colour); });
    result.Width = composer.Width();
    result.Height = composer.Height();
    // Sized once: work beside composing reads frames while later ones fill.
    result.Frames.assign(static_cast<size_t>(image.Count()), {});
    TCompositionProgress progress;
    // Progress reports stay on the caller's thread.
    if (image.OnProgress || CoresToUse() == 1) {
        const bool composed = ComposeInTurn(image, composer, indexing, nullptr, result, progress);
        progress.End();
        WorkBesideComposing(beside, nullptr, progress);
        return composed;
    }
    TDecodingAhead ahead(image, composer);
    bool composed = false;
    // Run one after the other on one thread, composing comes first (a thread
    // takes the jobs in order), so that the work beside it never waits.
    ForEachSideBySide(2, [&](int job) {
        if (job == 0) {
            // However composing ends, nothing more is worth decoding, and
            // whatever waits for frames waits no longer.
            try {
                composed = ComposeInTurn(image, composer, indexing, &ahead, result, progress);
            } catch (...) {
                ahead.Stop();
                progress.End();
                throw;
            }
            ahead.Stop();
            progress.End();
            return;
        }
        WorkBesideComposing(beside, &ahead, progress);
    });
    return composed;
}

} // namespace spinnaroo
