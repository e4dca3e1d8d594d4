/*
 * Runs the built server as a child process and talks to it over loopback sockets. The constructor
 * forks and execs it with its standard error on a pipe, starts a reader thread that appends that
 * output to FLog under FMutex, and then polls the log for the "listening on" line to learn the
 * port. Stop sends SIGTERM and waits, falling back to SIGKILL, and the destructor joins the reader
 * and closes the pipe. Connect, Exchange and Request form a small client that sends one request
 * whole and reads one response, sized by its Content-Length.
 */
#include "server/ServerProcess.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <regex>
#include <sstream>
#include <strings.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace spinnaroo::test {

std::string THttpReply::Header(const std::string& name) const
{
    for (const auto& [key, value] : Headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    return {};
}

bool THttpReply::Has(const std::string& name) const
{
    for (const auto& header : Headers)
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0)
            return true;
    return false;
}

TServerProcess::TServerProcess(const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    // O_CLOEXEC keeps both pipe ends out of the exec'd server; dup2 gives the new stderr
    // descriptor no close-on-exec flag, so only that copy of the write end survives execv.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // Port 0 lets the kernel choose a free port, and the server prints it on stderr; that line is
    // the only way FPort gets learned.
    std::vector<std::string> line{SPINNAROO_SERVER, "--listen", "127.0.0.1:0"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    FPid = fork();
    if (FPid == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& argument : line)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit leaves the forked copy of the test's buffers and
        // exit handlers alone.
        _exit(127);
    }
    // The parent must drop its write end, or read would never see end of file after the server
    // exits and the reader thread would never finish.
    close(pipeEnds[1]);
    FErrorPipe = pipeEnds[0];
    FReader = std::thread([this] {
        char buffer[4096];
        for (ssize_t got; (got = read(FErrorPipe, buffer, sizeof buffer)) > 0;) {
            const std::lock_guard lock(FMutex);
            FLog.append(buffer, static_cast<size_t>(got));
        }
    });
    const std::regex listening("listening on http://127\\.0\\.0\\.1:([0-9]+)");
    // Up to 1000 tries 10 ms apart, about ten seconds; each try copies the whole log under the
    // lock.
    for (int tries = 0; tries < 1000 && FPort == 0; ++tries) {
        std::smatch match;
        const std::string log = Log();
        if (std::regex_search(log, match, listening))
            FPort = std::stoi(match[1]);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A failure is recorded rather than thrown, so the object still exists with FPort 0 and later
    // requests get empty replies.
    if (FPort == 0)
        ADD_FAILURE() << "the server did not start: " << Log();
}

TServerProcess::~TServerProcess()
{
    // Stop sets FPid to -1, so a server already stopped by the test is not signalled twice.
    if (FPid > 0)
        Stop();
    if (FReader.joinable())
        FReader.join();
    // The reader is joined first, so the descriptor is not closed while it may still be reading.
    close(FErrorPipe);
}

int TServerProcess::Stop(std::chrono::seconds patience)
{
    if (FPid <= 0)
        return -1;
    kill(FPid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int status = 0;
    // WNOHANG polling every 10 ms. With the default patience of 30 s, a server still running after
    // that is killed.
    while (waitpid(FPid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // The blocking waitpid reaps the killed child. The reader is left for the destructor
            // to join once the pipe reaches end of file.
            kill(FPid, SIGKILL);
            waitpid(FPid, &status, 0);
            FPid = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FPid = -1;
    if (FReader.joinable())
        FReader.join();
    // Death by a signal gives -1, the same as a hang.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string TServerProcess::Log() const
{
    const std::lock_guard lock(FMutex);
    return FLog;
}

int Connect(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(socket);
        return -1;
    }
    // A reply that never comes fails the test instead of hanging it.
    timeval timeout{30, 0};
    // After 30 s without data recv fails, and Exchange turns that into an empty reply with Status
    // 0.
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    return socket;
}

THttpReply Exchange(int socket, const std::string& request, bool head)
{
    // send may write only part of the request, hence the loop. An empty request sends nothing and
    // just reads a reply to bytes already written on the socket.
    for (size_t sent = 0; sent < request.size();) {
        const ssize_t wrote = send(socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0)
            return {};
        sent += static_cast<size_t>(wrote);
    }
    std::string received;
    size_t headerEnd = std::string::npos;
    THttpReply reply;
    size_t length = 0;
    char buffer[65536];
    for (;;) {
        // The headers are parsed once, when the blank line first appears; headerEnd then stays
        // fixed.
        if (headerEnd == std::string::npos && (headerEnd = received.find("\r\n\r\n")) != std::string::npos) {
            std::istringstream lines(received.substr(0, headerEnd));
            std::string line;
            std::getline(lines, line);
            // In "HTTP/1.1 200 OK" the status code is the three characters from offset 9.
            reply.Status = std::stoi(line.substr(9, 3));
            while (std::getline(lines, line)) {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                const size_t colon = line.find(':');
                // The value starts at the first non-space after the colon.
                reply.Headers.emplace_back(line.substr(0, colon), line.substr(line.find_first_not_of(' ', colon + 1)));
            }
            const std::string contentLength = reply.Header("Content-Length");
            // For HEAD, or with no Content-Length, the body is empty, so the reply is complete
            // once the headers are.
            length = head || contentLength.empty() ? 0 : std::stoul(contentLength);
        }
        // Example: a header end at 50 and a length of 10 need 64 bytes. Any bytes beyond the body
        // are dropped.
        if (headerEnd != std::string::npos && received.size() >= headerEnd + 4 + length) {
            reply.Body = received.substr(headerEnd + 4, length);
            return reply;
        }
        const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
        // A close or receive timeout before the reply is complete yields a default reply.
        if (got <= 0)
            return {};
        received.append(buffer, static_cast<size_t>(got));
    }
}

THttpReply Request(int port, const std::string& method, const std::string& target,
                   const std::vector<std::string>& headers)
{
    const int socket = Connect(port);
    if (socket < 0)
        return {};
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const std::string& header : headers)
        request += header + "\r\n";
    request += "\r\n";
    THttpReply reply = Exchange(socket, request, method == "HEAD");
    close(socket);
    return reply;
}

THttpReply Get(int port, const std::string& target, const std::vector<std::string>& headers)
{
    return Request(port, "GET", target, headers);
}

} // namespace spinnaroo::test
