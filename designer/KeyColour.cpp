// The transparent key colour, drawn afresh for every build.
#include "designer/SpinnerDesigner.h"

#include <chrono>
#include <random>

namespace spinnaroo {

void TSpinnerDesigner::DrawKeyColour()
{
    const auto ticks = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::seed_seq seed{static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32)};
    std::mt19937 generator(seed);
    std::uniform_int_distribution<uint32_t> channel(0, 255);
    DrawKeyColour([&] { return channel(generator); });
}

void TSpinnerDesigner::DrawKeyColour(const std::function<uint32_t()>& NextChannel)
{
    do {
        const uint32_t red = NextChannel();
        const uint32_t green = NextChannel();
        const uint32_t blue = NextChannel();
        gs.TranCol = red + green * 256 + blue * 65536;
        // A key equal to a drawn colour would punch holes into the spinner.
    } while (gs.TranCol == gs.Fore || gs.TranCol == gs.Back);
}

} // namespace spinnaroo
