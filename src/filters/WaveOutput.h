// Speech of the text-to-phonetic engine written to wave files: 8-bit mono samples at 8,000 per
// second, recorded syllables joined with pauses, shaped by echo and volume.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "filters/voiceUnit.h"

namespace S2P {

/// The 46-byte header for dataSize bytes of samples.
//   0 "RIFF"; 4 dataSize + 38; 8 "WAVEfmt "; 16 u32 18; 20 format 1, 1 channel, 8,000 samples and
//   bytes per second, block alignment 1, 8 bits, extra 0; 38 "data"; 42 dataSize; 46 samples.
std::string wavHeader(std::uint32_t dataSize);
constexpr std::size_t kWavHeaderSize = 46;

/// Bytes of silence after a syllable: 2,992 when the next entry is a pause or the batch ends and
/// p = rest × ((50 - frequency) × 70 / 150 + 35) lies within ±99, else (p / 100) × 176.
std::size_t pauseBytes(int rest, int frequency, bool nextIsPauseOrEnd);
/// Echo: each sample halved around 128, the samples echo × 0, 30, 60 and 90 before it mixed in at
/// 1/4, 1/8, 1/16 and 1/32 of their distance from 128, the result scaled by 5/4 around 128.
void echoWavData(std::uint8_t* samples, std::size_t n, int echo);
/// Volume: each sample's distance from 128 scaled by 1 - (10 - zoom) / 10.
void volumeWavData(std::uint8_t* samples, std::size_t n, int zoom);

/// The 5-character voice name of a unit: initial, medial, final, tone and "f"; a unit with code 0
/// whose text begins with "x" is named by its text. False when the unit names no voice.
bool getVoiceName(const voiceUnit& unit, char name[6]);
/// The record of a 5-byte key (voice type and the first four letters of the name) in a voice
/// index of 10-byte records sorted by key; -9999 when absent.
int WhereIs(const std::string& index, const char* key);
/// Where packed samples go; false when they could not be written.
using WaveSink = std::function<bool(const std::uint8_t* samples, std::size_t n)>;
constexpr std::size_t kPlayListSize = 2000;
constexpr std::size_t kBatchEntries = 30;
constexpr std::size_t kWaveBufferSize = 400000;
/// Plays one sentence's units: recordings joined with pauses (rest, frequency, echo), packed in
/// batches of at most 30 entries (or to the end of a word) and 400,000 bytes, each shaped by echo
/// and volume and handed to sink. False when sink failed.
bool zeltoPlay(const voiceUnit* units, short n, const WaveSink& sink);

/// A wave file: the header at creation and again, with the final size, at closing.
class wavData2File {
public:
    ~wavData2File();
    bool create(const std::string& path);
    bool output(const std::uint8_t* samples, std::size_t n);
    bool close();
    bool isDone() const { return true; }

private:
    std::FILE* m_file = nullptr;
    std::uint32_t m_size = 0;
};

/// Joins name-000 .. name-(count-1) (the numbered files, "-%03d" before the extension) into name:
/// one file is renamed; more are appended sample by sample and removed. False when a file is
/// missing or the output cannot be written.
bool MergeWav(int count, const std::string& name);
/// name with "-%03d" of index inserted before its extension.
std::string numberedWavName(const std::string& name, int index);

}  // namespace S2P

/// The output file name; an empty name restores the default "ZtTTS001.Wav" in the user-data folder.
void ZTVOC_setOutputWavName(const char* name);
const std::string& ZTVOC_outputWavName();
/// Speaks a Big5 text (at most 4,096 bytes) into the wave file (null: the output name); 0, or -18
/// when the output cannot be created (also left as the engine's error code).
long ZTVOC_text2Wav(const char* big5Text, const char* wavName);
/// Speaks a text file line by line into one wave file; 0, -17 when it cannot be opened, -18 when
/// the output cannot be created (failures also left as the engine's error code).
long ZTVOC_file2Wav(const char* path, const char* wavName);
