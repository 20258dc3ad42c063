// The bridge's same-phonetic table.
#include "phonetic/NewZtph32.h"

#include "phonetic/PhoneticCode.h"

// Connects a same-phonetic table, loaded once at construction and released at destruction, with
// the free functions on codes and Big5 text.
NewZtph32::NewZtph32(const std::string& path) { loadTable(path); }

NewZtph32::~NewZtph32() { releaseTable(); }

std::string NewZtph32::icode2strz11(short index) const {
    char buffer[kStrSize];
    return pcode2str(index, buffer);
}

// The range test comes first, so pcode14 is asked only for an index below count.
bool NewZtph32::isSymbolIcode11(short index) const { return isIcode11(index) && isSymbolPcode(pcode14(index)); }

// The leading :: picks the free function; without it the call would find this member and recurse.
std::uint16_t NewZtph32::str2pcode14(const char* text, const char** rest) { return ::str2pcode14(text, rest); }
bool NewZtph32::isBig5(std::uint16_t value) { return ::isBig5(value); }
std::int16_t NewZtph32::b5Diff(std::uint16_t a, std::uint16_t b) { return ::b5Diff(a, b); }
std::uint16_t NewZtph32::b5Seek(std::uint16_t base, int n) { return ::b5Seek(base, n); }
