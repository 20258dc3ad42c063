// gnRuleManagerForRead: loads the general rules "gnrule.tab" against the trees already loaded.
#pragma once

#include <string>

#include "phonetic/gnRuleManager.h"

// "gnrule.tab", integers little-endian:
//   0  4  stamp of "camn.tab"     4  4  stamp of "phrase.tab"   8  4  stamp of "env.tab"
//   12 4  own stamp ("zelto.tab" carries it)
//   16 2  nrTotal  18 2  prTotal  20 2  saveTop  22 2  reserved
//   24    body of nrTotal*8 + prTotal*6 + csCount*12 + saveTop + 12 bytes (see gnRuleManager.h)

class gnRuleManagerForRead : public gnRuleManager {
public:
    gnRuleManagerForRead() = default;
    ~gnRuleManagerForRead() override = default;

    /// Reads "gnrule.tab" at path (UTF-8) after the semantic, phrase and environment trees. 0 on
    /// success; 1 with a Big5 message when the file cannot be opened or a tree's stamp differs
    /// (compared in the order semantic, phrase, environment); 1 without a message when the header or
    /// body is short or an index points outside the rule area. The rule body is empty after a failure.
    short loadTable(const std::string& path, std::string& message);
};
