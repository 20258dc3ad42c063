// A run of committed tokens treated as one word.
#include "tables/Chunk.h"

Chunk::Chunk(const ZELTO::TokenVector& tokens) : m_length(tokens.size())
{
    bool first = true;
    for (const ZELTO::TokenPtr& t : tokens) {
        if (t->isSelected) m_selected = true;
        if (t->isBig5SymbolByZelto8) m_hasSymbol = true;
        if (!first) m_fullCode += "-";
        first = false;
        if (!t->charStrVec.empty()) m_fullCode += t->charStrVec.front();
        m_words += t->word;
    }
}
