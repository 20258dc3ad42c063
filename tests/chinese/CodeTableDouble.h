// A keystroke table of the Chinese tests answering from maps: characters by keys, phrases by code set.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tables/DAOIMTable.h"

namespace ChineseTest {

/// Every answer the maps do not give is empty or false; not phonetic, so no engine runs. Phrases
/// are given whatever their length, so short ones can stand for the phrase database's long ones.
class CodeTableDouble : public DAOIMTable {
public:
    std::string getOneKeystrokeByBpmf(const std::string&) override { return {}; }
    std::string bpmfs2Keystrokes(const std::string&) override { return {}; }
    std::vector<std::string> getKeysByValue(const std::string&) override { return {}; }
    std::vector<std::string> getKeystrokesOfTheWord(const avu8string&) override { return {}; }
    KeyboardLayout::Enum getKeyboardLayout() override { return KeyboardLayout::Generic; }
    bool bypassingDigits() override { return false; }
    int getMaxKeySequenceLength() override { return 4; }
    bool isEndKey(char) override { return false; }
    bool isEndKeyTriggered(const SequencePackage&) override { return false; }
    std::vector<std::string> getNearFullCodes(const std::vector<std::string>&) override { return {}; }
    void setTsiDBs(const std::vector<std::string>& names) override { extraPhraseDbs += names.size(); }
    std::size_t extraPhraseDbCount() const override { return extraPhraseDbs; }
    bool isKeyForRotatingTopCandidates(const OVInputCommand&, bool) override { return false; }
    std::string getOneValueByKey(const std::string&) override { return {}; }
    bool isVocabulary(const std::string& code) override { return characters.count(code) != 0; }
    std::vector<Vocabulary> getVocablesByKeystrokes(const std::string& keys, bool limited) override
    {
        std::vector<Vocabulary> out;
        auto it = characters.find(keys);
        if (it == characters.end()) return out;
        for (const std::string& w : it->second) {
            if (limited && out.size() == 3) break;
            out.emplace_back(w);
        }
        return out;
    }
    std::vector<Vocabulary> getWordsByFullCodeset(const std::string& codes, ProfileManager*, bool,
                                                  std::size_t) override
    {
        lookedUp.push_back(codes);
        std::vector<Vocabulary> out;
        auto it = phrases.find(codes);
        if (it == phrases.end()) return out;
        for (const std::string& w : it->second) {
            Vocabulary v(w);
            v.sourceKind = 5;
            out.push_back(v);
        }
        return out;
    }
    bool getRadStrokeByComposedString(const std::string&, std::vector<Vocabulary>&, const std::string&) override
    {
        return false;
    }
    bool getRadicalString(const std::string&, std::string&, bool) override { return false; }
    bool getRadStrokeCountByComposedString(const std::string&, int&, bool) override { return false; }
    bool isPhoneticBased() override { return false; }
    std::vector<SequencePackage> getSequencePackages(const std::string& keys) override
    {
        return {SequencePackage{keys, keys, keys, keys, keys, keys}};
    }
    bool isPunctuation(char key) override { return key == '!'; }
    std::unique_ptr<ZELTO::Token> createToken() override { return std::make_unique<ZELTO::Token>(); }
    std::string getSpecialModeRepresentation(const std::string& keys) override { return keys; }
    std::string convertKeystrokesToCode(const std::string& keys) override { return keys; }

    std::map<std::string, std::vector<std::string>> characters;  ///< keys to characters, in order
    std::map<std::string, std::vector<std::string>> phrases;     ///< dash-joined codes to phrases
    std::size_t extraPhraseDbs = 0;                              ///< names given to setTsiDBs
    std::vector<std::string> lookedUp;                           ///< code sets asked for, in order
};

}  // namespace ChineseTest
