// The one predictor of the process: phrases by the phraseologist, conversion by the phonetic engine.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "chinese/IPredictor.h"
#include "chinese/PhraseLookupMemo.h"
#include "chinese/Phraseologist.h"

/// The predictor over the engine bridge; see IPredictor. The table, profile store and bridge are
/// never owned.
class Predictor : public IPredictor {
public:
    /// No table and no profile store until a context sets them; the bridge may be null (no engine).
    explicit Predictor(IZtph32Bridge* bridge);
    ~Predictor() override = default;

    void clearAll() override;
    bool insertBeforeCaret(const SequencePackage& package) override;
    bool insertWordsBeforeCaret(const std::string& utf8Text) override;
    void markWordBoundary(std::size_t tokenIndex) override;
    void predict() override;
    std::vector<CandidateInfo> getCandidateStrings(std::size_t tokenIndex) override;
    std::vector<CandidateInfo> getCandidateStrings(const std::string& keys) override;
    bool setSelectedCandidate(std::size_t tokenIndex, std::size_t row) override;
    bool rotateTopCandidates(std::size_t tokenIndex, std::size_t topN) override;
    void setCandidateVector(std::size_t tokenIndex) override;
    void addCandidates(const std::string& key, std::size_t headPosition, int mode) override;

    /// Sets the current table (not owned; null means none).
    void setCurrentIMTable(DAOIMTable* table);
    /// The candidate vector of a token after building it; empty for a literal ASCII letter or
    /// digit and for an index outside the sentence.
    std::vector<Candidate> getCandidates(std::size_t tokenIndex);
    /// The segmentation step of predict: every section of the tokens through the phraseologist.
    void partition(Phraseologist& phraseologist, ZELTO::TokenVector& tokens, DAOIMTable* table,
                   ProfileManager* profiles);
    /// Selects the candidate of the token whose value is word; false when the list lacks it.
    bool setSelectedCandidateByWordForTest(std::size_t tokenIndex, const std::string& word);

private:
    bool isPhonetic() const;
    void insertToken(const ZELTO::TokenPtr& token);
    void undoCut(std::size_t tokenIndex);
    void relinkSelection(std::size_t first, std::size_t count);
    void dissolveWordFrom(std::size_t index);
    void cutOutOfWord(std::size_t tokenIndex);
    void fixTokensBefore(std::size_t tokenIndex);
    std::vector<CandidateInfo> toCandidateInfos(const std::vector<Candidate>& candidates, bool keyList) const;

    // Each key asks again for the phrases of every span the line asked for before.
    PhraseLookupMemo m_phraseLookups;
};
