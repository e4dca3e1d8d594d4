// The service's bounds: long URLs and large headers, slow clients, a full
// render queue, the counters that show them, and a stop with a request in flight.
#include "server/ServerProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <future>
#include <regex>

namespace spinnaroo::test {
namespace {

// The value of one metric line ("name{labels} value"); -1 when it is missing.
double Metric(int port, const std::string& line)
{
    const std::string text = Get(port, "/metrics").Body;
    const size_t at = text.find("\n" + line + " ");
    if (at == std::string::npos)
        return -1;
    return std::stod(text.substr(at + line.size() + 2));
}

TEST(ServerLimitsTest, LongUrlsAndLargeHeadersAreRefusedWithTheirOwnStatus)
{
    TServerProcess server({"--max-url", "200", "--max-header", "1024"});
    const std::string fore = "&fore=" + std::string(150, 'a');
    EXPECT_EQ(Get(server.Port(), "/v1/spinner.gif?size=64" + fore.substr(0, 100)).Status, 400);
    const THttpReply longUrl = Get(server.Port(), "/v1/spinner.gif?size=64" + fore + fore);
    EXPECT_EQ(longUrl.Status, 414);
    EXPECT_NE(longUrl.Body.find("200 bytes"), std::string::npos) << longUrl.Body;
    EXPECT_EQ(Get(server.Port(), "/healthz", {"X-Padding: " + std::string(900, 'x')}).Status, 200);
    const THttpReply large = Get(server.Port(), "/healthz", {"X-Padding: " + std::string(1100, 'x')});
    EXPECT_EQ(large.Status, 431);
    EXPECT_NE(large.Body.find("1024 bytes"), std::string::npos) << large.Body;
    // Far past both: the parser's own bound.
    EXPECT_EQ(Get(server.Port(), "/healthz", {"X-Padding: " + std::string(100000, 'x')}).Status, 431);
}

// Whether the connection has been closed by the server (or has something to
// read) after waiting up to `milliseconds`.
bool ClosedOrAnswered(int socket, int milliseconds)
{
    pollfd ready{socket, POLLIN, 0};
    return poll(&ready, 1, milliseconds) == 1;
}

TEST(ServerLimitsTest, SlowClientsAreDroppedAndDoNotHoldUpOthers)
{
    // One thread for every connection: the hardest case for a normal client.
    TServerProcess server({"--timeout", "3", "--threads", "1", "--quiet"});
    // Clients that send a request a byte a second, far too slowly.
    constexpr int kSlowClients = 500;
    std::vector<int> slow;
    for (int i = 0; i < kSlowClients; ++i) {
        const int socket = Connect(server.Port());
        ASSERT_GE(socket, 0) << "connection " << i;
        slow.push_back(socket);
    }
    const std::string request = "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n";
    for (size_t second = 0; second < 2; ++second) {
        for (const int socket : slow)
            send(socket, &request[second], 1, MSG_NOSIGNAL);
        // Meanwhile a normal client has a spinner made and sent while every
        // slow connection is still held open.
        const THttpReply normal =
            Get(server.Port(), "/v1/spinner.gif?size=16&msec=" + std::to_string(100 + second));
        EXPECT_EQ(normal.Status, 200);
        EXPECT_EQ(std::count_if(slow.begin(), slow.end(), [](int socket) { return ClosedOrAnswered(socket, 0); }), 0)
            << "slow connections were dropped before their time";
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    // Past the timeout each slow connection is closed without an answer.
    int closed = 0;
    for (const int socket : slow) {
        char byte;
        if (ClosedOrAnswered(socket, 5000) && recv(socket, &byte, 1, 0) <= 0)
            ++closed;
        close(socket);
    }
    EXPECT_EQ(closed, kSlowClients);
    EXPECT_EQ(Get(server.Port(), "/healthz").Status, 200);
}

TEST(ServerLimitsTest, AFullQueueGets503WithRetryAfterAndIsCounted)
{
    TServerProcess server({"--threads", "1", "--queue", "1", "--max-size", "4096", "--cache-mb", "0"});
    // Sent together, so that the render thread is busy with the first while
    // the others arrive; each its own spinner.
    constexpr int kRequests = 8;
    std::vector<int> sockets;
    for (int i = 0; i < kRequests; ++i) {
        sockets.push_back(Connect(server.Port()));
        const std::string request = "GET /v1/spinner.gif?size=" + std::to_string(800 + i) +
                                    "&pattern=ring&smooth&optimize HTTP/1.1\r\nHost: x\r\n\r\n";
        send(sockets.back(), request.data(), request.size(), MSG_NOSIGNAL);
    }
    int made = 0;
    int refused = 0;
    for (const int socket : sockets) {
        const THttpReply reply = Exchange(socket, "");
        close(socket);
        if (reply.Status == 200)
            ++made;
        if (reply.Status == 503) {
            ++refused;
            EXPECT_EQ(reply.Header("Retry-After"), "1");
        }
    }
    EXPECT_GE(made, 1);
    EXPECT_GE(refused, 1);
    EXPECT_EQ(made + refused, kRequests);
    EXPECT_EQ(Metric(server.Port(), "spinnaroo_queue_rejections_total"), refused);
    EXPECT_EQ(Metric(server.Port(), "spinnaroo_requests_total{status=\"503\",format=\"gif\"}"), refused);
}

TEST(ServerLimitsTest, MetricsCountRequestsCacheAndRenders)
{
    TServerProcess server;
    const int port = server.Port();
    EXPECT_EQ(Metric(port, "spinnaroo_cache_misses_total"), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Get(port, "/v1/spinner.png?size=24").Status, 200);
    EXPECT_EQ(Get(port, "/v1/spinner.svg?size=24").Status, 200);
    EXPECT_EQ(Get(port, "/v1/spinner.gif?size=2").Status, 400);
    EXPECT_EQ(Get(port, "/nothing").Status, 404);
    EXPECT_EQ(Metric(port, "spinnaroo_cache_misses_total"), 2);
    EXPECT_EQ(Metric(port, "spinnaroo_cache_hits_total"), 2);
    EXPECT_EQ(Metric(port, "spinnaroo_cache_entries"), 2);
    EXPECT_GT(Metric(port, "spinnaroo_cache_bytes"), 0);
    EXPECT_EQ(Metric(port, "spinnaroo_render_seconds_count"), 2);
    EXPECT_EQ(Metric(port, "spinnaroo_render_seconds_bucket{le=\"+Inf\"}"), 2);
    EXPECT_EQ(Metric(port, "spinnaroo_renders_in_flight"), 0);
    EXPECT_EQ(Metric(port, "spinnaroo_requests_total{status=\"200\",format=\"apng\"}"), 3);
    EXPECT_EQ(Metric(port, "spinnaroo_requests_total{status=\"200\",format=\"svg\"}"), 1);
    EXPECT_EQ(Metric(port, "spinnaroo_requests_total{status=\"400\",format=\"gif\"}"), 1);
    EXPECT_EQ(Metric(port, "spinnaroo_requests_total{status=\"404\",format=\"none\"}"), 1);
    // A smooth design in a second colour is drawn from the outlines the first one kept.
    EXPECT_EQ(Metric(port, "spinnaroo_outline_cache_misses_total"), 0);
    EXPECT_EQ(Get(port, "/v1/spinner.gif?size=24&pattern=ring&smooth&fore=red").Status, 200);
    const double misses = Metric(port, "spinnaroo_outline_cache_misses_total");
    const double hits = Metric(port, "spinnaroo_outline_cache_hits_total");
    EXPECT_GT(misses, 0);
    EXPECT_GT(Metric(port, "spinnaroo_outline_cache_bytes"), 0);
    EXPECT_EQ(Get(port, "/v1/spinner.gif?size=24&pattern=ring&smooth&fore=blue").Status, 200);
    EXPECT_EQ(Metric(port, "spinnaroo_outline_cache_misses_total"), misses);
    EXPECT_EQ(Metric(port, "spinnaroo_outline_cache_hits_total"), 2 * hits + misses);
    // One access-log line each, the /metrics requests included.
    const std::string log = server.Log();
    EXPECT_NE(log.find("GET /v1/spinner.png?size=24 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("GET /v1/spinner.gif?size=2 400 "), std::string::npos) << log;
}

TEST(ServerLimitsTest, TheCacheLetsTheLeastRecentlyUsedGo)
{
    // One megabyte holds about eight 256 px smooth rings of 120 KB, not twelve.
    TServerProcess server({"--cache-mb", "1", "--max-size", "256", "--quiet"});
    const int port = server.Port();
    const auto target = [](int i) { return "/v1/spinner.gif?size=256&pattern=ring&smooth&fore=%23" + std::to_string(100000 + i); };
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(Get(port, target(i)).Status, 200);
    EXPECT_LE(Metric(port, "spinnaroo_cache_bytes"), 1 << 20);
    const double entries = Metric(port, "spinnaroo_cache_entries");
    EXPECT_GE(entries, 1);
    EXPECT_LT(entries, 12);
    ASSERT_EQ(Get(port, target(11)).Status, 200);
    EXPECT_EQ(Metric(port, "spinnaroo_cache_hits_total"), 1);
    ASSERT_EQ(Get(port, target(0)).Status, 200);
    EXPECT_EQ(Metric(port, "spinnaroo_cache_hits_total"), 1);
    EXPECT_TRUE(server.Log().empty() || server.Log().find(" 200 ") == std::string::npos) << "--quiet logs requests";
}

TEST(ServerLimitsTest, SigtermLetsTheRequestInFlightFinishAndExitsWithZero)
{
    TServerProcess server({"--threads", "1", "--drain", "120"});
    const int port = server.Port();
    const int idle = Connect(port);
    const int busy = Connect(port);
    const std::string request = "GET /v1/spinner.gif?size=1000&pattern=ring&smooth&optimize HTTP/1.1\r\nHost: x\r\n\r\n";
    ASSERT_EQ(send(busy, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
    for (int tries = 0; tries < 500 && Metric(port, "spinnaroo_renders_in_flight") != 1; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(Metric(port, "spinnaroo_renders_in_flight"), 1);
    auto reply = std::async(std::launch::async, [busy] { return Exchange(busy, ""); });
    EXPECT_EQ(server.Stop(std::chrono::seconds(120)), 0) << server.Log();
    const THttpReply answered = reply.get();
    EXPECT_EQ(answered.Status, 200);
    EXPECT_EQ(answered.Header("Content-Length"), std::to_string(answered.Body.size()));
    EXPECT_EQ(answered.Body.substr(0, 6), "GIF89a");
    // The idle keep-alive connection was closed, and nothing listens any more.
    char byte;
    EXPECT_EQ(recv(idle, &byte, 1, 0), 0);
    EXPECT_LT(Connect(port), 0);
    close(idle);
    close(busy);
}

} // namespace
} // namespace spinnaroo::test
