// One character between UTF-8 and the engine's Big5 value (the two bytes as a little-endian word, lead byte low).
#pragma once

#include <cstdint>
#include <string>

namespace DataBuild {

/// The Big5 value of one UTF-8 character; 0 when Big5 lacks it or gives it back as another character.
std::uint16_t big5Value(const std::string& character);

/// The UTF-8 character of a Big5 value; empty when the value is no Big5 character.
std::string big5Character(std::uint16_t value);

}  // namespace DataBuild
