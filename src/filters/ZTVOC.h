// The flat interface of the text-to-phonetic engine: plain functions over process-wide state,
// zero-terminated Big5 text and caller buffers. Paths are UTF-8.
#pragma once

#include <string>

namespace S2P {
struct ReadingSources;
}

/// The output bytes a reading of text may need: 16 per ASCII digit, 2 per other byte, 9 per
/// two-byte character, plus extra when the engine's last error code is negative.
long ZTVOC_estimate(const char* big5Text, int extra = 32);

/// The folder of the engine's files; "/" is appended unless the path ends in "/" or "\\", and an
/// empty path gives "/". A folder too long for its longest file name within PATH_MAX is refused
/// with a message on standard error (the old folder stays).
void ZTVOC_setPath(const char* path);
/// The folder set last (ends in "/").
const std::string& ZTVOC_path();
/// Loads the engine (counted: a second install only counts). 0, -70 when the tables cannot be
/// loaded, or the speech files' code (-61 no voice index, -63 unreadable, -64 no recordings) with
/// the conversions working.
long ZTVOC_install();
/// Takes one install back; the last one unloads everything.
void ZTVOC_release();
/// Installs not yet released.
int ZTVOC_installCount();
/// A new user dictionary name (null or empty: nothing changes); with reload an installed engine
/// loads its tables again with it. Returns the name in use.
const char* ZTVOC_setUserDic(const char* name, bool reload);
long ZTVOC_autoConvertTone23(long on);
void ZTVOC_setProunceNumber2(long value);
void ZTVOC_setProunceDigit(long value);

/// The reading of a Big5 text into out, which must hold ZTVOC_estimate(text) bytes; the items
/// written (0 for an empty text, which leaves out untouched, or an engine not installed).
long ZTVOC_text2ph(const char* big5Text, char* out);
/// ZTVOC_text2ph, with where each item comes from in sources (null: not asked); an engine not
/// installed writes no item and gives every byte a group of its own.
long ZTVOC_text2phSources(const char* big5Text, char* out, S2P::ReadingSources* sources);
/// A reading in notation type (1 Zhuyin .. 6 Wade-Giles) into out (ZTVOC_estimate of the
/// reading); 1, or 0 for an empty reading. tone is not used: romanisations carry their digit.
long ZTVOC_ph2MapCode(const char* big5Reading, char* out, bool tone, long type);
long ZTVOC_text2MapCode(const char* big5Text, char* out, bool tone, long type);
/// The reading into out; returns out, the text itself when the conversion fails, "" for an empty text.
const char* ZTVOC_convert2PhCSharp(const char* big5Text, char* out);
/// The multi-syllable Braille converter is not built: both answer 0 and write an empty result.
long ZTVOC_text2Bril(const char* big5Text, char* out, char* marks);
long ZTVOC_ph2Bril(const char* big5Reading, char* out, char* marks);
/// One syllable through the romanisation table (tones on) into out (at least 32 bytes); 0.
long ZTVOC_getMapCode(const char* syllable, char* out, int kind, int type);
/// The 14-bit codes of the analysed text's first sentence (at most capacity); how many.
int ZTVOC_text2pcode14(const char* big5Text, int* codes, int capacity);

/// Four upper-case hexadecimal digits to the two bytes they spell; false for other text.
bool ascii2Big5(const char* hex, char* out);
/// The engine's folder followed by name.
std::string getFullName(const char* name);
void initialCodePage();

/// Scratch buffers of the flat functions.
class CNeedBuf {
public:
    /// Buffer 0 of max(1024, estimate) bytes; with count 2 or more buffer 1 a copy of text.
    CNeedBuf(const char* text, int extra, int count);
    /// Buffer 0: a 1,024-byte copy of text (cut to fit).
    explicit CNeedBuf(const char* text);
    /// Makes buffer index (below 3) of max(1024, size) bytes holding a copy of text (cut to fit).
    void AllocBuff(const char* text, int index, int size);
    /// Copies buffer index with its terminator into dst, which holds dstSize bytes (cut to fit).
    void CopyTo(char* dst, std::size_t dstSize, int index) const;
    char* buffer(int index) { return index >= 0 && index < 3 && !m_buf[index].empty() ? m_buf[index].data() : nullptr; }
    std::size_t size(int index) const { return index >= 0 && index < 3 ? m_buf[index].size() : 0; }
    long estimate() const { return m_estimate; }

private:
    std::string m_buf[3];
    long m_estimate = 0;
};
