// Small builders and recorders shared by the shared-input-model tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/Token.h"
#include "model/TokenVector.h"
#include "util/Function.h"

namespace ModelTest {

/// A new token with the word, keys and first representation string given.
inline ZELTO::TokenPtr makeToken(const std::string& word, const std::string& code = std::string(),
                                 const std::string& legalKeys = std::string()) {
    auto token = std::make_shared<ZELTO::Token>();
    token->word = word;
    if (!code.empty()) token->charStrVec.push_back(code);
    token->legalKeystrokes = legalKeys;
    token->keystrokes = legalKeys;
    return token;
}

/// Appends one token per word (caret ends at the size).
inline void fill(ZELTO::TokenVector& tv, const std::vector<std::string>& words) {
    for (const std::string& w : words) tv.push_back(makeToken(w));
}

/// Joins tokens [first, last) into one word.
inline void join(ZELTO::TokenVector& tv, int first, int last) {
    for (int i = first; i + 1 < last; ++i) tv.connectRight(i);
}

/// The diagnostic line of the previous flags (second line of allToString, without its label).
inline std::string previousRow(const ZELTO::TokenVector& tv) {
    const std::string all = tv.allToString();
    const std::string label = "\nprevious: ";
    const size_t from = all.find(label) + label.size();
    return all.substr(from, all.find('\n', from) - from);
}

/// The words of the tokens, in order.
inline std::vector<std::string> words(const ZELTO::TokenVector& tv) {
    std::vector<std::string> out;
    for (const auto& t : tv) out.push_back(t->word);
    return out;
}

/// Counts calls of a dirty handler.
class DirtyRecorder {
public:
    void setDirty(bool value) {
        ++calls;
        if (!value) ++falseCalls;
    }
    std::shared_ptr<Function<void, bool>> handler() { return createMemberFun(this, &DirtyRecorder::setDirty); }

    int calls = 0;
    int falseCalls = 0;
};

/// Records the arguments of an integer event.
class IntRecorder {
public:
    void onValue(int value) { values.push_back(value); }
    std::shared_ptr<Function<void, int>> handler() { return createMemberFun(this, &IntRecorder::onValue); }

    std::vector<int> values;
};

}  // namespace ModelTest
