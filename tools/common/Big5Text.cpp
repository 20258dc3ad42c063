// One character between UTF-8 and the engine's Big5 value.
#include "common/Big5Text.h"

#include "phonetic/PhoneticCode.h"
#include "util/AVUtf8.h"

namespace DataBuild {

std::string big5Character(std::uint16_t value) {
    if (!isBig5(value)) return std::string();
    return B5ToU8(std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)});
}

std::uint16_t big5Value(const std::string& character) {
    const std::uint16_t v = U8CharToB5Char(character);
    // Two characters may share one Big5 form; only the one it reads back as is that character.
    return isBig5(v) && big5Character(v) == character ? v : 0;
}

}  // namespace DataBuild
