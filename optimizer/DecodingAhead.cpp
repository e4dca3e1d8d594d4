#include "optimizer/DecodingAhead.h"

#include <unordered_set>

namespace spinnaroo {

TDecodingAhead::TDecodingAhead(TGIFImage& image, const TFrameComposer& composer)
    : FImage(image), FStates(static_cast<size_t>(image.Count())), FDecoded(FStates.size()), FUndecided(FStates.size())
{
    // A record shared by several frames is read through one stream position:
    // the composer decodes those frames itself, one at a time.
    std::unordered_set<const TGIFItem*> records;
    std::unordered_set<const TGIFItem*> shared;
    for (int k = 0; k < image.Count(); ++k)
        if (!records.insert(&image.Frames(k)->Item()).second)
            shared.insert(&image.Frames(k)->Item());
    for (int k = 0; k < image.Count(); ++k) {
        const bool ahead = composer.PaintsFromIndices(k) && !shared.contains(&image.Frames(k)->Item());
        FStates[static_cast<size_t>(k)].store(ahead ? Waiting : ForComposer);
    }
}

bool TDecodingAhead::DecodeNext()
{
    while (FUndecided > 0 && !FStopped.load()) {
        const size_t k = --FUndecided;
        int state = Waiting;
        if (!FStates[k].compare_exchange_strong(state, Decoding))
            continue; // the composer's
        try {
            // Read once: indices kept from encoding are handed over, not copied.
            FDecoded[k] = std::make_unique<TFrameIndices>(FImage.Frames(static_cast<int>(k))->TakeIndices());
        } catch (...) {
            // Left to the composer, which meets the same failure in turn.
        }
        FStates[k].store(Decoded);
        FStates[k].notify_all();
        return true;
    }
    return false;
}

std::unique_ptr<TFrameIndices> TDecodingAhead::Take(int k)
{
    std::atomic<int>& state = FStates[static_cast<size_t>(k)];
    int seen = Waiting;
    if (state.compare_exchange_strong(seen, ForComposer) || seen == ForComposer)
        return nullptr;
    while (seen == Decoding) {
        state.wait(Decoding);
        seen = state.load();
    }
    return std::move(FDecoded[static_cast<size_t>(k)]);
}

} // namespace spinnaroo
