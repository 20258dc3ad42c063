// Writers of the six engine tables ("p2b.tab", "zelto.tab", "camn.tab", "env.tab", "phrase.tab", "gnrule.tab").
#pragma once

#include <string>
#include <vector>

#include "phonetic/EngineTableModels.h"

// Each writer emits the file byte for byte as the engine's loader reads it, written atomically
// (temporary file and rename). A model that breaks a limit of its format (see EngineTableModels.h)
// is refused: the writer returns false with a message in error and leaves no file behind.
// Stamps are chained as the loader checks them: "zelto.tab" carries the stamps of "p2b.tab" and
// "gnrule.tab"; "gnrule.tab" carries those of "camn.tab", "phrase.tab" and "env.tab".

/// Orders the entries as "p2b.tab" stores them (ascending signed code); an entry's position in
/// ordered is its syllable index. False with error when the model breaks a limit of the format.
bool orderSamePhonetic(const SamePhoneticModel& model, std::vector<SamePhoneticEntry>& ordered, std::string& error);
/// Order of two entries by signed code (the comparison of the table build).
bool cmpSamePh(const SamePhoneticEntry& a, const SamePhoneticEntry& b);

/// Writes "p2b.tab".
bool writeSamePhoneticTable(const SamePhoneticModel& model, const std::string& path, std::string& error);
/// Writes "zelto.tab" for the same-phonetic table and general rules it is built against.
bool writeMainDictionary(const MainDictionaryModel& model, const SamePhoneticModel& samePhonetic,
                         const GeneralRuleModel& rules, const std::string& path, std::string& error);
/// Writes "camn.tab" (with its names).
bool writeSemanticTree(const SemanticTreeModel& model, const std::string& path, std::string& error);
/// Writes "env.tab".
bool writeEnvironmentTree(const EnvironmentTreeModel& model, const std::string& path, std::string& error);
/// Writes "phrase.tab" (with its names).
bool writePhraseTree(const PhraseTreeModel& model, const std::string& path, std::string& error);
/// Writes "gnrule.tab" against the three trees.
bool writeGeneralRules(const GeneralRuleModel& model, const SemanticTreeModel& semantic, const PhraseTreeModel& phrase,
                       const EnvironmentTreeModel& environment, const std::string& path, std::string& error);
