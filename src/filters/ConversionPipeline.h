// The text-to-phonetic conversion: a Big5 text cut into sentences, each prepared, analysed and
// written as its Zhuyin reading, one item per voice unit, each item followed by one space.
#pragma once

#include "filters/voiceUnit.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace S2P {

class analysisIntegrator;
class b5EFakeB5;
struct RewriteState;

/// What the conversion runs on: the analysis over the loaded tables and the rare-character table.
struct ConversionEngine {
    analysisIntegrator* analysis = nullptr;
    const b5EFakeB5* rare = nullptr;
};

/// Sets the engine the conversion functions below use (null members: nothing is read).
void setConversionEngine(const ConversionEngine& engine);

/// Bytes at which a sentence is cut (it holds at most one more).
constexpr std::size_t kSentenceCut = 113;

/// How a text is cut into sentences: at cut bytes (then AdjustSentence), at line breaks (which end
/// the sentence with "。"), after "．", "？", "…", "!", ";", "?" and after the two-byte units of
/// extraEnds (NUL-terminated Big5).
struct SentenceRules {
    std::size_t cut = kSentenceCut;
    const char* extraEnds = "";
};
/// Scans the next sentence of text (length bytes) from t into sentence (4,096 bytes, zeroed) and
/// moves t past it; the sentence's length in bytes, 0 when only skipped bytes were left.
/// sourceOf (4,096 entries, optional) receives for each byte of the sentence the byte of the text
/// it stands for.
std::size_t scanSentence(const char* text, std::size_t length, std::size_t& t, char* sentence, const SentenceRules& rules,
                         std::size_t* sourceOf = nullptr);

/// Which characters of a text each item of its reading reads.
struct ReadingSources {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    /// For each item written, the first byte of the characters it reads (kNone: none).
    std::vector<std::size_t> item;
    /// For each byte of the text, the first byte of the characters read together with it: the
    /// characters of a number share their items; any other byte is its own.
    std::vector<std::size_t> group;
};

/// Writes the reading of the whole NUL-terminated Big5 text into out, at most capacity bytes with
/// the terminator: whole items only, stopping at the capacity. Returns the items written, -51 for a
/// null out (the engine's error code is set). asciiAsText writes ASCII characters as themselves.
/// sources (optional) receives where each item comes from.
long convert2Ph(const char* text, char* out, long capacity, bool reserved, bool asciiAsText,
                ReadingSources* sources = nullptr);
/// For a sentence that reached the length limit: the bytes to cut off its end so that a number and
/// the word that announces it stay together; 0 when no cut is wanted.
int AdjustSentence(const char* sentence);
/// Prepares and analyses one sentence (NUL-terminated, in a buffer of 4,096 bytes) and fills
/// codes (room for 256); the number of codes, or -1 when it yields no voice unit. consumed
/// (optional) receives the bytes of the sentence the preparation took; the rest is a sentence
/// of its own, read on in the modes that state (optional) carries from one call to the next.
short zeltoParsing(char* sentence, int* codes, bool asciiAsText, std::size_t* consumed = nullptr,
                   RewriteState* state = nullptr);
/// Prepares and analyses one sentence and leaves its units (forced readings applied, runs linked)
/// in units (room for max); their number, or -1 when it yields none. The speech output reads them.
short zeltoParsing(char* sentence, voiceUnit* units, short max);
/// The analysis of a prepared sentence, in pieces the analysis takes: the number of units (at most
/// max), or a negative code when there is no analysis. unitBytes (room for max, optional)
/// receives the byte of the sentence at which each unit's element starts.
int getSentencePhon(const char* sentence, unsigned char* flags, voiceUnit* units, short max,
                    std::uint16_t* unitBytes = nullptr);
/// Links runs of ungrouped syllables into words.
void combineVoc1(voiceUnit* units, short count);
/// The Braille path's copy of a text with one class mark per item.
void segmentString(const char* text, char* out, std::size_t outSize, char* marks, std::size_t marksSize);
/// Removes the blanks at the end of out (of length len) before a punctuation mark; the new length.
std::size_t trimBlanks(char* out, std::size_t len);
/// Position of a two-byte character in a list of two-byte units, or -1.
int searchChiList(const unsigned char* list, const char* character);
/// The two-byte punctuation units that end a sentence and are carried to the output: none here.
extern const char gsz_Ph32[];

/// The engine's error code of the last failure (the flat interface's).
int& engineErrorCode();

}  // namespace S2P
