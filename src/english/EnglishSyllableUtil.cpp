// The English syllable splitter.
#include "english/EnglishSyllableUtil.h"

#include <vector>

// Cuts a word into runs of letters other than a, e, i, o and u, takes from each run the consonant
// or cluster that opens a syllable, and derives the syllable count from these onsets.
// getWordSyllable collects the runs and Splitter handles them from left to right, writing
// comma-ended onsets and moving the boundary entries in step. A y belongs to the runs at first and
// is sorted out inside handle. getWordSyllableDBString packs count and onsets into one string. The
// table is searched for whole matches, so its order does not matter.
const char* const g_dipthong[] = {"bl", "br", "ch", "cl", "cr", "dr", "fl", "fr", "gr", "gl", "ph",
                                  "pl", "pr", "tr", "tw", "wh", "wr", "sh", "th", "shr", "thr"};
const int g_dipthongSize = sizeof g_dipthong / sizeof g_dipthong[0];

namespace {

bool isVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

bool isCluster(const std::string& text, bool rejectGl) {
    // Before a closing y the pair is split, so "ugly" breaks as ug-ly with the onset l.
    if (rejectGl && text == "gl") return false;
    for (int i = 0; i < g_dipthongSize; ++i)
        if (text == g_dipthong[i]) return true;
    return false;
}

struct Run {
    int start;
    std::string text;
};

// boundaries must hold one start per run before handle is called; slot names the entry that
// belongs to the run.
class Splitter {
public:
    Splitter(const std::string& word, bool finalYLeftOut) : m_word(word), m_finalYLeftOut(finalYLeftOut) {}

    std::vector<int> boundaries;
    std::string onsets;

    // Handles one run in the given boundary slot; last: the last run handled.
    void handle(int start, const std::string& run, std::size_t slot, bool last) {
        if (run.size() == 1) {
            onsets += run;
            onsets += ',';
            return;
        }
        const std::size_t y = run.find('y');
        if (y == std::string::npos) {
            const std::string onset = findOnset(run, slot, false);
            appendOnset(onset, slot, last);
            return;
        }
        if (y == 0) {
            // A leading y acts as a vowel: the boundary steps over it and the rest is handled as a
            // run of its own. The rest is never empty, since a lone y was taken above.
            ++boundaries[slot];
            handle(start + 1, run.substr(1), slot, last);
            return;
        }
        const bool endsInY = run.back() == 'y';
        const std::string before = run.substr(0, y);
        const std::string onset = findOnset(before, slot, endsInY);
        // When a final y was left out, more letters follow the last run handled, so it does not
        // end the word.
        const bool wordsLastRun = last && !m_finalYLeftOut;
        // A y closing an inner run stands before a vowel and opens the syllable: in "canyon" the
        // run "ny" starts at 2, so the boundary moves to 3, can-yon.
        if (y == run.size() - 1 && !wordsLastRun) {
            onsets += "y,";
            boundaries[slot] = start + static_cast<int>(y);
        } else {
            appendOnset(onset, slot, last);
        }
        if (y + 1 < run.size()) {
            // An inner y acts as a vowel, and what follows it gets a new slot. In "system" the run
            // "syst" gives s at 0 and, from "st" at 2, the onset t at 3.
            boundaries.insert(boundaries.begin() + static_cast<long>(slot) + 1, start + static_cast<int>(y) + 1);
            handle(start + static_cast<int>(y) + 1, run.substr(y + 1), slot + 1, last);
        }
    }

private:
    // The longest suffix of the part that is a cluster, else its last letter; the boundary moves onto it.
    std::string findOnset(const std::string& part, std::size_t slot, bool rejectGl) {
        // Tries longer suffixes first, moving the boundary with each letter given up: "ndr" at 2
        // in "hundred" fails, then "dr" matches at 3. The part must not be empty.
        for (std::size_t cut = 0; cut + 1 < part.size(); ++cut) {
            const std::string suffix = part.substr(cut);
            if (isCluster(suffix, rejectGl)) return suffix;
            ++boundaries[slot];
        }
        return part.substr(part.size() - 1);
    }

    void appendOnset(const std::string& onset, std::size_t slot, bool last) {
        if (onset.size() == 1) onsets += onset + ",";
        else onsets += "[" + onset + "],";
        // A cluster that also ends the word has its boundary moved one letter on: "sh" in "fish"
        // goes from 2 to 3.
        if (last && m_word.size() >= 2 && onset.size() >= 2 && m_word.compare(m_word.size() - 2, 2, onset, 0, 2) == 0)
            ++boundaries[slot];
    }

    // A reference, so the word must outlive the splitter.
    const std::string& m_word;
    bool m_finalYLeftOut;
};

void noSyllables(int* boundaries) {
    if (boundaries) boundaries[0] = -1;
}

}  // namespace

int EnglishSyllableUtil::getWordSyllable(std::string& onsets, const std::string& word, int* boundaries) {
    // Leaves onsets untouched, as does the exit for a word made up of vowels.
    if (word.size() < 4 || word.size() > 16) {
        noSyllables(boundaries);
        return 0;
    }
    std::vector<Run> runs;
    for (std::size_t i = 0; i < word.size();) {
        if (isVowel(word[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < word.size() && !isVowel(word[end])) ++end;
        runs.push_back(Run{static_cast<int>(i), word.substr(i, end - i)});
        i = end;
    }
    if (runs.empty()) {
        noSyllables(boundaries);
        return 0;
    }
    bool finalYLeftOut = false;
    // A lone y at the end follows a vowel, as in "monkey", and is counted with it, not as an
    // onset.
    if (runs.back().text == "y" && runs.back().start == static_cast<int>(word.size()) - 1) {
        runs.pop_back();
        finalYLeftOut = true;
    }

    Splitter splitter(word, finalYLeftOut);
    for (const Run& run : runs) splitter.boundaries.push_back(run.start);
    std::size_t slot = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::size_t before = splitter.boundaries.size();
        splitter.handle(runs[r].start, runs[r].text, slot, r + 1 == runs.size());
        // A run split at an inner y took more than one slot.
        slot += 1 + (splitter.boundaries.size() - before);
    }

    std::string found = splitter.onsets;
    int count = 0;
    for (char c : found)
        if (c == ',') ++count;
    // An opening vowel is a syllable without an onset.
    if (isVowel(word[0])) ++count;
    const char last = word.back();
    const bool endsLe = word.compare(word.size() - 2, 2, "le") == 0;
    // The last onset opens no syllable when the word ends in a consonant or a single e: "canyon"
    // has c, y, n and counts 2, "make" has m, k and counts 1. An ending "le" keeps its syllable,
    // so "table" counts 2.
    if (last != 'a' && last != 'i' && last != 'o' && last != 'u' && last != 'y' && !endsLe) --count;

    // Empty when the only run was the final y left out above.
    if (!found.empty()) {
        const char firstOnset = found[0] == '[' ? found[1] : found[0];
        // Puts the word's first letter in front if no onset stands for it: "ugly" turns from "l"
        // into "ul", with starts 0 and 2. The count is already fixed and does not change.
        if (firstOnset != word[0]) {
            found.insert(0, std::string(1, word[0]) + ",");
            splitter.boundaries.insert(splitter.boundaries.begin(), 0);
        }
    }
    std::string result;
    for (char c : found)
        if (c != ',') result += c;
    onsets = result;

    if (boundaries) {
        int written = 0;
        for (int b : splitter.boundaries) {
            // Keeps one entry free for the -1 end mark.
            if (written >= kMaxBoundaries - 1) break;
            boundaries[written++] = b;
        }
        boundaries[written] = -1;
    }
    return count;
}

std::string EnglishSyllableUtil::getWordSyllableDBString(const std::string& word) {
    std::string onsets;
    int boundaries[kMaxBoundaries];
    const int n = getWordSyllable(onsets, word, boundaries);
    // A word such as "psst" has one onset, which the closing consonant takes away again, leaving
    // 0.
    if (n <= 0) return "";
    // The count is one character; a count past 9 would not read back as a digit.
    return std::string("1 ") + static_cast<char>('0' + n) + onsets;
}
