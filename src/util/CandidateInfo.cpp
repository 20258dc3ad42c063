// One candidate of a list: display text, value, keys, origin and highlighted positions.
#include "util/CandidateInfo.h"

#include <utility>

// Builds candidate records from strings, one at a time or as a whole list. Each constructor copies
// the display text, value and keys into the record and leaves highlightPoints empty, to be filled
// in afterwards. The list builder uses the short form, so its records show and yield the same
// text.
CandidateInfo::CandidateInfo(const std::string& text, const std::string& keystroke_, CandidateSource source_)
    : displayText(text), value(text), keystroke(keystroke_), source(source_) {}

CandidateInfo::CandidateInfo(const std::string& displayText_, const std::string& value_, const std::string& keystroke_,
                             CandidateSource source_)
    : displayText(displayText_), value(value_), keystroke(keystroke_), source(source_) {}

CandidateInfo::CandidateInfo(const std::string& displayText_, const std::string& value_, const std::string& keystroke_,
                             CandidateSource source_, std::string extraText_)
    : displayText(displayText_), value(value_), keystroke(keystroke_), extraText(std::move(extraText_)),
      source(source_) {}

std::vector<CandidateInfo> CandidateInfo::FromStringVectorToDisplaycandidate(const std::vector<std::string>& texts,
                                                                             const std::string& keystroke,
                                                                             CandidateSource source) {
    // Order and duplicates are kept, so out[i] comes from texts[i]; an empty list gives an empty
    // result. Reserving first avoids moving records as the list grows.
    std::vector<CandidateInfo> out;
    out.reserve(texts.size());
    for (const std::string& t : texts) out.emplace_back(t, keystroke, source);
    return out;
}
