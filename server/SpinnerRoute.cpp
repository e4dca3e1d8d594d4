/*
 * Answers spinner URLs. AnswerSpinner maps the extension to a format, reads the query, and looks
 * up a cache key built from the typed options. A hit is answered at once on the calling thread. A
 * miss is queued on the render pool, where Render makes the spinner, keeps it in the cache and
 * answers from the pool thread. SpinnerResponse applies gzip negotiation and If-None-Match on both
 * paths. Every refusal is a plain-text response tagged with the format.
 */
#include "server/SpinnerRoute.h"

#include "platform/SameText.h"
#include "server/SpinnerQuery.h"

#include <chrono>
#include <exception>

namespace spinnaroo {

namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Calls `each` with every comma-separated item of a header value, trimmed.
template <class Each>
void ForEachListItem(std::string_view list, Each each)
{
    while (!list.empty()) {
        // When there is no comma, find gives npos and min clamps it, so the last item runs to the
        // end; empty items are passed on as empty.
        const size_t comma = std::min(list.find(','), list.size());
        each(Trimmed(list.substr(0, comma)));
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
}

// gzip (or *) listed without q=0.
bool AcceptsGzip(const std::string& acceptEncoding)
{
    bool accepts = false;
    ForEachListItem(acceptEncoding, [&accepts](std::string_view item) {
        const size_t semicolon = std::min(item.find(';'), item.size());
        const std::string_view coding = Trimmed(item.substr(0, semicolon));
        if (!SameText(coding, "gzip") && coding != "*")
            return;
        // parameters keeps the ';' and everything after it, with spaces removed. For "gzip; q=0.0"
        // it is ";q=0.0", which starts with ";q=0" and holds only '0' and '.' after that, so it
        // counts as refused. "gzip;q=0.5" is accepted. Once any item accepts, a later refusal does
        // not undo it.
        std::string parameters(item.substr(semicolon));
        std::erase(parameters, ' ');
        const bool refused = parameters.starts_with(";q=0") &&
                             parameters.find_first_not_of("0.", 4) == std::string::npos;
        accepts = accepts || !refused;
    });
    return accepts;
}

// If-None-Match compares weakly: W/"x" matches "x".
bool MatchesETag(const std::string& ifNoneMatch, const std::string& etag)
{
    bool matches = false;
    ForEachListItem(ifNoneMatch, [&](std::string_view item) {
        // Dropping W/ lets a weak tag match the strong one; "*" matches any representation.
        if (item.starts_with("W/"))
            item.remove_prefix(2);
        matches = matches || item == "*" || item == etag;
    });
    return matches;
}

THttpResponse SpinnerResponse(const TRenderedSpinner& spinner, const THttpRequest& request, TOutputFormat format)
{
    // Gzip is used only when a gzip body exists and the client accepts it. The ETag is chosen to
    // match the body actually sent.
    const bool gzipped = spinner.Gzipped && AcceptsGzip(request.Header("Accept-Encoding"));
    const std::string& etag = gzipped ? spinner.GzipETag : spinner.ETag;
    THttpResponse response;
    response.Format = OutputFormatName(format);
    response.Headers = {{"ETag", etag}, {"Cache-Control", "public, max-age=31536000, immutable"}};
    // Vary is sent whenever a gzip body exists, even on an uncompressed answer, because the choice
    // depended on Accept-Encoding.
    if (spinner.Gzipped)
        response.Headers.emplace_back("Vary", "Accept-Encoding");
    // A 304 keeps ETag, Cache-Control and Vary, but carries no Content-Type and no body.
    if (MatchesETag(request.Header("If-None-Match"), etag)) {
        response.Status = 304;
        return response;
    }
    response.Headers.emplace_back("Content-Type", spinner.ContentType);
    if (gzipped)
        response.Headers.emplace_back("Content-Encoding", "gzip");
    response.Body = gzipped ? spinner.Gzipped : spinner.Bytes;
    return response;
}

// The options as asked, in one text: the same text for the same spinner
// however its parameters are ordered.
std::string CacheKey(const TMakeOptions& options)
{
    // The key is the format name followed by one "name=text" line per typed option, as in
    // "gif\n--size=64".
    std::string key = OutputFormatName(options.Format);
    for (const auto& [name, typed] : options.Typed)
        key += '\n' + name + '=' + typed;
    return key;
}

void Render(const TSpinnerService& service, const TMakeOptions& options, const std::string& key,
            const THttpRequest& request, const THttpRespond& respond)
{
    // RenderStarted is matched by exactly one RenderEnded on both the success path and the
    // exception path; the duration counted covers only RenderSpinner.
    service.Metrics.RenderStarted();
    const auto start = std::chrono::steady_clock::now();
    try {
        auto spinner = std::make_shared<const TRenderedSpinner>(RenderSpinner(options));
        service.Metrics.CountRender(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        service.Metrics.RenderEnded();
        // Keep does nothing when another thread has already stored this key, so two misses on one
        // URL both render but only the first result is kept.
        service.Cache.Keep(key, spinner);
        respond(SpinnerResponse(*spinner, request, options.Format));
    } catch (const std::exception& error) {
        service.Metrics.RenderEnded();
        THttpResponse failure = PlainTextResponse(500, std::string("the spinner could not be made: ") + error.what());
        failure.Format = OutputFormatName(options.Format);
        respond(std::move(failure));
    }
}

void AnswerSpinner(const TSpinnerService& service, const THttpRequest& request, const THttpRespond& respond)
{
    // The route was matched on SpinnerPathPrefix, so the path starts with it and the start index
    // is in range; "/v1/spinner.gif" yields "gif".
    const std::string extension = request.Path.substr(std::string_view(SpinnerPathPrefix).size());
    const auto format = SpinnerPathFormat(extension);
    if (!format) {
        respond(PlainTextResponse(404, "'" + request.Path + "' is not here; spinners are at /v1/spinner.gif, "
                                                           ".png, .webp, .svg and .html"));
        return;
    }
    auto read = ReadSpinnerQuery(request.Query, *format, service.MaxSize);
    if (const auto* refusal = std::get_if<TQueryRefusal>(&read)) {
        THttpResponse badRequest = PlainTextResponse(400, refusal->Reason);
        badRequest.Format = OutputFormatName(*format);
        respond(std::move(badRequest));
        return;
    }
    auto options = std::get<TMakeOptions>(std::move(read));
    std::string key = CacheKey(options);
    // Hits are answered on the calling thread without using the pool.
    if (const auto cached = service.Cache.Find(key)) {
        service.Metrics.CountCacheHit();
        respond(SpinnerResponse(*cached, request, *format));
        return;
    }
    service.Metrics.CountCacheMiss();
    // service is captured by reference, which AddSpinnerRoute requires to outlive the routes.
    // request and respond are captured by copy because the render runs after this call returns.
    const bool queued = service.Pool.TrySubmit(
        [&service, options = std::move(options), key = std::move(key), request, respond] {
            Render(service, options, key, request, respond);
        });
    // A full queue is answered at once with 503, asking the client to retry after one second.
    if (!queued) {
        service.Metrics.CountQueueRejection();
        THttpResponse busy = PlainTextResponse(503, "every renderer is busy and the queue is full; try again shortly");
        busy.Headers.emplace_back("Retry-After", "1");
        busy.Format = OutputFormatName(*format);
        respond(std::move(busy));
    }
}

} // namespace

void AddSpinnerRoute(THttpRoutes& Routes, const TSpinnerService& Service)
{
    Routes.AddPrefix(SpinnerPathPrefix, [&Service](const THttpRequest& request, THttpRespond respond) {
        AnswerSpinner(Service, request, respond);
    });
}

} // namespace spinnaroo
