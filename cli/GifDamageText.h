#pragma once
// How the command line names the damage reading a GIF finds: a short key for
// the JSON of info and a phrase for warnings.
#include "gif/GifDamage.h"

#include <string>
#include <vector>

namespace spinnaroo {

struct TDamageWords {
    const char* Key;
    const char* Phrase;
};

// Each kind of damage `damage` holds, in a fixed order.
std::vector<TDamageWords> FrameDamageWords(TFrameDamage damage);
TDamageWords StreamDamageWords(TStreamDamageKind kind);

// "REASON at byte N" with what became of the rest of the file.
std::string StreamDamageWarning(const TStreamDamage& damage);

} // namespace spinnaroo
