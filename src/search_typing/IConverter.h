// What the converter-based matcher asks of a converter: the alternatives of the typed segments.
#pragma once

#include <string>
#include <vector>

#include "search_typing/ToSearchToken.h"

/// No implementation exists in the system; a caller of the matcher brings one.
class IConverter {
public:
    virtual ~IConverter() = default;
    /// One token list per typed segment, in the segments' order.
    virtual std::vector<ToSearchTokenList> convertSegments(const std::vector<std::string>& segments) = 0;
};
