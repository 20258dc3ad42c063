// The user-store tests' loaded database.
#include "UserStoreFixture.h"

#include <sstream>

#include "util/AVUtf8.h"

namespace UserStoreTest {

// Prepares a database over freshly written tables for each test and wraps its user-word calls so
// that tests can pass UTF-8 text. SetUp only loads the tables; a test calls restart to attach the
// user files under base, and calls it again to imitate a new program start. The custom blocks
// belong to the process and not to the database object, so reload marks them as unset before it
// replaces the object.
void UserStoreFixture::SetUp() {
    paths = tables.write(dir.path());
    base = dir.file("USER");
    reload();
}

void UserStoreFixture::TearDown() {
    // The limit is lifted first, since the reload below has to allocate its tables.
    mapMem::setSizeLimit(0);
    // The blocks outlive the database: leave them as a fresh process has them.
    if (db) db->forgetCustomBlocks();
    // This load sets the blocks up at their first sizes before the database goes.
    reload();
    db.reset();
}

void UserStoreFixture::reload() {
    if (db) db->forgetCustomBlocks();
    db = std::make_unique<TestDatabase>();
    std::string message;
    ASSERT_EQ(0, db->loadTable(paths, message)) << message;
}

short UserStoreFixture::restart() {
    reload();
    return db->loadHeuristic(base);
}

std::vector<std::int16_t> UserStoreFixture::syllables(const std::string& zhuyin) const {
    std::vector<std::int16_t> out;
    std::istringstream in(zhuyin);
    std::string s;
    while (in >> s) out.push_back(db->pcode(PhoneticTest::code(s)));
    return out;
}

std::vector<std::string> UserStoreFixture::dicLines() const {
    std::string bytes = ZeltoTest::readFile(file(".DIC"));
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        // A last line without a line end still counts; at then passes the size and ends the loop.
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(B5ToU8(bytes.substr(at, end - at)));
        at = end + 1;
    }
    return lines;
}

short UserStoreFixture::add(const std::string& zhuyin, const std::string& text, short kind) {
    auto s = syllables(zhuyin);
    auto w = word(text);
    return db->addCustVoc(s.data(), w.data(), static_cast<short>(w.size()), kind);
}

short UserStoreFixture::del(const std::string& zhuyin, const std::string& text, short kind) {
    auto s = syllables(zhuyin);
    auto w = word(text);
    return db->delCustVoc(s.data(), w.data(), static_cast<short>(w.size()), kind);
}

short UserStoreFixture::exists(const std::string& zhuyin, const std::string& text, short kind) {
    auto s = syllables(zhuyin);
    auto w = word(text);
    return db->existCustVoc(s.data(), w.data(), static_cast<short>(w.size()), kind);
}

}  // namespace UserStoreTest
