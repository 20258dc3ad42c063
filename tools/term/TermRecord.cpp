// Records of a scripted run, as readable lines or JSON lines.
#include "term/TermRecord.h"

#include <cstdio>

#include <utf8.h>

namespace ZeltoTerm {

namespace {

// The UTF-8 byte offset of a UTF-16 offset; the end when it lies beyond.
std::size_t utf8Offset(const std::string& text, std::size_t utf16)
{
    // Counts UTF-16 units while stepping through whole code points; one above U+FFFF counts as
    // two. For an "a" followed by such a character, offset 3 gives byte 5. Offset 2, inside the
    // pair, also gives 5, so the result never splits a character.
    std::size_t units = 0;
    auto it = text.begin();
    try {
        while (it != text.end() && units < utf16) {
            const std::uint32_t c = utf8::next(it, text.end());
            units += c > 0xFFFF ? 2 : 1;
        }
    } catch (const utf8::exception&) {
        // Malformed UTF-8 before the offset is reached puts the caret at the end of the text.
        return text.size();
    }
    return static_cast<std::size_t>(it - text.begin());
}

std::string number(double value)
{
    char buffer[32];
    // %g keeps six significant digits and drops trailing zeros, so 12.50 is written as 12.5 and
    // 100 as 100.
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::string jsonList(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + jsonString(items[i]);
    return out + "]";
}

}  // namespace

std::string jsonString(const std::string& text)
{
    std::string out = "\"";
    // Read as unsigned so that the bytes of multi-byte characters, 0x80 and above, are not
    // negative and do not pass the test for control characters below.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Keeps a record on one line: a line feed shows as "\n", a tab as "\t".
static std::string oneLine(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

std::string formatTextRecord(const StepRecord& r)
{
    // The starting state has no token and so no consumed word: with empty texts, no windows and
    // field 1 it reads "0 | |".
    std::string out = std::to_string(r.step);
    if (!r.token.empty()) out += " " + r.token + (r.consumed ? " consumed" : " not consumed");
    // The field is named only when it is not the first, which keeps records of single-field runs
    // short.
    if (r.field != 1) out += " field " + std::to_string(r.field);
    out += " | " + oneLine(r.committed);
    if (!r.marked.empty()) {
        // The selection is in UTF-16 units but substr needs bytes. For "ㄓ" with the selection at 1
        // the caret is byte 3, giving "[ㄓ|]". The text is split before oneLine escapes it, because
        // escaping would shift the offset.
        const std::size_t caret = utf8Offset(r.marked, r.selectionLocation);
        out += "[" + oneLine(r.marked.substr(0, caret)) + "|" + oneLine(r.marked.substr(caret)) + "]";
    } else {
        out += "|";
    }
    for (const WindowRecord& w : r.windows) {
        out += " | ";
        // Tested before the plain candidate list, since a grid also has items and would otherwise
        // lose its rows.
        if (!w.rows.empty()) {
            // The grid row by row, each with the keys that choose in it; "*" before the current row.
            std::size_t i = 0;
            // i runs on through all items while j starts again in each row, so every row reuses
            // the same keys. With rows of 3 and 2, the second row shows items 3 and 4 under keys 0
            // and 1. The checks on i stop the output if the rows promise more items than there
            // are.
            for (std::size_t n = 0; n < w.rows.size() && i < w.items.size(); ++n) {
                if (n) out += " / ";
                if (static_cast<long>(n) == w.currentRow) out += "*";
                for (std::size_t j = 0; j < w.rows[n] && i < w.items.size(); ++j, ++i) {
                    if (j) out += " ";
                    out += (j < w.keys.size() ? w.keys[j] : std::string("?")) + "." + w.items[i];
                }
            }
            if (!w.page.empty()) out += " " + w.page;
        } else if (!w.items.empty() || !w.page.empty()) {
            for (std::size_t i = 0; i < w.items.size(); ++i) {
                if (i) out += " ";
                if (static_cast<long>(i) == w.highlighted) out += "*";
                // A candidate without a label shows "?" as its key, so a shorter key list is not
                // read past its end.
                out += (i < w.keys.size() ? w.keys[i] : std::string("?")) + "." + w.items[i];
            }
            if (!w.page.empty()) out += " " + w.page;
        } else if (!w.controls.empty() || !w.title.empty()) {
            out += w.kind + " \"" + oneLine(w.title) + "\"";
            for (const std::string& control : w.controls) out += " / " + oneLine(control);
        } else {
            out += w.kind + (w.text.empty() ? "" : ": " + oneLine(w.text));
        }
    }
    for (const std::string& modal : r.modals) out += " | " + oneLine(modal);
    for (const std::string& event : r.events) out += " | " + oneLine(event);
    // Shown once however many beeps there were; the JSON record gives the count.
    if (r.beeps > 0) out += " | beep";
    return out;
}

std::string formatJsonRecord(const StepRecord& r)
{
    // Written by hand in a fixed member order. Texts go through jsonString, so a line feed in them
    // cannot break the one-line form.
    std::string out = "{\"step\":" + std::to_string(r.step) + ",\"token\":" + jsonString(r.token) +
                      ",\"consumed\":" + (r.consumed ? "true" : "false") + ",\"field\":" + std::to_string(r.field) +
                      ",\"committed\":" + jsonString(r.committed) + ",\"marked\":{\"text\":" + jsonString(r.marked) +
                      ",\"selection\":[" + std::to_string(r.selectionLocation) + "," +
                      std::to_string(r.selectionLength) + "],\"clauses\":[";
    for (std::size_t i = 0; i < r.clauses.size(); ++i) {
        out += (i ? ",[" : "[") + std::to_string(r.clauses[i].location) + "," + std::to_string(r.clauses[i].length) + "]";
    }
    out += "]},\"inserted\":" + jsonString(r.inserted) + ",\"windows\":[";
    for (std::size_t i = 0; i < r.windows.size(); ++i) {
        const WindowRecord& w = r.windows[i];
        // The separator is made a std::string first because two character literals cannot be
        // joined with +.
        out += std::string(i ? "," : "") + "{\"kind\":" + jsonString(w.kind) + ",\"frame\":[" + number(w.x) + "," +
               number(w.y) + "," + number(w.width) + "," + number(w.height) + "],\"alpha\":" + number(w.alpha);
        // Groups of members appear only when the window has something for them, so a reader must
        // allow for missing keys. A window with items or a page gets the candidate members, and
        // rows are added for a grid.
        if (!w.items.empty() || !w.page.empty()) {
            out += ",\"keys\":" + jsonList(w.keys) + ",\"items\":" + jsonList(w.items) +
                   ",\"highlighted\":" + std::to_string(w.highlighted) + ",\"page\":" + jsonString(w.page);
            if (!w.rows.empty()) {
                out += ",\"rows\":[";
                // Row lengths, not items: [3,2] divides the five entries of "items" in order.
                for (std::size_t n = 0; n < w.rows.size(); ++n) out += (n ? "," : "") + std::to_string(w.rows[n]);
                out += "],\"currentRow\":" + std::to_string(w.currentRow);
            }
        }
        if (!w.text.empty()) out += ",\"text\":" + jsonString(w.text);
        if (!w.controls.empty() || !w.title.empty())
            out += ",\"title\":" + jsonString(w.title) + ",\"controls\":" + jsonList(w.controls);
        out += "}";
    }
    out += "],\"beeps\":" + std::to_string(r.beeps) + ",\"keyboardLayout\":" + jsonString(r.keyboardLayout);
    // Modals and events are left out when empty, whereas windows and clauses are written even as
    // empty lists.
    if (!r.modals.empty()) out += ",\"modals\":" + jsonList(r.modals);
    if (!r.events.empty()) out += ",\"events\":" + jsonList(r.events);
    return out + "}";
}

}  // namespace ZeltoTerm
