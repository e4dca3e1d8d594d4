#pragma once
// A one-line progress bar on standard error for work that takes a while:
// "spinnaroo-cli: <what> [#####.....] done/total" ("<what> ..." until a
// total is known). It appears only once the
// work has run for half a second, follows every Update, and clears its line
// when destroyed, so quick work and the lines after it stay clean.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace spinnaroo {

class TProgressBar {
public:
    // Nothing is drawn when `shown` is false (standard error is no terminal,
    // or --quiet).
    TProgressBar(bool shown, std::string what);
    ~TProgressBar();
    TProgressBar(const TProgressBar&) = delete;
    TProgressBar& operator=(const TProgressBar&) = delete;

    // `done` of `total` steps are finished; `what` replaces the label when not empty.
    void Update(int done, int total, const std::string& what = {});

    // How long work runs before the bar appears.
    static constexpr std::chrono::milliseconds Delay{500};

private:
    void Draw();
    void Run();

    std::mutex FMutex;
    std::condition_variable FChanged;
    std::string FWhat;
    int FDone = 0;
    int FTotal = 0;
    bool FFinished = false;
    bool FDirty = true;
    bool FDrawn = false;
    std::thread FThread;
};

} // namespace spinnaroo
