#pragma once
// The PNG container: the signature, chunks with their length and CRC, and
// taking a PNG file in memory apart into its chunks.
#include "platform/Streams.h"

#include <cstdint>
#include <string>
#include <vector>

namespace spinnaroo {

struct TPngChunk {
    std::string Type; // four letters
    std::vector<uint8_t> Data;
};

void WritePngSignature(TStream& Stream);
// Length, type, data and the CRC-32 of type and data.
void WritePngChunk(TStream& Stream, const char* Type, const std::vector<uint8_t>& Data);
// The chunks of a complete PNG file up to IEND; raises EInvalidGraphic on a
// missing signature, a chunk that runs past the end or a wrong CRC.
std::vector<TPngChunk> ReadPngChunks(const std::vector<uint8_t>& File);

// Big-endian fields, as every PNG number is written.
void AppendUInt32(std::vector<uint8_t>& Data, uint32_t Value);
void AppendUInt16(std::vector<uint8_t>& Data, uint16_t Value);

} // namespace spinnaroo
