// Speech parameters, clamped as the engine keeps them.
#include "filters/ZTVOCSpeech.h"

namespace {
// Keeps one set of speech parameters for the process, made with its defaults on first use. The
// setters clamp their numbers before storing them, and ZTVOC_speechParameters hands out a
// read-only reference that shows later changes too.
SpeechParameters& parameters() {
    static SpeechParameters p;
    return p;
}
// Numbers outside the range land on the nearer end: -5 gives 0, 130 gives 100.
int clamp(int v) { return v < 0 ? 0 : v > 100 ? 100 : v; }
}  // namespace

void ZTVOC_setParam(int rest, int frequency, int echo) {
    parameters().rest = clamp(rest);
    parameters().frequency = clamp(frequency);
    parameters().echo = clamp(echo);
}
void ZTVOC_setPercentOfWavLen(int percent) { parameters().percentOfWavLen = clamp(percent); }
void ZTVOC_setVolume(int zoom) { parameters().volumeZoom = clamp(zoom); }
void ZTVOC_setVoiceType(char type) { parameters().voiceType = type == 'm' || type == 'w' ? type : 'm'; }
void ZTVOC_setSynchronize(bool on) { parameters().synchronous = on; }
long ZTVOC_textOut(const char*) { return 0; }
long ZTVOC_bcodeOut(unsigned short) { return 0; }
void ZTVOC_setVolumeForSpeaker(int) {}
void ZTVOC_pause() {}
void ZTVOC_replay() {}
void ZTVOC_stop() {}
void ZTVOC_break() {}
bool ZTVOC_isStop() { return true; }
const SpeechParameters& ZTVOC_speechParameters() { return parameters(); }
