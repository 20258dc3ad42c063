// The sub-sequence mode's small dictionary, written by the real writer.
#include "SubSeqDictFixture.h"

#include <gtest/gtest.h>

#include "EnglishDictFixture.h"

namespace EnglishTest {

// The assertions leave only this function: a failure is recorded in the running test, which then
// goes on with whatever was written.
void writeSubSeqDictionary(const std::string& path) {
    EnglishDictWriter writer;
    writer.setPatterns({"s ed ing"});
    struct Row { const char* word; int freq; };
    // Words are added with type 0 and no two share a frequency, so an order by frequency is never
    // a tie between them.
    for (const Row& r : {Row{"a", 9600}, Row{"i", 9400}, Row{"in", 9300}, Row{"to", 9200}, Row{"the", 20000},
                         Row{"cat", 3000}, Row{"is", 9500}, Row{"hello", 8000}, Row{"help", 7800}, Row{"hell", 5000},
                         Row{"helpful", 4000}, Row{"helper", 3900}, Row{"world", 7000}, Row{"word", 6900},
                         Row{"words", 6000}, Row{"colour", 3000}, Row{"colours", 2000}, Row{"coloured", 1900},
                         Row{"new", 8800}, Row{"york", 4000}, Row{"times", 4500}, Row{"nba", 100}})
        ASSERT_TRUE(writer.add(word(r.word, 0, "", r.freq)));
    // Phrases carry type 8 and the same frequency of 300, so frequency alone cannot order them
    // among themselves.
    for (const char* phrase : {"in the world", "new york times", "see you later", "national basketball association"})
        ASSERT_TRUE(writer.add(word(phrase, 8, "", 300)));
    std::string error;
    ASSERT_TRUE(writer.write(path, error)) << error;
}

}  // namespace EnglishTest
