// The engine-side services of a module: notices, beeps, word events, idioms and speech.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/OVBase.h"
#include "util/Function.h"

/// Services a module's contexts call; texts are UTF-8 unless wide.
class OVService : public OVBase {
public:
    virtual void beep() = 0;
    /// Shows a notice.
    virtual void notify(const std::string& message) = 0;
    /// Shows a notice; the flag is the caller's hint.
    virtual void notify(const std::string& message, bool flag) = 0;
    /// A word was completed with the given toned Zhuyin reading.
    virtual void fireWordCompleteEvent(const std::string& word, const std::string& reading) = 0;
    /// The focused word changed.
    virtual void fireWordFocusChangedEvent(const std::string& word) = 0;
    /// Registers a listener of the focused word; an equal listener is not added twice.
    virtual void addWordFocusChangedListener(std::shared_ptr<Function<void, std::string>> handler) = 0;
    /// Rows of idioms for a word: a heading first, then the idioms; empty when none.
    virtual std::vector<std::vector<std::string>> getIdiom2DCandidateData(const std::wstring& word) = 0;
    /// The locale name, valid until the next call.
    virtual const char* locale() = 0;
    virtual bool isLearningEnabled() = 0;
    /// Speaks the text where speech is offered.
    virtual void featureTextToSpeech(const std::string& text) = 0;
};
