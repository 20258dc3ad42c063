// Builds the Chinese search-typing dictionary "DictZH.db" from the lexicon and the installed input tables.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/DataResult.h"
#include "common/Lexicon.h"
#include "search_typing/ChineseDictWriter.h"

class DAOIMTable;

namespace DataBuild {

/// One text of the dictionary with its reading.
struct DictText {
    std::string text;                    ///< UTF-8, four characters or more, all Big5
    std::vector<std::string> syllables;  ///< one Zhuyin syllable per character
    double log10Frequency = 0;
};

/// One input table the rows are made for.
struct DictTable {
    std::string ime;     ///< "ZIROZozeziz-" + the table name
    DAOIMTable* table;   ///< not owned
};

/// What one table contributed.
struct DictTableCounts {
    std::string ime;
    std::size_t rows = 0;        ///< texts it has keys for
    std::size_t indexRows = 0;   ///< "ChineseIndex" rows
};

/// What the build wrote.
struct DictCounts {
    std::size_t texts = 0;
    std::vector<DictTableCounts> tables;
    std::uint64_t bytes = 0;
    double seconds = 0;
};

class ChineseDictBuilder {
public:
    /// Texts of an index row, at most.
    static constexpr std::size_t kIndexTexts = 200;

    /// The lexicon's words of four characters or more, every character in Big5, one reading each (the
    /// most frequent), ordered by text.
    static std::vector<DictText> textsOf(const Lexicon& lexicon);
    /// 1 to 9 on a logarithmic scale between the least (1) and the most (9) frequent text.
    static std::int64_t frequencyOf(double log10Frequency, double least, double most);
    /// The keystroke of a text in a table, one group a character joined by single blanks; empty when a
    /// character has no keys there. cache, when given, keeps the keys of each character and reading.
    static std::string keystrokeOf(const DictText& text, DAOIMTable& table,
                                   std::unordered_map<std::string, std::string>* cache = nullptr);
    /// The index keys of a keystroke: its first 2 and 3 keys (blanks left out) and every in-order pair and
    /// triple of the first keys of its groups, lower case, sorted, each once.
    static std::vector<std::string> indexKeysOf(const std::string& keystroke);
    /// The rows of every table and their index.
    static ChineseDictContent build(const std::vector<DictText>& texts, const std::vector<DictTable>& tables,
                                    DictCounts& counts);
    /// Opens the tables written into outputFolder and writes its "DictZH.db".
    static DataResult write(const Lexicon& lexicon, const std::string& outputFolder, DictCounts& counts);
};

/// The build's lines about "DictZH.db".
void printChineseDictReport(std::ostream& out, const DictCounts& counts);

}  // namespace DataBuild
