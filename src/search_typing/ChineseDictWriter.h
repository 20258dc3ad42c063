// Writes a "DictZH.db" (layout in ChineseDictSchema.h) from given rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// One "ChineseDict" row.
struct ChineseDictRow {
    std::string keystroke;  ///< Blank-separated groups, one per word of text.
    std::string text;       ///< UTF-8.
    std::string ime;        ///< Input-method name.
    std::int64_t freq = 1;  ///< Written as given.
};

/// One "ChineseIndex" row; texts and keystrokes are line lists without a final line feed.
struct ChineseIndexRow {
    std::string idx;
    std::string ime;
    std::string texts;
    std::string keystrokes;
};

/// What a dictionary file holds.
struct ChineseDictContent {
    std::vector<ChineseDictRow> rows;
    std::vector<ChineseIndexRow> index;
    std::string kernelVersion = "2.0";  ///< The "kernelversion" value; empty writes no row.
};

/// Writes the whole file in one transaction into a temporary file beside path, then renames it over
/// path, so a failure leaves what was there. Rows are written in the order given.
class ChineseDictWriter {
public:
    /// True on success; false with error set (the file at path unchanged) otherwise.
    static bool write(const std::string& path, const ChineseDictContent& content, std::string& error);
};
