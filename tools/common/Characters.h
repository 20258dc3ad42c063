// Splitting UTF-8 text into its characters.
#pragma once

#include <string>
#include <vector>

namespace DataBuild {

/// The characters (one code point each, UTF-8) of UTF-8 text; empty when the text is not valid UTF-8.
std::vector<std::string> splitCharacters(const std::string& text);

}  // namespace DataBuild
