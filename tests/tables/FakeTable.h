// Test doubles of a keystroke table and a key command.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/OVInputCommand.h"
#include "tables/DAOIMTable.h"
#include "tables/bpmfReplace.h"

namespace TablesTest {

/// A key as typed: its code (Shift already applied) and the Shift flag.
class FakeKey : public OVInputCommand {
public:
    // The code is stored as given and the flag never alters it, so a shifted letter is built as
    // FakeKey('A', true); FakeKey('a', true) would report a lower-case code together with Shift.
    explicit FakeKey(int keyCode, bool shift = false) : m_code(keyCode), m_shift(shift) {}
    int originalCode() const override { return m_code; }
    // Only ASCII capitals are folded: 'A' (65) becomes 97, while digits and punctuation come back
    // unchanged.
    int lowerCode() const override { return (m_code >= 'A' && m_code <= 'Z') ? m_code - 'A' + 'a' : m_code; }
    int code() const override { return m_code; }
    bool withShift() const override { return m_shift; }
    bool withCapsLock() const override { return false; }
    bool withCtrl() const override { return false; }
    bool withAlt() const override { return false; }
    bool isCombinedFunctionKey() const override { return false; }
    bool withOption() const override { return false; }
    bool withCommand() const override { return false; }
    bool isNumPadKey() const override { return false; }
    bool isAlphanumericMode() const override { return false; }
    bool isFullWidthMode() const override { return false; }
    bool isDigit() const override { return m_code >= '0' && m_code <= '9'; }
    bool isMetroMode() const override { return false; }
    int sourceType() const override { return 0; }
    int candi2DRowIndex() const override { return 0; }
    int candi2DColIndex() const override { return 0; }

private:
    int m_code;
    bool m_shift;
};

/// A table over a map of rows that keeps every default of the interface. Its splitter reads the
/// keys on the standard Bopomofo keyboard and gives one package in legal syllable order.
class FakeTable : public DAOIMTable {
public:
    FakeTable()
    {
        // The n-th key is paired with the n-th symbol of the series, so the two strings must keep
        // the same order.
        const std::string& keys = bpmfStandardKeys();
        const std::string& series = bpmfSeries();
        std::size_t pos = 0;
        for (char k : keys) {
            // Widths are UTF-8 byte counts: the 37 letters take 3 bytes each and fill bytes 0 to
            // 110 (37 * 3 = 111), and the tone marks after them take 2. A wrong width would cut a
            // symbol in half and shift every later row.
            const std::size_t width = pos < 111 ? 3 : 2;
            rows[std::string("_key_") + k] = series.substr(pos, width);
            pos += width;
        }
        rows["_key_*"] = "＊";
    }

    // The reverse look-ups answer nothing even though rows holds the pairs; a test that needs them
    // has to override them.
    std::string getOneKeystrokeByBpmf(const std::string&) override { return std::string(); }
    std::string bpmfs2Keystrokes(const std::string&) override { return std::string(); }
    std::vector<std::string> getKeysByValue(const std::string&) override { return {}; }
    std::vector<std::string> getKeystrokesOfTheWord(const avu8string&) override { return {}; }
    bool replaceSequenceWithTheLegalOneWhenTyping() override
    {
        // With the flag set, the interface's own default decides; clearing it forces false, so a
        // test can compare both ways of typing.
        return replace ? DAOIMTable::replaceSequenceWithTheLegalOneWhenTyping() : false;
    }
    KeyboardLayout::Enum getKeyboardLayout() override { return KeyboardLayout::Generic; }
    bool bypassingDigits() override { return false; }
    int getMaxKeySequenceLength() override { return 4; }
    bool isEndKey(char) override { return false; }
    bool isEndKeyTriggered(const SequencePackage&) override { return false; }
    std::vector<std::string> getNearFullCodes(const std::vector<std::string>&) override { return {}; }
    void setTsiDBs(const std::vector<std::string>&) override {}
    bool isKeyForRotatingTopCandidates(const OVInputCommand&, bool) override { return false; }
    std::string getOneValueByKey(const std::string& key) override
    {
        // Uses find rather than operator[], so asking for an unknown key gives "" without adding
        // an empty row to the map.
        auto it = rows.find(key);
        return it == rows.end() ? std::string() : it->second;
    }
    bool isVocabulary(const std::string&) override { return false; }
    std::vector<Vocabulary> getVocablesByKeystrokes(const std::string&, bool) override { return {}; }
    std::vector<Vocabulary> getWordsByFullCodeset(const std::string&, ProfileManager*, bool, std::size_t) override
    {
        return {};
    }
    bool getRadStrokeByComposedString(const std::string&, std::vector<Vocabulary>&, const std::string&) override
    {
        return false;
    }
    bool getRadicalString(const std::string&, std::string&, bool) override { return false; }
    bool getRadStrokeCountByComposedString(const std::string&, int&, bool) override { return false; }
    bool isPhoneticBased() override { return true; }
    std::vector<SequencePackage> getSequencePackages(const std::string& keys) override
    {
        // Recorded before the noPackages check, so a call that yields no package is still counted.
        splitCalls.push_back(keys);
        if (noPackages) return {};
        SequencePackage p;
        p.keystrokes = keys;
        // Each field is built from the one before: typed keys to symbols in typed order, those
        // symbols to their legal order, and the legal symbols back to keys. For "s3u" the typed
        // code is ㄋˇㄧ, and the legal form is derived from that string, not from the keys.
        p.typedCode = p.typedRepresentation = convertKeystrokesToCode(keys);
        p.code = p.representation = convert2LegalBPMF(p.typedCode);
        p.legalKeystrokes = convertBPMF2StandardKeystrokes(p.code);
        return {p};
    }
    bool isPunctuation(char) override { return false; }
    std::unique_ptr<ZELTO::Token> createToken() override { return std::make_unique<ZELTO::Token>(); }
    // The brackets ("ab" gives "<ab>") tell this answer apart from the plain keys and from the
    // converted code.
    std::string getSpecialModeRepresentation(const std::string& keys) override { return "<" + keys + ">"; }
    std::string convertKeystrokesToCode(const std::string& keys) override
    {
        std::string code;
        // A key without a row adds nothing and raises no error, so the code can hold fewer symbols
        // than there were keys.
        for (char k : keys) code += getOneValueByKey(std::string("_key_") + k);
        return code;
    }

    // Public so that a test can add or change rows after construction; a key's symbol is stored
    // under "_key_" plus the character.
    std::map<std::string, std::string> rows;
    // Arguments of getSequencePackages in call order; the class never clears it.
    std::vector<std::string> splitCalls;
    bool replace = true;
    // When set, getSequencePackages returns an empty list, which lets a test see how its caller
    // copes without a front element.
    bool noPackages = false;
};

}  // namespace TablesTest
