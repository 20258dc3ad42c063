// Compiled by the tests with one ZELTO_CASE_* defined: SQL written as a "..."_sql literal compiles,
// SQL text made at run time does not.
#include <cstdio>
#include <string>

#include "util/SQLite3.h"

int use(SQLite3& db, const char* outside) {
#if defined(ZELTO_CASE_LITERAL)
    return db.execute("DELETE FROM t WHERE k = '%q';"_sql, outside);
#elif defined(ZELTO_CASE_CONSTANT)
    static constexpr SQLite3Format kDelete = "DELETE FROM t WHERE k = ?1;"_sql;
    return db.prepare(kDelete) ? 0 : 1;
#elif defined(ZELTO_CASE_FILLED_ARRAY)
    char sql[64];
    std::snprintf(sql, sizeof sql, "DELETE FROM t WHERE k = '%s';", outside);
    return db.execute(sql);
#elif defined(ZELTO_CASE_STRING)
    const std::string sql = std::string("DELETE FROM t WHERE k = '") + outside + "';";
    return db.execute(sql);
#elif defined(ZELTO_CASE_POINTER)
    return db.prepare(outside) ? 0 : 1;
#elif defined(ZELTO_CASE_PLAIN_LITERAL)
    return db.execute("DELETE FROM t;");
#else
#error "define one ZELTO_CASE_*"
#endif
}
