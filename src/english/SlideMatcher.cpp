// The swipe matcher: keys near each point, readings of a word along the path, and its supporting operations.
#include "english/SlideMatcher.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "util/AVLog.h"

namespace {

// Turns a swiped path into scores for candidate words. init fixes the layout and its distance
// thresholds, then setSlidePoint files each point under the keys it passes near, building a list
// of features per letter in point order. match follows a word through those lists and, with
// keepPath, measures how closely the path fits its keys. Points accumulate until clear or init, so
// a new swipe needs one of them first. The other methods compare words by their turning keys,
// build an ideal path and write the layout and points to a file.
bool isLetter(char c) { return c >= 'a' && c <= 'z'; }

double distance(double x1, double y1, double x2, double y2) { return std::hypot(x1 - x2, y1 - y2); }

// All four sums grow as positive magnitudes: a dx of -7 adds 7 to leftSum. Opposite movements
// therefore never cancel out.
void addMovement(KeyFeature& f, long long dx, long long dy) {
    if (dx > 0) f.rightSum += dx;
    else f.leftSum -= dx;
    if (dy > 0) f.downSum += dy;
    else f.upSum -= dy;
}

}  // namespace

bool SlideMatcher::init(int keyWidth, int keyHeight, const std::vector<KeyInfo>& keys) {
    m_keys = keys;
    m_w = keyWidth;
    m_h = keyHeight;
    m_w3 = keyWidth / 3.0, m_h3 = keyHeight / 3.0;
    m_w23 = 2 * keyWidth / 3.0, m_h23 = 2 * keyHeight / 3.0;
    m_w43 = 4 * keyWidth / 3.0, m_h43 = 4 * keyHeight / 3.0;
    // Characters left at -1 have no key, which keyOf reports as null. If two keys share a
    // character, the later one wins.
    std::fill(std::begin(m_keyIndex), std::end(m_keyIndex), -1);
    for (std::size_t i = 0; i < m_keys.size(); ++i) m_keyIndex[static_cast<unsigned char>(m_keys[i].ch)] = static_cast<int>(i);
    // Recorded points and features were judged against the old layout, so they cannot outlive it.
    clear();
    return true;
}

void SlideMatcher::clear() {
    m_points.clear();
    for (int i = 0; i < 26; ++i) {
        m_letterFeatures[i].clear();
        m_lastPoint[i] = -1;
    }
    // The letter lists point to records of this pool, so they are emptied together with its use
    // count.
    m_pool.useCount = 0;
}

// The index table is filled only by init, so it is not read while there are no keys.
const KeyInfo* SlideMatcher::keyOf(char c) const {
    const int i = m_keys.empty() ? -1 : m_keyIndex[static_cast<unsigned char>(c)];
    return i < 0 ? nullptr : &m_keys[static_cast<std::size_t>(i)];
}

void SlideMatcher::setSlidePoint(int x, int y, int time) {
    PointInfo point{x, y, time, std::string()};
    const long index = static_cast<long>(m_points.size());
    for (const KeyInfo& key : m_keys) {
        const double dx = std::abs(x - key.x), dy = std::abs(y - key.y);
        // Anything beyond four thirds of a key in either direction is not near. With 30 by 30 keys
        // the limit is 40; offsets (5, 5) give level 0, (25, 5) level 1 and (25, 25) level 2.
        if (dx > m_w43 || dy > m_h43) continue;
        int level = dx > m_w23 && dy > m_h23 ? 2 : 1;
        if (dx < m_w3 && dy < m_h3) level = 0;
        const double squared = dx * dx + dy * dy;
        point.nearKeys += key.ch;
        if (!isLetter(key.ch)) continue;
        std::vector<KeyFeature*>& list = m_letterFeatures[key.ch - 'a'];
        // A stretch continues only if the previous point was also near this key at the same level;
        // a level change opens a new feature. Crossing a key can thus leave levels 1, 0, 1. The
        // empty check matters at point 0, where the initial -1 equals index - 1.
        if (m_lastPoint[key.ch - 'a'] == index - 1 && !list.empty() && list.back()->levelSum == level) {
            // One stretch of points near the key keeps its closest point.
            if (squared < list.back()->distanceSum) {
                list.back()->lastPointIndex = static_cast<std::uint64_t>(index);
                list.back()->distanceSum = squared;
            }
        } else {
            KeyFeature* f = m_pool.useItem();
            *f = KeyFeature();
            f->lastPointIndex = static_cast<std::uint64_t>(index);
            f->levelSum = level;
            f->distanceSum = squared;
            list.push_back(f);
        }
        // Noted even when the point was not closer, otherwise the next point would wrongly start a
        // new stretch.
        m_lastPoint[key.ch - 'a'] = index;
    }
    m_points.push_back(point);
}

std::string SlideMatcher::getPossibleHeadCode() const { return m_points.empty() ? "" : m_points.front().nearKeys; }

std::string SlideMatcher::getPossibleTailCode() const { return m_points.empty() ? "" : m_points.back().nearKeys; }

// Keeps a small set of readings, each a choice of one point per letter so far, and extends them
// letter by letter. Each early return leaves the level sum at -1; the result is copied to feature
// only at the end.
void SlideMatcher::match(KeyFeature& feature, const std::string& word, bool keepPath) {
    feature = KeyFeature();
    feature.levelSum = -1;
    if (word.size() < 2 || !isLetter(word[0]) || m_letterFeatures[word[0] - 'a'].empty()) return;
    const std::vector<KeyFeature*>& firsts = m_letterFeatures[word[0] - 'a'];
    std::size_t start = 0;
    while (start + 1 < firsts.size() && firsts[start + 1]->levelSum < firsts[start]->levelSum) ++start;
    // The start moves on only while the next stretch is strictly nearer: levels 1, 0, 1 start at
    // the second, but 1, 1, 0 at the first.
    KeyFeature first = *firsts[start];
    first.seqPath = {first.lastPointIndex};
    std::vector<KeyFeature> readings{first};
    char previous = word[0];
    std::string letters(1, word[0]);
    for (std::size_t i = 1; i < word.size(); ++i) {
        const char c = word[i];
        // A doubled letter needs no second point on the path.
        if (c == previous) continue;
        if (!isLetter(c)) {
            ++i;  // the character after it goes too; past the end the loop simply ends
            continue;
        }
        const std::vector<KeyFeature*>& list = m_letterFeatures[c - 'a'];
        if (list.empty()) return;
        const KeyInfo* from = keyOf(previous);
        const KeyInfo* to = keyOf(c);
        std::vector<KeyFeature> next;
        for (const KeyFeature* f : list) {
            for (const KeyFeature& r : readings) {
                // Letters must be met in path order, so one point cannot serve two successive
                // letters. Readings are sorted best first, so the first that fits is the best one
                // to extend and the search stops there.
                if (r.lastPointIndex >= f->lastPointIndex) continue;
                KeyFeature extended = r;
                extended.levelSum += f->levelSum;
                extended.distanceSum += f->distanceSum;
                // These are the ideal movements between key centres, summed the same way as
                // getSlidePathDisatnce sums the real ones.
                if (from && to) addMovement(extended, to->x - from->x, to->y - from->y);
                extended.lastPointIndex = f->lastPointIndex;
                extended.seqPath.push_back(f->lastPointIndex);
                next.push_back(extended);
                break;
            }
        }
        std::stable_sort(next.begin(), next.end(), [](const KeyFeature& a, const KeyFeature& b) {
            if (a.levelSum != b.levelSum) return a.levelSum < b.levelSum;
            return a.lastPointIndex < b.lastPointIndex;
        });
        // Sorting comes first so that the cut drops the worst readings.
        if (next.size() > kMaxReadings) next.resize(kMaxReadings);
        // The front has the lowest sum, so at 5 no reading is left below the limit. Five letters
        // at level 1 each fail on the fifth.
        if (next.empty() || next.front().levelSum >= 5) return;
        readings.swap(next);
        previous = c;
        letters += c;
    }
    KeyFeature best = readings.front();
    if (keepPath) {
        if (letters.size() != best.seqPath.size())
            AVLog::error("SlideMatcher::match newLen: %d pKF->seqPath.size(): %d different", static_cast<int>(letters.size()),
                         static_cast<int>(best.seqPath.size()));
        double score = 0, largest = 0;
        // Each term adds to the score and also competes for the largest deviation, including any
        // weight it carries.
        const auto term = [&](double value) {
            score += value;
            largest = std::max(largest, value);
        };
        const auto keyPoint = [&](std::size_t k) {
            const KeyInfo* key = keyOf(letters[std::min(k, letters.size() - 1)]);
            const PointInfo& p = m_points[best.seqPath[k]];
            return key ? distance(key->x, key->y, p.x, p.y) : 0.0;
        };
        const auto pathLength = [&](std::uint64_t a, std::uint64_t b) {
            double length = 0;
            for (std::uint64_t k = a; k < b; ++k)
                length += distance(m_points[k].x, m_points[k].y, m_points[k + 1].x, m_points[k + 1].y);
            return length;
        };
        const std::size_t n = best.seqPath.size();
        // The ends weigh more: the loop below adds each key again, so the first key counts three
        // times and the last twice. With two letters 4 and 3 away on a straight path ending at the
        // last, the score is 3 + 8 + 4 + 3 = 18 and the largest term 8.
        term(keyPoint(n - 1));
        term(2 * keyPoint(0));
        for (std::size_t k = 1; k < n; ++k) {
            const PointInfo& a = m_points[best.seqPath[k - 1]];
            const PointInfo& b = m_points[best.seqPath[k]];
            // The detour between two letters: the length travelled less the straight line, 0 for a
            // straight stroke.
            term(std::abs(pathLength(best.seqPath[k - 1], best.seqPath[k]) - distance(a.x, a.y, b.x, b.y)));
        }
        for (std::size_t k = 0; k < n; ++k) term(keyPoint(k));
        // Path drawn after the last letter counts against the word; path before the first does
        // not.
        term(pathLength(best.seqPath[n - 1], m_points.size() - 1));
        best.pathDistance = score;
        best.maxDeviation = largest;
        // Turns the sum of squared distances into a mean per letter; without keepPath it stays a
        // sum.
        best.distanceSum /= static_cast<double>(letters.size());
    }
    feature = best;
}

void SlideMatcher::getSlidePathDisatnce(KeyFeature& feature) const {
    for (std::size_t k = 1; k < m_points.size(); ++k)
        addMovement(feature, m_points[k].x - m_points[k - 1].x, m_points[k].y - m_points[k - 1].y);
}

// Hyphens go before repeats are compared, so "co-op" becomes "cop".
std::string SlideMatcher::removeSamePathChar(const std::string& word) const {
    std::string plain;
    for (char c : word)
        if (c != '-' && (plain.empty() || plain.back() != c)) plain += c;
    if (plain.size() <= 2) return plain;
    std::string kept(1, plain[0]);
    if (!keyOf(plain[0])) AVLog::error("SlideMatcher::removeSamePathChar first key: %d", plain[0]);
    for (std::size_t i = 1; i + 1 < plain.size(); ++i) {
        const KeyInfo* a = keyOf(plain[i - 1]);
        const KeyInfo* b = keyOf(plain[i]);
        const KeyInfo* c = keyOf(plain[i + 1]);
        if (!b) {
            AVLog::error("SlideMatcher::removeSamePathChar middle key: %d", plain[i]);
            continue;
        }
        // Without both neighbours' keys a turn cannot be measured, so the letter is dropped. End
        // letters stay even without a key.
        if (!a || !c) continue;
        const long long ux = b->x - a->x, uy = b->y - a->y, vx = c->x - b->x, vy = c->y - b->y;
        // A zero cross product means one line, a negative dot product a turn back. Keys at x 0,
        // 10, 20 in one row drop the middle one; 0, 20, 10 keep it.
        const bool collinear = ux * vy - uy * vx == 0;
        const bool reversing = ux * vx + uy * vy < 0;
        if (!collinear || reversing) kept += plain[i];
    }
    if (!keyOf(plain.back())) AVLog::error("SlideMatcher::removeSamePathChar end key: %d", plain.back());
    kept += plain.back();
    return kept;
}

bool SlideMatcher::isSamePath(const std::string& a, const std::string& b) const {
    // The ends are compared as written, before hyphens are removed, so "ab-" and "ab" differ.
    if (a.empty() || b.empty() || a.front() != b.front() || a.back() != b.back()) return false;
    return removeSamePathChar(a) == removeSamePathChar(b);
}

int SlideMatcher::generateCorpusPath(std::vector<PointInfo>& points, const std::string& word) const {
    points.clear();
    const KeyInfo* previous = nullptr;
    for (char c : word) {
        const KeyInfo* key = keyOf(c);
        // Characters without a key are passed over, and a repeated key adds no zero-length step.
        // Two keys at x 0 and 60 give 0, 10, 20, 30, 40, 50, 60; the division truncates.
        if (!key || key == previous) continue;
        if (previous)
            for (int k = 1; k <= 5; ++k)
                points.push_back(PointInfo{previous->x + (key->x - previous->x) * k / 6,
                                           previous->y + (key->y - previous->y) * k / 6, 0, std::string()});
        points.push_back(PointInfo{key->x, key->y, 0, std::string()});
        previous = key;
    }
    return static_cast<int>(points.size());
}

bool SlideMatcher::saveSlideMatchInfo(const std::string& path) const {
    std::ofstream out(path, std::ios::trunc);
    if (!out) return false;
    out << "v2\n" << m_w << "\n" << m_h << "\n" << m_keys.size() << "\n";
    // Characters are written as numbers, so a comma key cannot be mistaken for a separator.
    for (const KeyInfo& key : m_keys) out << static_cast<int>(key.ch) << "," << key.x << "," << key.y << "\n";
    out << m_points.size() << "\n";
    for (const PointInfo& p : m_points) out << p.x << "," << p.y << "\n";
    return static_cast<bool>(out);
}
