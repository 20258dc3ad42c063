// A keystroke table that answers as another table does, except for the answers a test changes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tables/DAOIMTable.h"

namespace ChineseTest {

/// Forwards every operation to the wrapped table (owned); maxKeys (when not 0) replaces the
/// longest key run and extraValues answer getOneValueByKey before the table does.
class ForwardingTable : public DAOIMTable {
public:
    // The wrapped table must not be null: the forwarding methods use m_t without a check. The
    // caller's pointer is empty after the move, so a test that wants to reach the wrapped table
    // directly has to keep a raw pointer to it beforehand.
    explicit ForwardingTable(std::unique_ptr<DAOIMTable> table) : m_t(std::move(table)) {}

    // Forwarding is written out method by method. A virtual method with a body that is added to
    // DAOIMTable later would run that body on this object, and not the wrapped table's version,
    // until an override is added here.
    std::string getOneKeystrokeByBpmf(const std::string& s) override { return m_t->getOneKeystrokeByBpmf(s); }
    std::string bpmfs2Keystrokes(const std::string& s) override { return m_t->bpmfs2Keystrokes(s); }
    std::vector<std::string> getKeysByValue(const std::string& v) override { return m_t->getKeysByValue(v); }
    std::vector<std::string> getKeystrokesOfTheWord(const avu8string& w) override
    {
        return m_t->getKeystrokesOfTheWord(w);
    }
    bool replaceSequenceWithTheLegalOneWhenTyping() override { return m_t->replaceSequenceWithTheLegalOneWhenTyping(); }
    KeyboardLayout::Enum getKeyboardLayout() override { return m_t->getKeyboardLayout(); }
    bool bypassingDigits() override { return m_t->bypassingDigits(); }
    // Read anew on each call, so a test can change the limit between two keys. With maxKeys at 3
    // the answer is 3 and the wrapped table is not asked; at 0 its own length comes back.
    int getMaxKeySequenceLength() override { return maxKeys ? maxKeys : m_t->getMaxKeySequenceLength(); }
    bool isEndKey(char k) override { return m_t->isEndKey(k); }
    bool isEndKeyTriggered(const SequencePackage& p) override { return m_t->isEndKeyTriggered(p); }
    bool isSpaceKeyCompose() override { return m_t->isSpaceKeyCompose(); }
    AVTwoDCandidateData getSimilarCandidates(const std::vector<std::string>& c, std::size_t i) override
    {
        return m_t->getSimilarCandidates(c, i);
    }
    std::vector<std::string> selectionKeySets() override { return m_t->selectionKeySets(); }
    std::vector<std::string> getNearFullCodes(const std::vector<std::string>& c) override
    {
        return m_t->getNearFullCodes(c);
    }
    bool isToleranceSubstituteKeystroke() override { return m_t->isToleranceSubstituteKeystroke(); }
    // The switch is stored in the wrapped table and not here, so the getter above reads back what
    // was set through this method.
    void setToleranceSubstituteKeystroke(bool on) override { m_t->setToleranceSubstituteKeystroke(on); }
    void setTsiDBs(const std::vector<std::string>& n) override { m_t->setTsiDBs(n); }
    std::size_t extraPhraseDbCount() const override { return m_t->extraPhraseDbCount(); }
    bool allowTypingNumbers() override { return m_t->allowTypingNumbers(); }
    bool isKeyForRotatingTopCandidates(const OVInputCommand& k, bool s) override
    {
        return m_t->isKeyForRotatingTopCandidates(k, s);
    }
    // Uses find and not operator[], because operator[] would insert an empty value on a miss and
    // that entry would then hide the table's answer. A key stored with an empty string counts as
    // found. The other lookups do not consult extraValues, and calls the wrapped table makes on
    // itself do not come through here.
    std::string getOneValueByKey(const std::string& key) override
    {
        auto it = extraValues.find(key);
        return it != extraValues.end() ? it->second : m_t->getOneValueByKey(key);
    }
    bool isVocabulary(const std::string& c) override { return m_t->isVocabulary(c); }
    std::vector<Vocabulary> getVocablesByKeystrokes(const std::string& k, bool l) override
    {
        return m_t->getVocablesByKeystrokes(k, l);
    }
    std::vector<Vocabulary> getWordsByFullCodeset(const std::string& c, ProfileManager* p, bool l,
                                                  std::size_t m) override
    {
        return m_t->getWordsByFullCodeset(c, p, l, m);
    }
    // The output vector is passed on by reference, so the wrapped table writes straight into the
    // caller's o. The two radical lookups below treat r and c the same way.
    bool getRadStrokeByComposedString(const std::string& r, std::vector<Vocabulary>& o, const std::string& s) override
    {
        return m_t->getRadStrokeByComposedString(r, o, s);
    }
    bool getRadicalString(const std::string& w, std::string& r, bool f) override { return m_t->getRadicalString(w, r, f); }
    bool getRadStrokeCountByComposedString(const std::string& r, int& c, bool f) override
    {
        return m_t->getRadStrokeCountByComposedString(r, c, f);
    }
    bool isPhoneticBased() override { return m_t->isPhoneticBased(); }
    std::vector<SequencePackage> getSequencePackages(const std::string& k) override { return m_t->getSequencePackages(k); }
    bool isPunctuation(char k) override { return m_t->isPunctuation(k); }
    bool isAlphaNum(const OVInputCommand& k) override { return m_t->isAlphaNum(k); }
    std::string isKeyValid(const std::string& typed, char k) override { return m_t->isKeyValid(typed, k); }
    std::unique_ptr<ZELTO::Token> createToken() override { return m_t->createToken(); }
    bool isLegalBoPoMoFo(const std::string& s) override { return m_t->isLegalBoPoMoFo(s); }
    std::string getVaildBoPoMoFo(const std::string& s) override { return m_t->getVaildBoPoMoFo(s); }
    std::string getSpecialModeRepresentation(const std::string& k) override
    {
        return m_t->getSpecialModeRepresentation(k);
    }
    std::string convertKeystrokesToCode(const std::string& k) override { return m_t->convertKeystrokesToCode(k); }

    // Public so that a test can set it after construction.
    int maxKeys = 0;
    std::map<std::string, std::string> extraValues;

private:
    // Sole owner of the wrapped table, which is destroyed with this object; holding it this way
    // also makes the class impossible to copy.
    std::unique_ptr<DAOIMTable> m_t;
};

}  // namespace ChineseTest
