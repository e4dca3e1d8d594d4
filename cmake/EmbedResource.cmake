# Script mode: writes OUTPUT, a C++ source that registers the bytes of INPUT
# as the resource KEY of type TYPE in the program's module.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
if(size EQUAL 0)
  set(bytes "0")
endif()
if(KEY MATCHES "^[0-9]+$")
  set(key_text "${KEY}")
else()
  set(key_text "\"${KEY}\"")
endif()
file(WRITE ${OUTPUT} "// Generated from ${INPUT}; do not edit.
#include \"platform/Resources.h\"

namespace {
const uint8_t bytes[] = {${bytes}};
const spinnaroo::TResourceRegistrar registrar(
    ${key_text}, \"${TYPE}\", std::span<const uint8_t>(bytes, ${size}));
} // namespace
")
