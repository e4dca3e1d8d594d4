/*
 * Compresses a whole text into one gzip member in a single deflate call, throwing if zlib cannot
 * start or does not reach the stream's end.
 */
#include "server/Gzip.h"

#include <stdexcept>
#include <zlib.h>

namespace spinnaroo {

std::string Gzip(std::string_view Text)
{
    z_stream stream{};
    // 15 window bits, plus 16 for a gzip header and trailer instead of zlib's.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: zlib cannot start compressing");
    // The buffer is sized to deflate's worst case plus slack, so one Z_FINISH call can take all
    // the input, then it is cut to the bytes written.
    std::string packed(deflateBound(&stream, static_cast<uLong>(Text.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Text.data()));
    stream.avail_in = static_cast<uInt>(Text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int status = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    // deflateEnd runs before the status check, so zlib's state is freed even when the call throws.
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        throw std::runtime_error("gzip: zlib did not finish compressing");
    return packed;
}

} // namespace spinnaroo
