// The interface through which every Chinese input method reaches its keystroke table.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/OVInputCommand.h"
#include "model/Token.h"
#include "model/Vocabulary.h"
#include "tables/KeyboardLayout.h"
#include "tables/SequencePackage.h"
#include "util/AVTwoDCandidateData.h"
#include "util/AVUtf8.h"

class ProfileManager;

/// One input-method keystroke table: raw keys to syllable packages, keys to codes and back, codes
/// to characters and phrases, and the per-method answers the Chinese context asks for. Texts are
/// UTF-8; a key is one byte. Look-ups report absence as empty results, never as errors. Owners
/// delete tables through this interface.
class DAOIMTable {
public:
    /// The key whose key row has this symbol; empty when none.
    virtual std::string getOneKeystrokeByBpmf(const std::string& symbol) = 0;
    /// The keys of all symbols in order; empty as soon as one symbol has no key.
    virtual std::string bpmfs2Keystrokes(const std::string& symbols) = 0;
    /// Every row key whose value equals the text, in the database's order; empty text gives none.
    virtual std::vector<std::string> getKeysByValue(const std::string& value) = 0;
    /// getKeysByValue less the key and punctuation rows.
    virtual std::vector<std::string> getKeystrokesOfTheWord(const avu8string& word) = 0;
    /// Whether the key sequence takes the table's legal form after every key; true here.
    virtual bool replaceSequenceWithTheLegalOneWhenTyping();
    virtual KeyboardLayout::Enum getKeyboardLayout() = 0;
    virtual bool bypassingDigits() = 0;
    /// Longest key run (bytes) of one syllable or code.
    virtual int getMaxKeySequenceLength() = 0;
    /// Whether the key is one of the table's end keys.
    virtual bool isEndKey(char key) = 0;
    /// Whether the package's legal keys end with an end key; false when they are empty.
    virtual bool isEndKeyTriggered(const SequencePackage& package) = 0;
    /// Whether Space composes; true here.
    virtual bool isSpaceKeyCompose();
    /// Near sounds or similar shapes of the codes; empty here.
    virtual AVTwoDCandidateData getSimilarCandidates(const std::vector<std::string>& codes, std::size_t index);
    /// The selection-key sets "123456789", "asdfzxcv", "asdfghjkl" here.
    virtual std::vector<std::string> selectionKeySets();
    /// Codes near the given ones.
    virtual std::vector<std::string> getNearFullCodes(const std::vector<std::string>& codes) = 0;
    /// Whether mistyped keys are corrected; false here.
    virtual bool isToleranceSubstituteKeystroke();
    /// Switches the correction of mistyped keys; nothing here.
    virtual void setToleranceSubstituteKeystroke(bool on);
    /// Adds extra phrase databases by file name.
    virtual void setTsiDBs(const std::vector<std::string>& names) = 0;
    /// How many extra phrase databases setTsiDBs added (they are never removed); 0 here.
    virtual std::size_t extraPhraseDbCount() const;
    /// Whether plain digits are typed as numbers instead of keys; false here.
    virtual bool allowTypingNumbers();
    /// Whether the key rotates the top candidates (Control+17, or Space when spaceRotates).
    virtual bool isKeyForRotatingTopCandidates(const OVInputCommand& key, bool spaceRotates) = 0;
    /// Value of the row with exactly this key; empty when none.
    virtual std::string getOneValueByKey(const std::string& key) = 0;
    /// Whether the code is a key of the table.
    virtual bool isVocabulary(const std::string& code) = 0;
    /// Characters of a key string ("*" and "?" allowed); at most 3 when limited.
    virtual std::vector<Vocabulary> getVocablesByKeystrokes(const std::string& keys, bool limited) = 0;
    /// Phrases of a code set, the profiles' words first when profiles is given.
    virtual std::vector<Vocabulary> getWordsByFullCodeset(const std::string& codes, ProfileManager* profiles,
                                                          bool limited, std::size_t minLength) = 0;
    /// Appends the characters of a radical with a stroke count; false when none.
    virtual bool getRadStrokeByComposedString(const std::string& radical, std::vector<Vocabulary>& out,
                                              const std::string& strokes) = 0;
    /// The radical of a character; false when unknown.
    virtual bool getRadicalString(const std::string& word, std::string& radical, bool flag) = 0;
    /// Number of distinct stroke counts of a radical.
    virtual bool getRadStrokeCountByComposedString(const std::string& radical, int& count, bool flag) = 0;
    /// The distinct stroke values of the radical's characters, ascending; empty here.
    virtual std::vector<int> getRadStrokeValuesByComposedString(const std::string& radical);
    virtual ~DAOIMTable() = default;
    /// Whether the table is Bopomofo or pinyin (the conversion engine runs only for these).
    virtual bool isPhoneticBased() = 0;
    /// The keys split into syllable or code packages.
    virtual std::vector<SequencePackage> getSequencePackages(const std::string& keys) = 0;
    /// Whether the key types punctuation in this table.
    virtual bool isPunctuation(char key) = 0;
    /// Whether the key passes through as alphanumeric; false here.
    virtual bool isAlphaNum(const OVInputCommand& key);
    /// The symbol of the key (looked up in lower case) after the keys typed so far; empty means invalid.
    virtual std::string isKeyValid(const std::string& typedSoFar, char key);
    /// A new token, owned by the caller.
    virtual std::unique_ptr<ZELTO::Token> createToken() = 0;
    /// Whether the symbols form a legal Bopomofo syllable; false here.
    virtual bool isLegalBoPoMoFo(const std::string& symbols);
    /// A valid Bopomofo form of the symbols; empty here.
    virtual std::string getVaildBoPoMoFo(const std::string& symbols);
    /// The display of keys typed in a special mode.
    virtual std::string getSpecialModeRepresentation(const std::string& keys) = 0;
    /// The code of the keys.
    virtual std::string convertKeystrokesToCode(const std::string& keys) = 0;
};
