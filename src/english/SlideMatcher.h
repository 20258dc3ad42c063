// Reading a word from a path swiped across an on-screen keyboard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "english/KeyFeature.h"
#include "english/ZtCandidateInfo.h"
#include "util/AVReusePool.h"

/// One key of the layout: its centre and its character.
struct KeyInfo {
    std::int32_t x = 0;
    std::int32_t y = 0;
    char ch = 0;
};

/// One recorded point and the keys it passes near.
struct PointInfo {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t time = 0;
    std::string nearKeys;
};

/// A candidate read from a path: the record, the matched reading and how its movements differ from the path's.
struct ZtCandidateInfoSlide : ZtCandidateInfo {
    KeyFeature mFeature;
    long long mLeftDiff = 0, mRightDiff = 0, mUpDiff = 0, mDownDiff = 0;
};

/// Main thread only. Nothing works before init; a word's characters without a key never match.
class SlideMatcher {
public:
    /// Most readings followed at once.
    static constexpr std::size_t kMaxReadings = 16;

    /// Stores the layout and the derived distances; true.
    bool init(int keyWidth, int keyHeight, const std::vector<KeyInfo>& keys);
    /// Forgets the points and every letter's features.
    void clear();
    /// Records one point and notes the keys near it (level 0 on the key, 1 near, 2 diagonal).
    void setSlidePoint(int x, int y, int time);
    /// The keys near the first point; empty without points.
    std::string getPossibleHeadCode() const;
    /// The keys near the last point; empty without points.
    std::string getPossibleTailCode() const;
    /// Scores the word against the path; the feature's level sum is -1 when the path cannot be read as it.
    void match(KeyFeature& feature, const std::string& word, bool keepPath);
    /// Adds the whole path's movements to the feature's direction sums.
    void getSlidePathDisatnce(KeyFeature& feature) const;
    /// The same first and last letter and the same turning keys.
    bool isSamePath(const std::string& a, const std::string& b) const;
    /// The word without "-" and repeated letters, keeping its first and last letter and each letter where the
    /// path between its neighbours turns.
    std::string removeSamePathChar(const std::string& word) const;
    /// The ideal path of the word: its first key's centre, then five points at sixths of the way to each further
    /// key and that key's centre. The number of points.
    int generateCorpusPath(std::vector<PointInfo>& points, const std::string& word) const;
    /// Writes the layout and the points as text ("v2" first); false when the file cannot be written.
    bool saveSlideMatchInfo(const std::string& path) const;

    const std::vector<PointInfo>& points() const { return m_points; }
    /// The features of a letter (0 = a), in point order.
    const std::vector<KeyFeature*>& features(int letter) const { return m_letterFeatures[letter]; }

private:
    const KeyInfo* keyOf(char c) const;

    std::vector<KeyInfo> m_keys;
    std::vector<PointInfo> m_points;
    int m_keyIndex[256];
    std::vector<KeyFeature*> m_letterFeatures[26];
    long m_lastPoint[26];
    int m_w = 0, m_h = 0;
    double m_w3 = 0, m_h3 = 0, m_w23 = 0, m_h23 = 0, m_w43 = 0, m_h43 = 0;
    AVReusePool<KeyFeature> m_pool;
};
