// Tone keys, keystroke tolerance and syllable packages shared by the pinyin tables.
#include "tables/PinYinTable.h"

#include <cstring>

#include "tables/IMTableSchema.h"
#include "util/AVBPMFUility.h"
#include "util/AVStringToolKit.h"
#include "util/AutoSQLite3Statement.h"

namespace {

// Turns pinyin keys into Bopomofo syllables and back for the tables derived from it. On the
// forward path pinyinPackages makes a tone letter a digit, lets the tolerance table replace a
// mistyped syllable, and asks the derived table's convertKeystrokesToCode for the code.
// pinyinToBpmf and bpmfToPinyin serve the two directions, looking up the toneless syllable and
// adding the tone afterwards. The derived table supplies the tolerance statement; without it, or
// with the tolerance off, keys count as typed correctly.
bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isAsciiDigit(c);
}

}  // namespace

PinYinTable::PinYinTable(const std::string& tableName, bool bypassingDigits, int maxKeySequenceLength,
                         DAOFactory* factory)
    : BPMFBasedIMTable(tableName, true, KeyboardLayout::Pinyin, bypassingDigits, maxKeySequenceLength, factory)
{
}

bool PinYinTable::isToneKey(char key)
{
    // strchr also finds the terminating null, so '\0' is ruled out first or it would count as a
    // tone key.
    return key != '\0' && std::strchr("1234567890dfjs ", key) != nullptr;
}

std::string PinYinTable::lookUp(SQLite3Statement* statement, const std::string& value)
{
    if (!statement) return std::string();
    AutoSQLite3Statement s(statement);
    // The statement is reused between look-ups, and SQLite refuses new bindings on one that was
    // stepped and not reset.
    s.get()->reset();
    s.get()->bind_text(1, value);
    if (s.get()->step() != SQLITE_ROW) return std::string();
    const char* text = s.get()->column_text(0);
    // A NULL column comes back as a null pointer, from which a std::string must not be built.
    return text ? std::string(text) : std::string();
}

bool PinYinTable::isEndKeyTriggered(const SequencePackage& package)
{
    const std::string& keys = package.keystrokes;
    // While a longer mistyped form is still possible, the last key may be a letter of it rather
    // than a tone, so the syllable stays open.
    if (!isEndKeyForToleranceSubstitute(keys)) return false;
    // A lone d, f, j or s is an initial, and a lone space types nothing.
    if (keys.empty() || (keys.size() == 1 && keys[0] != '\0' && std::strchr("dfjs ", keys[0]))) return false;
    return isEndKey(keys.back());
}

bool PinYinTable::isToleranceSubstituteKeystroke()
{
    return m_toleranceOn;
}

void PinYinTable::setToleranceSubstituteKeystroke(bool on)
{
    m_toleranceOn = on;
}

bool PinYinTable::isAlphaNum(const OVInputCommand& key)
{
    return key.withShift() || key.isDigit();
}

std::string PinYinTable::isKeyValid(const std::string& typedSoFar, char key)
{
    // Digits are barred only at the start; after a letter, a digit may be the tone, and the base
    // class decides.
    if (typedSoFar.empty() && isAsciiDigit(key)) return std::string();
    return DAOIMTable::isKeyValid(typedSoFar, key);
}

std::string PinYinTable::getToleranceSubstituteKeystroke(const std::string& keys)
{
    if (!m_toleranceOn) return keys;
    // No wildcard: the typed letters match a mistyped form only as a whole.
    AutoSQLite3Statement s(m_tolerance.get());
    if (!s.get()) return keys;
    s.get()->reset();
    s.get()->bind_text(1, IMTableSchema::escapeLike(removeToneOfKeys(keys)));
    if (s.get()->step() != SQLITE_ROW) return keys;
    const char* correct = s.get()->column_text(0);
    std::string result = correct ? correct : "";
    // The look-up ran without the tone digit, so the final end key is put back from the original
    // keys. Requiring two keys stops a lone key from being appended to its own correction.
    if (keys.size() >= 2 && isEndKey(keys.back())) result += keys.back();
    return result;
}

std::string PinYinTable::removeToneOfKeys(const std::string& keys)
{
    if (keys.empty()) return keys;
    const char last = keys.back();
    if (last < '1' || last > '5') return keys;
    std::string copy = keys;
    return AVStringToolKit::replace(copy, std::string(1, last), std::string());
}

std::string PinYinTable::getBpmfSymbolByKeys(const std::string& keys)
{
    if (keys.empty()) return std::string();
    switch (keys.back()) {
    case '2': return "ˊ";
    case '3': return "ˇ";
    case '4': return "ˋ";
    case '5': return "˙";
    default: return std::string();
    }
}

std::string PinYinTable::getToneKeyByBpmfs(const std::string& bpmfs)
{
    if (bpmfs.size() < 2) return "1";
    // Each of the four marks takes two bytes in UTF-8. A Bopomofo letter takes three, so the last
    // two bytes of an unmarked syllable cannot equal a mark, and the result is "1".
    const std::string mark = bpmfs.substr(bpmfs.size() - 2);
    if (mark == "ˊ") return "2";
    if (mark == "ˇ") return "3";
    if (mark == "ˋ") return "4";
    if (mark == "˙") return "5";
    return "1";
}

bool PinYinTable::isEndKeyForToleranceSubstitute(const std::string& keys)
{
    if (!m_toleranceOn) return true;
    AutoSQLite3Statement s(m_tolerance.get());
    if (!s.get()) return true;
    s.get()->reset();
    // The trailing wildcard makes this a prefix search: a row means some mistyped form begins with
    // these keys, so more letters may follow.
    s.get()->bind_text(1, IMTableSchema::escapeLike(keys) + "%");
    return s.get()->step() != SQLITE_ROW;
}

std::string PinYinTable::changeToneToNumberInKeys(const std::string& keys)
{
    // Two keys are needed because a lone d, f, j or s is an initial. With the tolerance off, "nif"
    // becomes "ni3" while "f" stays "f".
    if (keys.size() < 2 || !isEndKeyForToleranceSubstitute(keys)) return keys;
    std::string changed = keys;
    switch (changed.back()) {
    case ' ': changed.back() = '1'; break;
    case 'd': changed.back() = '2'; break;
    case 'f': changed.back() = '3'; break;
    case 'j': changed.back() = '4'; break;
    case 's': changed.back() = '5'; break;
    default: break;
    }
    return changed;
}

std::string PinYinTable::pinyinToBpmf(SQLite3Statement* toBpmf, const std::string& keys)
{
    const std::string pho = lookUp(toBpmf, removeToneOfKeys(keys));
    // For "ni3" the look-up uses "ni" and ˇ is appended to what it finds; an unknown syllable
    // gives an empty string, not a lone mark.
    return pho.empty() ? std::string() : pho + getBpmfSymbolByKeys(keys);
}

std::string PinYinTable::bpmfToPinyin(SQLite3Statement* toPinyin, const std::string& bpmfs)
{
    const std::string pinyin = lookUp(toPinyin, AVBPMFUility::removeToneOfBpmfs(bpmfs));
    return pinyin.empty() ? std::string() : pinyin + getToneKeyByBpmfs(bpmfs);
}

std::vector<SequencePackage> PinYinTable::pinyinPackages(const std::string& keys)
{
    if (keys.empty()) return {SequencePackage{}};
    std::string changed = changeToneToNumberInKeys(keys);
    std::string legal = getToleranceSubstituteKeystroke(changed);
    const std::string code = convertKeystrokesToCode(legal);
    auto endsWithoutTone = [](const std::string& s) {
        return !s.empty() && isAsciiLetterOrDigit(s.back()) && !isToneKey(s.back());
    };
    // The legal keys gain a first-tone digit only when they gave a code, so keys without a
    // syllable are not completed.
    if (!code.empty() && endsWithoutTone(legal)) legal += '1';
    if (endsWithoutTone(changed)) changed += '1';
    // First tone is not shown: "ni" was extended to "ni1" above and loses the digit again, as does
    // a typed "ni1", while "ni3" stays whole.
    const std::string shown = changed.back() == '1' ? changed.substr(0, changed.size() - 1) : changed;
    return {SequencePackage{keys, code, shown, legal, code, shown}};
}
