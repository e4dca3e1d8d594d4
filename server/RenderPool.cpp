#include "server/RenderPool.h"

#include "platform/SideBySide.h"

namespace spinnaroo {

TRenderPool::TRenderPool(int Threads, size_t QueueLength) : FQueueLength(QueueLength)
{
    // With a worker for every core, a spinner's frames are made one after the
    // other on its worker: spread over the cores they would only take turns
    // with the other workers' spinners.
    const bool coresTaken = Threads >= CoresToUse();
    for (int i = 0; i < Threads; ++i)
        FWorkers.emplace_back([this, coresTaken] {
            if (coresTaken)
                KeepJobsOnThisThread();
            Work();
        });
}

TRenderPool::~TRenderPool()
{
    {
        const std::lock_guard lock(FMutex);
        FStopping = true;
    }
    FWake.notify_all();
    for (std::thread& worker : FWorkers)
        worker.join();
}

bool TRenderPool::TrySubmit(std::function<void()> Job)
{
    {
        const std::lock_guard lock(FMutex);
        // A job waits only while every worker is busy.
        const size_t idle = FWorkers.size() - FRunning;
        if (FJobs.size() >= FQueueLength + idle)
            return false;
        FJobs.push_back(std::move(Job));
    }
    FWake.notify_one();
    return true;
}

size_t TRenderPool::Waiting() const
{
    const std::lock_guard lock(FMutex);
    return FJobs.size();
}

size_t TRenderPool::Running() const
{
    const std::lock_guard lock(FMutex);
    return FRunning;
}

void TRenderPool::Work()
{
    std::unique_lock lock(FMutex);
    for (;;) {
        FWake.wait(lock, [this] { return FStopping || !FJobs.empty(); });
        if (FJobs.empty())
            return;
        std::function<void()> job = std::move(FJobs.front());
        FJobs.pop_front();
        ++FRunning;
        lock.unlock();
        job();
        lock.lock();
        --FRunning;
    }
}

} // namespace spinnaroo
