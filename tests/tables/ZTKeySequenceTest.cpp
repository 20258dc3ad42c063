// Tests of the key sequence over a fake table: re-splitting, the legal form, the Shift rule and the dirty handler.
#include "tables/ZTKeySequence.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeTable.h"

namespace {

using TablesTest::FakeKey;
using TablesTest::FakeTable;

class Policy : public ISequencePolicy {
public:
    bool isSpecialMode() override { return special; }
    bool special = false;
};

class DirtyCounter : public Function<void, bool> {
public:
    void operator()(bool dirty) override
    {
        EXPECT_TRUE(dirty);
        ++calls;
    }
    int calls = 0;
};

class ZTKeySequenceTest : public ::testing::Test {
protected:
    ZTKeySequenceTest() { seq.dirtyHandler = counter; }

    void type(const std::string& keys)
    {
        for (char k : keys) seq.append(FakeKey(k));
    }

    FakeTable table;
    Policy policy;
    ZTKeySequence seq{&policy, &table};
    std::shared_ptr<DirtyCounter> counter = std::make_shared<DirtyCounter>();
};

TEST_F(ZTKeySequenceTest, BeforeTheFirstClearEverythingIsEmpty)
{
    EXPECT_TRUE(seq.isEmpty());
    EXPECT_EQ(seq.code(), "");
    EXPECT_EQ(seq.representation(), "");
    EXPECT_EQ(seq.sequence(), "");
    EXPECT_TRUE(seq.codes().empty());
    EXPECT_EQ(&seq.sequencePackage(), &ZTKeySequence(&policy, &table).sequencePackage());
    EXPECT_EQ(seq.sequencePackage(), SequencePackage());
}

TEST_F(ZTKeySequenceTest, ClearLeavesOneEmptyPackage)
{
    type("1u");
    seq.clear();
    EXPECT_TRUE(seq.isEmpty());
    EXPECT_EQ(seq.codes(), std::vector<std::string>{""});
    EXPECT_EQ(seq.typedKeys(), "");
    EXPECT_EQ(counter->calls, 3);
}

TEST_F(ZTKeySequenceTest, KeysTakeTheTablesLegalFormAfterEveryKey)
{
    // ㄢ ㄅ ㄧ ˇ typed out of order.
    const struct {
        char key;
        const char* keys;
        const char* code;
    } steps[] = {
        {'0', "0", "ㄢ"},
        {'1', "10", "ㄅㄢ"},
        {'u', "1u0", "ㄅㄧㄢ"},
        {'3', "1u03", "ㄅㄧㄢˇ"},
    };
    for (const auto& s : steps) {
        EXPECT_TRUE(seq.append(FakeKey(s.key)));
        EXPECT_EQ(seq.sequence(), s.keys) << "after " << s.key;
        EXPECT_EQ(seq.length(), std::string(s.keys).size());
        EXPECT_EQ(seq.code(), s.code);
        EXPECT_EQ(seq.representation(), s.code);
        EXPECT_EQ(table.splitCalls.back().back(), s.key);  // the table sees the raw key appended
    }
    EXPECT_EQ(seq.typedKeys(), "01u3");
    EXPECT_EQ(seq.sequences(), std::vector<std::string>{"1u03"});
    EXPECT_EQ(seq.keystrokes(), std::vector<std::string>{"1u03"});
    EXPECT_EQ(counter->calls, 4);  // once per key, not again for the replacement
}

TEST_F(ZTKeySequenceTest, WithoutReplacementTheKeysStayAsTyped)
{
    table.replace = false;
    type("01");
    EXPECT_EQ(seq.length(), 2u);
    EXPECT_EQ(seq.sequence(), "10");  // still the first package's legal keys
    EXPECT_EQ(table.splitCalls, (std::vector<std::string>{"0", "01"}));
}

TEST_F(ZTKeySequenceTest, NoPackageEmptiesTheKeysWhenReplacing)
{
    table.noPackages = true;
    EXPECT_TRUE(seq.append(FakeKey('1')));
    EXPECT_TRUE(seq.isEmpty());
    EXPECT_EQ(seq.sequence(), "");
    EXPECT_EQ(seq.code(), "");
    EXPECT_EQ(seq.typedKeys(), "1");
}

TEST_F(ZTKeySequenceTest, SpecialModeShowsTheTypedKeys)
{
    type("0A");  // typed keys are kept lower-cased
    policy.special = true;
    EXPECT_EQ(seq.sequence(), "0a");
    EXPECT_EQ(seq.specialModeRepresentation(), "<0a>");
    policy.special = false;
    EXPECT_EQ(seq.sequence(), "0");  // "A" has no symbol, so the legal form drops it
}

TEST_F(ZTKeySequenceTest, ShiftIsRefusedOnlyWhileKeysArePending)
{
    table.rows["_key_?"] = "？";
    const struct {
        const char* pending;
        int key;
        bool shift;
        bool valid;
    } cases[] = {
        {"", 'a', true, true},    // the first key: Shift is no reason to refuse
        {"1", 'a', true, false},  // a key row exists, but Shift is held with keys pending
        {"1", '*', true, true},
        {"1", '?', true, true},
        {"1", 'a', false, true},
        {"1", 'A', false, true},  // the table looks keys up in lower case
        {"1", '=', false, false}, // no key row
        {"", '`', false, false},
    };
    for (const auto& c : cases) {
        seq.clear();
        type(c.pending);
        EXPECT_EQ(seq.isKeyValid(FakeKey(c.key, c.shift)), c.valid)
            << "pending '" << c.pending << "' key " << char(c.key) << " shift " << c.shift;
        const std::size_t before = seq.length();
        EXPECT_EQ(seq.appendValidKey(FakeKey(c.key, c.shift)), c.valid);
        if (!c.valid) {
            EXPECT_EQ(seq.length(), before);
        }
    }
}

TEST_F(ZTKeySequenceTest, RemovingTheLastKeyResplitsAndDropsTheTypedKey)
{
    type("01u");
    const int before = counter->calls;
    seq.removeTheLastKey();
    EXPECT_EQ(seq.sequence(), "1u");  // "1u0" minus its last key
    EXPECT_EQ(seq.code(), "ㄅㄧ");
    EXPECT_EQ(seq.typedKeys(), "01");
    EXPECT_EQ(counter->calls, before + 2);
    EXPECT_EQ(table.splitCalls.back(), "1u");
}

TEST_F(ZTKeySequenceTest, RemovingFromAnEmptySequenceCallsNoHandler)
{
    seq.removeTheLastKey();
    EXPECT_TRUE(seq.isEmpty());
    EXPECT_EQ(counter->calls, 0);

    OVKeySequence plain;
    plain.dirtyHandler = counter;
    plain.removeTheLastKey();
    EXPECT_EQ(counter->calls, 0);
    EXPECT_TRUE(plain.append(FakeKey('x')));
    EXPECT_EQ(plain.sequence(), "x");
    plain.removeTheLastKey();
    EXPECT_TRUE(plain.isEmpty());
    EXPECT_EQ(counter->calls, 2);
}

}  // namespace
