#include "platform/SideBySide.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include <sched.h>

namespace spinnaroo {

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
    threads = std::clamp(threads, 1, count);
    std::vector<std::exception_ptr> failures(static_cast<size_t>(count));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int index = next++; index < count; index = next++) {
            try {
                job(index);
            } catch (...) {
                failures[static_cast<size_t>(index)] = std::current_exception();
            }
        }
    };
    std::vector<std::jthread> helpers;
    helpers.reserve(static_cast<size_t>(threads - 1));
    for (int i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // fewer threads take the jobs
        }
    }
    work();
    helpers.clear(); // joins
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

} // namespace spinnaroo
