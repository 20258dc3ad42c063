// The Other pane of the preferences: the mapping-code display and speech, which needs a Chinese default voice.
#pragma once

#include <memory>
#include <string>

#include "host/MVPBaseViewController.h"

namespace ZeltoPlatform {
class Button;
class SpeechSynthesizer;
}  // namespace ZeltoPlatform

/// The Other pane.
class MVPOtherViewController : public MVPBaseViewController {
public:
    static const char* const kLayoutName;  // "MVPOtherView"
    /// Opened when the default voice is not Chinese.
    static const char* const kSpeechPreferencePane;  // "/System/Library/PreferencePanes/Speech.prefPane"
    /// What the test button speaks, at volume 1.0 and 160 words a minute.
    static const char* const kSampleSentence;  // "澤拓輸入法真好"

    MVPOtherViewController();
    ~MVPOtherViewController() override;

    void loadPreferences(MVPConfigHandler* handler) override;

    /// True when the default voice's locale begins with "zh"; otherwise shows the "TTS Tips" sheet,
    /// whose "Ok" opens the speech preferences, and is false.
    bool checkSpeechStatus();
    /// The type-and-speak box was clicked: turned on without a Chinese voice it goes off again and
    /// nothing is stored; otherwise its state is stored.
    void changeTypeAndSpeak();
    /// The speech box was clicked: turned on without a Chinese voice it goes off again and nothing
    /// is stored; turned on with one, the "Tips" sheet explains it; its state is then stored.
    void changeSpeech();
    /// Speaks the sample sentence when the default voice is Chinese.
    void testSpeechAction();
    /// A sheet on the pane's window with the message and informative text, nothing done after it.
    void messageBox(const std::string& message, const std::string& informativeText);

    ZeltoPlatform::RadioGroup* _fieldMappingCodeType = nullptr;
    ZeltoPlatform::CheckBox* _fieldTypeAndSpeak = nullptr;
    ZeltoPlatform::CheckBox* _fieldSpeech = nullptr;
    ZeltoPlatform::Button* _buttonTestSpeech = nullptr;

private:
    std::unique_ptr<ZeltoPlatform::SpeechSynthesizer> m_speech;  // kept while it speaks
};
