// Cuts a committed sentence into word chunks and proposes the words the commit should teach.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "model/TokenVector.h"
#include "tables/Chunk.h"
#include "tables/Profile.h"

/// The learning analysis of one committed sentence; reads the tokens and changes nothing.
class Morphologist {
public:
    /// The vector is not copied and must outlive the analysis.
    explicit Morphologist(const ZELTO::TokenVector& tokens);
    virtual ~Morphologist() = default;

    /// The chunks of the sentence in order; a chunk ends at the first token that ends both the
    /// user's word and the engine's word. Pending tokens at the end form a last chunk.
    std::list<Chunk> plot() const;
    /// Sets every chunk's bound flag from isBoundMorpheme of its words.
    void tagBoundMorpheme(std::list<Chunk>& chunks) const;
    /// True for "的", "是" and texts starting with an ASCII letter or digit; false for empty text.
    bool isBoundMorpheme(const std::string& text) const;

    /// prev+cur+next around every selected chunk whose neighbours are unbound and no one has a symbol.
    std::vector<Profile> compoundLeftAndRightWords(const std::list<Chunk>& chunks) const;
    /// prev+cur for every selected chunk after the first, walking from the end.
    std::vector<Profile> compoundLeftWord(const std::list<Chunk>& chunks) const;
    /// cur+next for every selected chunk before the last.
    std::vector<Profile> compoundRightWord(const std::list<Chunk>& chunks) const;
    /// Every selected chunk of two or more tokens, alone.
    std::vector<Profile> rememberSelectedWord(const std::list<Chunk>& chunks) const;
    /// As compoundLeftAndRightWords, limited to three one-token chunks.
    std::vector<Profile> compoundLeftAndRightChars(const std::list<Chunk>& chunks) const;

private:
    std::vector<Profile> compoundAround(const std::list<Chunk>& chunks, bool singleTokensOnly) const;

    const ZELTO::TokenVector& m_tokens;
    std::vector<std::string> m_boundMorphemes;
};
