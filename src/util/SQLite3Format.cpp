// Builds SQL text from a literal format and typed values.
#include "util/SQLite3Format.h"

#include <sqlite3.h>

namespace SQLite3FormatDetail {

namespace {

// Appends a text value quoted by SQLite ("%q", "%Q" or "%w"); false when SQLite runs out of memory.
bool appendQuoted(std::string& out, char conversion, const char* text) {
    const char conversionText[3] = {'%', conversion, '\0'};
    // The format handed over holds a single conversion, so a percent sign inside the value stays
    // plain text. With 'Q', a'b becomes 'a''b'.
    char* quoted = sqlite3_mprintf(conversionText, text);
    if (!quoted) return false;
    out += quoted;
    sqlite3_free(quoted);
    return true;
}

}  // namespace

// Copies plain characters and replaces each conversion with the next value in order. "id=%d AND
// n=%Q" with 5 and a'b gives id=5 AND n='a''b'. Callers append an empty entry after the counted
// ones; count keeps it from being read.
bool formatSQL(const char* format, const SQLite3FormatArg* args, std::size_t count, std::string& out) {
    out.clear();
    if (!format) return false;
    std::size_t used = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out.push_back(*p);
            continue;
        }
        ++p;
        if (*p == '%') {
            out.push_back('%');
            continue;
        }
        int longs = 0;
        // Values are held as long long, so the size prefix changes nothing; a third 'l' becomes
        // the conversion and fails.
        while (*p == 'l' && longs < 2) {
            ++longs;
            ++p;
        }
        // A format ending in a lone '%' yields NUL here, which matches no branch, so the function
        // returns before the loop could step past the terminator.
        const char conversion = *p;
        bool ok = false;
        if (used < count) {
            const SQLite3FormatArg& arg = args[used];
            if ((conversion == 'q' || conversion == 'Q' || conversion == 'w') && longs == 0) {
                ok = arg.kind() == SQLite3FormatArg::Kind::Text && appendQuoted(out, conversion, arg.text());
            } else if (conversion == 'd' || conversion == 'i') {
                ok = arg.kind() == SQLite3FormatArg::Kind::Integer;
                if (ok) out += std::to_string(arg.integer());
            }
        }
        if (!ok) {
            out.clear();
            return false;
        }
        ++used;
    }
    if (used != count) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace SQLite3FormatDetail
