// The line kept between predictions, over the installed tables: a session whose bridge puts back
// the last prediction's line shows, joins and learns exactly what a session that rebuilds the line
// at every prediction does, through typing, edits in the middle, choices, breaks and symbols.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "InstalledEngine.h"
#include "phonetic/ZtphJBridge.h"
#include "support/TestSupport.h"

namespace {

using Strings = std::vector<std::string>;

// A bridge that keeps no line: its adapter rebuilds the whole line at every prediction.
class RebuildingBridge : public ZtphJBridge {
public:
    using ZtphJBridge::ZtphJBridge;
    std::uint64_t keepZeltoLine() override { return 0; }
};

using InstalledEngine::syllableToken;

// A typed character that is no syllable (a punctuation key or a letter), with the word it shows.
ZELTO::TokenPtr typedToken(const std::string& key) {
    auto token = std::make_shared<ZELTO::Token>();
    token->keystrokes = token->legalKeystrokes = key;
    token->charStrVec.push_back(key);
    token->word = key;
    token->isAlphanumeric = true;
    return token;
}

// The words and the engine's joins of the tokens, one "word+" or "word" per token.
std::string shown(const ZELTO::TokenVector& tokens) {
    std::string out;
    for (const ZELTO::TokenPtr& t : tokens) out += t->word + (t->withSuffixInZelto8 ? "+ " : " ");
    return out;
}

// An edit of the token vector, made the same way in both sessions; a prediction follows each.
using Edit = std::function<void(ZELTO::TokenVector&)>;

Edit type(const std::string& zhuyin) {
    return [zhuyin](ZELTO::TokenVector& v) { v.insertBeforeCaret(syllableToken(zhuyin)); };
}
Edit typeKey(const std::string& key) {
    return [key](ZELTO::TokenVector& v) { v.insertBeforeCaret(typedToken(key)); };
}
Edit caret(int position) {
    return [position](ZELTO::TokenVector& v) { v.setPosition(position); };
}
Edit caretToEnd() {
    return [](ZELTO::TokenVector& v) { v.setPosition(static_cast<int>(v.size())); };
}
Edit replace(std::size_t index, const std::string& zhuyin) {
    return [index, zhuyin](ZELTO::TokenVector& v) { v[index] = syllableToken(zhuyin); };
}
// The user's choice of a character, as a candidate list makes it.
Edit choose(std::size_t index, const std::string& word) {
    return [index, word](ZELTO::TokenVector& v) {
        v[index]->setWordInUTF8(word);
        v[index]->isFixed = true;
    };
}
// A phrase the phrase lists prefer for the next prediction only.
Edit prefer(std::size_t index, const std::string& word) {
    return [index, word](ZELTO::TokenVector& v) {
        v[index]->setWordInUTF8(word);
        v[index]->isPreferredByZelto9 = true;
    };
}
Edit setBreak(std::size_t index, bool on) {
    return [index, on](ZELTO::TokenVector& v) {
        v[index]->isBoundaryToggledByTab = on;
        if (on) v[index]->wasBoundaryToggledByTab = true;
    };
}
Edit removeToken(std::size_t index) {
    return [index](ZELTO::TokenVector& v) { v.removeToken(index); };
}
Edit clearLine() {
    return [](ZELTO::TokenVector& v) { v.clear(); };
}
Edit nothing() {
    return [](ZELTO::TokenVector&) {};
}

std::vector<Edit> typeAll(const Strings& syllables) {
    std::vector<Edit> edits;
    for (const std::string& s : syllables) edits.push_back(type(s));
    return edits;
}

// 這個程式是自由軟體 and 我們今天去圖書館看書.
const Strings kFreeSoftware = {"ㄓㄜˋ", "ㄍㄜ˙", "ㄔㄥˊ", "ㄕˋ", "ㄕˋ", "ㄗˋ", "ㄧㄡˊ", "ㄖㄨㄢˇ", "ㄊㄧˇ"};
const Strings kLibrary = {"ㄨㄛˇ", "ㄇㄣ˙", "ㄐㄧㄣ", "ㄊㄧㄢ", "ㄑㄩˋ", "ㄊㄨˊ", "ㄕㄨ", "ㄍㄨㄢˇ", "ㄎㄢˋ", "ㄕㄨ"};

struct EditCase {
    const char* name;
    std::function<std::vector<Edit>()> edits;
};

std::vector<Edit> operator+(std::vector<Edit> a, const std::vector<Edit>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A reproducible mixture of the edits above, at positions taken modulo the line's length, the line
// kept under 30 tokens.
std::vector<Edit> mixedEdits(unsigned seed, int count) {
    std::mt19937 random(seed);
    std::vector<Edit> edits;
    for (int i = 0; i < count; ++i) {
        const unsigned op = random() % 12, at = random(), pick = random();
        edits.push_back([op, at, pick](ZELTO::TokenVector& v) {
            const Strings& syllables = pick % 2 ? kLibrary : kFreeSoftware;
            const std::string syllable = syllables[pick % syllables.size()];
            const std::size_t n = v.size();
            if (n == 0 || (op < 4 && n < 30)) {
                v.insertBeforeCaret(syllableToken(syllable));
                return;
            }
            const std::size_t k = at % n;
            switch (op) {
            case 4: v.setPosition(static_cast<int>(at % (n + 1))); break;
            case 5: v[k] = syllableToken(syllable); break;
            case 6: v[k]->isFixed = true; break;               // the shown character chosen
            case 7: v[k]->isPreferredByZelto9 = true; break;   // kept for one prediction
            case 8:
                if (k > 0) {
                    v[k]->isBoundaryToggledByTab = !v[k]->isBoundaryToggledByTab;
                    if (v[k]->isBoundaryToggledByTab) v[k]->wasBoundaryToggledByTab = true;
                }
                break;
            case 9: if (n < 30) v.insertBeforeCaret(typedToken(pick % 3 ? "," : "a")); break;
            default: v.removeToken(k); break;
            }
        });
    }
    return edits;
}

const EditCase kEditCases[] = {
    {"TypingOn", [] { return typeAll(kFreeSoftware) + typeAll(kLibrary) + typeAll(kFreeSoftware); }},
    {"PredictingAgainUnchanged", [] { return typeAll(kLibrary) + std::vector<Edit>{nothing(), nothing()}; }},
    {"InsertingAndReplacingInTheMiddle",
     [] {
         return typeAll(kLibrary) + std::vector<Edit>{caret(3), type("ㄇㄧㄥˊ"), type("ㄊㄧㄢ"), replace(1, "ㄇㄣˊ"),
                                                      caretToEnd(), type("ㄅㄚ")};
     }},
    {"ChoosingACharacterThenTypingOn",
     [] { return typeAll(kLibrary) + std::vector<Edit>{choose(4, "趣")} + typeAll(kFreeSoftware); }},
    {"PreferredPhraseForOnePrediction",
     [] { return typeAll(kLibrary) + std::vector<Edit>{prefer(2, "金"), nothing()} + typeAll(kFreeSoftware); }},
    {"BreakSetThenTakenAway",
     [] {
         return typeAll(kFreeSoftware) + std::vector<Edit>{setBreak(2, true)} + typeAll(kLibrary) +
                std::vector<Edit>{setBreak(2, false)} + typeAll(kLibrary);
     }},
    {"SymbolsAndLetters",
     [] {
         return typeAll(kLibrary) + std::vector<Edit>{typeKey(","), typeKey("a"), typeKey("b")} + typeAll(kFreeSoftware);
     }},
    {"DeletingTokens",
     [] { return typeAll(kLibrary) + std::vector<Edit>{removeToken(9), removeToken(3), caret(9)} + typeAll(kLibrary); }},
    {"ClearingTheLine", [] { return typeAll(kLibrary) + std::vector<Edit>{clearLine()} + typeAll(kFreeSoftware); }},
    {"MixedEdits", [] { return mixedEdits(2026, 300); }},
    // The break teaches words that the same syllables typed again then offer as learned, and
    // learned words that win teach again; a token typed anew over the same syllable is not settled.
    {"WordsLearnedFromABreakComeBack",
     [] {
         const Strings first(kFreeSoftware.begin(), kFreeSoftware.begin() + 4);
         return typeAll(first) + std::vector<Edit>{setBreak(2, true)} + typeAll(kFreeSoftware) +
                std::vector<Edit>{clearLine()} + typeAll(kFreeSoftware) + std::vector<Edit>{replace(3, "ㄕˋ")} +
                typeAll(kLibrary) + std::vector<Edit>{clearLine()} + typeAll(kFreeSoftware);
     }},
};

class KeptLine : public ::testing::TestWithParam<EditCase>, protected InstalledEngine::Folders {
protected:
    void SetUp() override { requireTables(); }
};

// What a session shows after each edit, what it learned and the lines it put back. The engine's
// database is one per process, so the two sessions run one after the other.
struct SessionRun {
    Strings shown;
    std::string learned, userWords;
    int restoredLines = 0;
};

template <typename Bridge>
SessionRun run(const std::vector<Edit>& edits, const std::string& userData) {
    SessionRun r;
    InstalledEngine::Session<Bridge> s(userData);
    EXPECT_TRUE(s.ready());
    for (const Edit& edit : edits) {
        edit(s.tokens());
        s.predict();
        r.shown.push_back(shown(s.tokens()));
    }
    s.saveLearned();
    r.learned = ZeltoTest::readFile(userData + "/USER.LRN");
    r.userWords = ZeltoTest::readFile(userData + "/USER.DIC");
    r.restoredLines = s.bridge().restoredLines();
    return r;
}

TEST_P(KeptLine, ShowsJoinsAndLearnsWhatARebuiltLineDoes) {
    const std::vector<Edit> edits = GetParam().edits();
    const SessionRun rebuilt = run<RebuildingBridge>(edits, folder("rebuilt"));
    const SessionRun kept = run<ZtphJBridge>(edits, folder("kept"));
    ASSERT_EQ(kept.shown.size(), rebuilt.shown.size());
    for (std::size_t i = 0; i < kept.shown.size(); ++i) EXPECT_EQ(kept.shown[i], rebuilt.shown[i]) << "after edit " << i;
    EXPECT_EQ(kept.learned, rebuilt.learned);
    EXPECT_EQ(kept.userWords, rebuilt.userWords);
    EXPECT_GT(kept.restoredLines, 0) << "typing on starts from the kept line";
    EXPECT_EQ(rebuilt.restoredLines, 0);
}

INSTANTIATE_TEST_SUITE_P(Edits, KeptLine, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

}  // namespace
