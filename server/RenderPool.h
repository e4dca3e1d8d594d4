#pragma once
// The threads that make spinners, with a bounded queue: a job that finds the
// queue full is refused at once instead of waiting without end.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace spinnaroo {

class TRenderPool {
public:
    // `Threads` workers; at most `QueueLength` jobs wait beside those running.
    TRenderPool(int Threads, size_t QueueLength);
    // Runs the jobs already queued, then joins the workers.
    ~TRenderPool();
    TRenderPool(const TRenderPool&) = delete;
    TRenderPool& operator=(const TRenderPool&) = delete;

    // Queues `Job`; false, with the job dropped, when the queue is full.
    bool TrySubmit(std::function<void()> Job);

    size_t Waiting() const;
    size_t Running() const;

private:
    void Work();

    const size_t FQueueLength;
    mutable std::mutex FMutex;
    std::condition_variable FWake;
    std::deque<std::function<void()>> FJobs;
    size_t FRunning = 0;
    bool FStopping = false;
    std::vector<std::thread> FWorkers;
};

} // namespace spinnaroo
