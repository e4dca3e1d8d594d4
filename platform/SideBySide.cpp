#include "platform/SideBySide.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <sched.h>

namespace spinnaroo {

namespace {

thread_local bool JobsStayOnThisThread = false;

// One call's jobs, taken by index by whichever thread is free first.
class TJobRun {
public:
    TJobRun(int count, const std::function<void(int)>& job) : FCount(count), FJob(job), FFailures(count) {}

    void Work()
    {
        for (int index = FNext++; index < FCount; index = FNext++) {
            try {
                FJob(index);
            } catch (...) {
                FFailures[static_cast<size_t>(index)] = std::current_exception();
            }
        }
    }

    void RethrowFirstFailure() const
    {
        for (const std::exception_ptr& failure : FFailures)
            if (failure)
                std::rethrow_exception(failure);
    }

private:
    const int FCount;
    const std::function<void(int)>& FJob;
    std::atomic<int> FNext{0};
    std::vector<std::exception_ptr> FFailures;
};

// Threads started once and kept for the process, so that a call costs a
// wake-up rather than a thread start. One call at a time borrows them; a
// call made meanwhile (from another thread, or from inside a job) runs its
// jobs on its own thread.
class TWorkerPool {
public:
    static TWorkerPool& Instance()
    {
        static TWorkerPool pool(CoresToUse() - 1);
        return pool;
    }

    ~TWorkerPool()
    {
        {
            std::lock_guard lock(FMutex);
            FStopping = true;
        }
        FWake.notify_all();
        FThreads.clear(); // joins
    }

    int Size() const { return static_cast<int>(FThreads.size()); }

    // Runs `run` on the calling thread and up to `helpers` pool threads;
    // false, doing nothing, when the pool is busy.
    bool Run(TJobRun& run, int helpers)
    {
        if (FBusy.exchange(true))
            return false;
        {
            std::lock_guard lock(FMutex);
            FRun = &run;
            FWanted = helpers;
        }
        FWake.notify_all();
        run.Work();
        std::unique_lock lock(FMutex);
        FWanted = 0; // every index is taken: latecomers have nothing to do
        FIdle.wait(lock, [this] { return FWorking == 0; });
        FRun = nullptr;
        FBusy = false;
        return true;
    }

private:
    explicit TWorkerPool(int size)
    {
        for (int i = 0; i < size; ++i) {
            try {
                FThreads.emplace_back([this] { Serve(); });
            } catch (const std::system_error&) {
                break; // fewer threads take the jobs
            }
        }
    }

    void Serve()
    {
        std::unique_lock lock(FMutex);
        for (;;) {
            FWake.wait(lock, [this] { return FStopping || FWanted > 0; });
            if (FStopping)
                return;
            --FWanted;
            ++FWorking;
            TJobRun& run = *FRun;
            lock.unlock();
            run.Work();
            lock.lock();
            if (--FWorking == 0)
                FIdle.notify_all();
        }
    }

    std::atomic<bool> FBusy{false};
    std::mutex FMutex;
    std::condition_variable FWake;
    std::condition_variable FIdle;
    TJobRun* FRun = nullptr;
    int FWanted = 0;
    int FWorking = 0;
    bool FStopping = false;
    std::vector<std::jthread> FThreads;
};

} // namespace

int CoresToUse()
{
    // The affinity mask counts what a container or `taskset` leaves us.
    cpu_set_t cpus;
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0)
        return std::max(CPU_COUNT(&cpus), 1);
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

void ForEachSideBySide(int count, const std::function<void(int)>& job, int threads)
{
    if (count <= 0)
        return;
    TJobRun run(count, job);
    if (JobsStayOnThisThread)
        threads = 1;
    const int helpers = std::min(std::clamp(threads, 1, count) - 1, TWorkerPool::Instance().Size());
    if (helpers == 0 || !TWorkerPool::Instance().Run(run, helpers))
        run.Work();
    run.RethrowFirstFailure();
}

void KeepJobsOnThisThread() { JobsStayOnThisThread = true; }

} // namespace spinnaroo
