// Writes the seed "phrase.db".
#include "common/PhraseSeedWriter.h"

#include "common/BuildDatabase.h"

namespace DataBuild {

// The table is made without IF NOT EXISTS, so running this twice on one database fails, while the
// statement below can be repeated.
const char* const PhraseSeedWriter::UserTableSql =
    "CREATE TABLE uddTable (uddkey TEXT, uddtext TEXT, timestamp INTEGER);";
const char* const PhraseSeedWriter::CommonTableSql =
    "CREATE TABLE IF NOT EXISTS CommonPhraseTable (uddkey TEXT, uddtext TEXT, categoryID INT, timestamp INTEGER);";

// Each step runs only while r is ok, so the first failure skips the rest, finish() included, and
// is what the caller gets.
DataResult PhraseSeedWriter::write(const std::string& path) {
    BuildDatabase db;
    DataResult r = db.create(path);
    if (r.ok()) r = db.exec(UserTableSql);
    if (r.ok()) r = db.exec(CommonTableSql);
    if (r.ok()) r = db.finish();
    return r;
}

}  // namespace DataBuild
