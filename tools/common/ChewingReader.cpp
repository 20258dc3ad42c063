// Reader of libchewing's binary dictionary ("index_tree.dat" and "dictionary.dat").
#include "common/ChewingReader.h"

#include "common/FileText.h"

#include <utf8.h>

namespace DataBuild {
namespace {

// Walks the index tree depth first with its own stack instead of recursion and makes a phrase of
// each leaf. The reader loads both files and hands their bytes to the parser, which does all the
// checking. The stack of nodes and the path of syllables grow and shrink together, the path being
// one shorter because the root has no syllable. Child ranges are checked before they are walked.
// The first break of the format ends the walk, with the phrases found so far left in the list.
constexpr std::size_t kRecordSize = 8;

struct Record {
    std::uint16_t key;
    std::uint32_t a;
    std::uint32_t b;
};

// Bytes pass through unsigned char so that values from 128 up are not sign-extended into the
// higher bits. Bytes 1, 2, 0 in the field a give 1 + 2 * 256 = 513. The caller keeps i below the
// record count.
Record recordAt(const std::string& index, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(index[i * kRecordSize + k])); };
    Record r;
    r.key = static_cast<std::uint16_t>(byte(0) | byte(1) << 8);
    r.a = byte(2) | byte(3) << 8 | byte(4) << 16;
    r.b = byte(5) | byte(6) << 8 | byte(7) << 16;
    return r;
}

// Our tone numbering (0 first, 1 ˊ, 2 ˇ, 3 ˋ, 4 ˙) from the file's (0 first, 1 ˙, 2 ˊ, 3 ˇ, 4 ˋ).
const int kToneFromFile[5] = {0, 4, 1, 2, 3};
// The inverse of the table above: file tone 2 becomes 1 there, and 1 becomes 2 again here.
const int kToneToFile[5] = {0, 2, 3, 4, 1};

struct Frame {
    std::size_t record;       // the node whose children are walked
    std::uint32_t next;       // next child to visit
    std::size_t depth;        // syllables on the path including this node's
};

}  // namespace

// Code 650 is 512 + 128 + 8 + 2: initial 1, medial 1, final 1 and file tone 2, which becomes tone
// 1. The medial's two bits cannot be out of range. On false, parts already holds the refused
// values, except for the tone.
bool ChewingReader::decodeSyllable(std::uint16_t key, SyllableParts& parts) {
    parts.initial = key >> 9;
    parts.medial = (key >> 7) & 3;
    parts.final = (key >> 3) & 15;
    int tone = key & 7;
    if (key == 0 || parts.initial > 21 || parts.final > 13 || tone > 4) return false;
    parts.tone = kToneFromFile[tone];
    return true;
}

// A tone outside 0 to 4 is written as 0. The other parts are not checked, and one too large for
// its bits would spill into its neighbour's.
std::uint16_t ChewingReader::encodeSyllable(const SyllableParts& p) {
    int tone = p.tone >= 0 && p.tone <= 4 ? kToneToFile[p.tone] : 0;
    return static_cast<std::uint16_t>(p.initial << 9 | p.medial << 7 | p.final << 3 | tone);
}

DataResult ChewingReader::parse(const std::string& index, const std::string& dictionary, const std::string& indexName,
                                const std::string& dictionaryName, std::vector<ChewingPhrase>& phrases) {
    phrases.clear();
    auto damaged = [&](const std::string& what) { return DataResult::failure(DataStatus::Damaged, what); };
    // This also guarantees that record 0, the root, exists.
    if (index.size() < kRecordSize || index.size() % kRecordSize != 0)
        return damaged(indexName + ": size " + std::to_string(index.size()) + " is not a whole number of 8-byte records");
    const std::size_t count = index.size() / kRecordSize;
    std::vector<bool> reached(count, false);
    std::vector<std::string> path;  // syllables of the nodes on the stack, root excluded
    std::vector<Frame> stack;
    reached[0] = true;
    stack.push_back(Frame{0, 0, 0});
    {
        Record root = recordAt(index, 0);
        // A non-empty range starting at 0 would make the root its own child. An empty range is
        // accepted and gives no phrases.
        if (root.a > root.b || root.b > count || (root.a == 0 && root.b > 0))
            return damaged(indexName + ": root children [" + std::to_string(root.a) + ", " + std::to_string(root.b) +
                           ") out of range");
        stack.back().next = root.a;
    }
    while (!stack.empty()) {
        Frame& top = stack.back();
        Record node = recordAt(index, top.record);
        // The end of the range is read again from the node's record; the frame holds only the
        // position reached.
        if (top.next >= node.b) {
            stack.pop_back();
            if (!stack.empty()) path.pop_back();  // the root has no syllable
            continue;
        }
        // The position is advanced and the depth copied before anything is pushed, since push_back
        // may move the frames and leave top dangling.
        const std::size_t child = top.next++;
        const std::size_t depth = top.depth;
        const std::string where = indexName + ": record " + std::to_string(child);
        // A record may have one parent only; shared children would yield their phrases twice.
        if (reached[child]) return damaged(where + " is reached twice");
        reached[child] = true;
        Record rec = recordAt(index, child);
        if (rec.key == 0) {
            if (depth == 0) return damaged(where + " is a phrase directly under the root");
            // Tested before the text is cut out, because substr throws on an offset past the end.
            if (rec.a >= dictionary.size()) return damaged(where + ": phrase offset " + std::to_string(rec.a) + " is past the end of " + dictionaryName);
            std::size_t end = dictionary.find('\0', rec.a);
            if (end == std::string::npos) return damaged(dictionaryName + ": phrase at " + std::to_string(rec.a) + " has no NUL");
            std::string text = dictionary.substr(rec.a, end - rec.a);
            if (text.empty() || !utf8::is_valid(text.begin(), text.end()))
                return damaged(dictionaryName + ": phrase at " + std::to_string(rec.a) + " is empty or not UTF-8");
            if (utf8::distance(text.begin(), text.end()) != static_cast<std::ptrdiff_t>(depth))
                return damaged(dictionaryName + ": phrase at " + std::to_string(rec.a) + " has " +
                               std::to_string(utf8::distance(text.begin(), text.end())) + " characters for " +
                               std::to_string(depth) + " syllables");
            ChewingPhrase phrase;
            phrase.text = std::move(text);
            // The path is copied, not moved: the leaf's siblings still need it.
            phrase.syllables = path;
            phrase.frequency = rec.b;
            phrase.order = phrases.size();
            phrases.push_back(std::move(phrase));
            continue;
        }
        SyllableParts parts;
        if (!decodeSyllable(rec.key, parts)) return damaged(where + ": bad syllable code " + std::to_string(rec.key));
        // Children always follow their parent, which keeps the walk finite.
        if (rec.a > rec.b || rec.b > count || (rec.a <= child && rec.b > rec.a))
            return damaged(where + ": children [" + std::to_string(rec.a) + ", " + std::to_string(rec.b) + ") out of range");
        // A node at depth 64 is accepted and one below it refused, which bounds both the stack and
        // the path.
        if (depth + 1 > kMaxSyllables) return damaged(where + ": phrase deeper than " + std::to_string(kMaxSyllables) + " syllables");
        // Pushed together with the frame, so that the pop above removes the matching syllable.
        path.push_back(composeSyllable(parts));
        stack.push_back(Frame{child, rec.a, depth + 1});
    }
    return DataResult::success();
}

DataResult ChewingReader::read(const std::string& indexPath, const std::string& dictionaryPath,
                               std::vector<ChewingPhrase>& phrases) {
    std::string index, dictionary;
    DataResult r = readWholeFile(indexPath, index);
    if (!r.ok()) return r;
    r = readWholeFile(dictionaryPath, dictionary);
    if (!r.ok()) return r;
    return parse(index, dictionary, indexPath, dictionaryPath, phrases);
}

}  // namespace DataBuild
