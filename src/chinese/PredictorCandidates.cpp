// The predictor's candidate lists: building them, choosing from them and rotating the top characters.
#include <algorithm>
#include <limits>

#include "chinese/Predictor.h"
#include "chinese/TokenLinks.h"
#include "tables/DAOIMTable.h"
#include "tables/ProfileManager.h"

namespace {

// Head position of candidates listed for a key string: they belong to no token.
constexpr std::size_t kNoPosition = std::numeric_limits<std::size_t>::max();

// Lists the words that could replace a token and writes a choice back into the sentence.
// candidateVector is the state shared between the two steps: a row given to setSelectedCandidate
// indexes the list built last, and the candidate's position tells which token its word starts at.
// A choice that changes the text and a rotation both adjust the links before predict and call
// fixTokensBefore after it. Rotation asks the table directly and leaves the list alone.
bool isAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

void Predictor::addCandidates(const std::string& key, std::size_t headPosition, int mode)
{
    if (!currentIMTable) return;
    // Mode 0 takes key as codes joined with dashes, other modes as keystrokes. The 2 stands where
    // the phraseologist passes its minimum phrase length, so shorter phrases are listed here than
    // are used for segmentation.
    const std::vector<Vocabulary> words = mode == 0
                                              ? currentIMTable->getWordsByFullCodeset(key, profileManager, false, 2)
                                              : currentIMTable->getVocablesByKeystrokes(key, false);
    for (const Vocabulary& v : words) candidateVector.emplace_back(v, headPosition);
}

void Predictor::setCandidateVector(std::size_t tokenIndex)
{
    candidateVector.clear();
    if (tokenIndex >= tokenVector.size()) return;
    if (profileManager) profileManager->refresh();
    Phraseologist phraseologist;
    // Cannot wrap, as the range check above has already turned away an empty sentence.
    const std::size_t last = tokenVector.size() - 1;
    for (std::size_t s = 0; s <= tokenIndex; ++s) {
        // Visits the spans of two or more tokens that contain tokenIndex, longest first for each
        // start. With three tokens and tokenIndex 1 these are tokens 0 to 2, 0 to 1 and 1 to 2.
        // Testing e > s also ends the loop before e could drop below 0.
        for (std::size_t e = last; e >= tokenIndex && e > s; --e) {
            addCandidates(phraseologist.getKey(tokenVector, s, e + 1), s, 0);
        }
    }
    if (isPhonetic() && ztph32Bridge) {
        const std::vector<Candidate> engineWords =
            zelto8Adapter.GetMultiSyllabicHomophonesAcrossCursor(ztph32Bridge, static_cast<int>(tokenIndex));
        // Fixed before the loop, so engine words are compared with the table's rows only and not
        // with one another.
        const std::size_t listed = candidateVector.size();
        for (const Candidate& c : engineWords) {
            // Computed anew for each word, because push_back may reallocate the vector and
            // invalidate iterators.
            const auto end = candidateVector.begin() + static_cast<std::ptrdiff_t>(listed);
            const bool known = std::any_of(candidateVector.begin(), end, [&c](const Candidate& o) {
                return o.word == c.word && o.position == c.position;
            });
            if (!known) candidateVector.push_back(c);
        }
    }
    // Single characters come last, after the longer words.
    addCandidates(tokenVector[tokenIndex]->legalKeystrokes, tokenIndex, 1);
}

std::vector<Candidate> Predictor::getCandidates(std::size_t tokenIndex)
{
    if (tokenIndex >= tokenVector.size()) {
        candidateVector.clear();
        return {};
    }
    const ZELTO::Token& token = *tokenVector[tokenIndex];
    if (token.isAlphanumeric && !token.charStrVec.empty() && !token.charStrVec.front().empty() &&
        isAsciiAlnum(token.charStrVec.front().front())) {
        // Emptied as well as returning nothing, so that a row from an earlier list cannot be
        // selected for this token.
        candidateVector.clear();
        return {};
    }
    setCandidateVector(tokenIndex);
    return candidateVector;
}

std::vector<CandidateInfo> Predictor::toCandidateInfos(const std::vector<Candidate>& candidates, bool keyList) const
{
    std::vector<CandidateInfo> out;
    out.reserve(candidates.size());
    for (const Candidate& c : candidates) {
        // Only the default kind is translated; other kinds pass through unless the list was made
        // for a key string, which overrides them all.
        int source = c.sourceKind == Vocabulary::DefaultSourceKind ? CandidateSourcePredictorFirst : c.sourceKind;
        if (keyList) source = CandidateSourcePredictorSecond;
        out.emplace_back(c.word, c.keys, static_cast<CandidateSource>(source));
    }
    return out;
}

std::vector<CandidateInfo> Predictor::getCandidateStrings(std::size_t tokenIndex)
{
    return toCandidateInfos(getCandidates(tokenIndex), false);
}

std::vector<CandidateInfo> Predictor::getCandidateStrings(const std::string& keys)
{
    candidateVector.clear();
    // These rows are for display: setSelectedCandidate refuses them, since kNoPosition is beyond
    // any token count.
    addCandidates(keys, kNoPosition, 1);
    return toCandidateInfos(candidateVector, true);
}

bool Predictor::setSelectedCandidateByWordForTest(std::size_t tokenIndex, const std::string& word)
{
    // Builds the list in candidateVector order, so a row found here is the row
    // setSelectedCandidate expects.
    const std::vector<CandidateInfo> list = getCandidateStrings(tokenIndex);
    for (std::size_t row = 0; row < list.size(); ++row) {
        if (list[row].value == word) return setSelectedCandidate(tokenIndex, row);
    }
    return false;
}

void Predictor::dissolveWordFrom(std::size_t index)
{
    TokenLinks::dissolveWordFrom(tokenVector, index);
}

void Predictor::fixTokensBefore(std::size_t tokenIndex)
{
    TokenLinks::fixTokensBefore(tokenVector, tokenIndex);
}

void Predictor::relinkSelection(std::size_t first, std::size_t count)
{
    // Needs a count of at least 1; the caller has already refused empty words.
    const std::size_t last = first + count - 1;
    if (first > 0) {
        ZELTO::Token& before = *tokenVector[first - 1];
        // The left neighbour may have been joined into the selection, so both its phrase link and
        // its engine link are cut.
        TokenLinks::setSuffix(before, false);
        before.withSuffixInZelto8 = false;
    }
    if (count == 1) {
        ZELTO::Token& t = *tokenVector[first];
        TokenLinks::setPrefix(t, false);
        TokenLinks::setSuffix(t, false);
        t.withSuffixInZelto8 = false;
    } else {
        // Links the range as one word: for first 2 and count 3, token 2 gets only a suffix, 3 gets
        // both links and 4 only a prefix.
        for (std::size_t k = first; k <= last; ++k) {
            TokenLinks::setPrefix(*tokenVector[k], k > first);
            TokenLinks::setSuffix(*tokenVector[k], k < last);
        }
    }
    dissolveWordFrom(last + 1);
}

bool Predictor::setSelectedCandidate(std::size_t tokenIndex, std::size_t row)
{
    const std::size_t count = tokenVector.size();
    if (tokenIndex >= count || row >= candidateVector.size()) return false;
    const Candidate chosen = candidateVector[row];
    const std::size_t p = chosen.position;
    const std::size_t n = chosen.word.u8distance();
    // A key-string list has no head position: p + n would wrap past the test below.
    if (n == 0 || p >= count || n > count - p) return false;
    // The word may begin left of the token asked about: three characters at position 1 chosen for
    // token 2 cover 1 to 3, giving q = 4.
    const std::size_t q = p + n;
    // Marked before the comparison below, so choosing the text already shown still fixes it.
    for (std::size_t k = p; k < q; ++k) {
        tokenVector[k]->isFixed = true;
        tokenVector[k]->isSelected = true;
    }
    if (tokenVector.composedString(static_cast<int>(p), static_cast<int>(q)) == chosen.word) return true;
    // Links are settled and the words written before predict, so the prediction starts from the
    // chosen word.
    relinkSelection(p, n);
    tokenVector.setWordsToTokens(static_cast<int>(p), chosen.word);
    predict();
    fixTokensBefore(tokenIndex);
    return true;
}

void Predictor::cutOutOfWord(std::size_t i)
{
    ZELTO::Token& token = *tokenVector[i];
    if (token.withPrefix) {
        TokenLinks::setPrefix(token, false);
        for (std::size_t k = i; k-- > 0;) {
            ZELTO::Token& t = *tokenVector[k];
            TokenLinks::setSuffix(t, false);
            // Read before the prefix is cleared, since it decides whether the word continues
            // further left.
            const bool joinedLeft = t.withPrefix;
            TokenLinks::setPrefix(t, false);
            if (!joinedLeft) break;
        }
    }
    if (token.withSuffix) {
        TokenLinks::setSuffix(token, false);
        // Mirrors the walk to the left. For a word over tokens 2 to 5 and i = 3, the first walk
        // frees 2 and this one frees 4 and 5, so the whole word comes apart.
        for (std::size_t k = i + 1; k < tokenVector.size(); ++k) {
            ZELTO::Token& t = *tokenVector[k];
            TokenLinks::setPrefix(t, false);
            const bool joinedRight = t.withSuffix;
            TokenLinks::setSuffix(t, false);
            if (!joinedRight) break;
        }
    }
    if (token.withSuffixInZelto8) {
        for (std::size_t k = i; k < tokenVector.size(); ++k) tokenVector[k]->withSuffixInZelto8 = false;
    }
    // Engine links left of the token are dropped in any case, while those from the token onwards
    // go only if it had one itself.
    for (std::size_t k = 0; k < i; ++k) tokenVector[k]->withSuffixInZelto8 = false;
}

bool Predictor::rotateTopCandidates(std::size_t tokenIndex, std::size_t topN)
{
    if (!currentIMTable || tokenIndex >= tokenVector.size()) return false;
    ZELTO::Token& token = *tokenVector[tokenIndex];
    // A literal token holds its own text: its keys name no characters to rotate through.
    if (token.isAlphanumeric) return true;
    const std::vector<Vocabulary> characters = currentIMTable->getVocablesByKeystrokes(token.legalKeystrokes, false);
    const std::size_t m = characters.size();
    // With fewer than two characters there is nothing to rotate to; the token and the running
    // count stay as they are.
    if (m < 2) return true;
    // Repeated calls on the same token continue the series; another token starts one at 1.
    if (rotationCount != 0 && rotationTokenIndex == tokenIndex) {
        ++rotationCount;
    } else {
        rotationTokenIndex = tokenIndex;
        rotationCount = 1;
    }
    // topN serves as the mark for a word that is not among the top characters.
    std::size_t k = topN;
    for (std::size_t j = 0; j < std::min(topN, m); ++j) {
        if (characters[j].word == token.word) {
            k = j;
            break;
        }
    }
    // Ends the series without changing the word. With topN 3, ten characters and the first one
    // showing, two calls move to the second and third, and the third call resets the count and
    // returns false.
    if (rotationCount == topN || rotationCount == m) {
        rotationCount = 0;
        return false;
    }
    // Goes back to the first character when the word is outside the top ones, is the last of them
    // or of the list, or when a new series finds a later one showing. Otherwise k + 1 is below the
    // list size.
    const bool restart = k == topN || k + 1 == topN || k + 1 == m || (k > 0 && rotationCount == 1);
    token.setWordInUTF8(characters[restart ? 0 : k + 1].word);
    token.isFixed = true;
    token.isSelected = true;
    // The old word no longer fits the new character, so its links are removed before predict
    // segments the sentence again.
    cutOutOfWord(tokenIndex);
    predict();
    fixTokensBefore(tokenIndex);
    return true;
}
