// The speech settings and output of the flat interface. Only their parameters are kept: nothing
// in this system speaks through the engine, and the sound device does nothing.
#pragma once

/// Sets rest, frequency and echo, each clamped to 0..100.
void ZTVOC_setParam(int rest, int frequency, int echo);
void ZTVOC_setPercentOfWavLen(int percent);
void ZTVOC_setVolume(int zoom);
/// "m" or "w"; any other letter turns back to "m".
void ZTVOC_setVoiceType(char type);
void ZTVOC_setSynchronize(bool on);
/// Speaks a text to the sound device: nothing is played; 0.
long ZTVOC_textOut(const char* big5Text);
/// Speaks one two-byte character (a 16-bit value) to the sound device: nothing is played; 0.
long ZTVOC_bcodeOut(unsigned short code);
void ZTVOC_setVolumeForSpeaker(int volume);
/// The sound device's controls: it plays nothing, so it is always done.
void ZTVOC_pause();
void ZTVOC_replay();
void ZTVOC_stop();
void ZTVOC_break();
bool ZTVOC_isStop();

/// The speech parameters as set.
struct SpeechParameters {
    int rest = 0;
    int frequency = 50;
    int echo = 0;
    int volumeZoom = 10;
    int percentOfWavLen = 100;
    char voiceType = 'm';
    bool synchronous = false;
};
const SpeechParameters& ZTVOC_speechParameters();

#include <cstdio>
#include <string>

/// The voice index (10-byte records) and the recordings of the installed engine; empty and null
/// when the engine has none.
const std::string& ZTVOC_voiceIndex();
std::FILE* ZTVOC_recordings();
