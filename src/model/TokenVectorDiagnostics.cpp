// The token vector's diagnostic texts: the plain twelve-line dump and the HTML table.
#include "model/TokenVector.h"

namespace ZELTO {

namespace {

const char* mark(bool flag) { return flag ? "o" : "x"; }

// A bracket marks a word edge, so a three-token word prints as [---] and a single token as [-].
std::string connection(bool joinedLeft, bool joinedRight) {
    std::string cell;
    if (!joinedLeft) cell += '[';
    cell += '-';
    if (!joinedRight) cell += ']';
    return cell;
}

// The engine's join is stored only on the left token of a pair, so there is no opening bracket to
// print. Two joined tokens read " - -]".
std::string engineConnection(const Token& t) { return t.withSuffixInZelto8 ? " -" : " -]"; }

std::string representations(const Token& t) {
    std::string joined;
    for (const std::string& s : t.charStrVec) joined += s;
    return joined;
}

// A pointer to member lets one loop print any bool flag of a token; the order of the table rows is
// the order of the output.
struct FlagRow {
    const char* label;
    bool Token::*flag;
};

// These seven rows follow five lines written by hand in allToString, giving its twelve lines.
// Adding or removing a row changes that count.
const FlagRow kDumpFlags[] = {
    {"isBoundaryToggledByTab: ", &Token::isBoundaryToggledByTab},
    {"isFixed: ", &Token::isFixed},
    {"isSelected: ", &Token::isSelected},
    {"isPreferredByZelto9: ", &Token::isPreferredByZelto9},
    {"wasBoundaryToggledByTab: ", &Token::wasBoundaryToggledByTab},
    {"isBig5SymbolByZelto8: ", &Token::isBig5SymbolByZelto8},
    {"isFromSpecialMode: ", &Token::isFromSpecialMode},
};

const FlagRow kHtmlFlags[] = {
    {"isPreferredByZelto9: ", &Token::isPreferredByZelto9},
    {"isBoundaryToggledByTab: ", &Token::isBoundaryToggledByTab},
    {"isFixed: ", &Token::isFixed},
    {"Alphanumeric: ", &Token::isAlphanumeric},
    {"isSelected: ", &Token::isSelected},
};

}  // namespace

std::string TokenVector::boundries() const {
    std::string row;
    for (const TokenPtr& t : *this) row += connection(t->withPrefix, t->withSuffix);
    return row;
}

std::string TokenVector::allToString() const {
    std::string out = "boundries: " + boundries() + "\n";
    out += "previous: ";
    for (const TokenPtr& t : *this) out += connection(t->previousWithPrefix, t->previousWithSuffix);
    out += "\nz8 boundries: ";
    for (const TokenPtr& t : *this) out += engineConnection(*t);
    out += "\nword: ";
    for (const TokenPtr& t : *this) out += "{" + t->word + "}";
    out += "\ncharStrVec: ";
    for (const TokenPtr& t : *this) out += "{" + representations(*t) + "}";
    out += "\n";
    for (const FlagRow& row : kDumpFlags) {
        out += row.label;
        // The member access row.flag binds tighter than the .* operator, so the flag pointer is
        // fetched first and then applied to the token.
        for (const TokenPtr& t : *this) out += mark((*t).*row.flag);
        out += "\n";
    }
    return out;
}

std::string TokenVector::toHTML(const_iterator first, const_iterator last, int grey) const {
    std::string out = "<TABLE border=1 style='font-size:9px'><TR><TD>boundries: </TD>";
    int column = 0;
    // Only this first row is shaded, and column counts from first, not from the start of the
    // vector. An empty range leaves just the label cells.
    for (const_iterator it = first; it < last; ++it, ++column) {
        out += column < grey ? "<TD bgcolor='lightgray'>" : "<TD>";
        out += connection((*it)->withPrefix, (*it)->withSuffix) + "</TD>";
    }
    // Each call closes the row before it and leaves its own open, so the first row is opened by
    // the initial text and the last is closed after the loop. cellOf is generic because every
    // caller passes a different lambda type.
    auto row = [&](const char* label, auto cellOf) {
        out += "</TR><TR><TD>";
        out += label;
        out += "</TD>";
        for (const_iterator it = first; it < last; ++it) out += "<TD>" + cellOf(**it) + "</TD>";
    };
    row("zelto8 boundry: ", [](const Token& t) { return engineConnection(t); });
    row("word: ", [](const Token& t) { return t.word; });
    row("charStrVec: ", [](const Token& t) { return representations(t); });
    for (const FlagRow& flagRow : kHtmlFlags) {
        // The std::string is needed because mark returns a character pointer, which cannot be
        // added to the literal cell tag.
        row(flagRow.label, [&](const Token& t) { return std::string(mark(t.*flagRow.flag)); });
    }
    out += "</TR></TABLE>";
    return out;
}

}  // namespace ZELTO
