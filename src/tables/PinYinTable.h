// The base of the pinyin tables: tone keys, keystroke tolerance, syllable completion and valid keys.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tables/BPMFBasedIMTable.h"

/// A table typed in pinyin letters with an optional tone key (a digit 1-5, or d, f, j, s or
/// space after the letters), giving Bopomofo syllables. Mistyped syllables can be corrected by a
/// tolerance table while the tolerance is on (off at construction). Keys are ASCII bytes.
class PinYinTable : public BPMFBasedIMTable {
public:
    /// A phonetic pinyin table over the named code table; throws as IMTable does.
    PinYinTable(const std::string& tableName, bool bypassingDigits, int maxKeySequenceLength,
                DAOFactory* factory = nullptr);
    ~PinYinTable() override = default;

    std::string bpmfs2Keystrokes(const std::string& symbols) override = 0;
    /// Complete when the raw keys cannot still become a mistyped form and end in an end key of
    /// the table; a lone d, f, j, s or space never completes.
    bool isEndKeyTriggered(const SequencePackage& package) override;
    bool isToleranceSubstituteKeystroke() override;
    void setToleranceSubstituteKeystroke(bool on) override;
    std::vector<SequencePackage> getSequencePackages(const std::string& keys) override = 0;
    /// True when Shift is held or the key is a digit.
    bool isAlphaNum(const OVInputCommand& key) override;
    /// A digit cannot start a syllable; otherwise the key's key row decides.
    std::string isKeyValid(const std::string& typedSoFar, char key) override;
    std::string convertKeystrokesToCode(const std::string& keys) override = 0;
    /// The correct form of mistyped keys from the tolerance table (a final end key kept); the
    /// keys unchanged when the tolerance is off or the keys are not a known mistyped form.
    virtual std::string getToleranceSubstituteKeystroke(const std::string& keys);

    /// Without their tone digit (every copy of a final 1-5 removed).
    static std::string removeToneOfKeys(const std::string& keys);
    /// The tone mark of the keys' final digit 2-5; "" otherwise.
    static std::string getBpmfSymbolByKeys(const std::string& keys);
    /// The tone digit "1"-"5" of a Bopomofo syllable's mark ("1" without one).
    static std::string getToneKeyByBpmfs(const std::string& bpmfs);
    /// A final space, d, f, j or s after at least one key turned into its digit 1-5, unless the
    /// keys may still become a mistyped form.
    std::string changeToneToNumberInKeys(const std::string& keys);
    /// False only while the tolerance is on and some mistyped form begins with the keys.
    bool isEndKeyForToleranceSubstitute(const std::string& keys);

protected:
    /// The "1234567890dfjs " keys that already end a syllable with a tone.
    static bool isToneKey(char key);
    /// The first column of the statement's first row with ?1 = value; "" when none.
    static std::string lookUp(SQLite3Statement* statement, const std::string& value);
    /// Pinyin keys to Bopomofo with tone mark through the pinyin-to-Bopomofo statement.
    static std::string pinyinToBpmf(SQLite3Statement* toBpmf, const std::string& keys);
    /// A Bopomofo syllable to pinyin with tone digit through the Bopomofo-to-pinyin statement.
    static std::string bpmfToPinyin(SQLite3Statement* toPinyin, const std::string& bpmfs);
    /// The one package of the keys: raw keys, code, shown keys, legal keys, code, shown keys.
    std::vector<SequencePackage> pinyinPackages(const std::string& keys);

    /// The tolerance statement, prepared by the derived table.
    std::shared_ptr<SQLite3Statement> m_tolerance;

private:
    bool m_toleranceOn = false;
};
