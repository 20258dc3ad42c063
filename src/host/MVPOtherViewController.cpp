// The Other pane of the preferences.
#include "host/MVPOtherViewController.h"

#include "host/MVPConfigHandler.h"
#include "platform/Alert.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/RadioGroup.h"
#include "platform/SpeechSynthesizer.h"
#include "platform/SystemServices.h"
#include "platform/View.h"

using ZeltoPlatform::Alert;
using ZeltoPlatform::Bundle;
using ZeltoPlatform::Control;

// Shows the mapping-code and speech settings and stores changes to them. The mapping-code group
// uses the base class's binding, while the two speech boxes have actions of their own, because
// turning one on must first pass checkSpeechStatus. The test button passes the same check before
// it speaks. A failed check puts up a sheet, and the caller gives up at once without waiting for
// the answer.
const char* const MVPOtherViewController::kLayoutName = "MVPOtherView";
const char* const MVPOtherViewController::kSpeechPreferencePane = "/System/Library/PreferencePanes/Speech.prefPane";
const char* const MVPOtherViewController::kSampleSentence = "澤拓輸入法真好";

namespace {

std::string localized(const char* key) { return Bundle::main().localizedString(key); }

}  // namespace

MVPOtherViewController::MVPOtherViewController() : MVPBaseViewController(kLayoutName) {}

// Defined here and not in the header, where SpeechSynthesizer is only declared: the unique_ptr
// needs the complete type to delete it.
MVPOtherViewController::~MVPOtherViewController() = default;

void MVPOtherViewController::loadPreferences(MVPConfigHandler* handler) {
    MVPBaseViewController::loadPreferences(handler);
    view();
    // The boxes read their state straight from the handler, so a null one stops here, with the
    // view already asked for.
    if (handler == nullptr) return;
    bindRadioGroup(_fieldMappingCodeType, &MVPConfigHandler::mappingCodeType, &MVPConfigHandler::setMappingCodeType);
    if (_fieldTypeAndSpeak) {
        _fieldTypeAndSpeak->setState(handler->isTypeAndSpeak());
        _fieldTypeAndSpeak->setAction([this](Control&) { changeTypeAndSpeak(); });
    }
    if (_fieldSpeech) {
        _fieldSpeech->setState(handler->isSpeech());
        _fieldSpeech->setAction([this](Control&) { changeSpeech(); });
    }
    if (_buttonTestSpeech) _buttonTestSpeech->setAction([this](Control&) { testSpeechAction(); });
}

bool MVPOtherViewController::checkSpeechStatus() {
    const std::string locale = ZeltoPlatform::SpeechSynthesizer::makeDefault()->defaultVoiceLocale();
    // Only the first two letters count: "zh_TW" and "zh-CN" pass, while "en_US" or an empty locale
    // goes on to the sheet.
    if (locale.compare(0, 2, "zh") == 0) return true;
    Alert alert;
    alert.setMessageText(localized("TTS Tips"));
    alert.addButtonWithTitle(localized("Ok"));
    alert.addButtonWithTitle(localized("Cancel"));
    ZeltoPlatform::View* pane = view();
    // The answer reaches only the callback, so the result is false even when the user picks "Ok".
    // The callback captures nothing and so does not depend on this controller still existing.
    alert.beginSheetModalForWindow(pane ? pane->window() : nullptr, [](int response) {
        if (response == ZeltoPlatform::kAlertFirstButtonReturn)
            ZeltoPlatform::Workspace::shared().openFile(kSpeechPreferencePane);
    });
    return false;
}

void MVPOtherViewController::changeTypeAndSpeak() {
    if (_fieldTypeAndSpeak == nullptr || configHandler() == nullptr) return;
    // Only turning the box on asks for the voice; state 0 skips the check and is stored, so speech
    // can be turned off with any default voice.
    if (_fieldTypeAndSpeak->state() == 1 && !checkSpeechStatus()) {
        _fieldTypeAndSpeak->setState(0);
        return;
    }
    configHandler()->setIsTypeAndSpeak(_fieldTypeAndSpeak->state());
}

void MVPOtherViewController::changeSpeech() {
    if (_fieldSpeech == nullptr || configHandler() == nullptr) return;
    if (_fieldSpeech->state() == 1) {
        if (!checkSpeechStatus()) {
            _fieldSpeech->setState(0);
            return;
        }
        // Only informs: messageBox passes no callback, and the setting is stored below whatever
        // the user does with the sheet.
        messageBox(localized("Tips"), localized("Text Speacking Tips"));
    }
    configHandler()->setIsSpeech(_fieldSpeech->state());
}

void MVPOtherViewController::testSpeechAction() {
    if (!checkSpeechStatus()) return;
    // Held in the member because a local synthesizer would be destroyed on return, just after
    // speech starts. Another press replaces, and so destroys, the one before.
    m_speech = ZeltoPlatform::SpeechSynthesizer::makeDefault();
    m_speech->setVolume(1.0f);
    m_speech->setRate(160);
    m_speech->startSpeaking(kSampleSentence);
}

void MVPOtherViewController::messageBox(const std::string& message, const std::string& informativeText) {
    Alert alert;
    alert.setMessageText(message);
    alert.setInformativeText(informativeText);
    ZeltoPlatform::View* pane = view();
    alert.beginSheetModalForWindow(pane ? pane->window() : nullptr, nullptr);
}
