// The candidate's length and first byte come from its text.
#include "search_typing/SearchTypingCandidate.h"

SearchTypingCandidate::SearchTypingCandidate(const std::string& t, std::uint16_t f, std::uint16_t learned)
    : Word(t, t.size(), f, t.empty() ? '\0' : t[0]), learnedCount(learned) {}
