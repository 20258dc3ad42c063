// Keys: construction from codes and texts, the handle's ownership, equality, order and key classes.
#include "framework/VovuDezezev/OVConcreteKeyImpl.h"
#include "framework/VovuDezezev/OVKey.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>
#include <vector>

using VovuDezezev::OVConcreteKeyImpl;
using VovuDezezev::OVKey;
using VovuDezezev::OVKeyImpl;
using VovuDezezev::OVKeyInterface;

namespace {

// Gives the nine positional booleans of the key constructors names, so a test can switch on one
// without counting arguments.
struct Flags {
    bool alt = false, opt = false, ctrl = false, shift = false, command = false;
    bool capsLock = false, numLock = false, fullWidth = false, alphanumeric = false;
};

// Starts from all flags off and lets the caller switch some on, which allows a flag set to be
// written inside a table row.
Flags with(std::function<void(Flags&)> set)
{
    Flags f;
    set(f);
    return f;
}

// Uses the constructor that takes a code. The flags must follow its parameter order, where caps
// lock comes before num lock; swapping two booleans would still compile.
OVKey codeKey(int code, Flags f = Flags())
{
    return OVKey(new OVConcreteKeyImpl(code, f.alt, f.opt, f.ctrl, f.shift, f.command, f.capsLock,
                                       f.numLock, f.fullWidth, f.alphanumeric,
                                       OVKeyInterface::Ordinary));
}

// Uses the constructor that takes a text, where the key code is derived from the first byte
// instead of being given.
OVKey textKey(const std::string& text, Flags f = Flags())
{
    return OVKey(new OVConcreteKeyImpl(text, f.alt, f.opt, f.ctrl, f.shift, f.command, f.capsLock,
                                       f.numLock, f.fullWidth, f.alphanumeric,
                                       OVKeyInterface::Ordinary));
}

// Written as UTF-8 bytes, so the tests don't depend on the source encoding. The first bytes, E4
// and E6, are above ASCII, which gives both keys code 0, and they put this text before kWen.
const std::string kZhong = "\xE4\xB8\xAD";  // 中
const std::string kWen = "\xE6\x96\x87";    // 文

TEST(Keys, ConstructionSetsCodeAndReceivedText)
{
    struct Case {
        const char* name;
        OVKey key;
        int code;
        std::string text;
    };
    // From a code, only printable ASCII yields a text: 'a' gives "a", while 13, 127, 0x80 and -1
    // keep their code with an empty text. From a text, the first byte becomes the code if it is
    // below 128: "ab" gives 'a' and "\x7F" gives 0x7F, but "\x80" and the empty text give 0. The
    // text itself is kept whole.
    const std::vector<Case> cases = {
        {"letter code", codeKey('a'), 'a', "a"},
        {"blank code", codeKey(' '), ' ', " "},
        {"return code", codeKey(13), 13, ""},
        {"delete code", codeKey(127), 127, ""},
        {"C1 control code", codeKey(0x80), 0x80, ""},
        {"negative code", codeKey(-1), -1, ""},
        {"one-letter text", textKey("a"), 'a', "a"},
        {"Chinese text", textKey(kZhong), 0, kZhong},
        {"text starting with ASCII", textKey("ab"), 'a', "ab"},
        {"text starting with the last ASCII byte", textKey("\x7F"), 0x7F, "\x7F"},
        {"text starting with the first byte above ASCII", textKey("\x80"), 0, "\x80"},
        {"empty text", textKey(""), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.key.keyCode(), c.code);
        EXPECT_EQ(c.key.receivedString(), c.text);
        EXPECT_EQ(c.key.commandType(), OVKeyInterface::Ordinary);
        EXPECT_FALSE(c.key.isDirectTextKey());
    }
}

// Under a UTF-8 character table 0xE9 and 0x4E2D are printable wide characters; their low byte
// alone is not UTF-8, so no code of 128 or more may become the received text.
TEST(Keys, CodesAboveAsciiGetNoTextWhateverTheLocale)
{
    // Copied into a string because the returned pointer may be invalidated by the next setlocale
    // call.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    // The second name is tried only if the first is not installed; if both fail, the locale stays
    // unchanged and the loop still runs.
    const bool utf8 = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr ||
                      std::setlocale(LC_CTYPE, "en_US.UTF-8") != nullptr;
    // The values cover both sides of the one-byte limit, 0xFF and 0x100, and go up to the last
    // Unicode code point.
    for (int code : {0xA0, 0xE9, 0xFF, 0x100, 0x4E2D, 0x10FFFF}) {
        SCOPED_TRACE(code);
        const OVKey key = codeKey(code);
        EXPECT_EQ(key.keyCode(), code);
        EXPECT_EQ(key.receivedString(), "");
    }
    // The locale belongs to the whole process, so it is put back for later tests. The loop uses
    // EXPECT rather than ASSERT, so a failed check does not skip this line.
    std::setlocale(LC_CTYPE, previous.c_str());
    EXPECT_TRUE(utf8) << "no UTF-8 locale: the case ran under the C locale only";
}

TEST(Keys, CommandTypeKeyHasNothingElse)
{
    OVKey key(new OVConcreteKeyImpl(OVKeyInterface::AlphanumericModeSwitch));
    EXPECT_EQ(key.commandType(), OVKeyInterface::AlphanumericModeSwitch);
    EXPECT_EQ(key.keyCode(), 0);
    EXPECT_EQ(key.receivedString(), "");
    EXPECT_FALSE(key.isShiftPressed() || key.isAltPressed() || key.isCapsLockOn());
}

TEST(Keys, FlagsAreStoredAndAltAnswersForOption)
{
    using Query = bool (OVKey::*)() const;
    // The list names the queries that must answer true for the flags; the loop expects false from
    // the rest, so a flag leaking into another query fails too.
    struct Case {
        const char* name;
        Flags flags;
        std::vector<Query> on;
    };
    // The alt and opt rows expect the same pair of queries: either flag makes both answer true.
    const std::vector<Case> cases = {
        {"alt", with([](Flags& f) { f.alt = true; }), {&OVKey::isAltPressed, &OVKey::isOptPressed}},
        {"opt", with([](Flags& f) { f.opt = true; }), {&OVKey::isAltPressed, &OVKey::isOptPressed}},
        {"ctrl", with([](Flags& f) { f.ctrl = true; }), {&OVKey::isCtrlPressed}},
        {"shift", with([](Flags& f) { f.shift = true; }), {&OVKey::isShiftPressed}},
        {"command", with([](Flags& f) { f.command = true; }), {&OVKey::isCommandPressed}},
        {"caps lock", with([](Flags& f) { f.capsLock = true; }), {&OVKey::isCapsLockOn}},
        {"num lock", with([](Flags& f) { f.numLock = true; }), {&OVKey::isNumLockOn}},
        {"full width", with([](Flags& f) { f.fullWidth = true; }), {&OVKey::isFullWidthMode}},
        {"alphanumeric", with([](Flags& f) { f.alphanumeric = true; }), {&OVKey::isAlphanumericMode}},
    };
    // A query missing from this list is never checked, so a new flag needs an entry here as well
    // as a row above.
    const std::vector<Query> all = {
        &OVKey::isAltPressed,   &OVKey::isOptPressed,    &OVKey::isCtrlPressed,
        &OVKey::isShiftPressed, &OVKey::isCommandPressed, &OVKey::isNumLockOn,
        &OVKey::isCapsLockOn,   &OVKey::isFullWidthMode, &OVKey::isAlphanumericMode,
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both constructors take the flags separately, so each row runs through both; an argument
        // swapped in just one of them would show.
        for (const OVKey& key : {codeKey('x', c.flags), textKey(kZhong, c.flags)}) {
            for (std::size_t i = 0; i < all.size(); ++i) {
                // The expected answer is whether this query is in the row's list. For ctrl it is
                // true at index 2 alone, and the failure message prints that index.
                bool expected = false;
                for (Query q : c.on) {
                    expected = expected || q == all[i];
                }
                EXPECT_EQ((key.*all[i])(), expected) << "query " << i;
            }
        }
    }
}

TEST(Keys, EqualityAndOrder)
{
    // Equality and order have separate columns because they do not always agree: two keys can be
    // equal while one still sorts before the other.
    struct Case {
        const char* name;
        OVKey left;
        OVKey right;
        bool equal;
        bool leftLess;
        bool rightLess;
    };
    const Flags shift = with([](Flags& f) { f.shift = true; });
    const Flags ctrl = with([](Flags& f) { f.ctrl = true; });
    const Flags numLock = with([](Flags& f) { f.numLock = true; });
    const Flags capsLock = with([](Flags& f) { f.capsLock = true; });
    const Flags alphanumeric = with([](Flags& f) { f.alphanumeric = true; });
    const Flags fullWidth = with([](Flags& f) { f.fullWidth = true; });
    // Codes are compared first, as unsigned values, so -1 is the largest and sorts after 1. Texts
    // count only when the codes are 0: "ab" and "a" both have code 'a' and are equal. Modifiers
    // come last, alt before shift: a shift key sorts before an alt key because it already loses at
    // alt. Num lock and caps lock affect order but not equality, so code that sorts keys can
    // separate two keys that == calls the same. An empty handle behaves like code 0 with an empty
    // text.
    const std::vector<Case> cases = {
        {"one-letter texts differ by code", textKey("a"), textKey("b"), false, true, false},
        {"code and text of one letter", codeKey('a'), textKey("a"), true, false, false},
        {"Chinese texts compare by text", textKey(kZhong), textKey(kWen), false, true, false},
        {"same Chinese text", textKey(kZhong), textKey(kZhong), true, false, false},
        {"texts ignored when codes are not 0", textKey("ab"), textKey("a"), true, false, false},
        {"text prefix sorts first", textKey("\xE4\xB8"), textKey(kZhong), false, true, false},
        {"shift sorts after", codeKey('a'), codeKey('a', shift), false, true, false},
        {"smaller code first whatever the modifiers", codeKey('a', ctrl), codeKey('b'), false, true,
         false},
        {"codes compare unsigned", codeKey(-1), codeKey(1), false, false, true},
        {"num lock not compared but ordered", codeKey('a'), codeKey('a', numLock), true, true,
         false},
        {"caps lock not compared but ordered", codeKey('a'), codeKey('a', capsLock), true, true,
         false},
        {"alphanumeric neither compared nor ordered", codeKey('a'), codeKey('a', alphanumeric),
         true, false, false},
        {"full width compared", codeKey('a'), codeKey('a', fullWidth), false, true, false},
        {"alt decides before shift", codeKey('a', with([](Flags& f) { f.shift = true; })),
         codeKey('a', with([](Flags& f) { f.alt = true; })), false, true, false},
        {"empty handles", OVKey(), OVKey(), true, false, false},
        {"empty handle and code 0 empty text", OVKey(), textKey(""), true, false, false},
        {"empty handle before a letter", OVKey(), codeKey('a'), false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both directions are checked, so an equality that depends on the operand order, or a
        // less-than that holds both ways, fails.
        EXPECT_EQ(c.left == c.right, c.equal);
        EXPECT_EQ(c.right == c.left, c.equal);
        EXPECT_EQ(c.left < c.right, c.leftLess);
        EXPECT_EQ(c.right < c.left, c.rightLess);
    }
}

TEST(Keys, KeyClasses)
{
    // The first three answers depend on the code, while the last also considers the text, as the
    // Chinese row shows.
    struct Case {
        const char* name;
        OVKey key;
        bool codePrintable, numeric, alpha, combined, printable;
    };
    // Chinese text has code 0, so it fails the code tests but is still printable; the lone byte
    // 0x80 also has code 0 and is not, so having some text is not enough. Ctrl, option and command
    // make a combined key, shift does not.
    const std::vector<Case> cases = {
        {"letter", codeKey('q'), true, false, true, false, true},
        {"capital", codeKey('Q'), true, false, true, false, true},
        {"digit", codeKey('7'), true, true, false, false, true},
        {"blank", codeKey(' '), true, false, false, false, true},
        {"tilde", codeKey('~'), true, false, false, false, true},
        {"return", codeKey(13), false, false, false, false, false},
        {"delete", codeKey(127), false, false, false, false, false},
        {"negative", codeKey(-5), false, false, false, false, false},
        {"Chinese text", textKey(kZhong), false, false, false, false, true},
        {"one byte 0x80 (code 0)", textKey("\x80"), false, false, false, false, false},
        {"control letter", codeKey('c', with([](Flags& f) { f.ctrl = true; })), true, false, true,
         true, true},
        {"option letter", codeKey('c', with([](Flags& f) { f.opt = true; })), true, false, true,
         true, true},
        {"command letter", codeKey('c', with([](Flags& f) { f.command = true; })), true, false,
         true, true, true},
        {"shift letter", codeKey('c', with([](Flags& f) { f.shift = true; })), true, false, true,
         false, true},
        {"caps lock and num lock", codeKey('1', with([](Flags& f) {
             // Both locks are on at once, and neither turns the digit into a combined key.
             f.capsLock = true;
             f.numLock = true;
         })),
         true, true, false, false, true},
        {"empty handle", OVKey(), false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.key.isKeyCodePrintable(), c.codePrintable);
        EXPECT_EQ(c.key.isKeyCodeNumeric(), c.numeric);
        EXPECT_EQ(c.key.isKeyCodeAlpha(), c.alpha);
        EXPECT_EQ(c.key.isCombinedFunctionKey(), c.combined);
        EXPECT_EQ(c.key.isPrintable(), c.printable);
    }
}

// A key implementation that counts its destruction and answers shouldDelete as told.
class CountedKeyImpl : public OVKeyImpl {
public:
    // The counter belongs to the test and is shared with every copy, so it must outlive them all.
    CountedKeyImpl(int code, bool owned, int* destroyed) : m_code(code), m_owned(owned), m_destroyed(destroyed) {}
    ~CountedKeyImpl() override { ++*m_destroyed; }
    // The text, like the true answers for alt and direct text below, differs from what an empty
    // handle returns, so a handle that failed to forward would be noticed.
    std::string receivedString() const override { return "k"; }
    int keyCode() const override { return m_code; }
    bool isAltPressed() const override { return true; }
    bool isOptPressed() const override { return false; }
    bool isCtrlPressed() const override { return false; }
    bool isShiftPressed() const override { return false; }
    bool isCommandPressed() const override { return false; }
    bool isNumLockOn() const override { return false; }
    bool isCapsLockOn() const override { return false; }
    bool isFullWidthMode() const override { return false; }
    bool isAlphanumericMode() const override { return false; }
    CommandType commandType() const override { return Ordinary; }
    bool isDirectTextKey() const override { return true; }
    // Tells the handle whether it may delete this object; false suits an object on the stack.
    bool shouldDelete() const override { return m_owned; }
    // A copy is marked as owned even when its source is not, because it comes from new and the
    // handle that receives it is the one to release it.
    OVKeyImpl* copy() override { return new CountedKeyImpl(m_code, true, m_destroyed); }

private:
    int m_code;
    bool m_owned;
    int* m_destroyed;
};

TEST(KeyHandle, EmptyHandleAnswersNothing)
{
    // Without an implementation each query must return a neutral value instead of following a null
    // pointer.
    const OVKey key;
    EXPECT_EQ(key.receivedString(), "");
    EXPECT_EQ(key.keyCode(), 0);
    EXPECT_FALSE(key.isAltPressed() || key.isOptPressed() || key.isCtrlPressed() ||
                 key.isShiftPressed() || key.isCommandPressed() || key.isNumLockOn() ||
                 key.isCapsLockOn() || key.isFullWidthMode() || key.isAlphanumericMode() ||
                 key.isDirectTextKey());
    EXPECT_EQ(key.commandType(), OVKeyInterface::Ordinary);
}

TEST(KeyHandle, ForwardsToItsImplementation)
{
    int destroyed = 0;
    {
        // The inner block ends the handle's life before the count is read, and the single
        // destruction shows the implementation was released exactly once.
        const OVKey key(new CountedKeyImpl(42, true, &destroyed));
        EXPECT_EQ(key.keyCode(), 42);
        EXPECT_EQ(key.receivedString(), "k");
        EXPECT_TRUE(key.isAltPressed());
        EXPECT_TRUE(key.isDirectTextKey());
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(KeyHandle, DeletesOnlyWhatItOwns)
{
    int destroyed = 0;
    // Lives on the stack, so the handle must leave it alone. Its own destructor raises the counter
    // only after the checks; the counter is declared earlier and still exists then.
    CountedKeyImpl kept(1, false, &destroyed);
    { OVKey key(&kept); }
    EXPECT_EQ(destroyed, 0);
    { OVKey key(new CountedKeyImpl(2, true, &destroyed)); }
    EXPECT_EQ(destroyed, 1);
}

TEST(KeyHandle, CopyAndAssignmentHoldCopies)
{
    int destroyed = 0;
    OVKey original(new CountedKeyImpl(7, true, &destroyed));
    OVKey target(new CountedKeyImpl(8, true, &destroyed));
    // The target gives up key 8, which makes the count 1, and holds its own copy of key 7 rather
    // than sharing the original's.
    target = original;
    EXPECT_EQ(destroyed, 1) << "the replaced implementation is released";
    EXPECT_EQ(target.keyCode(), 7);

    OVKey copied(original);
    EXPECT_EQ(copied.keyCode(), 7);

    // Releasing the old implementation before copying would destroy the very key being copied.
    target = target;  // self-assignment keeps the key
    EXPECT_EQ(target.keyCode(), 7);

    // Assigning an empty handle releases the target's copy. The count goes from 1 to 2, which also
    // proves that the self-assignment above destroyed nothing.
    target = OVKey();
    EXPECT_EQ(target.keyCode(), 0);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(original.keyCode(), 7) << "copies are independent of the original";
}

TEST(KeyHandle, ConcreteCopyKeepsEveryField)
{
    // Every field has a value other than its default, except opt, which alt answers for, so a
    // field lost in the copy shows up below. The code stays 0 because the text starts above ASCII.
    OVConcreteKeyImpl impl(kZhong, true, false, true, true, true, true, true, true, true,
                           OVKeyInterface::AlphanumericModeSwitch);
    OVKey key(impl.copy());
    EXPECT_EQ(key.receivedString(), kZhong);
    EXPECT_EQ(key.keyCode(), 0);
    EXPECT_TRUE(key.isAltPressed() && key.isOptPressed() && key.isCtrlPressed() &&
                key.isShiftPressed() && key.isCommandPressed() && key.isCapsLockOn() &&
                key.isNumLockOn() && key.isFullWidthMode() && key.isAlphanumericMode());
    EXPECT_EQ(key.commandType(), OVKeyInterface::AlphanumericModeSwitch);
}

}  // namespace
