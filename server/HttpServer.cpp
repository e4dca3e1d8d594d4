/*
 * Serves HTTP/1.1 on Boost.Beast. TImpl owns the listening socket and one single-threaded
 * io_context per thread, and hands each accepted socket, in turn, to a TSession on one of those
 * contexts. A session loops through reading a request, dispatching it to the routes and writing
 * the answer until the client, an error or a limit ends it. TServerState, shared by every session
 * through shared_ptr, holds the routes, metrics, limits and a registry of live sessions. SIGTERM
 * or SIGINT starts a drain: the acceptor closes, idle sessions close, and busy ones finish. The
 * contexts then stop when the last session is forgotten or the drain timeout passes.
 */
#include "server/HttpServer.h"

#include "server/AccessLog.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <csignal>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

namespace spinnaroo {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

class TSession;

// What every connection shares: the routes, the limits, and the connections
// open, so that a stop can close the idle ones.
struct TServerState {
    TServerState(const THttpRoutes& routes, TMetrics& metrics, THttpLimits limits, bool accessLog)
        : Routes(routes), Metrics(metrics), Limits(limits), AccessLog(accessLog)
    {
    }

    // Routes and Metrics are held by reference, so the objects given to THttpServer must outlive
    // every session.
    const THttpRoutes& Routes;
    TMetrics& Metrics;
    THttpLimits Limits;
    bool AccessLog;
    // Atomic because sessions on every context thread read it without SessionsMutex, while Drain
    // sets it on the main context.
    std::atomic<bool> Draining{false};
    std::function<void()> OnLastSessionGone; // set while draining

    std::mutex SessionsMutex;
    // Weak handles keep the registry from holding sessions alive; Drain locks them to reach the
    // ones not yet being destroyed.
    std::unordered_map<TSession*, std::weak_ptr<TSession>> Sessions;

    void Remember(TSession* session, std::weak_ptr<TSession> handle)
    {
        const std::lock_guard lock(SessionsMutex);
        Sessions.emplace(session, std::move(handle));
    }
    // Called from each session's destructor on that session's thread. The callback is copied under
    // the lock and called after releasing it, so it never runs with SessionsMutex held.
    void Forget(TSession* session)
    {
        std::function<void()> last;
        {
            const std::lock_guard lock(SessionsMutex);
            Sessions.erase(session);
            // Only the removal that empties the registry during a drain triggers the stop; outside
            // a drain an empty registry is normal.
            if (Sessions.empty() && Draining)
                last = OnLastSessionGone;
        }
        if (last)
            last();
    }
    size_t SessionCount()
    {
        const std::lock_guard lock(SessionsMutex);
        return Sessions.size();
    }
};

// The size a request's header fields take on the wire: "Name: value\r\n".
size_t HeaderFieldBytes(const http::request<http::empty_body>& request)
{
    size_t bytes = 0;
    // For "Host: a.b" that is 4 + 3 + 4 = 11 bytes; the request line is not counted.
    for (const auto& field : request)
        bytes += field.name_string().size() + field.value().size() + 4;
    return bytes;
}

// Lives only through the shared_ptrs its pending handlers capture. When a handler finishes without
// starting another operation, the session is destroyed and leaves the registry.
class TSession : public std::enable_shared_from_this<TSession> {
public:
    TSession(tcp::socket socket, std::shared_ptr<TServerState> state)
        : FStream(std::move(socket)), FState(std::move(state))
    {
    }
    ~TSession() { FState->Forget(this); }

    // Registering before the first read lets a drain that starts at once still find this session.
    // The read is dispatched onto the socket's own context, because Start runs on the accepting
    // thread.
    void Start()
    {
        FState->Remember(this, weak_from_this());
        asio::dispatch(FStream.get_executor(), beast::bind_front_handler(&TSession::ReadRequest, shared_from_this()));
    }

    // At a stop: a connection waiting for its next request is closed; one
    // being answered closes once the answer is sent.
    void CloseIfIdle()
    {
        // Posted onto the session's context so FReading is read by the one thread that writes it.
        // Closing cancels the pending read, whose handler then sees operation_aborted and closes.
        asio::post(FStream.get_executor(), [self = shared_from_this()] {
            if (self->FReading)
                self->FStream.close();
        });
    }

private:
    void ReadRequest()
    {
        // Stops a kept-alive connection from waiting for another request once a drain has begun.
        if (FState->Draining)
            return Close();
        // A Beast parser takes one message, so each request gets a fresh one.
        FParser.emplace();
        // The request target is bounded on its own (414); the hard limit leaves room for it.
        FParser->header_limit(static_cast<uint32_t>(FState->Limits.MaxHeaderBytes + FState->Limits.MaxTargetBytes + 64));
        FStream.expires_after(FState->Limits.ReadTimeout);
        // True only while waiting for a request, which is what CloseIfIdle treats as idle.
        FReading = true;
        http::async_read(FStream, FBuffer, *FParser, beast::bind_front_handler(&TSession::OnRead, shared_from_this()));
    }

    void OnRead(beast::error_code error, size_t)
    {
        // The log fields are reset first, so an unreadable request logs "-" rather than the
        // previous request's method and target. FKeepAlive false also makes any error answer close
        // the connection.
        FReading = false;
        FStart = std::chrono::steady_clock::now();
        FMethod = "-";
        FTarget = "-";
        FKeepAlive = false;
        FHead = false;
        // Timed out, closed or reset: nobody to answer.
        if (error == http::error::end_of_stream || error == beast::error::timeout ||
            error == asio::error::operation_aborted || error == asio::error::connection_reset ||
            error == asio::error::eof || error == asio::error::bad_descriptor)
            return Close();
        // Beast's own limit is the sum of both limits plus 64 (10304 bytes by default), so it
        // catches only requests far over. The exact header check follows below.
        if (error == http::error::header_limit)
            return Answer(PlainTextResponse(431, "the request's headers are larger than this service takes (" +
                                                     std::to_string(FState->Limits.MaxHeaderBytes) + " bytes)"));
        if (error)
            return Answer(PlainTextResponse(400, "the request cannot be read: " + error.message()));

        const http::request<http::empty_body>& message = FParser->get();
        FMethod = std::string(message.method_string());
        FTarget = std::string(message.target());
        FVersion = message.version();
        FKeepAlive = message.keep_alive();
        FHead = message.method() == http::verb::head;
        // The target is checked before the header fields, so an overlong URL gets 414 rather than
        // 431.
        if (FTarget.size() > FState->Limits.MaxTargetBytes)
            return Answer(PlainTextResponse(414, "the URL is longer than this service takes (" +
                                                     std::to_string(FState->Limits.MaxTargetBytes) + " bytes)"));
        if (HeaderFieldBytes(message) > FState->Limits.MaxHeaderBytes)
            return Answer(PlainTextResponse(431, "the request's headers are larger than this service takes (" +
                                                     std::to_string(FState->Limits.MaxHeaderBytes) + " bytes)"));
        THttpRequest request;
        request.Method = FMethod;
        // Splits at the first '?': "/a?b?c" gives Path "/a" and Query "b?c". Without a '?',
        // substr(0, npos) keeps the whole target and Query stays empty.
        const size_t question = FTarget.find('?');
        request.Path = FTarget.substr(0, question);
        request.Query = question == std::string::npos ? std::string() : FTarget.substr(question + 1);
        for (const auto& field : message)
            request.Headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        // The fields are already copied into `request`, so the parser is freed before the route
        // runs.
        FParser.reset();
        try {
            // The route may answer from any thread; dispatching back onto this session's context
            // keeps Answer and all socket use on one thread. The captured self keeps the session
            // alive until the answer comes.
            FState->Routes.Dispatch(request, [self = shared_from_this()](THttpResponse response) {
                asio::dispatch(self->FStream.get_executor(), [self, response = std::move(response)]() mutable {
                    self->Answer(std::move(response));
                });
            });
        } catch (const std::exception& failure) {
            // Covers only an exception thrown from Dispatch itself, answered on this thread.
            Answer(PlainTextResponse(500, std::string("the request could not be answered: ") + failure.what()));
        }
    }

    void Answer(THttpResponse response)
    {
        // A connection stays open only if the client asked for it, no drain is running and the
        // status is below 400.
        FKeepAlive = FKeepAlive && !FState->Draining && response.Status < 400;
        FStatus = response.Status;
        FFormat = std::move(response.Format);
        FBody = std::move(response.Body);
        FResponse.emplace();
        FResponse->result(response.Status);
        FResponse->version(FVersion);
        FResponse->set(http::field::server, "spinnaroo-server");
        for (const auto& [name, value] : response.Headers)
            FResponse->set(name, value);
        FResponse->keep_alive(FKeepAlive);
        // 304 and 204 answers carry neither a body nor a Content-Length.
        const bool bodiless = response.Status == 304 || response.Status == 204;
        if (!bodiless)
            FResponse->content_length(FBody->size());
        // A HEAD answer keeps the full body's Content-Length but sends no bytes.
        const bool sendBody = !bodiless && !FHead;
        // The buffer body points into FBody, which the session holds until OnWrite so the bytes
        // stay valid during the write. The body is only read.
        FResponse->body().data = sendBody ? const_cast<char*>(FBody->data()) : nullptr;
        FResponse->body().size = sendBody ? FBody->size() : 0;
        FResponse->body().more = false;
        // Body bytes only, for the access log: 0 for HEAD, 204 and 304.
        FSentBytes = sendBody ? FBody->size() : 0;
        // The same timeout bounds the write to a slow reader.
        FStream.expires_after(FState->Limits.ReadTimeout);
        http::async_write(FStream, *FResponse, beast::bind_front_handler(&TSession::OnWrite, shared_from_this()));
    }

    // Each answer is counted and logged once its write ends, failed or not; a failed write logs 0
    // bytes.
    void OnWrite(beast::error_code error, size_t)
    {
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - FStart).count();
        FState->Metrics.CountRequest(FStatus, FFormat);
        if (FState->AccessLog)
            LogRequest(FMethod, FTarget, FStatus, error ? 0 : FSentBytes, milliseconds);
        FResponse.reset();
        // Drops this session's share of the body, which may be a cached response.
        FBody.reset();
        if (error || !FKeepAlive)
            return Close();
        ReadRequest();
    }

    // Sends FIN before closing; errors are ignored because the peer may already be gone.
    void Close()
    {
        beast::error_code ignored;
        FStream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        FStream.close();
    }

    beast::tcp_stream FStream;
    std::shared_ptr<TServerState> FState;
    // Kept across requests, so bytes read past one request on a pipelined connection are parsed as
    // the next one.
    beast::flat_buffer FBuffer;
    std::optional<http::request_parser<http::empty_body>> FParser;
    std::optional<http::response<http::buffer_body>> FResponse;
    std::shared_ptr<const std::string> FBody;
    bool FReading = false;
    bool FKeepAlive = false;
    bool FHead = false;
    // Holds the last request's version; an answer to an unreadable first request goes out as
    // HTTP/1.1.
    unsigned FVersion = 11;
    unsigned FStatus = 0;
    size_t FSentBytes = 0;
    std::string FMethod;
    std::string FTarget;
    std::string FFormat;
    std::chrono::steady_clock::time_point FStart;
};

// rfind keeps IPv6 colons in the host: "[::1]:8080" gives host "::1" and port 8080. The five-digit
// check before stoul prevents overflow. An empty or non-numeric host fails make_address, because
// no names are resolved.
tcp::endpoint ParseAddress(const std::string& address)
{
    const size_t colon = address.rfind(':');
    if (colon == std::string::npos)
        throw std::invalid_argument("'" + address + "' has no port; use ADDRESS:PORT, as 127.0.0.1:8080");
    std::string host = address.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    const std::string port = address.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
        std::stoul(port) > 65535)
        throw std::invalid_argument("'" + address + "': the port must be a number from 0 to 65535");
    beast::error_code error;
    const asio::ip::address ip = asio::ip::make_address(host, error);
    if (error)
        throw std::invalid_argument("'" + address + "': '" + host + "' is not an IP address");
    return {ip, static_cast<unsigned short>(std::stoul(port))};
}

} // namespace

// One io_context per thread, each connection kept on one of them: a
// connection's handlers never run at once, so no strand is needed, and the
// threads share nothing on the way of a cached response.
class THttpServer::TImpl {
public:
    TImpl(const std::string& address, const THttpRoutes& routes, TMetrics& metrics, THttpLimits limits,
          bool accessLog)
        : FState(std::make_shared<TServerState>(routes, metrics, limits, accessLog))
    {
        // open and listen throw on failure; bind's error is caught to name the address in the
        // message.
        const tcp::endpoint endpoint = ParseAddress(address);
        FAcceptor.open(endpoint.protocol());
        // Lets a restarted server bind while old connections on the port linger.
        FAcceptor.set_option(asio::socket_base::reuse_address(true));
        beast::error_code error;
        FAcceptor.bind(endpoint, error);
        if (error)
            throw std::runtime_error("cannot listen on " + address + ": " + error.message());
        FAcceptor.listen(asio::socket_base::max_listen_connections);
    }

    std::string LocalAddress() const
    {
        const tcp::endpoint endpoint = FAcceptor.local_endpoint();
        const std::string host = endpoint.address().to_string();
        // IPv6 hosts are bracketed, so the result has the same form ParseAddress reads, with the
        // real port when 0 was asked for.
        return (endpoint.address().is_v6() ? "[" + host + "]" : host) + ":" + std::to_string(endpoint.port());
    }

    void Run(int threads)
    {
        // FMain runs on the calling thread, so Threads of 1 or less adds no contexts.
        for (int i = 1; i < threads; ++i) {
            FOthers.push_back(std::make_unique<asio::io_context>(1));
            // Work guards keep the extra contexts' run() from returning while they have no
            // sessions; FMain stays busy with the accept and the signal wait.
            FIdleGuards.emplace_back(FOthers.back()->get_executor());
        }
        FSignals.async_wait([this](beast::error_code error, int) {
            if (!error)
                Drain();
        });
        Accept();
        std::vector<std::thread> running;
        for (const auto& context : FOthers)
            running.emplace_back([&context] { context->run(); });
        FMain.run();
        // FMain returns only after StopAll, which stops every context, so the joins end.
        for (std::thread& thread : running)
            thread.join();
    }

    size_t OpenConnections() { return FState->SessionCount(); }

private:
    // The context of the next connection, in turn.
    asio::io_context& NextContext()
    {
        // Round robin: with 3 threads, turns 0, 1, 2, 0 give FMain, FOthers[0], FOthers[1], FMain.
        // FTurn is touched only on FMain's thread.
        const size_t turn = FTurn++ % (FOthers.size() + 1);
        return turn == 0 ? FMain : *FOthers[turn - 1];
    }

    void Accept()
    {
        FAcceptor.async_accept(NextContext(), [this](beast::error_code error, tcp::socket socket) {
            // After Drain closes the acceptor, the pending accept completes with an error; this
            // check stops re-arming.
            if (!FAcceptor.is_open())
                return;
            if (!error) {
                // Disables Nagle's delay for small answers. A failing option only sets `error`,
                // which is not checked again.
                socket.set_option(tcp::no_delay(true), error);
                std::make_shared<TSession>(std::move(socket), FState)->Start();
                return Accept();
            }
            // Out of file descriptors, say: try again in a moment instead of spinning.
            FRetry.expires_after(std::chrono::milliseconds(50));
            // The timer's error is ignored. After a cancel from Drain, Accept's handler finds the
            // acceptor closed and returns.
            FRetry.async_wait([this](beast::error_code) { Accept(); });
        });
    }

    // stop() makes run() return despite the work guards; connections still open stay open and are
    // counted by OpenConnections.
    void StopAll()
    {
        FMain.stop();
        for (const auto& context : FOthers)
            context->stop();
    }

    void Drain()
    {
        // Runs on FMain from the signal handler. The callback is set before Draining, so a Forget
        // that sees Draining also finds it; it then stops the contexts from whichever thread
        // destroys the last session.
        FState->OnLastSessionGone = [this] { StopAll(); };
        FState->Draining = true;
        beast::error_code ignored;
        FAcceptor.close(ignored);
        FRetry.cancel();
        std::vector<std::shared_ptr<TSession>> open;
        {
            const std::lock_guard lock(FState->SessionsMutex);
            for (const auto& [session, handle] : FState->Sessions)
                if (auto alive = handle.lock())
                    open.push_back(std::move(alive));
        }
        // A session whose handle no longer locks is being destroyed and will still call Forget.
        // Only when none is registered at all does the stop happen here.
        if (open.empty() && FState->SessionCount() == 0)
            return StopAll();
        for (const auto& session : open)
            session->CloseIfIdle();
        // After the deadline, everything stops even if some answers are unfinished; a cancelled
        // wait does nothing.
        FDeadline.expires_after(FState->Limits.DrainTimeout);
        FDeadline.async_wait([this](beast::error_code error) {
            if (!error)
                StopAll();
        });
    }

    // Declared first because the acceptor, signal set and timers below are built on it, and
    // members initialize in declaration order.
    asio::io_context FMain{1};
    std::vector<std::unique_ptr<asio::io_context>> FOthers;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> FIdleGuards;
    size_t FTurn = 0;
    tcp::acceptor FAcceptor{FMain};
    // Signals are caught only on FMain.
    asio::signal_set FSignals{FMain, SIGTERM, SIGINT};
    asio::steady_timer FRetry{FMain};
    asio::steady_timer FDeadline{FMain};
    std::shared_ptr<TServerState> FState;
};

// The forwarders below keep Boost out of HttpServer.h.
THttpServer::THttpServer(const std::string& Address, const THttpRoutes& Routes, TMetrics& Metrics,
                         THttpLimits Limits, bool AccessLog)
    : FImpl(std::make_unique<TImpl>(Address, Routes, Metrics, Limits, AccessLog))
{
}

THttpServer::~THttpServer() = default;

std::string THttpServer::LocalAddress() const
{
    return FImpl->LocalAddress();
}

void THttpServer::Run(int Threads)
{
    FImpl->Run(Threads);
}

size_t THttpServer::OpenConnections() const
{
    return FImpl->OpenConnections();
}

} // namespace spinnaroo
