// The interface of conversions of text lines between Chinese character forms.
#pragma once

#include "common/DataResult.h"

#include <string>
#include <vector>

namespace DataBuild {

/// Turns each UTF-8 line into another form, one output line per input line.
class TextConverter {
public:
    virtual ~TextConverter() = default;
    /// Converts every line (lines hold no line break); ToolFailed when the conversion cannot run or loses lines.
    virtual DataResult convert(const std::vector<std::string>& lines, std::vector<std::string>& out) = 0;
    /// A short name of the conversion for the build's list of sources.
    virtual std::string describe() const = 0;
};

}  // namespace DataBuild
