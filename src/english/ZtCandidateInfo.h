// The English candidate record: one word or phrase as the corpus engine finds, ranks, shows and learns it.
#pragma once

#include <cstdint>
#include <string>

#include "english/HashCodeUtility.h"
#include "english/HighlightArray.h"
#include "english/SyllableInfo.h"
#include "english/ZtCorpusChild.h"
#include "util/AVArray.h"

/// Type bits of a candidate, named by their values.
enum ZtCandidateType : std::uint32_t {
    kZtTypeDeleted = 1,
    kZtTypeUserRow = 2,
    kZtTypeWord = 4,
    kZtTypePhrase = 8,
    kZtTypeLearned = 16,
    kZtTypeNoCapital = 32,
    kZtTypePattern = 64,
    kZtTypeNGram = 128,
    kZtTypeAged = 256,
    kZtTypeSpelling = 4096,
    kZtTypeSyllables = 8192,
    kZtTypeExactOnly = 16416,  ///< A dictionary word offered only for its exact keystroke (32 + 16384).
};

/// Copied by value; the syllable records and the inflected-form children are shared by copies and freed by
/// their owners (pools and the corpus manager), never by the record.
class ZtCandidateInfo {
public:
    /// The process-wide signature utility of the constructors.
    static const HashCodeUtility mHashCodeUtil;

    /// Every text empty, every number 0.
    ZtCandidateInfo() = default;
    /// A user row: frequency 1, type 2, no time and no signature.
    ZtCandidateInfo(const char* word, const char* keystroke);
    /// A code of 0 is replaced by the signature of the keystroke.
    ZtCandidateInfo(const std::string& word, const std::string& keystroke, const std::string& userKeystroke,
                    std::int32_t freq, std::int64_t timestamp, std::uint32_t type, std::uint32_t code);
    /// The code is kept as given (0 stays 0); a null keystroke or user keystroke leaves the field empty.
    ZtCandidateInfo(const char* word, const char* keystroke, const char* userKeystroke, std::int32_t freq,
                    std::int64_t timestamp, std::uint32_t type, std::uint32_t code);

    /// Adds the amount to every highlight position (the count stays).
    void ShiftHightlight(int amount);
    /// Number of UTF-8 code points of mWord, counted once and cached.
    std::uint32_t getWordLen();

    std::string mAuxText;
    std::int32_t mAuxValue = 0;  ///< Source kind handed to the display candidate.
    ZudoveDudava::HighlightArray mHighlight;
    std::string mMatchCode;
    std::string mWord;           ///< As committed (UTF-8, capitals kept).
    std::string mKeystroke;      ///< Lower-case keys.
    std::string mUserKeystroke;  ///< Keys typed when learned; "^"-list for a word with a pattern.
    std::string mShorthand;      ///< The user's abbreviation; "^"-list like mUserKeystroke.
    SyllableInfo* mSyllables = nullptr;
    std::uint64_t mSyllableCount = 0;
    std::int64_t mTimestamp = 0;  ///< Seconds since the epoch of the last learning; running number of n-grams.
    std::uint32_t mCode = 0;      ///< Letter signature; matched word count of n-grams.
    std::uint32_t mKeyLength = 0;
    std::uint32_t mType = 0;
    std::int32_t mFreq = 0;
    std::string mTag;  ///< Pattern letter of a dictionary word; the base word of a derived form.
    AVArray<ZtCorpusChild>* mChildren = nullptr;  ///< Inflected forms held by the word; owned by its holder.
    std::uint32_t mWordLen = 0;
    std::int32_t mSyllableMark = 0;  ///< Marker digit of the first syllable group read with the syllables.
};
