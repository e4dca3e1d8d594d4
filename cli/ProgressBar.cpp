/*
 * Draws the progress bar on a worker thread. Update stores the counts under the mutex and wakes
 * the thread. The thread waits out Delay, then redraws only when FDirty is set, and exits once the
 * destructor sets FFinished. Draw runs only on that thread with the mutex held; the destructor
 * reads FDrawn only after the join.
 */
#include "cli/ProgressBar.h"

#include <cstdint>
#include <iostream>

namespace spinnaroo {

namespace {

constexpr int BarWidth = 24;

std::string Bar(int done, int total)
{
    // The product is widened to 64 bits so BarWidth * done cannot overflow. For example, 5 of 20
    // fills 24*5/20 = 6 cells.
    const int filled = total > 0 ? static_cast<int>(int64_t{BarWidth} * done / total) : 0;
    return std::string(filled, '#') + std::string(BarWidth - filled, '.');
}

// Back to the start of the line and erase it.
constexpr const char* ClearLine = "\r\033[K";

} // namespace

TProgressBar::TProgressBar(bool shown, std::string what) : FWhat(std::move(what))
{
    if (shown)
        FThread = std::thread([this] { Run(); });
}

TProgressBar::~TProgressBar()
{
    // No thread exists when the bar was not shown, so there is nothing to stop or clear.
    if (!FThread.joinable())
        return;
    {
        std::lock_guard lock(FMutex);
        FFinished = true;
    }
    FChanged.notify_one();
    FThread.join();
    // The line is cleared only if something was drawn, so quick work leaves it untouched.
    if (FDrawn)
        std::cerr << ClearLine << std::flush;
}

void TProgressBar::Update(int done, int total, const std::string& what)
{
    {
        std::lock_guard lock(FMutex);
        FDone = done;
        FTotal = total;
        if (!what.empty())
            FWhat = what;
        FDirty = true;
    }
    FChanged.notify_one();
}

void TProgressBar::Draw()
{
    std::cerr << ClearLine << "spinnaroo-cli: " << FWhat;
    // Work that reports no steps still shows that it runs.
    if (FTotal > 0)
        std::cerr << " [" << Bar(FDone, FTotal) << "] " << FDone << '/' << FTotal;
    else
        std::cerr << " ...";
    std::cerr << std::flush;
    FDrawn = true;
    FDirty = false;
}

void TProgressBar::Run()
{
    std::unique_lock lock(FMutex);
    // Quick work ends before the bar would appear.
    if (FChanged.wait_for(lock, Delay, [this] { return FFinished; }))
        return;
    while (!FFinished) {
        if (FDirty)
            Draw();
        FChanged.wait(lock, [this] { return FFinished || FDirty; });
    }
}

} // namespace spinnaroo
