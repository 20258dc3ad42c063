// The editor's store of permanent words: the rows of table profile with isCustom 1 in "profile.db".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/UserDictRecords.h"

class SQLiteHelper;

/// Reads and edits the learning store's profile table (keystrokes, pattern, hits, isCustom,
/// timestamp; unique on keystrokes and pattern). isCustom 1 marks the user's rows (own words and
/// words made permanent), 0 the learned ones. The table is the learning store's to create: while
/// it is missing, queries answer empty and writes do nothing.
class ProfileController {
public:
    /// The orders a list can come in; each picks one fixed statement.
    enum class Order { Unordered, TimestampAndHitsDesc };

    /// Over the user-data folder's "profile.db".
    ProfileController();
    /// Over the file at path (UTF-8).
    explicit ProfileController(const std::string& path);
    ~ProfileController();
    ProfileController(const ProfileController&) = delete;
    ProfileController& operator=(const ProfileController&) = delete;

    /// A user row with the record's reading and word exists.
    bool hasProfile(const ZTUserDict::Profile& profile);
    /// A learned row with the record's reading and word exists.
    bool hasTempProfile(const ZTUserDict::Profile& profile);
    /// Adds a user row with hit count 1 and the current time; false when the pair is already stored.
    bool insertProfile(const ZTUserDict::Profile& profile);
    /// Removes the user row.
    void deleteProfile(const ZTUserDict::Profile& profile);
    /// Removes the learned row.
    void deleteTempProfile(const ZTUserDict::Profile& profile);
    /// Gives the user row the new reading and word; hits and time stay. False when nothing changed.
    bool updateProfile(const ZTUserDict::Profile& oldProfile, const ZTUserDict::Profile& newProfile);
    /// The user rows in the order asked for.
    std::vector<ZTUserDict::Profile> selectProfilesOrderBy(Order order);
    /// The user rows, newest first, then by hit count.
    std::vector<ZTUserDict::Profile> selectProfilesOrderByTimestampAndHits() {
        return selectProfilesOrderBy(Order::TimestampAndHitsDesc);
    }
    /// The number of user rows.
    int countProfiles();

private:
    bool write(int statement, const ZTUserDict::Profile& profile, const ZTUserDict::Profile* newProfile);
    bool exists(int statement, const ZTUserDict::Profile& profile);

    std::unique_ptr<SQLiteHelper> m_db;
};
