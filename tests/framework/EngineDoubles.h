// Small stand-ins for the engine side: a settings section, a recording buffer, contexts and a module.
#pragma once

#include "framework/OVBuffer.h"
#include "framework/OVDictionary.h"
#include "framework/OVInputMethodBase.h"
#include "framework/OVInputMethodContextBase.h"

#include <map>
#include <string>
#include <vector>

namespace FrameworkTest {

/// One settings section in memory; reads with a default store it, as the settings store does.
class MapDictionary : public OVDictionary {
public:
    bool keyExist(const std::string& key) const override { return values.count(key) != 0; }
    int setInteger(const std::string& key, int value) override;
    std::string setString(const std::string& key, const std::string& value) override;
    int getInteger(const std::string& key) const override;
    int getIntegerWithDefault(const std::string& key, int defaultValue) const override;
    std::string getString(const std::string& key) const override;
    const char* getStringByChar(const char* key) const override;
    std::string getStringWithDefault(const std::string& key,
                                     const std::string& defaultValue) const override;
    std::vector<std::string> getStringsWithDefault(const std::string& key,
                                                   const std::string& defaultValue) const override;
    // Listeners are neither kept nor called, so code that waits for a configuration change gets no
    // notice from this dictionary.
    void addConfigurationListener(const std::string&, Handler) override {}
    bool setConfigurationSwitch(const std::string&, Handler) override { return false; }
    void switchConfiguration(const std::string&) override {}

    // Mutable because the const reads with a default store that default here. It is public so that
    // a test can seed settings or look at what was stored.
    mutable std::map<std::string, std::string> values;

private:
    // Keeps the text alive behind the pointer that getStringByChar() hands out.
    mutable std::string m_lastByChar;
};

/// An engine-facing buffer that records what a context sends it.
class RecordingBuffer : public OVBuffer {
public:
    // Among the buffer's methods, this one and updateWithSerializedData() leave a trace. The
    // others accept the call and return the buffer for chaining, so a test cannot tell from the
    // records that they were used.
    RecordingBuffer* clear() override { calls.push_back("clear"); return this; }
    RecordingBuffer* clearOutputBuffer() override { return this; }
    RecordingBuffer* clearDisplayBuffer() override { return this; }
    RecordingBuffer* appendDisplayBuffer(const std::string&) override { return this; }
    RecordingBuffer* appendOutputBuffer(const std::string&) override { return this; }
    bool isEmpty() override { return true; }
    RecordingBuffer* send() override { return this; }
    // A fixed answer: setMaxLength() is accepted but does not change it.
    std::size_t maxLength() override { return 24; }
    RecordingBuffer* setMaxLength(std::size_t) override { return this; }
    bool isDirty() override { return false; }
    RecordingBuffer* update() override { return this; }
    RecordingBuffer* update(int, int, int) override { return this; }
    RecordingBuffer* update(const char*, int, int, int) override { return this; }
    RecordingBuffer* updateWithSerializedData(const std::wstring& xml) override
    {
        // The call and its payload go to separate lists. calls keeps the order relative to
        // clear(), while sent holds the XML alone, so after one clear and one update the XML is
        // calls[1] but sent[0].
        calls.push_back("xml");
        sent.push_back(xml);
        return this;
    }

    std::vector<std::string> calls;
    std::vector<std::wstring> sent;
};

/// A context that records its hooks and the buffers they were given.
class RecordingContext : public OVInputMethodContextBase {
public:
    // The counter belongs to the caller and is optional. When it is given it must outlive the
    // context, because the destructor adds to it.
    explicit RecordingContext(int* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~RecordingContext() override
    {
        if (m_destroyed) {
            ++*m_destroyed;
        }
    }

    void startImpl(OVBuffer* buffer, OVCandidate*, OVService*) override
    {
        hooks.push_back("start");
        // The hook is given an OVBuffer, while clear and end are given an OVConstrainedBuffer.
        // Storing the base pointer lets one list hold all three.
        buffers.push_back(buffer);
    }
    void clearImpl(OVConstrainedBuffer* buffer) override
    {
        hooks.push_back("clear");
        buffers.push_back(buffer);
    }
    void endImpl(OVConstrainedBuffer* buffer) override
    {
        hooks.push_back("end");
        buffers.push_back(buffer);
    }

    // hooks and buffers grow together, so entry i of buffers is what hook i was given, null
    // included.
    std::vector<std::string> hooks;
    std::vector<OVConstrainedBuffer*> buffers;

private:
    int* m_destroyed;
};

/// An input method whose contexts are RecordingContexts.
class RecordingInputMethod : public OVInputMethodBase {
public:
    // The same counter is passed on to each context this method makes, so it adds up the cached
    // context and those made separately.
    RecordingInputMethod(const std::string& identifier, bool chinese, int* destroyed = nullptr)
        : OVInputMethodBase(identifier), m_chinese(chinese), m_destroyed(destroyed) {}

    void update(OVDictionary*, OVService*) override {}
    bool isChineseInputMethod() override { return m_chinese; }
    // Makes a new object on each call and keeps no pointer to it, so a direct caller has to delete
    // the result. The base's context() also comes through here, which is why newContexts can show
    // whether its cache works.
    OVInputMethodContext* newContext() override
    {
        ++newContexts;
        return new RecordingContext(m_destroyed);
    }

    int newContexts = 0;

private:
    bool m_chinese;
    int* m_destroyed;
};

}  // namespace FrameworkTest
