#include "platform/InterruptCleanup.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <limits.h>
#include <mutex>
#include <unistd.h>

namespace spinnaroo {

namespace {

// The signal handler may only read what is complete: a slot is claimed, then
// filled, then published; the handler removes published paths only.
enum TSlotState : int { ssFree, ssFilling, ssListed };

struct TSlot {
    std::atomic<int> State{ssFree};
    char Path[PATH_MAX];
};

constexpr int kSlots = 64;
std::array<TSlot, kSlots> Slots;

constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, kSignals.size()> PreviousActions;

void RemoveListedFiles(int signal, siginfo_t* info, void* context)
{
    for (TSlot& slot : Slots)
        if (slot.State.load() == ssListed)
            ::unlink(slot.Path);
    for (size_t i = 0; i < kSignals.size(); ++i) {
        if (kSignals[i] != signal)
            continue;
        const struct sigaction& previous = PreviousActions[i];
        if (previous.sa_flags & SA_SIGINFO) {
            previous.sa_sigaction(signal, info, context);
        } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
            previous.sa_handler(signal);
        } else {
            // The signal's own action (ending the program) runs once this returns.
            ::sigaction(signal, &previous, nullptr);
            ::raise(signal);
        }
    }
}

// Installed on the first file listed, and only for signals the program does
// not ignore: a program that ignores SIGHUP (run under nohup) keeps doing so.
void InstallHandlers()
{
    for (size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_sigaction = RemoveListedFiles;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        for (int other : kSignals)
            sigaddset(&action.sa_mask, other);
        struct sigaction previous {};
        if (::sigaction(kSignals[i], nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;
        PreviousActions[i] = previous;
        ::sigaction(kSignals[i], &action, nullptr);
    }
}

} // namespace

int RemoveOnInterrupt(const std::string& path)
{
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    if (path.size() >= PATH_MAX)
        return -1;
    for (int ticket = 0; ticket < kSlots; ++ticket) {
        int expected = ssFree;
        if (!Slots[ticket].State.compare_exchange_strong(expected, ssFilling))
            continue;
        std::memcpy(Slots[ticket].Path, path.c_str(), path.size() + 1);
        Slots[ticket].State.store(ssListed);
        return ticket;
    }
    return -1;
}

void ForgetOnInterrupt(int ticket)
{
    if (ticket >= 0 && ticket < kSlots)
        Slots[ticket].State.store(ssFree);
}

} // namespace spinnaroo
