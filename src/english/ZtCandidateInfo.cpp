// The English candidate record's constructors and small operations.
#include "english/ZtCandidateInfo.h"

// Builds candidate records from C strings or std::string and maintains the values derived from
// them: the keystroke signature, shifted highlight positions and the word length, which is counted
// on request.
const HashCodeUtility ZtCandidateInfo::mHashCodeUtil;

ZtCandidateInfo::ZtCandidateInfo(const char* word, const char* keystroke)
    : mWord(word ? word : ""), mKeystroke(keystroke ? keystroke : ""), mFreq(1) {
    mType = kZtTypeUserRow;
}

ZtCandidateInfo::ZtCandidateInfo(const std::string& word, const std::string& keystroke,
                                 const std::string& userKeystroke, std::int32_t freq, std::int64_t timestamp,
                                 std::uint32_t type, std::uint32_t code)
    : mWord(word), mKeystroke(keystroke), mUserKeystroke(userKeystroke), mTimestamp(timestamp),
      mCode(code ? code : mHashCodeUtil.GenerateHashCode(keystroke)), mType(type), mFreq(freq) {}

ZtCandidateInfo::ZtCandidateInfo(const char* word, const char* keystroke, const char* userKeystroke,
                                 std::int32_t freq, std::int64_t timestamp, std::uint32_t type, std::uint32_t code)
    : mWord(word ? word : ""), mKeystroke(keystroke ? keystroke : ""),
      mUserKeystroke(userKeystroke ? userKeystroke : ""), mTimestamp(timestamp), mCode(code), mType(type),
      mFreq(freq) {}

void ZtCandidateInfo::ShiftHightlight(int amount) {
    // The sum is taken in signed arithmetic so that a negative amount moves positions back: 5
    // shifted by -2 becomes 3.
    for (std::uint64_t i = 0; i < mHighlight.mCount; ++i)
        mHighlight.mPositions[i] = static_cast<std::uint64_t>(static_cast<std::int64_t>(mHighlight.mPositions[i]) + amount);
}

std::uint32_t ZtCandidateInfo::getWordLen() {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so a two-byte letter
    // counts once. Changing mWord after the first count does not refresh the cached number.
    if (mWordLen == 0)
        for (unsigned char c : mWord)
            if ((c & 0xC0) != 0x80) ++mWordLen;
    return mWordLen;
}
