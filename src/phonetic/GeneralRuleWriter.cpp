// Writer of "gnrule.tab".
#include <algorithm>

#include "phonetic/EngineBytes.h"
#include "phonetic/EngineTableWriters.h"
#include "phonetic/RuleDataSize.h"
#include "phonetic/TableFileOutput.h"

namespace {

// A list must lie in the rule area and consist of whole sections.
bool checkList(const GnRuleList& list, const std::vector<std::uint8_t>& area, const RuleSizeLimits& limits,
               const std::string& what, std::string& error) {
    // An offset equal to the area's size passes, so an empty list may stand at the very end. The
    // test also keeps the subtraction in the call below from wrapping.
    if (list.offset > area.size()) {
        error = "gnrule.tab: " + what + " starts at " + std::to_string(list.offset) + ", past the rule area";
        return false;
    }
    // An empty list has to pass here, because a size of 0 counts as failure in the next test.
    if (list.sectionCount == 0) return true;
    if (ruleSectionsSize(area.data() + list.offset, area.size() - list.offset, list.sectionCount, &limits) == 0) {
        error = "gnrule.tab: " + what + " does not hold " + std::to_string(list.sectionCount) + " whole sections";
        return false;
    }
    return true;
}

}  // namespace

// Every limit is tested before the first byte is appended, and the file is built in memory, so a
// refused model returns before writeTableFile is reached.
bool writeGeneralRules(const GeneralRuleModel& model, const SemanticTreeModel& semantic, const PhraseTreeModel& phrase,
                       const EnvironmentTreeModel& environment, const std::string& path, std::string& error) {
    // Nodes are numbered from 1, so class numbers run from 0 to the node count and need one entry
    // more.
    const std::size_t classEntries = semantic.nodes.size() + 1;
    if (model.classRules.size() > classEntries) {
        error = "gnrule.tab: rules for " + std::to_string(model.classRules.size()) + " classes, the semantic tree has " +
                std::to_string(classEntries);
        return false;
    }
    if (model.ruleArea.size() > 0xFFFF) {
        error = "gnrule.tab: rule area of " + std::to_string(model.ruleArea.size()) + " bytes, at most 65535";
        return false;
    }
    // The header stores the number of section pairs, so an odd table gets an empty last entry: 5
    // entries become 6, stored as 3.
    std::vector<GnRuleList> sections = model.sectionTable;
    if (sections.size() % 2) sections.push_back(GnRuleList{});
    std::vector<GnPhraseRule> phraseRules = model.phraseRules;
    // Rules with the same kind and class keep their model order. Later messages number phrase
    // rules by their place after this sort.
    std::stable_sort(phraseRules.begin(), phraseRules.end(), [](const GnPhraseRule& a, const GnPhraseRule& b) {
        return a.phraseKind != b.phraseKind ? a.phraseKind < b.phraseKind : a.semClass < b.semClass;
    });
    if (sections.size() / 2 > 0xFFFF || phraseRules.size() > 0xFFFF) {
        error = "gnrule.tab: too many section-table or phrase-rule entries";
        return false;
    }
    RuleSizeLimits limits;
    // Taken after the padding, so the size matches the table as it is stored.
    limits.sectionTableSize = static_cast<int>(sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // The section table keeps this count in one byte; phrase and class rules give it 16 bits.
        if (sections[i].sectionCount > 0xFF) {
            error = "gnrule.tab: section-table entry " + std::to_string(i) + " counts more than 255 sections";
            return false;
        }
        if (!checkList(sections[i], model.ruleArea, limits, "section-table entry " + std::to_string(i), error))
            return false;
    }
    for (std::size_t i = 0; i < phraseRules.size(); ++i)
        if (!checkList(phraseRules[i].rules, model.ruleArea, limits, "phrase rule " + std::to_string(i), error))
            return false;
    for (std::size_t c = 0; c < model.classRules.size(); ++c)
        for (int k = 0; k < 3; ++k)
            if (!checkList(model.classRules[c][k], model.ruleArea, limits,
                           "rule list " + std::to_string(k) + " of class " + std::to_string(c), error))
                return false;

    // Four bytes per section entry, six per phrase rule and twelve per class (three lists of
    // four). With 2 sections, 3 phrase rules, 10 nodes and 100 bytes of rules this is 8 + 18 + 132
    // + 100 = 258. The 24 header bytes are not counted.
    std::size_t body = sections.size() * 4 + phraseRules.size() * 6 + classEntries * 12 + model.ruleArea.size();
    if (body > 0xFFFF) {
        error = "gnrule.tab: body of " + std::to_string(body) + " bytes, its 16-bit size would wrap";
        return false;
    }
    std::string file;
    appendLE32(file, semantic.stamp);
    appendLE32(file, phrase.stamp);
    appendLE32(file, environment.stamp);
    appendLE32(file, model.stamp);
    appendLE16(file, static_cast<std::uint16_t>(sections.size() / 2));
    appendLE16(file, static_cast<std::uint16_t>(phraseRules.size()));
    appendLE16(file, static_cast<std::uint16_t>(model.ruleArea.size()));
    // Fills the header up to 24 bytes.
    appendLE16(file, 0);
    for (const GnRuleList& s : sections) {
        appendLE16(file, s.offset);
        file.push_back(static_cast<char>(s.sectionCount));
        // Pads the entry to the four bytes counted for it in body.
        file.push_back(0);
    }
    for (const GnPhraseRule& r : phraseRules) {
        appendLE16(file, r.rules.offset);
        appendLE16(file, r.rules.sectionCount);
        file.push_back(static_cast<char>(r.phraseKind));
        file.push_back(static_cast<char>(r.semClass));
    }
    // Runs to classEntries, not to the model's length, so classes without rules still get three
    // empty lists and the size agrees with body.
    for (std::size_t c = 0; c < classEntries; ++c) {
        for (int k = 0; k < 3; ++k) {
            GnRuleList list = c < model.classRules.size() ? model.classRules[c][k] : GnRuleList{};
            appendLE16(file, list.offset);
            appendLE16(file, list.sectionCount);
        }
    }
    // List offsets count from the start of this area, so it is appended unchanged.
    file.append(model.ruleArea.begin(), model.ruleArea.end());
    return writeTableFile(path, file, error);
}
