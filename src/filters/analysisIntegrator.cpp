// Setting a sentence up as records and candidate words, fixing words, and the passes after.
#include "filters/analysisIntegrator.h"

#include "filters/NumberReading.h"
#include "filters/S2PCode.h"
#include "filters/S2PSettings.h"
#include "filters/WNDbase4s2p.h"
#include "filters/b5EFakeB5.h"
#include "filters/semnTable.h"
#include "phonetic/PhoneticCode.h"
#include "util/AVUtf8.h"

#include <cmath>
#include <cstring>

namespace S2P {

namespace {

// These sizes drive the budget arithmetic in install; they are not sizeof values. The vectors own
// their storage and an analysisUnit takes more than 8 bytes, so changing a constant here changes
// how many units and candidate slots a sentence gets, not any memory layout.
constexpr std::size_t kRecordBytes = 8;
constexpr std::size_t kUnitBytes = 16;   // what one voice unit takes of the voice area
constexpr std::size_t kVoicePerChar = 24;
constexpr std::size_t kSlotBytes = 10;

// Takes the first character of the converted string. The lead byte ends up in the low half of the
// word, the order that isChar and setupInputString rely on.
std::uint16_t wordOf(const char* utf8) { return big5Word(U8ToB5(utf8).c_str()); }

// Character words converted once from UTF-8. Each list ends in 0 because listIndex is given no
// length, so a longer list needs a larger array and its terminator moved with it.
struct Marks {
    std::uint16_t breaks[7];      // ，。；：？！
    std::uint16_t pauses[13];     // 。？！，．；：、（）「」
    // Runs parallel to pauses without an entry for the terminator: an index found there is used
    // here directly, so "、" at index 7 gives 2. Both lists must keep the same order.
    std::uint8_t pauseValue[12];
    std::uint16_t bu, yi, zhi;
    std::uint16_t afterYi[6];     // 一 十 是 個 時
    std::uint16_t noTone23[22];   // the characters after which two third tones stay
    Marks() {
        const char* const b[] = {"，", "。", "；", "：", "？", "！"};
        for (int i = 0; i < 6; ++i) breaks[i] = wordOf(b[i]);
        breaks[6] = 0;
        const char* const p[] = {"。", "？", "！", "，", "．", "；", "：", "、", "（", "）", "「", "」"};
        const std::uint8_t v[] = {8, 6, 5, 4, 4, 4, 3, 2, 2, 2, 2, 2};
        for (int i = 0; i < 12; ++i) {
            pauses[i] = wordOf(p[i]);
            pauseValue[i] = v[i];
        }
        pauses[12] = 0;
        bu = wordOf("不");
        yi = wordOf("一");
        zhi = wordOf("之");
        const char* const a[] = {"一", "十", "是", "個", "時"};
        for (int i = 0; i < 5; ++i) afterYi[i] = wordOf(a[i]);
        afterYi[5] = 0;
        const std::string list = U8ToB5("卡史法者品展島島酒組場港感裡網廠獎險館檔黨");
        std::size_t n = 0;
        // The 21 characters fill every slot before the terminator, so adding one means raising
        // this bound and the array size together. 島 stands twice, which makes no difference to a
        // membership test.
        for (std::size_t i = 0; i + 1 < list.size() && n < 21; i += 2) noTone23[n++] = big5Word(list.data() + i);
        noTone23[n] = 0;
    }
};
// Built at the first call, so the Big5 conversion does not run during static initialization.
const Marks& marks() {
    static const Marks m;
    return m;
}

// 0 is the code resetAnalyseFlags writes for a character with no reading yet, so the tone passes
// skip such units as well as codes above 0x2DFF.
bool isSyllable(std::uint16_t code) { return code >= 1 && code <= 0x2DFF; }

}  // namespace

bool isBreakBig5(std::uint16_t c) { return listIndex(marks().breaks, c) >= 0; }

short int16cmp(const std::int16_t* a, const std::int16_t* b, int n) {
    for (int i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<short>(a[i] - b[i]);
    return 0;
}

bool isAlphaOrNot(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Units with link Inside or Last keep the class they had; the class of a word sits on its first
// unit.
void setVoiceSemantic(voiceUnit* units, short n, std::uint8_t cls) {
    for (short k = 0; k < n; ++k)
        if (units[k].link() == Link::Alone || units[k].link() == Link::First) units[k].semantic = cls;
}

bool inList(std::uint16_t c) { return listIndex(marks().noTone23, c) >= 0; }

// For size 4096 and maxChars 64, the records are charged 8 * 65 = 520 bytes and the voice area
// 1536, which leaves 2040 bytes or 204 candidate slots and allows 96 units. A size below the fixed
// part gives a store of 0 slots rather than a wrapped subtraction. The tables pointer is kept, not
// owned, so it must outlive the analyses.
void analysisIntegrator::install(WNDbase4s2p* tables, std::size_t size, short maxChars) {
    m_tables = tables;
    m_maxChars = maxChars > 0 ? maxChars : 1;
    const std::size_t n = static_cast<std::size_t>(m_maxChars);
    // One record more than a sentence may hold, for the End record that setupInputString writes
    // after the last element.
    m_rec.assign(n + 1, analysisUnit());
    m_voiceBytes = kVoicePerChar * n;
    m_unit.assign(m_voiceBytes / kUnitBytes, voiceUnit());
    m_texts.assign(m_voiceBytes, 0);
    const std::size_t fixed = kRecordBytes * (n + 1) + m_voiceBytes;
    m_store.install(size > fixed ? (size - fixed) / kSlotBytes : 0);
    m_records = 0;
    m_units = 0;
}

std::uint8_t analysisIntegrator::specialClass(int k) const { return m_tables ? m_tables->specialClass(k) : 0; }

bool analysisIntegrator::below(std::uint8_t ancestor, std::uint8_t cls) const {
    return m_tables && m_tables->branchTo(ancestor, cls);
}

// Units and texts draw on one budget from opposite ends, so both are counted. With 1536 bytes and
// 10 bytes of text, 95 units fit (1520 + 10) and a 96th is refused. New units are overwritten with
// defaults because the vector still holds those of the previous sentence.
bool analysisIntegrator::addUnits(short count, short& first) {
    const std::size_t used = (static_cast<std::size_t>(m_units) + count) * kUnitBytes;
    if (used + m_textBytes > m_voiceBytes || static_cast<std::size_t>(m_units + count) > m_unit.size()) return false;
    first = m_units;
    for (short k = 0; k < count; ++k) m_unit[static_cast<std::size_t>(m_units + k)] = voiceUnit();
    m_units = static_cast<short>(m_units + count);
    return true;
}

// place is an offset into m_texts. In an area of 1536 bytes the first text "12" takes 3 bytes with
// its terminator and lands at 1533. On failure nothing has changed.
bool analysisIntegrator::addText(const char* bytes, std::size_t n, std::uint16_t& place) {
    // Texts are stored from the back of the voice area, each with its terminator.
    if (m_units * kUnitBytes + m_textBytes + n + 1 > m_voiceBytes) return false;
    m_textBytes += n + 1;
    place = static_cast<std::uint16_t>(m_voiceBytes - m_textBytes);
    std::memcpy(m_texts.data() + place, bytes, n);
    m_texts[place + n] = '\0';
    return true;
}

// Stops at m_maxChars, which keeps the last slot of m_rec free for the End record.
bool analysisIntegrator::addRecord(const analysisUnit& r) {
    if (m_records >= m_maxChars) return false;
    m_rec[static_cast<std::size_t>(m_records++)] = r;
    return true;
}

// Takes a word and its sense cells from the store and puts the word at the head of the record's
// list. As setupInputString inserts single characters first and four-character words last, the
// longest words come first in the list. Where the senses come from depends on the sign of
// ruleOffset: positive reads rules from the tables, negative carries the classes itself, 0 gives
// one default cell.
bool analysisIntegrator::insert(short record, const vocaIndexInfo& answer) {
    const short w = m_store.newVoc();
    if (w < 0) return false;
    int cells = answer.ruleOffset != 0 ? answer.cellCount : 0;
    // Seven is the limit of both the info buffer below and the three bits that hold the cell count
    // in flags.
    if (cells > 7) cells = 7;
    // A word without senses still gets one cell, so ownClass can be read from the first cell in
    // every case.
    const int taken = cells > 0 ? cells : 1;
    const short first = m_store.newRule(taken);
    if (first < 0) {
        // The word is not on any list yet; without this its slot would stay taken.
        m_store.delVoc(w);
        return false;
    }
    CandidateWord& word = m_store.word(w);
    for (int k = 0; k < 4; ++k) word.readings[k] = answer.codes[k];
    word.firstCell = first;
    word.weightA = answer.first;
    word.weightB = answer.second;
    // Length in bits 0-2, cell count in bits 3-5, two bits copied from the answer, and 31 from bit
    // 10 up, the value nailVoc reads as "no sense chosen". A two-character word with one cell and
    // no copied bits gives 0x7E0A.
    word.flags = static_cast<std::uint16_t>((answer.length() & 7) | (taken << 3) | (answer.flags & 0xC0) | 0x200 | (31 << 10));
    analysisUnit& r = m_rec[static_cast<std::size_t>(record)];
    word.next = r.list;
    r.list = w;
    if (answer.ruleOffset > 0 && cells > 0) {
        ruleInfo info[7];
        const short got = m_tables ? m_tables->getCamnVirtual(info, static_cast<short>(cells), answer.ruleOffset) : 0;
        for (int k = 0; k < taken; ++k) {
            SenseCell& c = m_store.cell(static_cast<short>(first + k));
            c = SenseCell();
            c.flags = 1;
            // The tables may deliver fewer rules than there are cells; the rest get the default
            // class, so no cell keeps what an earlier word left in it.
            if (k < got) {
                c.semantic = info[k].first;
                c.cluster = info[k].clusterOffset;
                c.clusterSize = info[k].clusterSize;
                // The low two bits are working state and start as 01, as in resetAnalyseFlags; the
                // upper six come from the rule and survive a reset.
                c.flags = static_cast<std::uint8_t>(1 | (info[k].flags & 0xFC));
            } else {
                c.semantic = specialClass(3);
            }
        }
    } else if (answer.ruleOffset < 0 && cells > 0) {
        // The offset's bytes are the classes of the cells, which have no rules.
        const std::uint32_t v = static_cast<std::uint32_t>(answer.ruleOffset);
        // The low byte comes first: an offset of -2 (0xFFFFFFFE) with two cells gives the classes
        // 0xFE and 0xFF. A fifth cell starts again at the low byte.
        for (int k = 0; k < taken; ++k) {
            SenseCell& c = m_store.cell(static_cast<short>(first + k));
            c = SenseCell();
            c.flags = 1;
            c.semantic = static_cast<std::uint8_t>(v >> (8 * (k % 4)));
        }
    } else {
        SenseCell& c = m_store.cell(first);
        c = SenseCell();
        c.flags = 1;
        c.semantic = specialClass(3);
    }
    word.ownClass = m_store.cell(first).semantic;
    return true;
}

// Works in two passes. The first cuts the sentence into records and gives them voice units; the
// second looks up candidate words, which needs the following records to exist already. After a
// refusal the records and units are half built, so analyse must not follow; translate returns at
// that point.
short analysisIntegrator::setupInputString(const char* sentence, unsigned char* byteMap) {
    m_records = 0;
    m_units = 0;
    m_textBytes = 0;
    const std::size_t length = std::strlen(sentence);
    if (byteMap) std::memset(byteMap, 0, length);
    const NumberTables& t = numberTables();
    for (std::size_t i = 0; i < length;) {
        const unsigned char b = static_cast<unsigned char>(sentence[i]);
        analysisUnit r;
        r.byte = static_cast<std::uint16_t>(i);
        if (b >= 0x80) {
            // A lead byte with nothing after it ends the cutting; the records made so far stand.
            if (i + 1 >= length) break;
            const std::uint16_t w = big5Word(sentence + i);
            const std::uint16_t order = big5Order(w);
            // Tested before the rare ranges below, so a listed unit symbol is voiced wherever its
            // code lies. It is read as exactly two units, and any other number refuses the
            // sentence.
            if (listIndex(t.dbUnit, w) >= 0) {
                short first = 0;
                if (!addUnits(2, first) || !addText(sentence + i, 2, r.extra)) return kAnalysisRefused;
                if (makeVoiceOfPhrase(w, &m_unit[static_cast<std::size_t>(first)], 2) != 2) return kAnalysisRefused;
                for (short k = 0; k < 2; ++k) m_unit[static_cast<std::size_t>(first + k)].resetProsody();
                m_unit[static_cast<std::size_t>(first)].semantic = specialClass(2);
                r.code = Element::Unit;
                // The high bit makes the list negative, so loops over candidate words end at once
                // on this record, while the low byte still carries the class.
                r.list = static_cast<std::int16_t>(0x8000 | specialClass(2));
                r.firstUnit = static_cast<std::uint16_t>(first);
                r.unitCount = 2;
                // The index is stored plus one because 0 marks a byte where no such element
                // starts: first unit 0 is written as 1.
                if (byteMap) byteMap[i] = static_cast<unsigned char>(first + 1);
            } else if ((order >= 0x8140 && order <= 0xA0FE) || (order >= 0xFA40 && order <= 0xFEFE)) {
                i += 2;  // a rare character the rare-character table did not map: no record, no unit
                continue;
            } else {
                // A character gets its unit now but no reading; nailVoc fills that in when a word
                // is fixed. Its list stays -1 until the second pass inserts candidates.
                short first = 0;
                if (!addUnits(1, first)) return kAnalysisRefused;
                r.code = w;
                r.firstUnit = static_cast<std::uint16_t>(first);
                r.unitCount = 1;
            }
            if (!addRecord(r)) return kAnalysisRefused;
            i += 2;
            continue;
        }
        if (isDigit(static_cast<char>(b)) || isAlphaOrNot(static_cast<char>(b))) {
            const bool digits = isDigit(static_cast<char>(b));
            const std::size_t j = elementEnd(sentence, length, i);
            char run[128];
            // At most 127 bytes of the run are stored and voiced, though i still moves past the
            // whole run.
            const std::size_t n = j - i < sizeof run - 1 ? j - i : sizeof run - 1;
            std::memcpy(run, sentence + i, n);
            run[n] = '\0';
            if (!addText(run, n, r.extra)) return kAnalysisRefused;
            // Computed after addText, so the run's own text is already taken off: with 1536 bytes,
            // 3 of text and 10 units in use, room is 1533 / 16 - 10 = 85.
            const short room = static_cast<short>((m_voiceBytes - m_textBytes) / kUnitBytes - m_units);
            if (room < 0) return kAnalysisRefused;
            voiceUnit* at = &m_unit[static_cast<std::size_t>(m_units)];
            const short made = digits ? makeVoiceOfNumber(m_tables, run, at, room) : makeVoiceOfForeign(m_tables, run, at, room);
            // A count above room means the reading did not fit, so the sentence is refused before
            // m_units moves past the area.
            if (made > room) return kAnalysisRefused;
            const std::uint8_t cls = specialClass(digits ? 4 : 1);
            for (short k = 0; k < made; ++k) at[k].semantic = cls;
            r.code = digits ? Element::Number : Element::Foreign;
            r.list = static_cast<std::int16_t>(0x8000 | cls);
            r.firstUnit = static_cast<std::uint16_t>(m_units);
            r.unitCount = static_cast<std::uint8_t>(made);
            if (byteMap) byteMap[i] = static_cast<unsigned char>(m_units + 1);
            m_units = static_cast<short>(m_units + made);
            if (!addRecord(r)) return kAnalysisRefused;
            i = j;
            continue;
        }
        // Any other single byte keeps its text and gets a record without units. It adds nothing to
        // the output, but as it is no character it stops words from being looked up across it.
        if (!addText(sentence + i, 1, r.extra)) return kAnalysisRefused;
        r.code = Element::Other;
        r.list = static_cast<std::int16_t>(0x8000);
        r.firstUnit = static_cast<std::uint16_t>(m_units);
        r.unitCount = 0;
        if (!addRecord(r)) return kAnalysisRefused;
        ++i;
    }
    // Written by index and not counted in m_records. Its firstUnit is the total, one past the last
    // unit in use.
    analysisUnit end;
    end.code = Element::End;
    end.firstUnit = static_cast<std::uint16_t>(m_units);
    m_rec[static_cast<std::size_t>(m_records)] = end;

    // Drops the candidates of the previous sentence. Word and cell indices kept from before this
    // call are no longer valid.
    m_store.reset();
    vocaIndexInfo answers[kMaxVocaAnswers];
    for (short i = 0; i < m_records; ++i) {
        if (!m_rec[static_cast<std::size_t>(i)].isChar()) continue;
        const std::uint16_t c = m_rec[static_cast<std::size_t>(i)].code;
        const short n = m_tables ? m_tables->getChrIndices(answers, c) : 0;
        for (short a = 0; a < n; ++a)
            if (!insert(i, answers[a])) return kAnalysisRefused;
        char word[8];
        // Grows a word from this record over neighbouring characters, up to four, and looks it up
        // at each length from two. A number, a foreign run or another byte ends the growth, so
        // every candidate covers consecutive records with one unit each.
        for (short k = 0; k < 4 && i + k < m_records && m_rec[static_cast<std::size_t>(i + k)].isChar(); ++k) {
            const std::uint16_t w = m_rec[static_cast<std::size_t>(i + k)].code;
            // Low half first restores the byte order of the sentence, as big5Word put the lead
            // byte there.
            word[2 * k] = static_cast<char>(w & 0xFF);
            word[2 * k + 1] = static_cast<char>(w >> 8);
            if (k == 0) continue;
            const short got = m_tables ? m_tables->getVocIndices(answers, word, static_cast<short>(k + 1)) : 0;
            for (short a = 0; a < got; ++a)
                if (!insert(i, answers[a])) return kAnalysisRefused;
        }
    }
    return m_records;
}

// Puts candidates back to their state before any rule ran, so analyse can start from the same
// set-up again. Elements are skipped because their extra holds the place of their text, which a
// reset would lose.
void analysisIntegrator::resetAnalyseFlags(short from, short to) {
    for (short i = from; i < to; ++i) {
        analysisUnit& r = m_rec[static_cast<std::size_t>(i)];
        if (!r.isChar()) continue;
        r.extra = 0;
        r.wordLength = 0;
        // Code 0 means no word has been fixed here; useRulesOfChar looks for it at the end of a
        // clause.
        m_unit[r.firstUnit].setPcode(0);
        for (short w = r.list; w >= 0; w = m_store.word(w).next) {
            CandidateWord& word = m_store.word(w);
            word.setActive(true);
            word.bonus = 0;
            word.setChosen(31);
            for (int k = 0; k < word.cells(); ++k) {
                SenseCell& c = m_store.cell(static_cast<short>(word.firstCell + k));
                c.score = 0;
                // Clears the working bits and marks the sense alive, leaving the six bits that
                // came from the tables.
                c.flags = static_cast<std::uint8_t>((c.flags & 0xFC) | 1);
            }
        }
    }
}

// Longer words go first: four-character words are voted on twice and fixed, and nailVoc then
// retires whatever overlaps them before two- and three-character words are voted on. Each mask
// array has non-zero entries just at the lengths passed with it. Single characters take part in
// the last run but are not fixed here; that is left to useRulesOfChar.
void analysisIntegrator::useRulesOfVoc(short from, short to) {
    const std::uint8_t fourA[5] = {0, 0, 0, 0, 12};
    const std::uint8_t fourB[5] = {0, 0, 0, 0, 3};
    const std::uint8_t twoThree[5] = {0, 0, 12, 12, 0};
    const std::uint8_t oneToThree[5] = {0, 10, 3, 3, 0};
    runRulesOfLength(from, to, 4, 4, fourA);
    runRulesOfLength(from, to, 4, 4, fourB);
    concludeOfLength(from, to, 4, 4);
    runRulesOfLength(from, to, 2, 3, twoThree);
    runRulesOfLength(from, to, 1, 3, oneToThree);
    concludeOfLength(from, to, 2, 3);
}

// Comes after useRulesOfVoc and fixes single characters still active, which are those no longer
// word has covered.
void analysisIntegrator::useRulesOfChar(short from, short to) {
    const std::uint8_t one[5] = {0, 5, 0, 0, 0};
    runRulesOfLength(from, to, 1, 1, one);
    concludeOfLength(from, to, 1, 1);
    for (short i = from; i < to; ++i) {
        const analysisUnit& r = m_rec[static_cast<std::size_t>(i)];
        if (!r.isChar()) continue;
        voiceUnit& u = m_unit[r.firstUnit];
        // No reading was set for this character, for instance because it has no candidates. Its
        // unit still needs a link and prosody of its own, since nailVoc did not prepare them.
        if (u.pcode() == 0) {
            u.setLink(Link::Alone);
            u.resetProsody();
        }
    }
}

// Collects a chain of overlapping words. It starts at the first position with an eligible word and
// goes on as long as a gathered word reaches the next position. A two-character word at 0 reaches
// 1; a three-character word at 1 extends the chain to 3; a word at 4 is left for a later call. It
// also records the best sense of each word, which nailVoc needs.
int analysisIntegrator::getClosure(short cursor, short to, int minLength, int maxLength, Closure* out) {
    auto eligible = [&](short q, const CandidateWord& w) {
        // The last test keeps a word from running past the clause end.
        return w.active() && w.length() >= minLength && w.length() <= maxLength && q + w.length() <= to;
    };
    short start = cursor;
    for (; start < to; ++start) {
        bool any = false;
        for (short w = m_rec[static_cast<std::size_t>(start)].list; w >= 0 && !any; w = m_store.word(w).next)
            any = m_rec[static_cast<std::size_t>(start)].isChar() && eligible(start, m_store.word(w));
        if (any) break;
    }
    int n = 0;
    // Last position covered by a gathered word; the chain ends when q passes it.
    short reach = start;
    for (short q = start; q < to && q <= reach; ++q) {
        if (!m_rec[static_cast<std::size_t>(q)].isChar()) continue;
        for (short w = m_rec[static_cast<std::size_t>(q)].list; w >= 0; w = m_store.word(w).next) {
            CandidateWord& word = m_store.word(w);
            if (!eligible(q, word)) continue;
            int best = 0;
            if (word.cells() > 0) {
                int chosen = -1, value = -1;
                for (int k = 0; k < word.cells(); ++k) {
                    const SenseCell& c = m_store.cell(static_cast<short>(word.firstCell + k));
                    if (!c.alive()) continue;
                    // The score counts double and flag bit 1 adds one, so it decides between equal
                    // scores: score 3 with the bit set gives 7, without it 6. On a full tie the
                    // earlier sense stays.
                    const int v = ((c.flags >> 1) & 1) + 2 * c.score;
                    if (v > value) {
                        value = v;
                        chosen = k;
                    }
                }
                if (chosen < 0) {
                    word.setActive(false);  // every sense died: no longer a candidate
                    continue;
                }
                word.setChosen(chosen);
                best = value;
            }
            // A best value of 3 with a bonus of 1 gives floor(1.5 * 5) = 7.
            const int v = static_cast<int>(std::floor(1.5 * (best + 2 * word.bonus)));
            // The caller's array holds 16 records; words beyond that are left out of this choice.
            if (n >= 16) return n;
            Closure& c = out[n++];
            c.position = q;
            c.length = static_cast<short>(word.length());
            c.word = w;
            // a is the weight used when the word stands first in a comparison, b when it follows
            // another. The votes raise both, except that b of a single character stays at its
            // table weight.
            c.a = word.weightB + v;
            c.b = word.weightA + (word.length() > 1 ? v : 0);
            if (q + word.length() - 1 > reach) reach = static_cast<short>(q + word.length() - 1);
        }
    }
    return n;
}

// Sorts nothing: it relies on getClosure delivering records by rising position. Records with the
// same position and length form a group, the best of each of the first three groups is taken as x,
// y and z, and these are compared by how they overlap. Later groups are ignored, as
// concludeOfLength calls again after each fixed word.
int analysisIntegrator::choose(const Closure* r, int count) {
    if (count <= 1) return 0;
    // Runs of equal (position, length).
    int groupStart[3] = {0, -1, -1}, groupEnd[3] = {count, count, count};
    int groups = 1;
    // For (0,2), (0,2), (1,2), (1,3) the groups are the index ranges 0-1, 2 and 3. A fourth group
    // just closes the third.
    for (int i = 1; i < count && groups <= 3; ++i) {
        if (r[i].position == r[i - 1].position && r[i].length == r[i - 1].length) continue;
        groupEnd[groups - 1] = i;
        if (groups == 3) break;
        groupStart[groups++] = i;
    }
    // The first record wins a tie, and also when no value in the group is above 0.
    auto pick = [&](int g, int (*value)(const Closure&)) {
        int best = groupStart[g], bestValue = value(r[best]);
        for (int i = groupStart[g] + 1; i < groupEnd[g]; ++i)
            if (value(r[i]) > bestValue) {
                best = i;
                bestValue = value(r[i]);
            }
        return bestValue > 0 ? best : groupStart[g];
    };
    auto byAB = [](const Closure& c) { return c.a + c.b; };
    // With weights multiplied by 4, the length (at most four) mostly settles equal weights: length
    // 2 and a = 3 give 14.
    auto byA = [](const Closure& c) { return c.length + 4 * c.a; };
    auto byB = [](const Closure& c) { return c.length + 4 * c.b; };
    // All records cover the same characters, so overlap plays no part and the sum of both weights
    // decides.
    if (groups == 1) return pick(0, byAB);
    int x = pick(0, byA), y = pick(1, byB);
    auto last = [&](int i) { return r[i].position + r[i].length - 1; };
    if (groups == 2) {
        // Neighbouring groups with the same start differ in length, so there is no tie here.
        if (r[x].position == r[y].position) return r[y].length > r[x].length ? y : x;
        // The two words compete for one shared character; the earlier word keeps it on equal
        // weights.
        if (r[y].position == last(x)) return r[y].b > r[x].a ? y : x;
        return x;
    }
    int z = pick(2, byB);
    // From here on, when x and y start together, x is the shorter and y the longer.
    if (r[x].position == r[y].position && r[y].length < r[x].length) std::swap(x, y);
    const bool overlap = r[z].position <= last(x);
    if (overlap) {
        // y and z both start on the last character of x. A z longer than x wins outright; an x
        // longer than z gives way to y if it is not the best itself; otherwise the weight decides.
        if (last(x) == r[y].position && last(x) == r[z].position) {
            int best = x;
            for (int c : {y, z})
                if (byB(r[c]) > byB(r[best])) best = c;
            if (r[x].length < r[z].length) return z;
            if (r[x].length > r[z].length && best != x) return y;
            return best;
        }
        // All three start together here, and y is at least as long as x after the swap, so this
        // takes the longest.
        if (r[z].position == r[x].position) return r[y].length < r[z].length ? z : y;
        return r[y].position == r[x].position ? y : x;
    }
    // Here z starts after x ends, so x and z can both be fixed, one after the other. That is why
    // the comparisons below favour x over y by a margin of 3.
    int provisional = y;
    if (r[y].position == r[x].position || r[y].position == last(x)) {
        const int t = r[y].position == r[x].position ? r[x].b : r[x].a;
        // With t = 4, a y.b of 6 still gives x (7 > 6), while 7 leaves y in the running.
        if (t + 3 > r[y].b) return x;
    } else {
        provisional = x;
    }
    // y and z compete for characters that x leaves free. With z.b = 5 and y.a = 7, 8 > 7 gives x,
    // and z remains available for the next round.
    if (r[z].position == last(y)) return r[z].b + 3 > r[y].a ? x : y;
    if (last(z) == last(y)) return r[z].a + 3 > r[y].a ? x : y;
    return provisional;
}

// Fixes one word per round and then gathers afresh from its end, because nailVoc has retired the
// words overlapping it. Positions skipped before the taken word are not revisited at these
// lengths; shorter passes may still fill them.
void analysisIntegrator::concludeOfLength(short from, short to, int minLength, int maxLength) {
    Closure records[16];
    short cursor = from;
    while (cursor < to) {
        const int n = getClosure(cursor, to, minLength, maxLength, records);
        if (n == 0) return;
        const Closure& taken = records[choose(records, n)];
        nailVoc(taken.position, taken.word);
        cursor = static_cast<short>(taken.position + taken.length);
    }
}

// length counts characters as well as units, so the word must cover consecutive character records,
// each with one unit.
void analysisIntegrator::linkWord(short position, short length) {
    const std::size_t first = m_rec[static_cast<std::size_t>(position)].firstUnit;
    readTogether(&m_unit[first], length);
}

// Makes the word final: retires its rivals, writes its readings into the units and applies what
// its chosen sense adds. It relies on getClosure having set the chosen sense.
void analysisIntegrator::nailVoc(short position, short w) {
    CandidateWord& word = m_store.word(w);
    const short l = static_cast<short>(word.length());
    m_rec[static_cast<std::size_t>(position)].wordLength = static_cast<std::uint8_t>(l);
    // Words have at most four characters, so one starting more than three places back cannot reach
    // position. For position 5 and length 2 this visits 2 to 6: a three-character word at 2 ends
    // at 4 and stays, one at 3 ends at 5 and is retired. The clause start bounds the look-back.
    for (short q = static_cast<short>(position - 3 < m_clauseStart ? m_clauseStart : position - 3);
         q < position + l && q < m_records; ++q) {
        for (short v = m_rec[static_cast<std::size_t>(q)].list; v >= 0 && m_rec[static_cast<std::size_t>(q)].isChar();
             v = m_store.word(v).next) {
            if (v == w) continue;
            CandidateWord& other = m_store.word(v);
            if (q >= position || q + other.length() - 1 >= position) other.setActive(false);
        }
    }
    const std::size_t first = m_rec[static_cast<std::size_t>(position)].firstUnit;
    for (short k = 0; k < l; ++k) {
        voiceUnit& u = m_unit[first + static_cast<std::size_t>(k)];
        u.setPcode(word.readings[k]);
        u.resetProsody();
    }
    readTogether(&m_unit[first], l);
    // Without a chosen sense the readings stand, but there are no tone modifiers and no name mark.
    if (word.chosen() == 31 || word.chosen() >= word.cells()) return;
    const SenseCell& cell = m_store.cell(static_cast<short>(word.firstCell + word.chosen()));
    if (cell.toneModifiers() > 0 && m_tables) {
        sparseToneElem tones[15];
        const short got = m_tables->getToneModifiers(tones, static_cast<long>(cell.cluster),
                                                     static_cast<short>(cell.toneModifiers()));
        for (short k = 0; k < got; ++k) {
            // The low four bits pick the unit within the word and the high bits the prosody field:
            // 0x21 is field 2 of the second unit. Places outside the word or the three fields are
            // dropped.
            const int index = tones[k].place & 15, field = tones[k].place >> 4;
            if (index < l && field < 3) m_unit[first + static_cast<std::size_t>(index)].prosody[field] = tones[k].value;
        }
    }
    // The marks are for markName, which joins single characters into a name. A character whose
    // class lies below both gets the surname mark, as that is tested first.
    if (l == 1) {
        if (below(specialClass(7), cell.semantic)) m_rec[static_cast<std::size_t>(position)].extra = 1;
        else if (below(specialClass(8), cell.semantic)) m_rec[static_cast<std::size_t>(position)].extra = 2;
    }
}

// Joins a surname with the one or two given-name characters right after it, each fixed as a
// single-character word. Marks 1, 2, 2 turn the word lengths 1, 1, 1 into 3, 0, 0. The readings
// stay as nailVoc set them.
void analysisIntegrator::markName() {
    for (short i = 0; i < m_records; ++i) {
        const analysisUnit& r = m_rec[static_cast<std::size_t>(i)];
        if (!r.isChar() || r.extra != 1 || r.wordLength != 1) continue;
        short given = 0;
        while (given < 2 && i + 1 + given < m_records) {
            const analysisUnit& g = m_rec[static_cast<std::size_t>(i + 1 + given)];
            if (!g.isChar() || g.extra != 2 || g.wordLength != 1) break;
            ++given;
        }
        if (given == 0) continue;
        m_rec[static_cast<std::size_t>(i)].wordLength = static_cast<std::uint8_t>(1 + given);
        for (short k = 1; k <= given; ++k) m_rec[static_cast<std::size_t>(i + k)].wordLength = 0;
        linkWord(i, static_cast<short>(1 + given));
        i = static_cast<short>(i + given);
    }
}

// Reads runs of number characters as a whole and adapts the reading of 不 and 一 to the syllable
// that follows. It runs before adjustFreqOnNoneNTail, so it sees the next syllable's tone before
// any third-tone change.
void analysisIntegrator::markNumberAndAdjustOneNot() {
    const NumberTables& t = numberTables();
    const Marks& m = marks();
    for (short i = 0; i < m_records;) {
        const analysisUnit& r = m_rec[static_cast<std::size_t>(i)];
        // With tone change off, the walk jumps from word to word, so a 不 or 一 inside a fixed word
        // keeps the word's reading. With it on, every record is looked at.
        short step = settings().toneChangeOn() || r.wordLength == 0 ? 1 : r.wordLength;
        if (r.isChar() && listIndex(t.chNum, r.code) >= 0) {
            std::uint16_t chars[64];
            // A run of more than 64 characters is read in pieces, the next beginning where this
            // one stopped.
            short n = 0;
            while (i + n < m_records && n < 64 && m_rec[static_cast<std::size_t>(i + n)].isChar() &&
                   listIndex(t.chNum, m_rec[static_cast<std::size_t>(i + n)].code) >= 0 &&
                   m_rec[static_cast<std::size_t>(i + n)].unitCount == 1) {
                chars[n] = m_rec[static_cast<std::size_t>(i + n)].code;
                ++n;
            }
            // A lone number character is no run and falls through, so a single 一 can still meet
            // the rule below.
            if (n >= 2) {
                readNumberString(chars, &m_unit[r.firstUnit], n);
                i = static_cast<short>(i + n);
                continue;
            }
        }
        if (r.isChar() && (r.code == m.bu || r.code == m.yi) && i + 1 < m_records) {
            voiceUnit& u = m_unit[r.firstUnit];
            const analysisUnit& next = m_rec[static_cast<std::size_t>(i + 1)];
            // A following element may have no units; its firstUnit would then belong to something
            // else.
            const bool hasNext = next.unitCount > 0 && next.firstUnit < static_cast<std::uint16_t>(m_units);
            bool change = hasNext && isSyllable(m_unit[next.firstUnit].pcode()) && u.pcode() != 0;
            // 一 has exceptions that 不 does not: it keeps its reading after 之, at the end of a
            // word, before a symbol or a non-character, and before the characters in afterYi.
            if (change && r.code == m.yi) {
                const bool afterZhi = i > 0 && m_rec[static_cast<std::size_t>(i - 1)].code == m.zhi;
                const bool endsWord = u.link() == Link::Last;
                const bool symbolNext = !next.isChar() || isSymbolPcode(m_unit[next.firstUnit].pcode());
                change = !afterZhi && !endsWord && !symbolNext && listIndex(m.afterYi, next.code) < 0;
            }
            if (change) {
                std::uint16_t c = u.pcode();
                setFreqDependOnNext(c, m_unit[next.firstUnit].pcode());
                u.setPcode(c);
            }
        }
        i = static_cast<short>(i + step);
    }
}

// Attaches light-tone syllables to what precedes them and changes the first of two adjoining third
// tones. Going from right to left matters: in a linked run with tones 2, 2, 2 the middle one
// becomes 1 first, so the first no longer meets a 2 and the result is 2, 1, 2.
void analysisIntegrator::adjustFreqOnNoneNTail() {
    // The record of each unit, for the characters after which two third tones stay.
    std::int16_t owner[256];
    for (short k = 0; k < m_units && k < 256; ++k) owner[k] = -1;
    for (short i = 0; i < m_records; ++i)
        for (short k = 0; k < m_rec[static_cast<std::size_t>(i)].unitCount; ++k)
            if (m_rec[static_cast<std::size_t>(i)].firstUnit + k < 256) owner[m_rec[static_cast<std::size_t>(i)].firstUnit + k] = i;
    for (short i = static_cast<short>(m_units - 2); i >= 0; --i) {
        voiceUnit& a = m_unit[static_cast<std::size_t>(i)];
        voiceUnit& b = m_unit[static_cast<std::size_t>(i + 1)];
        if (!isSyllable(a.pcode()) || !isSyllable(b.pcode())) continue;
        // False when the unit before the pair stands alone; both changes below are then skipped.
        const bool linkedBefore = i == 0 || m_unit[static_cast<std::size_t>(i - 1)].link() != Link::Alone;
        if (pcodeTone(b.pcode()) == 4 && b.link() == Link::Alone && linkedBefore) {
            // A lone light-tone unit joins the word before it: First, Last, Alone becomes First,
            // Inside, Last, and Alone, Alone becomes First, Last.
            b.setLink(Link::Last);
            a.setLink(a.link() == Link::Last ? Link::Inside : Link::First);
        }
        if (settings().toneChangeOn() && pcodeTone(a.pcode()) == 2 && pcodeTone(b.pcode()) == 2 && linkedBefore) {
            const short rec = i < 256 ? owner[i] : -1;
            // The exception depends on the character, not the reading, hence the way back through
            // owner. The change replaces the tone in the low three bits and leaves the syllable.
            if (rec < 0 || !inList(m_rec[static_cast<std::size_t>(rec)].code))
                a.setPcode(static_cast<std::uint16_t>((a.pcode() & ~7u) | 1));
        }
    }
}

// The order matters: markName changes the word lengths and links that the number pass steps by and
// tests, and the third-tone pass must see the tones that pass leaves behind.
void analysisIntegrator::postProcess() {
    markName();
    markNumberAndAdjustOneNot();
    adjustFreqOnNoneNTail();
}

// Needs a successful setupInputString. Splits the records at the break marks and fixes words
// clause by clause: with six records and a break at 3, the clauses are 0-2 and 4-5. The break
// itself belongs to none. The loop runs one past the last record so that a clause without a
// closing mark is handled too.
void analysisIntegrator::analyse() {
    resetAnalyseFlags(0, m_records);
    short start = 0;
    for (short i = 0; i <= m_records; ++i) {
        const bool end = i == m_records;
        if (!end && !(m_rec[static_cast<std::size_t>(i)].isChar() && isBreakBig5(m_rec[static_cast<std::size_t>(i)].code)))
            continue;
        if (i > start) {
            // nailVoc uses this as the limit of its look-back, so it has to be set before any word
            // of the clause is fixed.
            m_clauseStart = start;
            useRulesOfVoc(start, i);
            useRulesOfChar(start, i);
        }
        start = static_cast<short>(i + 1);
    }
    // Runs once over the whole sentence, so tone changes can reach across clause breaks.
    postProcess();
    // For speech: the pause after each punctuation mark.
    const Marks& m = marks();
    // Comes last because fixing words resets prosody and would wipe the pause. Only the low four
    // bits are replaced: 0x35 before "、" becomes 0x32.
    for (short i = 0; i < m_records; ++i) {
        const analysisUnit& r = m_rec[static_cast<std::size_t>(i)];
        const int p = r.isChar() ? listIndex(m.pauses, r.code) : -1;
        if (p >= 0 && r.unitCount) {
            std::uint16_t& v = m_unit[r.firstUnit].prosody[0];
            v = static_cast<std::uint16_t>((v & ~0xFu) | m.pauseValue[p]);
        }
    }
}

// Separators and blanks at the end belong to the run: "3." is one element, and "New York 5" splits
// after the blank before 5. A lead byte without its second byte ends at length.
std::size_t analysisIntegrator::elementEnd(const char* sentence, std::size_t length, std::size_t i) {
    if (i >= length) return length;
    const char c = sentence[i];
    if (static_cast<unsigned char>(c) >= 0x80) return i + 2 <= length ? i + 2 : length;
    std::size_t j = i + 1;
    if (isDigit(c))
        while (j < length && (isDigit(sentence[j]) || sentence[j] == '.' || sentence[j] == ',')) ++j;
    else if (isAlphaOrNot(c))
        while (j < length && (isAlphaOrNot(sentence[j]) || sentence[j] == ' ')) ++j;
    return j;
}

// On refusal out and unitBytes are untouched, though byteMap may already hold entries. When max is
// smaller than the number of units the copy is cut off, and byteMap can then name units beyond
// those returned.
short analysisIntegrator::translate(const char* sentence, unsigned char* byteMap, voiceUnit* out, short max,
                                    std::uint16_t* unitBytes) {
    const short set = setupInputString(sentence, byteMap);
    if (set < 0) return set;
    analyse();
    const short n = m_units < max ? m_units : max;
    for (short k = 0; k < n; ++k) out[k] = m_unit[static_cast<std::size_t>(k)];
    if (unitBytes)
        for (short i = 0; i < m_records; ++i) {
            const analysisUnit& r = m_rec[static_cast<std::size_t>(i)];
            for (short k = 0; k < r.unitCount; ++k)
                if (r.firstUnit + k < n) unitBytes[r.firstUnit + k] = r.byte;
        }
    return n;
}

}  // namespace S2P
