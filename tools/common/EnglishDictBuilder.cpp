// The English dictionary's rows: words with their frequencies and inflection patterns, contractions, phrases
// and next-word lists.
#include "common/EnglishDictBuilder.h"

#include <algorithm>

#include "english/HashCodeUtility.h"
#include "english/ZtCandidateInfo.h"
#include "english/ZtCorpusDBHelper.h"
#include "english/ZudoveDudava.h"

namespace DataBuild {

namespace {

// Above it a word gets a next-word list (the corpus store loads the lists of such words only).
constexpr int kNextWordFreq = 15000;
constexpr std::size_t kMaxNextWords = 8;
constexpr int kMaxPhraseSize = 50;
constexpr int kUsageScale = 4;
constexpr int kMinUsagePairs = 2;
// The predictions a list shows first.
constexpr std::size_t kLeadingPairs = 3;

std::string lower(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

struct Band {
    int size;
    int low;
    int width;
};
const Band kBands[] = {{10, 16000, 3999}, {20, 12001, 2999}, {35, 9000, 2999}, {40, 7000, 1999},
                       {50, 5000, 1999},  {55, 3000, 1999},  {60, 1000, 1999}};

}  // namespace

bool EnglishDictBuilder::spellingFits(const std::string& word, int pattern) {
    const auto vowel = [](char c) { return std::string("aeiou").find(c) != std::string::npos; };
    const std::string keys = lower(word);
    const std::size_t n = keys.size();
    if (n < 2) return false;
    const char last = keys[n - 1], before = keys[n - 2];
    const std::string& endings = patterns()[static_cast<std::size_t>(pattern)];
    std::size_t i = 0;
    while (i < endings.size()) {
        std::size_t end = endings.find(' ', i);
        if (end == std::string::npos) end = endings.size();
        const std::string e = endings.substr(i, end - i);
        i = end + 1;
        if (e.compare(0, 3, "_ie") == 0) {
            // y after a consonant turns into ie: city, cities.
            if (last != 'y' || vowel(before)) return false;
        } else if (e[0] == '_') {
            // Only a silent e gives way: make, making.
            if (last != 'e') return false;
        } else if (e[0] == '*') {
            // A consonant is doubled after one short vowel: stop, stopped.
            if (n < 3 || vowel(last) || std::string("wxy").find(last) != std::string::npos || !vowel(before) ||
                vowel(keys[n - 3]))
                return false;
        } else if (e == "d" || e == "r" || e == "st") {
            if (last != 'e') return false;
        } else if (e == "ed" || e == "er" || e == "est") {
            if (last == 'e' || (last == 'y' && !vowel(before))) return false;
        } else if (e == "ing") {
            if (last == 'e' && before != 'e' && before != 'o' && before != 'y') return false;
        } else if (e == "es") {
            if (std::string("sxzho").find(last) == std::string::npos) return false;
        } else if (e == "s") {
            if (std::string("sxz").find(last) != std::string::npos || (last == 'y' && !vowel(before))) return false;
        }
    }
    return true;
}

bool EnglishDictBuilder::foundThroughBase(const std::string& base, const std::string& form) {
    const std::string baseKeys = lower(base);
    const std::string formKeys = lower(form);
    bool typedEnding = false;
    const std::string stem = ZtCorpusDBHelper::splitTypedEnding(formKeys, typedEnding);
    if (stem.empty()) return false;
    HashCodeUtility hash;
    const std::uint32_t k = hash.GenerateWordHashCode(stem);
    if ((hash.GenerateWordHashCode(baseKeys) & k) != k) return false;
    ZudoveDudava::ZudoveDudavaEngine<std::string> engine;
    ZudoveDudava::SearchTokens<std::string> tokens;
    tokens.ParseFromString(stem);
    ZudoveDudava::HighlightArray highlights;
    return engine.IsMatch(tokens, baseKeys.c_str(), highlights);
}

const std::vector<std::string>& EnglishDictBuilder::patterns() {
    static const std::vector<std::string> kPatterns = {
        "s ed ing", "s d _ing", "s *ed *ing", "_ies _ied ing", "es ed ing", "s _ing", "s ing", "ed ing",
        "d _ing",   "*ed *ing", "s ed",       "s d",           "s",         "es",     "_ies",  "er est",
        "r st",     "_ier _iest", "*er *est", "s ed ing er",   "s d _ing r", "ing",   "ed",    "d"};
    return kPatterns;
}

int EnglishDictBuilder::frequency(int size, int senseCount, int usageCount) {
    // WordNet counts no function words (the, this, with); presage's text counts them. Its text is a quarter
    // of the size of the sense-tagged one, hence the scale.
    const long long score =
        std::max<long long>(std::max(senseCount, 0), kUsageScale * static_cast<long long>(std::max(usageCount, 0)));
    for (const Band& band : kBands) {
        if (size > band.size) continue;
        // Past half the band, scores are squeezed towards its top so that the commonest words stay apart.
        const long long knee = band.width / 2;
        if (score <= knee) return band.low + static_cast<int>(score);
        const long long room = band.width - knee, over = score - knee;
        return band.low + static_cast<int>(knee + room * over / (over + room));
    }
    return kBands[sizeof kBands / sizeof kBands[0] - 1].low;
}

std::vector<std::string> EnglishDictBuilder::applyPattern(const std::string& word, int pattern) {
    std::vector<std::string> forms;
    const std::string& endings = patterns()[static_cast<std::size_t>(pattern)];
    std::size_t i = 0;
    while (i < endings.size()) {
        std::size_t end = endings.find(' ', i);
        if (end == std::string::npos) end = endings.size();
        std::string ending = endings.substr(i, end - i);
        std::string form = word;
        if (!ending.empty() && ending[0] == '_') {
            if (!form.empty()) form.pop_back();
            ending.erase(0, 1);
        } else if (!ending.empty() && ending[0] == '*') {
            if (!form.empty()) form += form.back();
            ending.erase(0, 1);
        }
        forms.push_back(form + ending);
        i = end + 1;
    }
    return forms;
}

namespace {

bool hasInflectionFlags(const EnglishSources& sources, const std::string& word) {
    const auto flags = sources.flags.find(word);
    return flags != sources.flags.end() && flags->second.find_first_of("SDGRT") != std::string::npos;
}

// presage lower-cases its text: its i is mostly I and its will partly Will. Its counts go to a lower-case word
// only when no capitalised spelling is listed in a smaller list.
bool usageMeansTheWord(const EnglishSources& sources, const std::string& word) {
    const auto size = sources.wordSizes.find(word);
    if (size == sources.wordSizes.end() || word.empty() || word[0] < 'a' || word[0] > 'z') return false;
    std::string capital = word;
    capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
    const auto capitalSize = sources.wordSizes.find(capital);
    return capitalSize == sources.wordSizes.end() || capitalSize->second >= size->second;
}

// The followers of a word that are listed words, most frequent first, then in word order.
std::vector<std::string> rankedFollowers(const EnglishSources& sources,
                                         const std::map<std::string, std::map<std::string, int>>& followers,
                                         const std::string& word, int minCount) {
    std::vector<std::pair<std::string, int>> ranked;
    const auto next = followers.find(word);
    if (next != followers.end())
        for (const auto& [follower, count] : next->second)
            if (count >= minCount && sources.wordSizes.count(follower)) ranked.emplace_back(follower, count);
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> words;
    for (const auto& r : ranked) words.push_back(r.first);
    return words;
}

// The followers of a word in running text seen at least twice (a pair seen once is chance), most frequent
// first; a follower presage knows only as a contraction piece (don) and a marked word are left out.
std::vector<std::string> usageFollowers(const EnglishSources& sources, const std::set<std::string>& marked,
                                        const std::string& word) {
    std::vector<std::string> chosen;
    for (const std::string& f : rankedFollowers(sources, sources.usageFollowers, word, kMinUsagePairs))
        if (sources.usageCounts.count(f) && usageMeansTheWord(sources, f) && !marked.count(f)) chosen.push_back(f);
    return chosen;
}

// Running text (presage's) says what follows a word better than dictionary glosses do, which fill the rest.
std::string nextWords(const EnglishSources& sources, const std::set<std::string>& marked, const std::string& word) {
    std::vector<std::string> chosen = usageFollowers(sources, marked, word);
    for (const std::string& f : rankedFollowers(sources, sources.followers, word, 1))
        if (!marked.count(f) && std::find(chosen.begin(), chosen.end(), f) == chosen.end()) chosen.push_back(f);
    std::string text;
    for (std::size_t i = 0; i < chosen.size() && i < kMaxNextWords; ++i) text += (i ? " " : "") + chosen[i];
    return text;
}

}  // namespace

std::set<std::string> EnglishDictBuilder::listedForms(const EnglishSources& sources, const std::string& word) {
    std::set<std::string> listed;
    const auto flags = sources.flags.find(word);
    if (flags == sources.flags.end()) return listed;
    std::string wanted;
    for (char f : flags->second)
        if (std::string("SDGRT").find(f) != std::string::npos) wanted += f;
    // A form that hunspell inflects in its own right is a word of its own (be/D gives bed, which is bed/SM).
    for (const std::string& form : sources.affixes.forms(word, wanted))
        if (form != word && sources.wordSizes.count(form) && !hasInflectionFlags(sources, form)) listed.insert(form);
    return listed;
}

std::set<std::string> EnglishDictBuilder::markedWords(const EnglishSources& sources) {
    std::set<std::string> words;
    for (const std::string& lemma : sources.marked) {
        words.insert(lemma);
        const auto flags = sources.flags.find(lemma);
        if (flags == sources.flags.end()) continue;
        for (const std::string& form : sources.affixes.forms(lemma, flags->second)) words.insert(form);
    }
    return words;
}

namespace {

// Words of presage's text that the word lists lack and that hunspell knows, as an entry or as a form of one
// (its flags S, D, G, R, T): word -> the list size of its base, 60 for an entry of its own.
std::map<std::string, int> knownUsageWords(const EnglishSources& sources) {
    std::set<std::string> wanted;
    for (const auto& [word, count] : sources.usageCounts) {
        if (count < kMinUsagePairs || sources.wordSizes.count(word)) continue;
        std::string capital = word;
        capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
        if (!sources.wordSizes.count(capital)) wanted.insert(word);
    }
    std::map<std::string, int> known;
    for (const auto& [word, flags] : sources.flags) {
        if (wanted.count(word)) known.emplace(word, 60);
        const auto size = sources.wordSizes.find(word);
        if (size == sources.wordSizes.end()) continue;
        for (const std::string& form : sources.affixes.forms(word, flags)) {
            if (!wanted.count(form)) continue;
            auto found = known.find(form);
            if (found == known.end()) known.emplace(form, size->second);
            else found->second = std::min(found->second, size->second);
        }
    }
    return known;
}

}  // namespace

EnglishDictCounts EnglishDictBuilder::build(const EnglishSources& sourcesIn, EnglishDictWriter& writer) {
    EnglishDictCounts counts;
    writer.setPatterns(patterns());

    // The words of presage's text that hunspell knows join the word lists.
    EnglishSources sources = sourcesIn;
    for (const auto& [word, size] : knownUsageWords(sources))
        if (sources.wordSizes.emplace(word, size).second) ++counts.usageWords;
    const std::set<std::string> marked = markedWords(sources);

    std::map<std::string, int> freq;
    for (const auto& [word, size] : sources.wordSizes) {
        const auto sense = sources.senseCounts.find(lower(word));
        const auto usage = sources.usageCounts.find(word);
        freq[word] = frequency(size, sense == sources.senseCounts.end() ? 0 : sense->second,
                               usage == sources.usageCounts.end() || !usageMeansTheWord(sources, word) ? 0
                                                                                                  : usage->second);
    }

    // Words that hunspell makes from another listed word are forms first, bases only when nothing claims them.
    std::map<std::string, std::set<std::string>> hunspellForms;
    std::set<std::string> isForm;
    for (const auto& entry : sources.wordSizes) {
        std::set<std::string> forms = listedForms(sources, entry.first);
        if (forms.empty()) continue;
        isForm.insert(forms.begin(), forms.end());
        hunspellForms.emplace(entry.first, std::move(forms));
    }
    std::vector<std::string> order;
    for (const auto& entry : hunspellForms) order.push_back(entry.first);
    std::stable_sort(order.begin(), order.end(), [&](const std::string& a, const std::string& b) {
        const bool formA = isForm.count(a) > 0, formB = isForm.count(b) > 0;
        if (formA != formB) return !formA;
        return freq[a] > freq[b];
    });

    std::map<std::string, int> tagOf;
    std::set<std::string> consumed;
    std::map<std::string, std::string> baseOf;
    for (const std::string& word : order) {
        if (consumed.count(word)) continue;
        const std::set<std::string>& wanted = hunspellForms[word];
        int best = -1;
        std::size_t bestScore = 0, bestSize = 0;
        for (int p = 0; p < static_cast<int>(patterns().size()); ++p) {
            if (!spellingFits(word, p)) continue;
            const std::vector<std::string> forms = applyPattern(word, p);
            bool usable = true;
            std::size_t hits = 0, score = 0;
            const bool doubled = patterns()[static_cast<std::size_t>(p)].find('*') != std::string::npos;
            for (const std::string& form : forms) {
                // A form without a row of its own must still be found when its keys are typed; a doubled
                // consonant is found typed single (stoped), as the system search cuts the ending only.
                const std::string typed = doubled && form.size() > word.size() + 1 && form[word.size()] == word.back()
                                              ? form.substr(0, word.size()) + form.substr(word.size() + 1)
                                              : form;
                if (!sources.wordSizes.count(form) || consumed.count(form) || tagOf.count(form) || form == word ||
                    !foundThroughBase(word, typed)) {
                    usable = false;
                    break;
                }
                hits += wanted.count(form);
                // Hunspell lists irregular spellings (planned, stopped) as entries without flags of their own.
                score += wanted.count(form) ? 2 : !isForm.count(form) && sources.flags.count(form) &&
                                                          !hasInflectionFlags(sources, form);
            }
            if (!usable || hits == 0) continue;
            if (score > bestScore || (score == bestScore && forms.size() > bestSize)) {
                best = p;
                bestScore = score;
                bestSize = forms.size();
            }
        }
        if (best < 0) continue;
        tagOf[word] = best;
        for (const std::string& form : applyPattern(word, best)) {
            consumed.insert(form);
            baseOf[form] = word;
        }
        counts.formsCovered += bestSize;
        ++counts.patternsUsed[patterns()[static_cast<std::size_t>(best)]];
    }

    // A form that running text or the glosses use gets a row of its own besides its base's pattern, so that it
    // ranks as the word it is; a form no count sees is left to the pattern.
    std::set<std::string> formRows;
    for (const std::string& form : consumed) {
        const std::string keys = lower(form);
        const auto gloss = sources.glossCounts.find(keys);
        const auto usage = sources.usageCounts.find(form);
        const bool used = (usage != sources.usageCounts.end() && usageMeansTheWord(sources, form)) ||
                          (gloss != sources.glossCounts.end() && gloss->second > 0) || sources.senseCounts.count(keys);
        if (!used) continue;
        formRows.insert(form);
        // WordNet counts a lemma's senses over all its forms in the tagged text: half of its base's count measures
        // the form's use too. The larger measure counts, and half the smaller on top, so that the forms sharing
        // their base's count keep apart by their own use (received before receives).
        const auto sense = sources.senseCounts.find(keys);
        const auto baseSense = sources.senseCounts.find(lower(baseOf[form]));
        const long long own = std::max<long long>(
            sense == sources.senseCounts.end() ? 0 : sense->second,
            usage == sources.usageCounts.end() || !usageMeansTheWord(sources, form) ? 0
                                                                                    : kUsageScale * static_cast<long long>(usage->second));
        const long long shared = baseSense == sources.senseCounts.end() ? 0 : baseSense->second / 2;
        freq[form] = frequency(sources.wordSizes.at(form), static_cast<int>(std::min<long long>(std::max(own, shared) + std::min(own, shared) / 2, 1 << 30)));
    }

    for (const auto& [word, size] : sources.wordSizes) {
        if (consumed.count(word) && !formRows.count(word)) continue;
        EnglishDictEntry e;
        e.mWord = word;
        e.mKeystroke = lower(word);
        e.mFreq = freq[word];
        // A capitalised pair of letters is a symbol or a short form (Th, Fr, Al): as a plain word it would stand
        // for the words it begins, and a sentence's "Th" would hide their list.
        if (word.size() == 2 && e.mKeystroke != word) e.mType = kZtTypeExactOnly;
        const auto tag = tagOf.find(word);
        if (tag != tagOf.end()) {
            e.mType = kZtTypePattern;
            e.mTag = std::string(1, static_cast<char>('a' + tag->second));
        }
        if (e.mFreq > kNextWordFreq) {
            e.mNextWords = nextWords(sources, marked, e.mKeystroke);
            if (!e.mNextWords.empty()) ++counts.withNextWords;
        }
        if (!writer.add(e)) continue;
        (e.mType == kZtTypePattern ? counts.patternWords : counts.plainWords)++;
        counts.formRows += formRows.count(word);
    }

    // SCOWL's abbreviations that no list holds as a word (etc, inc, Inc, Co) are offered only when typed in
    // full, as a contraction is, so that they never stand for the words they begin (general, Income).
    for (const auto& [word, size] : sources.abbreviationSizes) {
        if (sources.wordSizes.count(word)) continue;
        EnglishDictEntry e;
        e.mWord = word;
        e.mKeystroke = lower(word);
        e.mType = kZtTypeExactOnly;
        e.mFreq = frequency(size, 0);
        if (writer.add(e)) ++counts.abbreviations;
    }

    for (const auto& [word, size] : sources.contractionSizes) {
        EnglishDictEntry e;
        e.mWord = word;
        for (char c : lower(word))
            if (c != '\'') e.mKeystroke += c;
        e.mType = kZtTypeExactOnly;
        e.mFreq = frequency(size, 0);
        if (writer.add(e)) ++counts.contractions;
    }

    std::map<std::string, EnglishDictEntry> phrases;
    for (const std::string& lemma : sources.collocations) {
        std::vector<std::string> words;
        std::size_t i = 0;
        bool usable = true;
        int rarest = 0;
        while (i <= lemma.size() && usable) {
            std::size_t end = lemma.find('_', i);
            if (end == std::string::npos) end = lemma.size();
            const std::string w = lemma.substr(i, end - i);
            auto size = sources.wordSizes.find(w);
            usable = !w.empty() && size != sources.wordSizes.end() && size->second <= kMaxPhraseSize;
            if (usable) rarest = words.empty() ? freq[w] : std::min(rarest, freq[w]);
            words.push_back(w);
            i = end + 1;
        }
        if (!usable || words.size() < 2) continue;
        // The n-gram search offers every word after the first as a next word.
        bool predictsMarked = sources.marked.count(lemma) > 0;
        for (std::size_t k = 1; k < words.size(); ++k) predictsMarked = predictsMarked || marked.count(lower(words[k]));
        if (predictsMarked) {
            ++counts.markedLeftOut;
            continue;
        }
        EnglishDictEntry e;
        for (const std::string& w : words) e.mWord += (e.mWord.empty() ? "" : " ") + w;
        e.mKeystroke = lower(e.mWord);
        e.mType = kZtTypePhrase;
        const auto sense = sources.senseCounts.find(lemma);
        const int count = sense == sources.senseCounts.end() ? 0 : sense->second;
        // Counted phrases take the band of size 35; the others rank below their rarest word and below those.
        e.mFreq = count > 0 ? frequency(35, count) : std::min(rarest - 1, frequency(40, 0) + 1999);
        phrases.emplace(e.mKeystroke, e);
    }

    // The pairs of running text lead the next-word predictions where collocations would: the n-gram search
    // offers the words that follow the typed ones in stored phrases before the next-word lists, most frequent
    // phrase first, so a word that begins collocations gets its commonest pairs as phrases of the band above
    // theirs. More pairs would crowd the phrase candidates of typed word pairs.
    std::set<std::string> collocationStarts;
    for (const auto& [keys, e] : phrases) collocationStarts.insert(keys.substr(0, keys.find(' ')));
    for (const auto& [master, next] : sources.usageFollowers) {
        const auto row = freq.find(master);
        if (row == freq.end() || row->second <= kNextWordFreq || (consumed.count(master) && !formRows.count(master)) ||
            !collocationStarts.count(master))
            continue;
        std::size_t taken = 0;
        for (const std::string& follower : usageFollowers(sources, marked, master)) {
            const auto size = sources.wordSizes.find(follower);
            if (size == sources.wordSizes.end() || size->second > kMaxPhraseSize) continue;
            if (taken++ == kLeadingPairs) break;
            EnglishDictEntry e;
            e.mWord = master + " " + follower;
            e.mKeystroke = e.mWord;
            e.mType = kZtTypePhrase;
            e.mFreq = frequency(20, 0, next.at(follower));
            const auto have = phrases.find(e.mKeystroke);
            if (have == phrases.end()) {
                phrases.emplace(e.mKeystroke, e);
                ++counts.usagePhrases;
            } else {
                have->second.mFreq = std::max(have->second.mFreq, e.mFreq);
            }
        }
    }
    for (const auto& [keys, e] : phrases)
        if (writer.add(e)) ++counts.phrases;
    return counts;
}

void EnglishDictBuilder::print(std::ostream& out, const EnglishDictCounts& counts) {
    out << "English dictionary: " << counts.plainWords << " plain words, " << counts.patternWords
        << " words with an inflection pattern (" << counts.formsCovered << " forms), " << counts.contractions
        << " contractions, " << counts.phrases << " phrases (" << counts.usagePhrases << " of presage's pairs), "
        << counts.withNextWords << " words with next-word lists\n";
    out << "inflected forms with rows of their own: " << counts.formRows << "; words added: " << counts.abbreviations
        << " SCOWL abbreviations, " << counts.usageWords << " of presage's words; phrases left out for a marked word: "
        << counts.markedLeftOut << "\n";
    out << "inflection patterns used:";
    for (const std::string& p : patterns()) {
        const auto used = counts.patternsUsed.find(p);
        out << " [" << p << "] " << (used == counts.patternsUsed.end() ? 0 : used->second);
    }
    out << "\n";
}

}  // namespace DataBuild
