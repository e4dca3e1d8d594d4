#pragma once
// The error types of the platform layer. Every failure in Spinnaroo is one of
// these, carrying the text the user will see.
#include <stdexcept>
#include <string>

namespace spinnaroo {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

#define SPINNAROO_EXCEPTION(Name)                                                  \
    class Name : public Exception {                                                \
    public:                                                                        \
        explicit Name(const std::string& message) : Exception(message) {}         \
    };

SPINNAROO_EXCEPTION(EInvalidGraphicOperation) // GIF errors
SPINNAROO_EXCEPTION(EInvalidGraphic)          // a bitmap without an image
SPINNAROO_EXCEPTION(EComponentError)
SPINNAROO_EXCEPTION(EReadError)               // a stream that ended too early
SPINNAROO_EXCEPTION(EWriteError)              // a stream that refused bytes
SPINNAROO_EXCEPTION(EFOpenError)              // a file that cannot be opened or created
SPINNAROO_EXCEPTION(EListError)               // an index outside a list
SPINNAROO_EXCEPTION(EConvertError)            // an assignment between unrelated classes
SPINNAROO_EXCEPTION(EOutOfResources)

#undef SPINNAROO_EXCEPTION

// Silent cancellation: raised by a progress handler to stop long work.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// Raises EListError "List index out of bounds (index)" unless 0 <= index < count.
inline void CheckListIndex(int index, int count)
{
    if (index < 0 || index >= count)
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// The text of the platform's stream read error.
inline constexpr const char* SReadError = "ストリームからの読み取りエラー";
// The text of the platform's stream write error.
inline constexpr const char* SWriteError = "ストリームへの書き込みエラー";
// The text of the platform's invalid bitmap error.
inline constexpr const char* SInvalidBitmap = "ビットマップ画像が無効です";

} // namespace spinnaroo
