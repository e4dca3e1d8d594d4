// cpp-httplib serving one file's bytes from memory at every path, with the
// headers spinnaroo-server sends for a cached spinner: the measure of what
// that library gives before any spinner is made.
// Usage: httplib-file FILE PORT THREADS
#include <httplib.h>

#include "FileBytes.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: httplib-file FILE PORT THREADS\n");
        return 2;
    }
    const std::string body = ReadFileBytes(argv[1]);
    const int threads = std::stoi(argv[3]);

    httplib::Server server;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    server.Get(".*", [&body](const httplib::Request&, httplib::Response& response) {
        response.set_header("ETag", "\"spinner\"");
        response.set_header("Cache-Control", "public, max-age=31536000, immutable");
        response.set_content(body, "image/gif");
    });
    return server.listen("127.0.0.1", std::stoi(argv[2])) ? 0 : 1;
}
