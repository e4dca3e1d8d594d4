/*
 * Small helpers over the route-facing request and response: a header lookup that ignores letter
 * case, and a builder for uncacheable plain-text answers.
 */
#include "server/Http.h"

#include "platform/SameText.h"

namespace spinnaroo {

std::string THttpRequest::Header(std::string_view Name) const
{
    for (const auto& [name, value] : Headers)
        if (SameText(name, Name))
            return value;
    return {};
}

THttpResponse PlainTextResponse(unsigned Status, std::string Text)
{
    THttpResponse response;
    response.Status = Status;
    response.Headers = {{"Content-Type", "text/plain; charset=utf-8"}, {"Cache-Control", "no-store"}};
    // A newline ends every plain-text body.
    response.Body = std::make_shared<const std::string>(std::move(Text) + "\n");
    return response;
}

} // namespace spinnaroo
