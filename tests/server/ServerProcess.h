#pragma once
// The built spinnaroo-server run by a test on a free loopback port, and a
// small HTTP/1.1 client that talks to it over plain sockets.
#include <chrono>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <utility>
#include <vector>

namespace spinnaroo::test {

struct THttpReply {
    int Status = 0; // 0: no answer (the connection closed first)
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;

    // The first header of that name in any letter case; empty when there is none.
    std::string Header(const std::string& name) const;
    bool Has(const std::string& name) const;
};

class TServerProcess {
public:
    // Starts the server on 127.0.0.1 port 0 with `arguments` besides, and waits
    // until it says where it listens.
    explicit TServerProcess(const std::vector<std::string>& arguments = {});
    // Stops it with SIGTERM if it still runs.
    ~TServerProcess();
    TServerProcess(const TServerProcess&) = delete;
    TServerProcess& operator=(const TServerProcess&) = delete;

    int Port() const { return FPort; }
    // Sends SIGTERM and waits for the exit; the exit status, or -1 for a crash or a hang.
    int Stop(std::chrono::seconds patience = std::chrono::seconds(30));
    // What it wrote on standard error so far.
    std::string Log() const;

private:
    pid_t FPid = -1;
    int FPort = 0;
    int FErrorPipe = -1;
    std::thread FReader;
    mutable std::mutex FMutex;
    std::string FLog;
};

// A connected socket to 127.0.0.1:port; -1 when refused.
int Connect(int port);
// Sends `request` whole and reads one response (for HEAD, headers only).
THttpReply Exchange(int socket, const std::string& request, bool head = false);
// One request on its own connection: "GET target HTTP/1.1" with `headers` ("Name: value").
THttpReply Request(int port, const std::string& method, const std::string& target,
                   const std::vector<std::string>& headers = {});
THttpReply Get(int port, const std::string& target, const std::vector<std::string>& headers = {});

} // namespace spinnaroo::test
