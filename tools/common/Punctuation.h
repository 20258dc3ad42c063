// The punctuation keys of the installed tables and the full-width symbols each types, shared by every table and the engine.
#pragma once

#include <string>
#include <vector>

namespace DataBuild {

/// One punctuation key: the key (one ASCII byte) and the symbols it offers (UTF-8), the one it
/// types first. A key types the same symbol in every table whose keyboard leaves the key free, and
/// the engine's symbol entry of the key ("#" and the key) lists the same symbols in the same order.
struct PunctuationKey {
    char key;
    std::vector<std::string> symbols;
};

/// Every punctuation key, in key order; no key is a wildcard ("*", "?" stays the question mark it
/// types as the first key of a syllable) or a mode trigger ("`").
const std::vector<PunctuationKey>& punctuationKeys();

/// The symbols of a punctuation key that the tables and the engine offer: those with a Big5 form
/// that reads back as the same character, without repeats, in their order. Empty for a key that
/// is no punctuation key.
std::vector<std::string> offeredSymbols(char key);

}  // namespace DataBuild
