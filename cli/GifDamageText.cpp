/*
 * Turns the damage that reading a GIF reports into words: a frame's damage is a set of flags
 * tested against a fixed table, and a stream damage is a single kind. Each comes out as a key for
 * info's JSON and a phrase for warnings. The stream warning adds the byte offset and how many
 * frames were read before it.
 */
#include "cli/GifDamageText.h"

namespace spinnaroo {

std::vector<TDamageWords> FrameDamageWords(TFrameDamage damage)
{
    // The table order is the order in which keys appear in the JSON and phrases in a warning. A
    // flag not in the table yields no words, so a damaged frame can get an empty list.
    static const struct {
        TFrameDamage Kind;
        TDamageWords Words;
    } kinds[] = {
        {fdDataCutShort, {"data_cut_short", "the file ends inside its image data"}},
        {fdCodeSize, {"code_size_out_of_range", "its LZW minimum code size is outside 2 to 9"}},
        {fdCodeOutOfRange, {"code_out_of_range", "its image data holds LZW codes beyond the code table"}},
        {fdChainTooLong, {"broken_code_table", "its LZW code table loops"}},
        {fdPixelsMissing, {"pixels_missing", "its image data ends before its last pixel"}},
    };
    std::vector<TDamageWords> words;
    for (const auto& kind : kinds)
        if (damage & kind.Kind)
            words.push_back(kind.Words);
    return words;
}

TDamageWords StreamDamageWords(TStreamDamageKind kind)
{
    switch (kind) {
    case sdNoTrailer: return {"no_trailer", "the file ends without the GIF trailer"};
    case sdCutShort: return {"cut_short", "the file ends inside a block"};
    case sdStrayByte: return {"stray_byte", "a byte that starts no GIF block"};
    case sdUnknownExtension: return {"unknown_extension", "an extension block GIF does not define"};
    }
    return {"unknown", "damage"};
}

std::string StreamDamageWarning(const TStreamDamage& damage)
{
    const std::string where = " at byte " + std::to_string(damage.Offset);
    // For example, FramesRead 1 gives "1 frame" and 3 gives "3 frames".
    const std::string frames = std::to_string(damage.FramesRead) + (damage.FramesRead == 1 ? " frame" : " frames");
    switch (damage.Kind) {
    case sdNoTrailer:
    case sdCutShort:
        return std::string(StreamDamageWords(damage.Kind).Phrase) + where + ", after " + frames;
    // These two kinds also say the reading stopped, e.g. "a byte that starts no GIF block at byte
    // 812, after 3 frames; the rest of the file is not read".
    case sdStrayByte:
    case sdUnknownExtension:
        return std::string(StreamDamageWords(damage.Kind).Phrase) + where + ", after " + frames +
               "; the rest of the file is not read";
    }
    // A kind the switch does not name gets the bare "damage" phrase, with no offset.
    return StreamDamageWords(damage.Kind).Phrase;
}

} // namespace spinnaroo
