// Words keep their lower-cased text in step with the text.
#include "search_typing/Word.h"

namespace {
std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}
}  // namespace

Word::Word(const std::string& t, std::uint64_t len, std::uint16_t f, char first)
    : Term(t), freq(f), length(len), firstChar(first), lowerText(lowerAscii(t)) {}

void Word::setStr(const std::string& t) {
    text = t;
    lowerText = lowerAscii(t);
}
