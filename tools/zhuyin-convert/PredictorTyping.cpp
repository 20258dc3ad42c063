// Typing Zhuyin lines through the predictor.
#include "PredictorTyping.h"

#include <chrono>

#include "tables/DAOIMTable.h"

namespace ZhuyinTyping {

TypedLine typeLineWithPredictor(const std::vector<std::string>& syllables, IPredictor& predictor, std::string& error)
{
    using Clock = std::chrono::steady_clock;
    TypedLine typed;
    error.clear();
    // Done before the table check, so the predictor's earlier sentence is gone even when the call
    // fails.
    predictor.clearAll();
    DAOIMTable* table = predictor.currentIMTable;
    if (!table) {
        error = "no input-method table";
        return typed;
    }
    for (const std::string& syllable : syllables) {
        const Clock::time_point start = Clock::now();
        const std::string keys = table->bpmfs2Keystrokes(syllable);
        const std::vector<SequencePackage> packages = keys.empty() ? std::vector<SequencePackage>()
                                                                   : table->getSequencePackages(keys);
        // The emptiness test must come first, as front() needs an element. Only the first package
        // is tried; if the predictor refuses it, the others are not.
        if (packages.empty() || !predictor.insertBeforeCaret(packages.front())) {
            error = syllable + ": the table does not type it";
            // Syllables already inserted are dropped from the predictor, and the fresh result
            // drops their times too.
            predictor.clearAll();
            return TypedLine();
        }
        typed.microseconds.push_back(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
    }
    const ZELTO::TokenVector& tokens = predictor.tokenVector;
    typed.text = tokens.composedString(0, static_cast<int>(tokens.size()));
    // Without a bridge the marks stay empty while the text is still returned.
    if (predictor.ztph32Bridge) {
        const ZeltoBufferInfo line = predictor.ztph32Bridge->getZeltoBufWhole();
        typed.marks = predictor.zelto8Adapter.convertB5BoundaryToU16Boundary(line.boundary, line.b5Buffer);
    }
    return typed;
}

}  // namespace ZhuyinTyping
