// Fixture of the input-line tests.
#include "EditableLineFixture.h"

#include <sstream>

#include "PhoneticFixture.h"
#include "util/AVUtf8.h"

namespace LineTest {

// Drives an input line over freshly written fixture tables and turns its state into short strings
// that tests can compare. SetUp has to run first: it writes the tables, loads them into base and
// installs the line with app as the receiver of its keys, and index needs that base. The type and
// script helpers feed the line, shown, marks and units read it back from the head unit on, and the
// two recorders keep what was committed or taught.
short KeyRecorder::sendKey(short key, short code, short flag) {
    keys.push_back({key, code, flag});
    return 0;
}

std::string KeyRecorder::text() const {
    std::string bytes;
    // The bytes are gathered first and converted together because one Big5 character arrives as
    // two keys; the mask drops the high byte, so 0x1E61 gives 'a'.
    for (const auto& k : keys)
        if (k[2] == 0) bytes.push_back(static_cast<char>(k[0] & 0xFF));
    return B5ToU8(bytes);
}

int KeyRecorder::commits() const {
    int n = 0;
    for (const auto& k : keys) n += k[2] == 1;
    return n;
}

short RecordingLine::teach(learnRecord* lessonArray, short n) {
    for (short i = 0; i < n; ++i) {
        std::string word;
        for (short k = 0; k < lessonArray[i].length(); ++k) word += PhoneticTest::utf8Of(lessonArray[i].chars[k]);
        lessons.push_back(word + " " + std::to_string(lessonArray[i].score));
    }
    // The lessons are still passed on, so recording them does not replace the learning itself.
    return winAnalysisEntity::teach(lessonArray, n);
}

void EditableLineTest::SetUp() {
    PhoneticTest::FixtureTables().write(dir.path());
    base = std::make_unique<WindowsBase>();
    std::string message;
    ASSERT_EQ(0, base->loadTable(EngineTablePaths::inFolder(dir.path()), message)) << B5ToU8(message);
    ASSERT_EQ(0, line.install(*base, &app));
    line.setSourceWord(translator::kSourceMain | translator::kSourceCustom | translator::kSourceLearned);
}

short EditableLineTest::index(const std::string& zhuyin) const { return base->pcode(PhoneticTest::code(zhuyin)); }

short EditableLineTest::type(const std::string& syllables) {
    std::istringstream in(syllables);
    std::string s;
    short c = 0;
    while (in >> s) {
        const short i = index(s);
        c = line.insert(&i, 1);
    }
    return c;
}

void EditableLineTest::script(const std::string& steps) {
    for (char c : steps) {
        if (c == 'S')
            type("ㄅㄚ");
        else if (c == 'L')
            line.proceed(-1);
        else if (c == 'R')
            line.proceed(+1);
        else if (c == 'T')
            line.toggleDisconnect();
        else
            line << static_cast<KEYIN>(static_cast<unsigned char>(c));
    }
}

std::string EditableLineTest::shown() const {
    // Committed units can stay in the buffer ahead of the head, so reading starts at the head's
    // byte position.
    const short from = line.unit(line.headUnit()).pos;
    return B5ToU8(std::string(line.textBuffer() + from, line.textBuffer() + line.endPosition()));
}

std::string EditableLineTest::marks() const {
    const short from = line.unit(line.headUnit()).pos;
    return std::string(line.attrBuffer() + from, line.attrBuffer() + line.endPosition());
}

std::string EditableLineTest::units() const {
    std::string out;
    for (short u = line.headUnit(); u < line.unitCount(); ++u) {
        const au& a = line.unit(u);
        if (!out.empty()) out += ' ';
        if (a.code >= 0) {
            out += 'S';
            continue;
        }
        // This test must precede the run kinds below, or a mark would come out as "O0".
        if (a.code == kAuOtherRun && a.length == 0) {
            out += 'M';
            continue;
        }
        const char kind = a.code == kAuLetterRun ? 'L' : a.code == kAuDigitRun ? 'D' : a.code == kAuBig5Run ? 'B' : 'O';
        out += kind + std::to_string(a.length);
    }
    return out;
}

}  // namespace LineTest
