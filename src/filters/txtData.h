// A text spoken into wave files: marked texts decoded, the text prepared and cut into sentences,
// each sentence played into a numbered file, and the numbered files joined at the end.
#pragma once

#include <string>
#include <vector>

namespace S2P {

class txtData {
public:
    /// Speech into the wave file wavName (its numbered files beside it).
    explicit txtData(std::string wavName);
    /// Removes numbered files that were not joined.
    ~txtData();
    txtData(const txtData&) = delete;
    txtData& operator=(const txtData&) = delete;

    /// A marked text ends with two 0xFE bytes; every byte before them is stored shifted by
    /// kMarkShift, and a shifted byte that would be 0xFE, the escape 0xFD or 0 is written as 0xFD
    /// and '1', '2' or '3'. Removes the marker and undoes the shift: true for a marked text; false,
    /// the text unchanged, for an unmarked or malformed one.
    static bool decode(std::string& text);
    static constexpr unsigned char kMarkShift = 0x2B;
    /// Leading punctuation and blanks dropped, ASCII blanks to ",", line breaks to "." (CR LF as
    /// one), trailing full-width blanks dropped.
    static std::string preProcess(const std::string& big5);
    /// A text file's lines of at most 250 bytes: a longer line is cut, and a two-byte character
    /// cut at the end moves to the next piece.
    static std::vector<std::string> fileLines(const std::string& text);

    /// Speaks a Big5 text: a marked text carries speech parameters (setSpParam) and is not
    /// spoken; any other is prepared, cut into sentences of at most 128 bytes (also after "，",
    /// "、", "。", "．", "；" and "？") and each sentence written to the next numbered file.
    /// False when a numbered file cannot be written.
    bool parsing(const std::string& big5);
    /// Joins the numbered files into the output (an empty one when nothing was spoken). False when
    /// it cannot be written.
    bool finish();
    /// Numbered files written so far.
    int count() const { return m_count; }

private:
    bool toWav(const char* sentence, std::size_t n);

    std::string m_wavName;
    int m_count = 0;
};

/// Reads "NREST", "NFREQ" and "NECHO" from text (upper-cased after its first character), each
/// followed by " " or "=" and a number clamped to 0..100, into the rest, frequency and echo; a key
/// that is missing keeps its value.
void setFreqRestEcho(const char* text);
/// setFreqRestEcho, once per process: later calls change nothing. True when this call applied it.
bool setSpParam(const char* text);

}  // namespace S2P
