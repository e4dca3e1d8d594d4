// libmicrohttpd serving one file's bytes from memory at every path (epoll, a
// pool of polling threads), with the headers spinnaroo-server sends for a
// cached spinner: the measure of what that library gives before any spinner
// is made. Usage: microhttpd-file FILE PORT THREADS
#include <netinet/in.h>
#include <sys/socket.h>
// after the socket headers, which it expects
#include <microhttpd.h>

#include "FileBytes.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

MHD_Response* Spinner = nullptr;

// Called once when the request's headers are in and again when its (empty)
// body is: answering only then keeps the connection alive.
MHD_Result Answer(void*, MHD_Connection* connection, const char*, const char*, const char*, const char*, size_t*,
                  void** state)
{
    static int headersRead;
    if (*state == nullptr) {
        *state = &headersRead;
        return MHD_YES;
    }
    return MHD_queue_response(connection, MHD_HTTP_OK, Spinner);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: microhttpd-file FILE PORT THREADS\n");
        return 2;
    }
    const std::string body = ReadFileBytes(argv[1]);
    Spinner = MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_PERSISTENT);
    MHD_add_response_header(Spinner, "Content-Type", "image/gif");
    MHD_add_response_header(Spinner, "ETag", "\"spinner\"");
    MHD_add_response_header(Spinner, "Cache-Control", "public, max-age=31536000, immutable");

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(std::stoi(argv[2])));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    MHD_Daemon* daemon = MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL, 0, nullptr, nullptr,
                                          &Answer, nullptr, MHD_OPTION_SOCK_ADDR, &address,
                                          MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(std::stoi(argv[3])),
                                          MHD_OPTION_CONNECTION_TIMEOUT, 10u, MHD_OPTION_CONNECTION_LIMIT, 4000u,
                                          MHD_OPTION_END);
    if (!daemon)
        return 1;
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    int signal = 0;
    sigwait(&stop, &signal);
    MHD_stop_daemon(daemon);
    MHD_destroy_response(Spinner);
    return 0;
}
