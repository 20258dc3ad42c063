// Readers of the English open lexicons.
#include "common/EnglishSources.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "common/SourceLines.h"
#include "util/SQLite3.h"

namespace DataBuild {

namespace {

// Turns the raw text of word lists, affix rules, sense counts, WordNet data lines and a presage
// database into the maps and sets that the dictionary is built from. The text readers walk their
// input line by line and skip a line that does not fit, while the presage readers return a failed
// DataResult instead. Results are merged into containers the caller owns, so several inputs can
// feed one map. Two orders matter: HunspellAffixes needs read() before forms(), and
// findUsageDomains() yields the offsets that readUsageMarks() looks for.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Splits at runs of spaces and tabs, so no field is empty and repeated or leading blanks do not
// shift the field numbers that the callers rely on.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        if (end > i) out.push_back(line.substr(i, end - i));
        i = end;
    }
    return out;
}

// Adapts a callback without a result to forEachLine. Since success is reported for each line, a
// plain return in a reader's callback skips that one line and does not end the reading.
void eachLine(const std::string& text, const std::function<void(const std::string&)>& each) {
    forEachLine(text, [&](const std::string& line, std::size_t) {
        each(line);
        return DataResult::success();
    });
}

}  // namespace

// The word lists and the contraction lists share this reader. With apostrophes set, a line needs
// exactly one apostrophe; without it, none. Any other character that is not an ASCII letter
// rejects the whole line.
void readScowlList(const std::string& text, int size, bool apostrophes, std::map<std::string, int>& sizes) {
    eachLine(text, [&](const std::string& line) {
        int quotes = 0;
        for (char c : line) {
            if (c == '\'') ++quotes;
            else if (!isLetter(c)) return;
        }
        if (line.empty() || quotes > (apostrophes ? 1 : 0) || (apostrophes && quotes == 0)) return;
        auto found = sizes.find(line);
        // The smallest size wins, so the lists may be read in any order: a word met at size 35 and
        // again at size 10 ends with 10.
        if (found == sizes.end()) sizes.emplace(line, size);
        else if (size < found->second) found->second = size;
    });
}

// Collects the suffix rules whose one-letter flag occurs in wanted. Rules are appended, so a
// further call adds to those already held.
void HunspellAffixes::read(const std::string& affText, const std::string& wanted) {
    eachLine(affText, [&](const std::string& line) {
        const std::vector<std::string> f = fields(line);
        // Rule lines have five fields ("SFX D 0 ed [^ey]"); the header has a Y/N and a count instead.
        if (f.size() < 5 || f[0] != "SFX" || f[1].size() != 1 || wanted.find(f[1][0]) == std::string::npos) return;
        SuffixRule rule;
        // A "0" in the affix file stands for nothing to strip or nothing to add. Kept as a literal
        // it would end up in the forms.
        rule.strip = f[2] == "0" ? "" : f[2];
        rule.add = f[3] == "0" ? "" : f[3];
        // The added text can carry flags of its own after a slash, as in "ed/M"; they are not part
        // of the spelling.
        const std::size_t slash = rule.add.find('/');
        if (slash != std::string::npos) rule.add.erase(slash);
        rule.condition = f[4];
        m_rules[f[1][0]].push_back(rule);
    });
}

// Tests the end of the word, one condition element per letter. For "[^aeiou]y", "carry" passes
// because r is outside the set and y matches, while "play" fails on its a. A bracket that is never
// closed makes the condition fail.
bool HunspellAffixes::conditionHolds(const std::string& word, const std::string& condition) {
    // Parse the condition into its elements: a letter, ".", or a bracketed set, possibly negated.
    struct Element {
        std::string set;
        bool negated = false;
        bool any = false;
    };
    std::vector<Element> elements;
    for (std::size_t i = 0; i < condition.size();) {
        Element e;
        if (condition[i] == '[') {
            const std::size_t end = condition.find(']', i);
            if (end == std::string::npos) return false;
            std::size_t start = i + 1;
            if (start < end && condition[start] == '^') {
                e.negated = true;
                ++start;
            }
            e.set = condition.substr(start, end - start);
            i = end + 1;
        } else {
            if (condition[i] == '.') e.any = true;
            else e.set = condition.substr(i, 1);
            ++i;
        }
        elements.push_back(e);
    }
    // A word shorter than the condition cannot match, and the subtraction below would wrap around
    // on unsigned sizes.
    if (elements.size() > word.size()) return false;
    const std::size_t base = word.size() - elements.size();
    for (std::size_t k = 0; k < elements.size(); ++k) {
        const Element& e = elements[k];
        if (e.any) continue;
        const bool in = e.set.find(word[base + k]) != std::string::npos;
        // A plain set fails when the letter is absent, a negated one when it is present; both
        // cases are the one where the two flags are equal.
        if (in == e.negated) return false;
    }
    return true;
}

// Applies each rule of each flag whose condition holds: "carry" with strip "y" and add "ied" gives
// "carried". Flags without rules that were read are skipped, and the set merges equal forms
// reached through different rules.
std::set<std::string> HunspellAffixes::forms(const std::string& word, const std::string& flags) const {
    std::set<std::string> out;
    for (char flag : flags) {
        const auto rules = m_rules.find(flag);
        if (rules == m_rules.end()) continue;
        for (const SuffixRule& rule : rules->second) {
            if (!conditionHolds(word, rule.condition)) continue;
            // The condition need not spell out the letters to strip, so the ending is compared on
            // its own. The size test comes first because the position passed to compare would
            // otherwise wrap around.
            if (word.size() < rule.strip.size() || word.compare(word.size() - rule.strip.size(), rule.strip.size(), rule.strip) != 0)
                continue;
            out.insert(word.substr(0, word.size() - rule.strip.size()) + rule.add);
        }
    }
    return out;
}

void readHunspellDictionary(const std::string& dicText, std::map<std::string, std::string>& flags) {
    bool first = true;
    eachLine(dicText, [&](const std::string& line) {
        if (first) {
            first = false;
            // The first line is the word count.
            if (!line.empty() && line[0] >= '0' && line[0] <= '9') return;
        }
        const std::size_t slash = line.find('/');
        const std::string word = line.substr(0, slash);
        if (word.empty()) return;
        // Creates the entry even for a word without flags, so that the map also tells which words
        // the dictionary lists. A word on several lines gathers the flags of all of them.
        std::string& have = flags[word];
        if (slash != std::string::npos) {
            std::string added = line.substr(slash + 1);
            // Whatever follows the flags after a blank is cut off, or its letters would be taken
            // for flags.
            const std::size_t space = added.find_first_of(" \t");
            if (space != std::string::npos) added.erase(space);
            have += added;
        }
    });
}

// Each line holds a sense key, a sense number and a count. The lemma is the part of the key before
// the percent sign.
void readSenseCounts(const std::string& text, std::map<std::string, int>& counts) {
    eachLine(text, [&](const std::string& line) {
        const std::vector<std::string> f = fields(line);
        if (f.size() < 3) return;
        const std::size_t percent = f[0].find('%');
        if (percent == std::string::npos) return;
        // The tagged text gives every proper name one of these senses (John is a person, IBM a group, Paris a
        // location), so their counts are those of names, not of the words.
        static const std::set<std::string> kNameSenses = {"person%1:03:00::", "group%1:03:00::", "location%1:03:00::"};
        if (kNameSenses.count(f[0])) return;
        // Adds up the senses of a lemma over its parts of speech: "run%1..." with 5 and "run%2..."
        // with 40 give run 45.
        counts[f[0].substr(0, percent)] += std::atoi(f[2].c_str());
    });
}

namespace {

// A word of presage's text: lower-case letters, and none of the ends it cuts from contractions (it's, I'll,
// we're, I've, I'd, I'm, don't).
bool isUsageWord(const char* text) {
    // SQLite returns a null pointer for a NULL column, so this test lets callers pass
    // column_text() directly.
    if (!text || !*text) return false;
    for (const char* c = text; *c; ++c)
        if (*c < 'a' || *c > 'z') return false;
    static const std::set<std::string> kEnds = {"s", "t", "ll", "re", "ve", "d", "m"};
    return kEnds.count(text) == 0;
}

DataResult openPresage(SQLite3& db, const std::string& path) {
    if (db.open(path.c_str(), true) != SQLITE_OK) return DataResult::failure(DataStatus::Unreadable, "cannot open " + path);
    return DataResult::success();
}

DataResult noTables(const std::string& path) {
    return DataResult::failure(DataStatus::Damaged, path + " holds no presage tables _1_gram and _2_gram");
}

DataResult unreadableRows(const std::string& path) {
    return DataResult::failure(DataStatus::Damaged, "cannot read the rows of " + path);
}

}  // namespace

// Totals are gathered locally and copied to counts only after both queries have run to their end,
// so a failure leaves counts untouched.
DataResult readUsageCounts(const std::string& path, std::map<std::string, int>& counts) {
    SQLite3 db;
    DataResult r = openPresage(db, path);
    if (!r.ok()) return r;
    const auto unigrams = db.prepare("SELECT word, count FROM _1_gram"_sql);
    // presage splits contractions at the apostrophe: don't is don and t.
    const auto cut = db.prepare("SELECT word_1, SUM(count) FROM _2_gram WHERE word = 't' GROUP BY word_1"_sql);
    // A statement that cannot be prepared is taken as a sign that the file lacks presage's tables.
    if (!unigrams || !cut) return noTables(path);
    std::map<std::string, long long> total;
    int step = SQLITE_ROW;
    while ((step = unigrams->step()) == SQLITE_ROW)
        if (isUsageWord(unigrams->column_text(0))) total[unigrams->column_text(0)] += unigrams->column_int64(1);
    // The loop also ends on an error; only SQLITE_DONE shows that all rows were seen.
    if (step != SQLITE_DONE) return unreadableRows(path);
    while ((step = cut->step()) == SQLITE_ROW) {
        const auto word = total.find(cut->column_text(0) ? cut->column_text(0) : "");
        // Takes away the uses that were really contractions. If don has 120 uses and 100 of them
        // stand before t, 20 remain; a word left with zero or less is dropped below.
        if (word != total.end()) word->second -= cut->column_int64(1);
    }
    if (step != SQLITE_DONE) return unreadableRows(path);
    for (const auto& [word, count] : total)
        if (count > 0) counts[word] = static_cast<int>(std::min<long long>(count, 1 << 30));
    return DataResult::success();
}

// Only the first word of a pair must be in wanted; the next word just has to be a usage word.
// Pairs go straight into followers, so those read before a failure stay there.
DataResult readUsageFollowers(const std::string& path, const std::set<std::string>& wanted,
                              std::map<std::string, std::map<std::string, int>>& followers) {
    SQLite3 db;
    DataResult r = openPresage(db, path);
    if (!r.ok()) return r;
    const auto bigrams = db.prepare("SELECT word_1, word, count FROM _2_gram"_sql);
    if (!bigrams) return noTables(path);
    int step = SQLITE_ROW;
    while ((step = bigrams->step()) == SQLITE_ROW) {
        const char* first = bigrams->column_text(0);
        const char* next = bigrams->column_text(1);
        const long long count = bigrams->column_int64(2);
        if (count <= 0 || !isUsageWord(first) || !isUsageWord(next) || !wanted.count(first)) continue;
        // The cap of 1 << 30 keeps a 64-bit count within the range of int.
        followers[first][next] = static_cast<int>(std::min<long long>(count, 1 << 30));
    }
    if (step != SQLITE_DONE) return unreadableRows(path);
    return DataResult::success();
}

// Keeps lemmas of two or three words, told by one or two underscores: "ice_cream" has one join and
// is kept, while "jack_of_all_trades" has three and is not.
void readCollocations(const std::string& indexText, std::set<std::string>& lemmas) {
    eachLine(indexText, [&](const std::string& line) {
        if (line.empty() || line[0] == ' ') return;  // the licence header
        const std::size_t end = line.find(' ');
        const std::string lemma = line.substr(0, end);
        int joins = 0;
        for (char c : lemma) joins += c == '_';
        if (joins == 1 || joins == 2) lemmas.insert(lemma);
    });
}

// Counts words and neighbouring pairs in the gloss, the text after " | ". Words are lowered before
// the lookup, so wanted must hold lower-case words. Pairs never reach across punctuation or from
// one line to the next. The words pointer may be null when only the pairs are needed.
void countFollowers(const std::string& dataText, const std::set<std::string>& wanted,
                    std::map<std::string, std::map<std::string, int>>& followers, std::map<std::string, int>* words) {
    eachLine(dataText, [&](const std::string& line) {
        if (line.empty() || line[0] == ' ') return;
        const std::size_t bar = line.find(" | ");
        if (bar == std::string::npos) return;
        std::string previous;
        std::string current;
        // Finishes the word in current, if there is one, and makes it the previous word of the
        // next pair. With cut set, the chain is broken afterwards, so the next word has no
        // predecessor. Calling it with an empty current is harmless, as happens at repeated
        // blanks.
        const auto endWord = [&](bool cut) {
            if (!current.empty()) {
                if (words) ++(*words)[current];
                if (!previous.empty() && wanted.count(previous)) ++followers[previous][current];
                previous = current;
                current.clear();
            }
            if (cut) previous.clear();
        };
        for (std::size_t i = bar + 3; i < line.size(); ++i) {
            const char c = line[i];
            if (isLetter(c)) {
                current += lower(c);
                continue;
            }
            if (c == ' ') {
                endWord(false);
                continue;
            }
            // Looks at the rest of the token up to the next blank. In "small dog; barks" the rest
            // is ";", so dog is counted and paired with small, but not with barks. In "dog's" the
            // rest holds a letter, so the whole token is dropped.
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ') ++end;
            bool closing = true;
            for (std::size_t k = i; k < end; ++k) closing = closing && !isLetter(line[k]);
            if (current.empty() && (c == '(' || c == '"')) {
                // Opening punctuation: the word after it starts afresh.
                previous.clear();
            } else if (closing) {
                // Closing punctuation keeps the word but ends the pair chain.
                endWord(true);
                // Steps to the last character of the token, so that the loop's increment lands on
                // the blank.
                i = end - 1;
            } else {
                // Digits, apostrophes or hyphens inside: not a word of the list.
                current.clear();
                // The word was cleared first, so this call counts nothing and only breaks the
                // chain.
                endWord(true);
                i = end - 1;
            }
        }
        // The last word of a line may have no blank or punctuation after it and would be lost
        // without this call.
        endWord(true);
    });
}

namespace {

// One synset line of a WordNet data file: its offset, its lemmas and its pointers (symbol, target offset,
// part of speech, source/target word numbers in hex).
struct Synset {
    std::string offset;
    std::vector<std::string> lemmas;
    std::vector<std::vector<std::string>> pointers;
};

// Walks the fields in order: four fixed ones, then pairs of lemma and id, then the pointer count
// and four fields per pointer. The bounds in the loops let a line that ends early yield what it
// has. Returns false for header lines and lines with fewer than four fields.
bool readSynset(const std::string& line, Synset& out) {
    if (line.empty() || line[0] == ' ') return false;
    // The gloss is cut off first so that its words cannot be read as pointers.
    const std::vector<std::string> f = fields(line.substr(0, line.find(" | ")));
    if (f.size() < 4) return false;
    out = Synset();
    out.offset = f[0];
    // The lemma count is hexadecimal, unlike the pointer count further down: "0a" means ten
    // lemmas.
    const std::size_t lemmas = std::strtoul(f[3].c_str(), nullptr, 16);
    std::size_t i = 4;
    for (std::size_t k = 0; k < lemmas && i + 1 < f.size(); ++k, i += 2) {
        std::string lemma = f[i];
        // Adjectives carry their position: "galore(ip)".
        const std::size_t bracket = lemma.find('(');
        if (bracket != std::string::npos) lemma.erase(bracket);
        // Lemmas are lowered here, so the names given to findUsageDomains() must be in lower case
        // to match.
        for (char& c : lemma) c = lower(c);
        out.lemmas.push_back(lemma);
    }
    if (i >= f.size()) return true;
    const std::size_t pointers = std::strtoul(f[i].c_str(), nullptr, 10);
    ++i;
    for (std::size_t k = 0; k < pointers && i + 3 < f.size(); ++k, i += 4)
        out.pointers.push_back({f[i], f[i + 1], f[i + 2], f[i + 3]});
    return true;
}

}  // namespace

// Returns the offsets of the noun synsets that bear one of the names and also have a "-u" pointer,
// WordNet's sign for a member of a usage domain. The second test leaves out other senses of the
// same name that are not used as a domain.
std::set<std::string> findUsageDomains(const std::string& nounDataText, const std::set<std::string>& names) {
    std::set<std::string> domains;
    eachLine(nounDataText, [&](const std::string& line) {
        Synset s;
        if (!readSynset(line, s)) return;
        bool named = false, domain = false;
        for (const std::string& lemma : s.lemmas) named = named || names.count(lemma);
        for (const auto& p : s.pointers) domain = domain || p[0] == "-u";
        if (named && domain) domains.insert(s.offset);
    });
    return domains;
}

void readUsageMarks(const std::string& dataText, const std::set<std::string>& domains, std::set<std::string>& marked) {
    eachLine(dataText, [&](const std::string& line) {
        Synset s;
        if (!readSynset(line, s)) return;
        for (const auto& p : s.pointers) {
            // Offsets are unique only within one data file, and the domains come from the noun
            // file, so the pointer's target must be a noun as well.
            if (p[0] != ";u" || p[2] != "n" || !domains.count(p[1]) || p[3].size() != 4) continue;
            // The four hex digits are two word numbers, source then target. "0000" concerns the
            // whole synset and marks all its lemmas, while "0200" marks only the second, at index
            // 1. A number beyond the lemmas read is ignored.
            const std::size_t source = std::strtoul(p[3].substr(0, 2).c_str(), nullptr, 16);
            if (source == 0) marked.insert(s.lemmas.begin(), s.lemmas.end());
            else if (source <= s.lemmas.size()) marked.insert(s.lemmas[source - 1]);
        }
    });
}

}  // namespace DataBuild
