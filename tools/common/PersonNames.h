// Common Taiwanese surnames and given-name characters, from which the engine's person-name classes are set.
#pragma once

#include <string>
#include <vector>

namespace DataBuild {

/// A surname character with the reading it has as a surname (UTF-8 Zhuyin, tone mark last).
struct SurnameReading {
    std::string character;
    std::string zhuyin;
};

/// Common single-character surnames of Taiwan, most common first.
const std::vector<SurnameReading>& commonSurnames();

/// Characters common in Taiwanese given names (UTF-8, one character each); their class is set on
/// the character's principal reading.
const std::vector<std::string>& givenNameCharacters();

}  // namespace DataBuild
