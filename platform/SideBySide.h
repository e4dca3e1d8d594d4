#pragma once
// Independent jobs spread over the machine's cores.
#include <functional>

namespace spinnaroo {

// The cores this process may use, at least 1.
int CoresToUse();

// Calls job(0) to job(count - 1), each exactly once, on up to `threads`
// threads (the calling one included) and returns when all have returned.
// Each thread takes the jobs it runs in increasing index order, so a job
// may wait for a lower one, never for a higher one. Jobs must not touch each
// other's data unless they synchronise. If jobs throw, the others still run
// to their end and the exception of the lowest index is rethrown.
void ForEachSideBySide(int count, const std::function<void(int)>& job, int threads = CoresToUse());

// For the threads of a pool that already keeps every core busy with jobs of
// its own: from now on, jobs spread from the calling thread run on it alone,
// in index order, instead of waking other threads to compete for the cores.
void KeepJobsOnThisThread();

} // namespace spinnaroo
