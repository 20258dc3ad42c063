// The small English dictionary of the store tests.
#include "EnglishDictFixture.h"

#include <gtest/gtest.h>

namespace EnglishTest {

EnglishDictEntry word(const std::string& word, unsigned type, const std::string& tag, int freq,
                      const std::string& next) {
    EnglishDictEntry e;
    e.mWord = word;
    // The keystroke is the word without apostrophes and with A to Z in lower case: don't gives
    // dont. Blanks are kept, so a phrase's keystroke still shows where its words part.
    for (char c : word)
        if (c != '\'') e.mKeystroke += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    e.mType = type;
    e.mTag = tag;
    e.mFreq = freq;
    e.mNextWords = next;
    return e;
}

EnglishDictWriter smallDictionary() {
    EnglishDictWriter writer;
    // Order matters: a tag letter picks its pattern by place, a being the first, so a new pattern
    // belongs at the end.
    writer.setPatterns({"s ed ing", "s _ing", "s *ed *ing", "es"});
    for (const EnglishDictEntry& e :
         {word("walk", 64, "a", 5000), word("walker", 0, "", 4000), word("wall", 64, "z", 3000),
          word("make", 64, "b", 6000), word("stop", 64, "c", 5500), word("go", 64, "d", 9000), word("do", 0, "", 8000),
          word("is", 0, "", 9500), word("i", 0, "", 9400), word("a", 0, "", 9600),
          word("the", 0, "", 20000, "end first same"), word("then", 0, "", 15000, "we"),
          word("don't", 16416, "", 7000)})
        writer.add(e);
    EnglishDictEntry phrase = word("see you later", 8, "", 300);
    writer.add(phrase);
    writer.addSyllable({"walker", "ae"});
    return writer;
}

// ASSERT_TRUE returns from this function only. The test is marked as failed, but the caller's next
// line still runs, without a dictionary, unless it checks for a fatal failure.
void writeSmallDictionary(const std::string& path) {
    std::string error;
    ASSERT_TRUE(smallDictionary().write(path, error)) << error;
}

}  // namespace EnglishTest
