// The composition predictor of the Chinese input module: the sentence being composed and its candidates.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/Candidate.h"
#include "model/TokenVector.h"
#include "phonetic/IZtph32Bridge.h"
#include "phonetic/Zelto8Adapter.h"
#include "tables/SequencePackage.h"
#include "util/CandidateInfo.h"

class DAOIMTable;
class ProfileManager;

/// Owns the token vector of the sentence and the engine adapter; inserts syllables and words,
/// predicts, lists, selects and rotates candidates. Token indexes name tokens 0..count-1; an index
/// outside the vector gives false or an empty list and changes nothing. Texts are UTF-8. Main
/// thread only; the one instance is shared by every Chinese context, each re-pointing it at its
/// own table, profile store and maximum buffer length when it starts.
class IPredictor {
public:
    /// Visible tokens that a word insertion still converts, as constructed.
    static constexpr int kDefaultMaxBufferLength = 24;

    /// An empty sentence, the adapter over the bridge (not owned), maximum buffer length 24.
    IPredictor(std::size_t rotationTokenIndex, std::size_t rotationCount, DAOIMTable* table,
               ProfileManager* profiles, IZtph32Bridge* bridge);
    virtual ~IPredictor() = default;
    IPredictor(const IPredictor&) = delete;
    IPredictor& operator=(const IPredictor&) = delete;

    /// Whether this is a predictor of its own kind; false.
    virtual bool isCustomizedPedictor();
    /// Drops the sentence, the candidates and the rotation; table, profile store, maximum buffer
    /// length and the caret-before-token flag stay.
    virtual void clearAll() = 0;
    /// Composes one syllable before the caret and predicts; false (nothing changed) when its
    /// legal keys are no code of the table and its first key is no punctuation.
    virtual bool insertBeforeCaret(const SequencePackage& package) = 0;
    /// Inserts the text's characters before the caret as one fixed word and predicts while at
    /// most the maximum buffer length of tokens is visible; false (nothing changed) for text that
    /// is not valid UTF-8 or without a table.
    virtual bool insertWordsBeforeCaret(const std::string& utf8Text) = 0;
    /// Tab at a token: cuts its word there, or restores a cut made there; nothing at 0 or past the end.
    virtual void markWordBoundary(std::size_t tokenIndex) = 0;
    /// Re-segments every section into phrases and, for phonetic tables, converts the sentence.
    virtual void predict() = 0;
    /// The candidate list of a token, sources 3 (learned), 5 (phrase database) or 4 (others).
    virtual std::vector<CandidateInfo> getCandidateStrings(std::size_t tokenIndex) = 0;
    /// The characters of a key string ("*" and "?" wildcards), source 5.
    virtual std::vector<CandidateInfo> getCandidateStrings(const std::string& keys) = 0;
    /// Applies row of the list built last; false for a row out of range or a candidate whose span
    /// does not lie within the sentence.
    virtual bool setSelectedCandidate(std::size_t tokenIndex, std::size_t row) = 0;
    /// Shows the token's next frequent character; false asks the caller for the homophone list.
    virtual bool rotateTopCandidates(std::size_t tokenIndex, std::size_t topN) = 0;
    /// Rebuilds the candidate vector of a token.
    virtual void setCandidateVector(std::size_t tokenIndex) = 0;
    /// Appends the phrases of a dash-joined code set (mode 0) or the characters of keys (other
    /// modes) as candidates at the head position.
    virtual void addCandidates(const std::string& key, std::size_t headPosition, int mode) = 0;

    ZELTO::TokenVector tokenVector;              ///< The sentence being composed.
    ProfileManager* profileManager = nullptr;    ///< Learned words of the current module; not owned.
    Zelto8Adapter zelto8Adapter;                 ///< Adapter over the engine bridge.
    std::size_t rotationTokenIndex = 0;          ///< Token rotated last.
    std::size_t rotationCount = 0;               ///< Successive rotations on it; 0 none under way.
    int maxBufferLength = kDefaultMaxBufferLength;  ///< Visible tokens a word insertion still converts.
    std::vector<Candidate> candidateVector;      ///< The candidate list built last.
    IZtph32Bridge* ztph32Bridge = nullptr;       ///< The conversion engine; not owned.
    DAOIMTable* currentIMTable = nullptr;        ///< Keystroke table of the current module; not owned.
};
