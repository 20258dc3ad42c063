// The editor's store of permanent words: the rows of table profile with isCustom 1 in "profile.db".
#include "host/ProfileController.h"

#include "host/SQLiteHelper.h"
#include "util/AVPath.h"

using ZTUserDict::Profile;

namespace {

// Reads and edits the user's permanent words, and can look up or remove a learned row of the same
// reading and word. The enumerators index kStatements, so both lists must keep the same order and
// length; Count is the row-counting statement as well as the last index. Lookups go through
// exists() and changes through write(), which bind values by position, while the list and the
// count run their statements directly. Each path first asks whether the table exists and gives an
// empty, zero or false answer when it does not.
enum Statement { Has, HasTemp, Insert, Delete, DeleteTemp, Update, SelectUnordered, SelectByTimeAndHits, Count };

// Each store statement as a literal, by its enumerator.
const SQLite3Format kStatements[] = {
    "SELECT * FROM profile WHERE keystrokes=?1 AND pattern=?2 AND isCustom=1"_sql,
    "SELECT * FROM profile WHERE keystrokes=?1 AND pattern=?2 AND isCustom=0"_sql,
    "INSERT INTO profile (keystrokes, pattern, hits, isCustom, timestamp) VALUES (?1, ?2, 1, 1, strftime('%%s', 'now'))"_sql,
    "DELETE FROM profile WHERE keystrokes=?1 AND pattern=?2 AND isCustom=1"_sql,
    "DELETE FROM profile WHERE keystrokes=?1 AND pattern=?2 AND isCustom=0"_sql,
    "UPDATE profile SET keystrokes=?1, pattern=?2 WHERE keystrokes=?3 AND pattern=?4 AND isCustom=1"_sql,
    "SELECT keystrokes, pattern, hits FROM profile WHERE isCustom=1"_sql,
    "SELECT keystrokes, pattern, hits FROM profile WHERE isCustom=1 ORDER BY timestamp DESC, hits DESC"_sql,
    "SELECT COUNT(*) FROM profile WHERE isCustom=1"_sql,
};

// A NULL column comes back as a null pointer, from which a std::string must not be built.
std::string text(SQLite3Statement& statement, int column) {
    const char* value = statement.column_text(column);
    return value ? value : "";
}

}  // namespace

ProfileController::ProfileController()
    : ProfileController(AVPath(SQLiteHelper::getUserDataDir()).addSubPath(std::string("profile.db")).toU8()) {}

ProfileController::ProfileController(const std::string& path)
    : m_db(std::make_unique<SQLiteHelper>(path, "profile")) {}

ProfileController::~ProfileController() = default;

bool ProfileController::exists(int which, const Profile& profile) {
    if (!m_db->hasTable()) return false;
    auto statement = m_db->executeCommand(kStatements[which]);
    if (!statement) return false;
    statement->bind_text(1, profile.keystrokes);
    statement->bind_text(2, profile.pattern);
    // One step is enough: a first row proves the match, and its columns are not read.
    return statement->step() == SQLITE_ROW;
}

// Binds in the order the literals number their parameters. An update passes newProfile, which
// takes ?1 and ?2 for the SET part and moves the old pair to ?3 and ?4; the other statements have
// just the one pair.
bool ProfileController::write(int which, const Profile& profile, const Profile* newProfile) {
    if (!m_db->hasTable()) return false;
    auto statement = m_db->executeCommand(kStatements[which]);
    if (!statement) return false;
    int index = 1;
    if (newProfile) {
        statement->bind_text(index++, newProfile->keystrokes);
        statement->bind_text(index++, newProfile->pattern);
    }
    statement->bind_text(index++, profile.keystrokes);
    statement->bind_text(index, profile.pattern);
    // Needs both parts: a uniqueness conflict does not end in SQLITE_DONE, and an update or delete
    // that matches no row ends normally with zero changes.
    return statement->step() == SQLITE_DONE && m_db->changes() > 0;
}

bool ProfileController::hasProfile(const Profile& profile) { return exists(Has, profile); }
bool ProfileController::hasTempProfile(const Profile& profile) { return exists(HasTemp, profile); }
// The record's own hits are not bound; the statement stores 1.
bool ProfileController::insertProfile(const Profile& profile) { return write(Insert, profile, nullptr); }
// The result is dropped, so a caller cannot tell a removed row from one that was not there.
void ProfileController::deleteProfile(const Profile& profile) { write(Delete, profile, nullptr); }
void ProfileController::deleteTempProfile(const Profile& profile) { write(DeleteTemp, profile, nullptr); }

bool ProfileController::updateProfile(const Profile& oldProfile, const Profile& newProfile) {
    return write(Update, oldProfile, &newProfile);
}

std::vector<Profile> ProfileController::selectProfilesOrderBy(Order order) {
    std::vector<Profile> profiles;
    if (!m_db->hasTable()) return profiles;
    auto statement =
        m_db->executeCommand(kStatements[order == Order::TimestampAndHitsDesc ? SelectByTimeAndHits : SelectUnordered]);
    if (!statement) return profiles;
    // Both list statements select keystrokes, pattern and hits in this order, and the column
    // numbers rely on it. An error ends the loop like the last row does, with the rows read so far
    // returned.
    while (statement->step() == SQLITE_ROW)
        profiles.push_back({text(*statement, 0), text(*statement, 1), statement->column_int(2)});
    return profiles;
}

int ProfileController::countProfiles() {
    if (!m_db->hasTable()) return 0;
    auto statement = m_db->executeCommand(kStatements[Count]);
    // COUNT gives one row even for no matches, so any other result is a failure and is answered
    // with 0.
    if (!statement || statement->step() != SQLITE_ROW) return 0;
    return statement->column_int(0);
}
