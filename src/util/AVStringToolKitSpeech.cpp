// The string toolkit's speech look-up, kept apart so the toolkit does not pull in the table.
#include "util/AVSpeechSyllableTable.h"
#include "util/AVStringToolKit.h"

avu8string AVStringToolKit::getCharForCharBasedTTS(const avu8string& syllable) {
    return AVSpeechSyllableTable::charForSyllable(syllable);
}
