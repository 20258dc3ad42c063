// Tests of the corpus engine's byte string and of the list and array it splits into.
#include "util/AVArray.h"
#include "util/AVLinkedList.h"
#include "util/AVString.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Exercises the byte string through its public calls and compares the results with plain
// std::string and vector values. Most tests walk a local table of cases, build a string from the
// input, run one operation and report the input or case name when a check fails. The splitting
// tests tie the three types together: the string appends its pieces to a list, or byte offsets to
// an array, that the caller owns. Both containers refuse to be copied, which is asserted at
// compile time, so they are passed by reference.
static_assert(!std::is_copy_constructible_v<AVArray<int>>);
static_assert(!std::is_copy_constructible_v<AVLinkedList<int>>);

// Builds through assign(), so the tests that use it also depend on assign() copying the text
// correctly.
AVString make(const char* text) {
    AVString s;
    s.assign(text);
    return s;
}

// True when the text lives in the string object's own buffer.
bool isInline(const AVString& s) {
    // An inline text has its address between the start of the object and sizeof(AVString) bytes
    // further on; a heap text lies outside that range.
    const char* object = reinterpret_cast<const char*>(&s);
    return s.c_str() >= object && s.c_str() < object + sizeof(AVString);
}

// Follows the next pointers until null, so it relies on the last node having a null next. The
// texts are copied out and the result stays valid after the list is gone.
std::vector<std::string> pieces(const AVLinkedList<AVString>& list) {
    std::vector<std::string> out;
    for (auto* node = list.head; node; node = node->next) out.push_back(node->value.toStr());
    return out;
}

// Takes count entries, not capacity, so unused slots do not show up in comparisons.
std::vector<int> entries(const AVArray<int>& array) { return std::vector<int>(array.data, array.data + array.count); }

TEST(AVString, ShortTextsStayInlineAndLongOnesGoToTheHeap) {
    AVString s;
    EXPECT_EQ(s.length(), 0u);
    EXPECT_STREQ(s.c_str(), "");
    // Seven characters and the terminator take eight bytes and stay inline; the eighth character
    // is the first that forces a heap array.
    s.assign("1234567");
    EXPECT_TRUE(isInline(s));
    s.assign("12345678");
    EXPECT_FALSE(isInline(s));
    EXPECT_EQ(s.length(), 8u);
    s.assign("abc");  // back inline, the heap array freed (ASan would report a leak or a double free)
    EXPECT_TRUE(isInline(s));
    EXPECT_EQ(s.toStr(), "abc");
    // The source lies one byte inside the destination. Clearing or freeing the old text before
    // copying would lose "bc".
    s.assign(s.c_str() + 1);  // from its own text
    EXPECT_EQ(s.toStr(), "bc");
    s.assign(nullptr);
    EXPECT_EQ(s.length(), 0u);

    const char bytes[] = "hello world";
    // The second pointer is the last byte included, not one past the end: bytes + 4 points at the
    // 'o', giving five characters. When it lies before the first pointer the text is empty.
    EXPECT_EQ(AVString(bytes, bytes + 4).toStr(), "hello");
    EXPECT_EQ(AVString(bytes + 4, bytes).length(), 0u);
}

TEST(AVString, CopiesAndMovesAreDeep) {
    // One text fits the inline buffer and the other needs the heap, so each copy and move runs on
    // both kinds of storage.
    for (const char* text : {"short", "a text longer than the inline buffer"}) {
        SCOPED_TRACE(text);
        AVString original = make(text);
        AVString copy(original);
        EXPECT_NE(copy.c_str(), original.c_str());
        EXPECT_EQ(isInline(copy), isInline(original));
        // Changing the copy would show up in the original if the two shared a buffer.
        copy.toUpper();
        EXPECT_EQ(original.toStr(), text);

        AVString assigned;
        assigned = original;
        // Self-assignment must not free the text before reading it.
        assigned = assigned;
        EXPECT_EQ(assigned.toStr(), text);
        EXPECT_NE(assigned.c_str(), original.c_str());

        AVString moved(std::move(assigned));
        EXPECT_EQ(moved.toStr(), text);
        // The text keeps its kind of storage when moved. An inline text has to be copied into the
        // new object, because a pointer to the old object's buffer would dangle.
        EXPECT_EQ(isInline(moved), isInline(original));
        AVString target = make("x");
        target = std::move(moved);
        EXPECT_EQ(target.toStr(), text);
    }
    // The list copies what it is given; both sides free their own text.
    AVString word = make("a word of some length");
    {
        // The inner scope destroys the list before word is read again. If a node shared word's
        // heap array, that read would touch freed memory.
        AVLinkedList<AVString> list;
        list.add(word).add(word);
        EXPECT_EQ(list.count, 2u);
        EXPECT_NE(list.head->value.c_str(), word.c_str());
    }
    EXPECT_EQ(word.toStr(), "a word of some length");
}

TEST(AVString, AssignFormatHasNoLengthLimit) {
    AVString s;
    // "cache-42" has eight characters, one more than fits inline, so the formatted result lands on
    // the heap.
    s.assignFormat("%s-%d", "cache", 42);
    EXPECT_EQ(s.toStr(), "cache-42");
    EXPECT_FALSE(isInline(s));
    const std::string longText(2000, 'x');
    s.assignFormat("<%s>", longText.c_str());
    EXPECT_EQ(s.length(), 2002u);
    EXPECT_EQ(s.toStr(), "<" + longText + ">");
    // The argument points into the text that is being replaced, so formatting has to finish before
    // the old storage is overwritten or freed. The 2002 characters plus "!" make 2003.
    s.assignFormat("%s!", s.c_str());  // its own text as an argument
    EXPECT_EQ(s.length(), 2003u);
}

TEST(AVString, SubstrClampsToTheText) {
    const AVString s = make("abcdef");
    // With six characters, position 4 and count 10 leave just "ef". A position at or past the end
    // gives an empty text, where std::string::substr would throw for 100.
    struct Case {
        unsigned long pos, count;
        const char* expected;
    } cases[] = {{1, 3, "bcd"}, {0, 6, "abcdef"}, {4, 10, "ef"}, {6, 1, ""}, {100, 3, ""}, {2, 0, ""}};
    for (const Case& c : cases) EXPECT_EQ(s.substr(c.pos, c.count).toStr(), c.expected) << c.pos << "," << c.count;
}

TEST(AVString, EditingInPlace) {
    using Edit = std::function<void(AVString&)>;
    // Case changes touch ASCII letters only, so the bytes C3 84 pass through and the UTF-8 stays
    // intact. The trims stop at the first byte outside their set: a vertical tab ends trimHead,
    // and the space in "a !" ends the punctuation trim.
    struct Case {
        const char* name;
        const char* input;
        Edit edit;
        std::string expected;
    } cases[] = {
        {"lower", "AbC\xC3\x84z", [](AVString& s) { s.toLower(); }, "abc\xC3\x84z"},
        {"upper", "aBc\xC3\xA4", [](AVString& s) { s.toUpper(); }, "ABC\xC3\xA4"},
        {"trim", "  ab  ", [](AVString& s) { s.trim(); }, "ab"},
        {"trim blanks", "   ", [](AVString& s) { s.trim(); }, ""},
        {"trim empty", "", [](AVString& s) { s.trim(); }, ""},
        {"trimHead", "\t\r\n xy ", [](AVString& s) { s.trimHead(); }, "xy "},
        {"trimHead keeps other bytes", "\v x", [](AVString& s) { s.trimHead(); }, "\v x"},
        {"trimTail", "ab\t\r\n ", [](AVString& s) { s.trimTail(); }, "ab"},
        {"punct", "ok!?.", [](AVString& s) { s.trimLastAllPunct(); }, "ok"},
        {"punct only", "...", [](AVString& s) { s.trimLastAllPunct(); }, ""},
        {"punct inside", "a.b", [](AVString& s) { s.trimLastAllPunct(); }, "a.b"},
        {"punct space", "a !", [](AVString& s) { s.trimLastAllPunct(); }, "a "},
        {"collapse", "aabbbc", [](AVString& s) { s.combinTwoSameContinueChar(); }, "abc"},
        {"collapse run", "aaa", [](AVString& s) { s.combinTwoSameContinueChar(); }, "a"},
        {"collapse one", "a", [](AVString& s) { s.combinTwoSameContinueChar(); }, "a"},
        {"collapse empty", "", [](AVString& s) { s.combinTwoSameContinueChar(); }, ""},
        {"collapse pairs", "abab", [](AVString& s) { s.combinTwoSameContinueChar(); }, "abab"},
        {"insert", "abc", [](AVString& s) { s.seperateInsert(' '); }, "a b c"},
        {"insert one", "a", [](AVString& s) { s.seperateInsert('-'); }, "a"},
        {"insert empty", "", [](AVString& s) { s.seperateInsert('-'); }, ""},
    };
    for (Case& c : cases) {
        AVString s = make(c.input);
        c.edit(s);
        EXPECT_EQ(s.toStr(), c.expected) << c.name;
        // The stored length is checked apart from the text, because an edit in place has to update
        // both.
        EXPECT_EQ(s.length(), c.expected.size()) << c.name;
    }
}

TEST(AVString, Replace) {
    struct Case {
        const char* input;
        const char* search;
        const char* replacement;
        bool repeat;
        std::string expected;
        // Storage moves to the heap when the result outgrows the buffer, as with the ten
        // characters of "a123456789". It does not move back when the text shrinks: "abcXYZdef"
        // starts with nine characters on the heap and stays there with seven.
        bool inlineAfter;
    } cases[] = {
        {"a-b-c", "-", "", true, "abc", true},
        {"a-b-c", "-", "", false, "ab-c", true},
        {"abcXYZdef", "XYZ", "Q", false, "abcQdef", false},  // shortened in place, storage kept
        {"ab", "a", "xyz", false, "xyzb", true},
        {"ab", "b", "123456789", false, "a123456789", false},
        {"abc", "x", "y", true, "abc", true},
        {"(ab)(cd)", "(ab)", "[ab]", true, "[ab](cd)", false},
        // Would loop for ever if every search started from the beginning again.
        {"aXa", "a", "aa", true, "aaXaa", true},
        {"abc", "", "z", true, "abc", true},  // an empty search text changes nothing
        {"abc", "b", nullptr, false, "ac", true},
    };
    for (const Case& c : cases) {
        AVString s = make(c.input);
        s.replace(c.search, c.replacement, c.repeat);
        EXPECT_EQ(s.toStr(), c.expected) << c.input << " " << c.search;
        EXPECT_EQ(s.length(), c.expected.size()) << c.input;
        EXPECT_EQ(isInline(s), c.inlineAfter) << c.input << " " << c.search;
    }
    AVString self = make("abab");
    // The search pointer refers to the second "ab". Once the first replacement has shifted the
    // text to "xab", that address would read "b", so the search text must be kept apart before
    // editing to reach "xx".
    self.replace(self.c_str() + 2, "x", true);  // a search text inside its own text
    EXPECT_EQ(self.toStr(), "xx");
    AVString none;
    none.replace("a", "b", true);
    EXPECT_EQ(none.length(), 0u);
}

TEST(AVString, Splitting) {
    // tokens() skips empty pieces, while tokensWithEmptyItem() gives one piece more than there are
    // separators, so even an empty text yields one. The positions are byte offsets of the
    // non-empty pieces: in "a^^b^" the 'b' starts at 3.
    struct Case {
        const char* input;
        char separator;
        std::vector<std::string> tokens;
        std::vector<std::string> withEmpty;
        std::vector<int> positions;
    } cases[] = {
        {"a^^b^", '^', {"a", "b"}, {"a", "", "b", ""}, {0, 3}},
        {"^a^^b", '^', {"a", "b"}, {"", "a", "", "b"}, {1, 4}},
        {"", '^', {}, {""}, {}},
        {"ab,,cd", ',', {"ab", "cd"}, {"ab", "", "cd"}, {0, 4}},
        {"word", ' ', {"word"}, {"word"}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const AVString s = make(c.input);
        AVLinkedList<AVString> list;
        list.add(make("kept"));  // appended to, never emptied first
        s.tokens(list, c.separator);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.tokens.begin(), c.tokens.end());
        EXPECT_EQ(pieces(list), expected);

        AVLinkedList<AVString> all;
        s.tokensWithEmptyItem(all, c.separator);
        EXPECT_EQ(pieces(all), c.withEmpty);
        EXPECT_EQ(all.count, c.withEmpty.size());

        AVArray<int> offsets(8);
        s.tokensPosition(offsets, c.separator);
        EXPECT_EQ(entries(offsets), c.positions);
    }
    // There is room for one offset, so 0 is kept and the 4 of "cd" is dropped; the array does not
    // grow.
    AVArray<int> small(1);
    make("ab,,cd").tokensPosition(small, ',');
    EXPECT_EQ(entries(small), std::vector<int>{0});
}

TEST(AVString, SearchAndComparison) {
    const AVString s = make("abcabc");
    // The start index is itself searched, and the result counts from the beginning of the text,
    // not from that index.
    EXPECT_EQ(s.find_first_of('c', 0), 2u);
    EXPECT_EQ(s.find_first_of('c', 3), 5u);
    EXPECT_EQ(s.find_first_of('z', 0), AVString::npos);
    EXPECT_EQ(s.find_first_of('a', 6), AVString::npos);
    // A start past the end is a plain miss; this line also pins the value of npos.
    EXPECT_EQ(s.find_first_of('a', 100), ~0UL);

    EXPECT_TRUE(make("b") > make("a"));
    EXPECT_FALSE(make("a") > make("a"));
    EXPECT_TRUE(make("ab") == make("ab"));
    EXPECT_TRUE(make("ab") == "ab");
    EXPECT_FALSE(make("ab") == "abc");
    EXPECT_TRUE(AVString() == "");

    EXPECT_EQ(s.compare(0, 3, "abc"), 0);
    EXPECT_EQ(s.compare(3, 3, "abc"), 0);  // the position counts
    // Compares the piece "bc" with the whole argument "ba"; 'c' sorts after 'a', so the result is
    // positive.
    EXPECT_GT(s.compare(1, 2, "ba"), 0);
    EXPECT_EQ(s.compare(1, 2, "bc"), 0);
    // A position past the end gives an empty piece, which sorts before "a".
    EXPECT_LT(s.compare(100, 1, "a"), 0);
}

TEST(AVString, HashAndNumbers) {
    // The hash is h * 31 + byte from left to right: for "abc", 97 * 31 + 98 = 3105, then 3105 * 31
    // + 99 = 96354. Bytes above 0x7F count as negative, so E4 adds -28, which is 4294967268 in 32
    // bits.
    struct Hash {
        const char* text;
        std::uint32_t hash;
    } hashes[] = {{"", 0u}, {"abc", 96354u}, {"\xE4", 4294967268u}, {"a", 97u}};
    for (const Hash& h : hashes) EXPECT_EQ(AVString::hashcode(h.text), h.hash) << h.text;
    EXPECT_EQ(AVString::hashcode(nullptr), 0u);
    // Wraps in 32 bits.
    EXPECT_EQ(AVString::hashcode("abcdefghijklmnop"),
              [] {
                  std::uint32_t h = 0;
                  for (char c : std::string("abcdefghijklmnop")) h = h * 31u + static_cast<std::uint32_t>(c);
                  return h;
              }());

    // Leading blanks and a sign are accepted, reading stops at the first non-digit, and a text
    // without digits gives 0.
    struct Number {
        const char* text;
        long value;
    } numbers[] = {{"42", 42}, {"  -7x", -7}, {"+3", 3}, {"abc", 0}, {"", 0}};
    for (const Number& n : numbers) EXPECT_EQ(make(n.text).intValue(), n.value) << n.text;
}

TEST(AVString, ByteClasses) {
    // Printable means 0x20 to 0x7E, so tab and 0x7F fail. An empty text passes the first two
    // tests, having no byte that breaks them, but plain ASCII and empty texts do not count as
    // UTF-8.
    struct Case {
        const char* text;
        bool print, lower, utf8;
    } cases[] = {
        {"", true, true, false},        {"abc", true, true, false},      {"aBc", true, false, false},
        {"a b~", true, false, false},   {"a\tb", false, false, false},   {"\xE4\xB8\xAD", false, false, true},
        {"a\x7F", false, false, false},
    };
    for (const Case& c : cases) {
        const AVString s = make(c.text);
        EXPECT_EQ(s.isprint(), c.print) << c.text;
        EXPECT_EQ(s.isLowerA2Z(), c.lower) << c.text;
        EXPECT_EQ(s.isUTF8(), c.utf8) << c.text;
    }
}

TEST(AVString, Utf8Lengths) {
    // The length comes from the leading one bits of the first byte: F8 has five, FE seven. A
    // continuation byte or FF gives 1, so a caller stepping by this length still moves forward,
    // and 0 marks the end.
    struct Lead {
        const char* bytes;
        int length;
    } leads[] = {{"a", 1}, {"\xC3", 2}, {"\xE4", 3}, {"\xF0", 4}, {"\xF8", 5}, {"\xFE", 7},
                 {"\x80", 1}, {"\xBF", 1}, {"\xFF", 1}, {"", 0}};
    for (const Lead& l : leads) EXPECT_EQ(AVString::getOneU8charRealLength(l.bytes), l.length);
    EXPECT_EQ(AVString::getOneU8charRealLength(nullptr), 0);

    struct Case {
        const char* text;
        unsigned long count;
        std::vector<int> offsets;
    } cases[] = {
        {"ab", 2, {0, 1, 2}},
        {"a\xE4\xB8\xAD", 2, {0, 1, 4}},
        {"\xE4\xB8", 1, {0, 2}},  // a character cut short still counts
    };
    for (const Case& c : cases) {
        const AVString s = make(c.text);
        EXPECT_EQ(s.utf8Length(nullptr), c.count);
        // Starts too small on purpose: the call enlarges the array to length() + 1, enough for one
        // offset per byte plus the end offset that closes the last character.
        AVArray<int> offsets(1);
        EXPECT_EQ(s.utf8Length(&offsets), c.count);
        EXPECT_EQ(entries(offsets), c.offsets);
        EXPECT_EQ(offsets.capacity, s.length() + 1);
    }
    // An empty text leaves the caller's array as it was, without even an end offset.
    AVArray<int> untouched(2);
    untouched.add(9);
    EXPECT_EQ(AVString().utf8Length(&untouched), 0u);
    EXPECT_EQ(entries(untouched), std::vector<int>{9});
}

TEST(AVString, WalksUtf8CharactersWithoutReadingPastTheText) {
    // A character ends at its claimed length, at a byte that is not a continuation byte, or at the
    // terminator: F0 claims four bytes, but 'a' follows, so it comes out alone. The literals are
    // split because a hex escape would otherwise swallow a following 'b' or 'a'.
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> characters;
    } cases[] = {
        {"plain", "a\xE4\xB8\xAD" "b\xF0\x9F\x98\x80", {"a", "\xE4\xB8\xAD", "b", "\xF0\x9F\x98\x80"}},
        {"cut by the end", "a\xE4\xB8", {"a", "\xE4\xB8"}},
        {"cut by a new character", "\xF0" "ab", {"\xF0", "a", "b"}},
        {"seven-byte claim", "\xFE\x80" "c", {"\xFE\x80", "c"}},
        {"stray continuation", "\x80\x80", {"\x80", "\x80"}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        // A heap copy sized exactly, so that ASan reports any read past the terminator.
        std::vector<char> text(c.text.begin(), c.text.end());
        text.push_back('\0');
        AVString walker;
        walker.parseU8String(text.data());
        std::vector<std::string> got;
        // Seven bytes is the longest length a lead byte can claim, which leaves one for the
        // terminator.
        char out[8];
        while (walker.nextU8String(out)) got.push_back(out);
        EXPECT_EQ(got, c.characters) << c.name;
        // Asking again after the end must keep failing.
        EXPECT_FALSE(walker.nextU8String(out)) << c.name;
    }
    AVString none;
    char out[8];
    EXPECT_FALSE(none.nextU8String(out));
}

TEST(AVLinkedList, AddAndClean) {
    AVLinkedList<int> list;
    list.clean();
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.count, 0u);
    list.add(1);
    EXPECT_EQ(list.head, list.tail);
    EXPECT_EQ(list.count, 1u);
    EXPECT_EQ(list.head->value, 1);
    list.add(2).add(3);
    EXPECT_EQ(list.count, 3u);
    EXPECT_EQ(list.head->next->value, 2);
    EXPECT_EQ(list.tail->value, 3);
    EXPECT_EQ(list.tail->next, nullptr);
    // clean() must reset head, tail and cursor together; a stale tail would make the next add()
    // link to a freed node.
    list.clean();
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    EXPECT_EQ(list.cursor, nullptr);
    EXPECT_EQ(list.count, 0u);
    list.add(4);
    EXPECT_EQ(list.head->value, 4);
}

TEST(AVArray, DropsWhatDoesNotFit) {
    AVArray<int> array(2);
    EXPECT_EQ(array.count, 0u);
    EXPECT_EQ(array.data[0], 0);
    EXPECT_TRUE(array.add(5));
    EXPECT_TRUE(array.add(6));
    EXPECT_FALSE(array.add(7));
    EXPECT_EQ(entries(array), (std::vector<int>{5, 6}));
    // Resizing discards the contents and zeroes the new slots instead of carrying the old values
    // over.
    array.cleanAndResetMaxSize(3);
    EXPECT_EQ(array.count, 0u);
    EXPECT_EQ(array.capacity, 3u);
    EXPECT_EQ(array.data[0], 0);
    AVArray<int> empty(0);
    EXPECT_FALSE(empty.add(1));
}

}  // namespace
