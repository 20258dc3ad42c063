// Typing a line of Zhuyin syllables into the predictor as the Chinese context composes: standard-layout keys through the table.
#pragma once

#include <string>
#include <vector>

#include "ZhuyinTyping.h"
#include "chinese/IPredictor.h"

namespace ZhuyinTyping {

/// Types each syllable as its standard-layout keys into the predictor's table (getSequencePackages),
/// then inserts the package through the predictor (phrases, then the engine), on a cleared sentence.
/// A syllable the table cannot type or refuses ends the line: its text is then empty and error says why.
TypedLine typeLineWithPredictor(const std::vector<std::string>& syllables, IPredictor& predictor, std::string& error);

}  // namespace ZhuyinTyping
