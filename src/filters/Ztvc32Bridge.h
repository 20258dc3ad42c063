// The process-wide bridge to the text-to-phonetic engine: UTF-8 in and out, Big5 and buffers inside.
#pragma once

#include "util/AVUtf8.h"

#include <memory>
#include <string>
#include <vector>

namespace S2P {
struct ReadingSources;
}

/// The reading of one character of a text.
struct CharacterReading {
    std::string items;           ///< its items (UTF-8), each followed by a space; "" for none
    bool joinsPrevious = false;  ///< read with the character before it (a number): the items are on the first
};

class Ztvc32Bridge {
public:
    /// The instance; the first call makes a Ztvc32BridgeLIB, which installs the engine.
    static Ztvc32Bridge* getInstance();
    /// Ends the instance (the next getInstance makes a new one).
    static void releaseInstance();

    virtual int install() = 0;
    virtual void release() = 0;
    virtual void setParam(int rest, int frequency, int echo) = 0;
    virtual void setPercentOfWavLen(int percent) = 0;
    virtual void setVolume(int zoom) = 0;
    virtual void setVoiceType(int type) = 0;
    virtual void setSynchronize(bool on) = 0;
    virtual ~Ztvc32Bridge() = default;
    /// The reading of a Big5 text into out (sized by ZTVOC_estimate).
    virtual void ztText2PH(const char* big5Text, char* out) = 0;
    /// ztText2PH with where each item comes from.
    virtual void ztText2PHSources(const char* big5Text, char* out, S2P::ReadingSources* sources) = 0;
    virtual void ztPH2MapCode(const char* big5Reading, char* out, bool tone, int type) = 0;
    virtual void ztVocTextOut(const char* big5Text) = 0;

    /// The Zhuyin reading of a UTF-8 text, as UTF-8; the text is read as far as Big5 can spell it.
    std::string text2ph(const avu8string& text);
    /// The reading of each code point of a UTF-8 text; empty when Big5 cannot spell the text.
    std::vector<CharacterReading> text2phByCharacter(const avu8string& text);
    /// A UTF-8 reading in notation type, as UTF-8.
    std::string ph2MapCode(const avu8string& reading, bool tone, int type);
    /// Speaks a text (the sound device does nothing here).
    void textOut(const std::string& text);

private:
    static std::unique_ptr<Ztvc32Bridge> s_instance;
};

/// The bridge over the flat functions.
class Ztvc32BridgeLIB : public Ztvc32Bridge {
public:
    /// Points the engine at the installed folder's "Phtab" (UTF-8) and installs it; a failed
    /// install leaves a bridge that answers empty readings.
    Ztvc32BridgeLIB();
    ~Ztvc32BridgeLIB() override;
    int install() override;
    void release() override;
    void setParam(int rest, int frequency, int echo) override;
    void setPercentOfWavLen(int percent) override;
    void setVolume(int zoom) override;
    void setVoiceType(int type) override;
    void setSynchronize(bool on) override;
    void ztText2PH(const char* big5Text, char* out) override;
    void ztText2PHSources(const char* big5Text, char* out, S2P::ReadingSources* sources) override;
    void ztPH2MapCode(const char* big5Reading, char* out, bool tone, int type) override;
    void ztVocTextOut(const char* big5Text) override;
};
