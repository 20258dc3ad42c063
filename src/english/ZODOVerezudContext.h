// The per-client context of the English input method: key dispatch around the English typing front and its
// vertical candidate list.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "english/EnglishSearchTypingBase.h"
#include "english/EnglishSearchTypingHost.h"
#include "english/SearchTypingCallBack.h"
#include "framework/OVConstrainedInputMethodContextBase.h"
#include "framework/OVDictionary.h"

class OVInputCommand;
class ZODOVerezud;

/// The front's typing buffer is the context's buffer model; committed English text reaches the client only
/// through pushText. The context registers with the English search-typing engine and listens to the module's
/// "additionDict" setting; its destructor withdraws both. Main thread only.
class ZODOVerezudContext : public OVConstrainedInputMethodContextBase,
                           private SearchTypingCallBack,
                           private EnglishSearchTypingHost {
public:
    /// The automatic-candidate value written after every key, and after Escape closed a list.
    static constexpr int kAutoCandidates = 300;
    static constexpr int kNoAutoCandidates = -1;

    /// Over the module (not owned), its settings section and the English files of config.
    ZODOVerezudContext(ZODOVerezud* module, const SpecialModeConfig& config);
    ~ZODOVerezudContext() override;

    void dumpUnitTestInfo(std::vector<std::pair<std::wstring, std::wstring>>& info) override;
    void startImpl(OVBuffer* buffer, OVCandidate* candidate, OVService* service) override;
    void clearImpl(OVConstrainedBuffer* buffer) override;
    void endImpl(OVConstrainedBuffer* buffer) override;
    bool keyEventImpl(OVInputCommand* command, OVCandidate* candidate, OVService* service) override;
    void generateCandidateListImpl(AV1DPageModel* pageModel, bool automatic) override;
    void showcandi(OVCandidate* candidate) override;
    /// A key while the list is open; whether it was handled.
    bool candidateEvent(OVInputCommand* command, OVCandidate* candidate, OVService* service);

    /// Reads "additionDict" (";"-separated) and hands it to the sub-sequence mode.
    void onAdditionConfigChanged(OVDictionary* settings);
    /// A click on the list, as a digit key.
    bool onMouseClick(OVInputCommand* command);
    void setSpeedMode(bool on);

    EnglishSearchTypingBase& front() { return m_front; }
    AV1DPageModel& pageModel() { return m_pageModel; }

private:
    bool pushText(const std::string& text) override;
    void HandleSearchTypingEvent(int event, const std::string& text, void* data) override;

    bool onEsc();
    bool onVerticalMotion(OVInputCommand* command);
    bool onHorizontalMotion(OVInputCommand* command);
    bool onHyperMotion(OVInputCommand* command);
    bool onNumberSelection(OVInputCommand* command);
    bool onCandidateSelection(OVInputCommand* command);
    bool onDelete(OVService* service);

    ZODOVerezud* m_module;
    EnglishSearchTypingBase m_front;
    OVDictionary* m_settings;
    OVDictionary::Handler m_additionListener;
};
