/*
 * Writes and reads the PNG container framing: a fixed signature, then chunks of a big-endian
 * length, four type bytes, the data and a CRC-32 over type and data computed with zlib's crc32.
 * ReadPngChunks checks each chunk's length and CRC before copying its type and data out. Writers
 * call WritePngSignature once, before their chunks.
 */
#include "formats/PngChunks.h"

#include "platform/Exceptions.h"

#include <zlib.h>

#include <cstring>

namespace spinnaroo {

namespace {

constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A chunk's data may not exceed 2^31 - 1 bytes.
constexpr uint32_t MaxChunkLength = 0x7FFFFFFF;

uint32_t ReadUInt32(const uint8_t* bytes)
{
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

uint32_t ChunkCrc(const uint8_t* type, const uint8_t* data, size_t length)
{
    // The CRC starts from zlib's initial value of 0 and runs over the type, then continues over
    // the data.
    const uLong crc = crc32(0, type, 4);
    // zlib takes a null buffer (an empty chunk's data) as a request for the initial value.
    if (length == 0)
        return static_cast<uint32_t>(crc);
    return static_cast<uint32_t>(crc32(crc, data, static_cast<uInt>(length)));
}

} // namespace

void AppendUInt32(std::vector<uint8_t>& Data, uint32_t Value)
{
    for (const int shift : {24, 16, 8, 0})
        Data.push_back(static_cast<uint8_t>(Value >> shift));
}

void AppendUInt16(std::vector<uint8_t>& Data, uint16_t Value)
{
    Data.push_back(static_cast<uint8_t>(Value >> 8));
    Data.push_back(static_cast<uint8_t>(Value));
}

void WritePngSignature(TStream& Stream)
{
    Stream.WriteBuffer(Signature, sizeof Signature);
}

void WritePngChunk(TStream& Stream, const char* Type, const std::vector<uint8_t>& Data)
{
    if (Data.size() > MaxChunkLength)
        throw EInvalidGraphicOperation(std::string("PNG chunk ") + Type + " is too long");
    std::vector<uint8_t> head;
    AppendUInt32(head, static_cast<uint32_t>(Data.size()));
    head.insert(head.end(), Type, Type + 4);
    std::vector<uint8_t> tail;
    // head holds the length first, so its bytes 4 to 7 are the type that the CRC covers.
    AppendUInt32(tail, ChunkCrc(&head[4], Data.data(), Data.size()));
    Stream.WriteBuffer(head.data(), static_cast<int64_t>(head.size()));
    Stream.WriteBuffer(Data.data(), static_cast<int64_t>(Data.size()));
    Stream.WriteBuffer(tail.data(), static_cast<int64_t>(tail.size()));
}

std::vector<TPngChunk> ReadPngChunks(const std::vector<uint8_t>& File)
{
    if (File.size() < sizeof Signature || std::memcmp(File.data(), Signature, sizeof Signature) != 0)
        throw EInvalidGraphic("Not a PNG file");
    std::vector<TPngChunk> chunks;
    size_t position = sizeof Signature;
    // Reading stops right after IEND, so any trailing bytes are ignored; a file without IEND runs
    // out of bytes and throws.
    while (chunks.empty() || chunks.back().Type != "IEND") {
        if (File.size() - position < 12)
            throw EInvalidGraphic("PNG file ends inside a chunk");
        const uint8_t* head = &File[position];
        const uint32_t length = ReadUInt32(head);
        // Written as a difference so it cannot wrap: the check above guarantees that at least 12
        // bytes remain.
        if (length > MaxChunkLength || File.size() - position - 12 < length)
            throw EInvalidGraphic("PNG chunk runs past the end of the file");
        const uint8_t* data = head + 8;
        if (ReadUInt32(data + length) != ChunkCrc(head + 4, data, length))
            throw EInvalidGraphic("PNG chunk has a wrong CRC");
        chunks.push_back({std::string(head + 4, head + 8), std::vector<uint8_t>(data, data + length)});
        // The 12 covers the length, type and CRC fields around the data.
        position += 12 + size_t{length};
    }
    return chunks;
}

} // namespace spinnaroo
