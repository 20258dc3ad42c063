// Phrase segmentation of a run of tokens and the Tab cut.
#include "chinese/Phraseologist.h"

#include <algorithm>

#include "chinese/PhraseLookupMemo.h"
#include "chinese/TokenLinks.h"
#include "tables/DAOIMTable.h"
#include "tables/IMTableSchema.h"
#include "util/ZTLoggerFactory.h"

namespace {

// The phrase databases answer the phraseologist only with phrases this long or longer.
constexpr std::size_t kMinPhraseLength = IMTableSchema::PhraseMinLength;

// Splits a token range into the longest known phrases and writes them into the tokens. partition
// drives the work: getAllVocabuaries collects the phrases by start position,
// removeOverlayingAndLeaveLongest thins them to a choice without overlaps, and the walk gives a
// position with a phrase to setPhrase and an empty one to setSingleToken. With a memo the lists
// come through rememberedPhrases, which has to yield the same order as the direct look-ups. cut
// stands apart and edits only boundary marks and links. One code point of a phrase corresponds to
// one token throughout.
std::size_t lengthOf(const Vocabulary& v) { return v.word.u8distance(); }

ZTLogger* learningLog() { return ZTLoggerFactory::getInstance<ZTLoggerNoOp>(ZTLoggerFactory::ZTLoggerTypeLearning); }

}  // namespace

// Equal lengths compare false both ways, as the standard sorts require; the stable sorts then keep
// their existing order.
bool sortByVocabularyLength(const Vocabulary& a, const Vocabulary& b)
{
    return lengthOf(a) > lengthOf(b);
}

std::string Phraseologist::getKey(ZELTO::TokenVector& tokens, std::size_t from, std::size_t to)
{
    return joinCodes(tokens, from, to).text;
}

Phraseologist::PhraseLists Phraseologist::getAllVocabuaries(DAOIMTable* table, ProfileManager* profiles,
                                                           ZELTO::TokenVector& tokens, std::size_t from,
                                                           std::size_t to)
{
    to = std::min(to, tokens.size());
    // The test keeps the unsigned subtraction from wrapping: an empty or reversed range gives no
    // lists.
    PhraseLists lists(to > from ? to - from : 0);
    if (!table) return lists;
    if (m_memo) {
        // Must precede the look-ups, or lists kept for another table or store stamp could be
        // returned.
        m_memo->begin(table, profiles);
        const JoinedCodes codes = joinCodes(tokens, from, to);
        for (std::size_t s = from; s < to; ++s) lists[s - from] = rememberedPhrases(table, profiles, codes, s - from);
        return lists;
    }
    for (std::size_t s = from; s < to; ++s) {
        std::vector<Vocabulary>& list = lists[s - from];
        // Keys go from the whole rest of the range down to one token: for tokens a, b, c the start
        // 0 asks for a-b-c, a-b and a. rememberedPhrases relies on this order of appending.
        for (std::size_t length = to - s; length >= 1; --length) {
            const std::vector<Vocabulary> found =
                table->getWordsByFullCodeset(getKey(tokens, s, s + length), profiles, true, kMinPhraseLength);
            list.insert(list.end(), found.begin(), found.end());
        }
        std::stable_sort(list.begin(), list.end(), sortByVocabularyLength);
    }
    return lists;
}

// Records byte offsets while joining, so that the key of a shorter span can be cut out without
// splitting at dashes. Codes "ab" and "c" give "ab-c" with starts 0, 3 and ends 2, 4. A token
// without codes adds no text but still gets its dash and its offsets, which keeps the indexes
// aligned with the tokens.
Phraseologist::JoinedCodes Phraseologist::joinCodes(ZELTO::TokenVector& tokens, std::size_t from, std::size_t to)
{
    JoinedCodes codes;
    to = std::min(to, tokens.size());
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) codes.text += "-";
        codes.starts.push_back(codes.text.size());
        const ZELTO::Token& t = *tokens[i];
        if (!t.charStrVec.empty()) codes.text += t.charStrVec.front();
        codes.ends.push_back(codes.text.size());
    }
    return codes;
}

std::vector<Vocabulary> Phraseologist::rememberedPhrases(DAOIMTable* table, ProfileManager* profiles,
                                                         const JoinedCodes& codes, std::size_t s)
{
    // The list of [s, e) is the stable sort of the span's own phrases followed by the list of
    // [s, e - 1): sorting again keeps the order of the equal ones the shorter list already has.
    // So only the spans a key changed or added reach the table. The key of [s, e) is cut from the
    // codes of the whole run (a code may hold a dash itself).
    const std::size_t count = codes.ends.size() - s;
    const std::size_t first = codes.starts[s];
    std::string key;
    // The returned reference is to the shared key, so the next call overwrites it.
    auto keyOf = [&](std::size_t k) -> const std::string& {  // the span of k + 1 tokens
        key.assign(codes.text, first, codes.ends[s + k] - first);
        return key;
    };
    // Looks for the longest remembered span with this start. With four tokens of which the first
    // three are remembered, known stops at 3 and only the key of all four reaches the table; known
    // 0 means that nothing was found.
    std::size_t known = count;
    const std::vector<Vocabulary>* shorter = nullptr;
    while (known > 0 && !(shorter = m_memo->find(keyOf(known - 1)))) --known;
    // Copied, because the pointer is valid only until the next remember, which the loop below
    // calls.
    std::vector<Vocabulary> list = shorter ? *shorter : std::vector<Vocabulary>();
    for (std::size_t k = known; k < count; ++k) {
        keyOf(k);
        std::vector<Vocabulary> longer = table->getWordsByFullCodeset(key, profiles, true, kMinPhraseLength);
        // The longer span's own phrases go in front, as in the direct look-up, so the stable sort
        // places them before equally long ones from shorter keys.
        longer.insert(longer.end(), list.begin(), list.end());
        std::stable_sort(longer.begin(), longer.end(), sortByVocabularyLength);
        list = std::move(longer);
        m_memo->remember(key, list);
    }
    return list;
}

void Phraseologist::removeOverlayingAndLeaveLongest(PhraseLists& lists)
{
    const std::size_t count = lists.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<Vocabulary>& list = lists[i];
        while (!list.empty()) {
            const std::size_t n = lengthOf(list.front());
            // An empty word would cover nothing and stall the walk over the positions.
            if (n == 0 || i + n > count) {
                // Running past the end is refused too: with count 5, a four-character phrase at i
                // = 2 would need position 5, so the next one in the list gets its turn.
                list.erase(list.begin());
                continue;
            }
            bool beaten = false;
            // The end check above keeps lists[j] in range. A two-character phrase at 0 loses to a
            // three-character one at 1, but wins against another of two characters, so the
            // leftmost prevails among equals.
            for (std::size_t j = i + 1; n >= 2 && j < i + n && !beaten; ++j) {
                for (const Vocabulary& v : lists[j]) beaten = beaten || lengthOf(v) > n;
            }
            if (beaten) {
                list.erase(list.begin());
                continue;
            }
            for (std::size_t j = i + 1; j < i + n; ++j) lists[j].clear();
            // Only phrases as long as the chosen one stay behind it; partition and setPhrase read
            // just the front.
            list.erase(std::remove_if(list.begin() + 1, list.end(),
                                      [n](const Vocabulary& v) { return lengthOf(v) < n; }),
                       list.end());
            break;
        }
    }
}

void Phraseologist::setPhrase(std::vector<Vocabulary>& list, ZELTO::TokenVector& tokens, std::size_t from,
                              std::size_t to)
{
    if (list.empty()) return;
    to = std::min(to, tokens.size());
    const avu8string& phrase = list.front().word;
    auto character = phrase.u8begin();
    // Stops at whichever ends first; tokens beyond a shorter phrase keep their words and links.
    for (std::size_t k = from; k < to && character != phrase.u8end(); ++k, ++character) {
        ZELTO::Token& t = *tokens[k];
        t.setWordInUTF8(character.toU8Char());
        t.isPreferredByZelto9 = true;
        // The first token gets no prefix and the last no suffix, so the word is joined inside and
        // open at neither end.
        TokenLinks::setPrefix(t, k > from);
        TokenLinks::setSuffix(t, k + 1 < to);
    }
    // Neighbours that were joined into this range lose that link, otherwise they would point at a
    // word that no longer includes them.
    if (from > 0 && from <= tokens.size() && tokens[from - 1]->withSuffix) TokenLinks::setSuffix(*tokens[from - 1], false);
    if (to < tokens.size() && tokens[to]->withPrefix) TokenLinks::setPrefix(*tokens[to], false);
}

void Phraseologist::setSingleToken(DAOIMTable* table, ZELTO::Token& token)
{
    if (token.isAlphanumeric) {
        if (!token.charStrVec.empty()) token.setWordInUTF8(token.charStrVec.front());
        return;
    }
    if (!table) return;
    const std::vector<Vocabulary> characters = table->getVocablesByKeystrokes(token.legalKeystrokes, true);
    // Keystrokes for which the table has no character leave the token's word as it was.
    if (!characters.empty()) token.setWordInUTF8(characters.front().word);
}

void Phraseologist::partition(DAOIMTable* table, ProfileManager* profiles, ZELTO::TokenVector& tokens,
                              std::size_t from, std::size_t to)
{
    ZTLogger* log = learningLog();
    log->append("=== Phraseologist::partition begin ===");
    to = std::min(to, tokens.size());
    PhraseLists lists = getAllVocabuaries(table, profiles, tokens, from, to);
    removeOverlayingAndLeaveLongest(lists);
    // pos counts from the start of the range. Chosen phrases have at least one character and fit
    // within the lists, so the walk advances on every turn and ends exactly at the size.
    for (std::size_t pos = 0; pos < lists.size();) {
        if (lists[pos].empty()) {
            setSingleToken(table, *tokens[from + pos]);
            ++pos;
            continue;
        }
        const std::size_t n = lengthOf(lists[pos].front());
        setPhrase(lists[pos], tokens, from + pos, from + pos + n);
        pos += n;
    }
    log->append("");
    log->append("=== Phraseologist::partition end ===\n");
    log->flush();
}

void Phraseologist::cut(ZELTO::TokenVector& tokens, std::size_t index)
{
    if (index == 0 || index >= tokens.size()) return;
    ZELTO::Token& token = *tokens[index];
    token.isBoundaryToggledByTab = true;
    // undoCut clears only the first of these two flags; this one outlasts the toggle.
    token.wasBoundaryToggledByTab = true;
    if (token.withPrefix) {
        // Both links go, so the rest of the word falls apart into single tokens; the first token
        // without a prefix begins another word and ends the loop.
        for (std::size_t k = index; k < tokens.size() && tokens[k]->withPrefix; ++k) {
            TokenLinks::setPrefix(*tokens[k], false);
            TokenLinks::setSuffix(*tokens[k], false);
        }
    }
    // Counts down from index - 1 to 0 without wrapping. For a word over tokens 2 to 5 cut at 4,
    // the loop above frees 4 and 5, and this one frees 3 and 2 and stops at 1, which has no
    // suffix.
    for (std::size_t k = index; k-- > 0;) {
        ZELTO::Token& left = *tokens[k];
        if (!left.withSuffix && !left.withSuffixInZelto8) break;
        TokenLinks::setPrefix(left, false);
        TokenLinks::setSuffix(left, false);
    }
}
