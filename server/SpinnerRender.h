#pragma once
// A spinner's file made for a response: the bytes the command line writes for
// the same options, with what the response says about them.
#include "options/MakeOptions.h"

#include <memory>
#include <string>

namespace spinnaroo {

struct TRenderedSpinner {
    std::shared_ptr<const std::string> Bytes;
    // The same compressed with gzip, for formats worth it (SVG); else null.
    std::shared_ptr<const std::string> Gzipped;
    std::string ContentType;
    std::string ETag;     // strong, of Bytes, quotes included
    std::string GzipETag; // of Gzipped, which is another representation

    // What the response holds in memory, for the cache's bound.
    size_t MemoryBytes() const;
};

// Makes the spinner of `Options` in Options.Format. Without a key colour the
// key is derived from the other options, so the same options give the same bytes.
TRenderedSpinner RenderSpinner(const TMakeOptions& Options);

// The Content-Type of each format.
const char* SpinnerContentType(TOutputFormat Format);

} // namespace spinnaroo
