// One candidate of a list: display text, value, keys, origin and highlighted positions.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

/// Where a candidate came from; stored and written into the page XML only. Other values (the English
/// candidate kinds) pass through as they are.
enum CandidateSource : int {
    CandidateSourceSpecialMode = 0,      ///< acronym, sub-sequence and phrase modes
    CandidateSourcePredictorFirst = 4,   ///< first candidate list of the Chinese predictor
    CandidateSourcePredictorSecond = 5,  ///< second candidate list of the Chinese predictor
    CandidateSourceText = 6,             ///< a text of no particular origin
};

struct CandidateInfo {
    /// displayText and value are both text.
    CandidateInfo(const std::string& text, const std::string& keystroke, CandidateSource source);
    CandidateInfo(const std::string& displayText, const std::string& value, const std::string& keystroke,
                  CandidateSource source);
    CandidateInfo(const std::string& displayText, const std::string& value, const std::string& keystroke,
                  CandidateSource source, std::string extraText);

    /// One record per text, text as display and value, with the shared keystroke and source.
    static std::vector<CandidateInfo> FromStringVectorToDisplaycandidate(const std::vector<std::string>& texts,
                                                                         const std::string& keystroke,
                                                                         CandidateSource source);

    std::string displayText;  ///< UTF-8, what the window shows.
    std::string value;        ///< UTF-8, what choosing it yields.
    std::string keystroke;    ///< The keys that produced it; may be empty.
    std::string extraText;    ///< English typing's further text; empty otherwise.
    CandidateSource source;
    std::set<std::size_t> highlightPoints;  ///< Character positions in displayText.
};
