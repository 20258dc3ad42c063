// LIKE patterns made from outside text, so that only the wildcards we add are wildcards.
#pragma once

#include <string>

/// The text with "\", "%" and "_" each preceded by "\", for a LIKE ... ESCAPE '\' pattern.
std::string escapeLike(const std::string& text);
