// The Chinese context's construction, start, clear and end, and its small operations.
#include "chinese/ZIROZozezizContext.h"

#include <memory>

#include "chinese/IPredictor.h"
#include "chinese/ZIROZozeziz.h"
#include "framework/OVBuffer.h"
#include "framework/OVService.h"
#include "search_typing/SearchTypingDLLCh.h"
#include "util/AVFolder.h"
#include "util/EnvironmentVariableStorage.h"
#include "util/ZTLoggerFactory.h"
#include "util/ZTTimerSteady.h"

namespace {

// The largest number of learned entries of the Chinese search typing's store.
constexpr int kSearchTypingLearnCapacity = 50000;
// The English front of a Chinese context opens the English input method's files.
const char* const kEnglishModule = "ZODOVerezud";
// Passed with kEnglishModule to createZODOVerezudConfig, so the English front's store has its own
// limit, apart from the Chinese one.
constexpr int kEnglishLearnCapacity = 10000;
// The second key of a recall trigger must follow the first within this many seconds.
constexpr double kTriggerSeconds = 1.0;
// The ASCII code of the backtick. Unlike the two comma triggers, the phrase trigger takes this one
// key and has no time limit.
constexpr std::int8_t kGraveAccent = 96;

// Both special modes and the readDBChinese call in the constructor build their configuration here,
// from the same identifier and capacity, so that they agree on the user database path.
SpecialModeConfig searchTypingConfig(const ZIROZozeziz* module)
{
    return SpecialMode::createChineseConfig(module->identifier(), kSearchTypingLearnCapacity);
}

// Callers fetch the logger anew each time instead of keeping it. It may be a no-op logger, which
// dumpDebugInfo reports through isNoOp.
ZTLogger* learningLog()
{
    return ZTLoggerFactory::getInstance<ZTLoggerNoOp>(ZTLoggerFactory::ZTLoggerTypeLearning);
}

}  // namespace

// The handlers take the addresses of m_listPages and m_gridPages, which is sound here because
// those belong to the base class and are constructed before any member of this one. All list
// handlers share the one list page model, so a new list replaces the one before it.
ZIROZozezizContext::ZIROZozezizContext(ZIROZozeziz* module)
    : ZIROZozezizConstrainedContext(module),
      m_subSeqMode(searchTypingConfig(module), SearchTypingDLLCh::getInstance()),
      m_acronymMode(searchTypingConfig(module), SearchTypingDLLCh::getInstance()),
      m_partialMatchHandler(&m_listPages, createMemberFun(this, &ZIROZozezizContext::notifyMessage)),
      m_specialModeHandler(&m_listPages, createMemberFun(this, &ZIROZozezizContext::notifyMessage)),
      m_normalHandler(&m_listPages, module->settings(), createMemberFun(this, &ZIROZozezizContext::notifyMessage)),
      m_gridHandler(&m_gridPages, createMemberFun(this, &ZIROZozezizContext::notifyMessage)),
      m_customWordHandler(&m_listPages, createMemberFun(this, &ZIROZozezizContext::notifyMessage)),
      m_englishListHandler(&m_listPages, createMemberFun(this, &ZIROZozezizContext::notifyMessage)),
      // Wall-clock stopwatches: an idle input method uses almost no processor time between two keys.
      m_subSeqTrigger(',', ',', AVInputCommand::SubSeqTrigger, kTriggerSeconds, module->settings(), "*enableSubSeqMode",
                      new ZTTimerSteady()),
      m_acronymTrigger(',', '.', AVInputCommand::AcronymTrigger, kTriggerSeconds, module->settings(),
                       "*enableAcronymMode", new ZTTimerSteady()),
      m_phraseTrigger(kGraveAccent, AVInputCommand::PhraseTrigger),
      m_gridSwitchMap(module->getTwoDDataSourceMap()),
      m_typingLog("ZIROZozeziz", module->service(), AVFolder::getInstance()->userDataDir().addSubPath("ZeltoLog"),
                  std::make_shared<EnvironmentVariableStorage>()),
      m_englishFront(std::make_unique<EnglishSearchTypingBase>(
          SpecialMode::createZODOVerezudConfig(kEnglishModule, kEnglishLearnCapacity),
          static_cast<EnglishSearchTypingHost*>(this)))
{
    // Gives the base class and the buffer model raw pointers into the front just created. The
    // destructor must take them back before the front is deleted.
    setEnglishRelateModule(&m_englishFront->inputBuffer(), &m_englishFront->subSeqMode());
    ProfileManager& profiles = module->profileManager();
    // Every subscription made on the profile manager needs its counterpart in the destructor,
    // because the manager lives longer than this context. A handler added here must be removed
    // there too.
    profiles.customWordAdded.addHandler(createMemberFun(&m_subSeqMode, &SubSeqMode::commitCustomWordToDB));
    profiles.customWordAdded.addHandler(createMemberFun(&m_acronymMode, &AcronymMode::commitCustomWordToDB));
    profiles.customWordDeleted.addHandler(createMemberFun(&m_subSeqMode, &SubSeqMode::deleteCustomWordFromDB));
    profiles.customWordAdded.addHandler(createMemberFun(this, &ZIROZozezizContext::onCustomWordAdded));
    profiles.customWordDeleted.addHandler(createMemberFun(this, &ZIROZozezizContext::onCustomWordDeleted));
    m_candidateSelectedEvent.addHandler(createMemberFun(&m_typingLog, &MessageLogProcessor::messageLogReceiver));
    // Pairs each trigger with the mode it opens. Two of them begin with a comma and differ only in
    // the second key: comma then full stop opens the acronym mode, comma then comma the
    // sub-sequence mode.
    m_triggers = {{&m_phraseTrigger, &m_phraseMode}, {&m_acronymTrigger, &m_acronymMode},
                  {&m_subSeqTrigger, &m_subSeqMode}};

    // These events belong to member handlers and go away with the context, so they need no
    // removal. The partial-match, normal and English lists all report to onCandidateSeleted, which
    // tells them apart by the pending keys, the special mode and the English text, not by the
    // sender.
    m_partialMatchHandler.selectEvent.addHandler(createMemberFun(this, &ZIROZozezizContext::onCandidateSeleted));
    m_specialModeHandler.selectEvent.addHandler(
        createMemberFun(this, &ZIROZozezizContext::onSpecialModeCandidateSeleted));
    m_specialModeHandler.cancelEvent.addHandler(
        createMemberFun(this, &ZIROZozezizContext::speicalModeCandidateEscape));
    m_normalHandler.selectEvent.addHandler(createMemberFun(this, &ZIROZozezizContext::onCandidateSeleted));
    m_normalHandler.switchTo2DEvent.addHandler(
        createMemberFun(this, &ZIROZozezizContext::onSwitchToAmbiPhoneticCandidate));
    m_normalHandler.cancelEvent.addHandler(createMemberFun(this, &ZIROZozezizContext::onCandidateClose));
    m_gridHandler.selectEvent.addHandler(createMemberFun(this, &ZIROZozezizContext::on2DCandidateSelected));
    m_gridHandler.closeEvent.addHandler(createMemberFun(this, &ZIROZozezizContext::closeCandidate2D));
    m_gridHandler.switchSourceEvent.addHandler(createMemberFun(this, &ZIROZozezizContext::onSwitchNext2DCandidate));
    m_customWordHandler.selectEvent.addHandler(createMemberFun(this, &ZIROZozezizContext::onAddOrDelCustomWord));
    m_customWordHandler.closeEvent.addHandler(createMemberFun(this, &ZIROZozezizContext::onCustomWordEscape));
    m_englishListHandler.typingEvent.addHandler(
        createMemberFun(this, &ZIROZozezizContext::onAlphanumericCandidateTyping));
    m_englishListHandler.deleteEvent.addHandler(createMemberFun(this, &ZIROZozezizContext::onCandidateDelete));
    m_englishListHandler.selectEvent.addHandler(createMemberFun(this, &ZIROZozezizContext::onCandidateSeleted));
    m_englishListHandler.closeEvent.addHandler(createMemberFun(this, &ZIROZozezizContext::onCandidateEscape));

    // Loads the user database into the shared search typing instance under this module's
    // identifier, the same name keyCommit later logs its segments under.
    SearchTypingDLLCh::getInstance()->readDBChinese(searchTypingConfig(module).userDbPath, module->identifier());
}

// Takes the constructor's bindings apart while all members are still alive; the sub-sequence and
// acronym modes named in the removals are destroyed only after this body has run.
ZIROZozezizContext::~ZIROZozezizContext()
{
    // The front's buffer is bound into the buffer model: unbind it before it goes.
    setEnglishRelateModule(nullptr, nullptr);
    // Deleted explicitly while the rest of the context still exists, since the front was given
    // this object as its host.
    m_englishFront.reset();
    // The profile manager outlives its contexts: a handler left behind would reach a destroyed one.
    ProfileManager& profiles = m_module->profileManager();
    // Each removal builds a fresh member function object, so it has to name the same object and
    // method as the matching addHandler for the subscription to be found.
    profiles.customWordAdded.removeHandler(createMemberFun(&m_subSeqMode, &SubSeqMode::commitCustomWordToDB));
    profiles.customWordAdded.removeHandler(createMemberFun(&m_acronymMode, &AcronymMode::commitCustomWordToDB));
    profiles.customWordDeleted.removeHandler(createMemberFun(&m_subSeqMode, &SubSeqMode::deleteCustomWordFromDB));
    profiles.customWordAdded.removeHandler(createMemberFun(this, &ZIROZozezizContext::onCustomWordAdded));
    profiles.customWordDeleted.removeHandler(createMemberFun(this, &ZIROZozezizContext::onCustomWordDeleted));
}

// Points the shared predictor at this context's module: its table, its profile manager and the
// client's length limit. Whatever a previously started context had set there is replaced, so
// per-module predictor state belongs here.
void ZIROZozezizContext::startImpl(OVBuffer* buffer, OVCandidate*, OVService* service)
{
    m_service = service;
    IPredictor* p = predictor();
    m_bufferModel.start(&p->tokenVector, m_specialMode, &m_keySequence, m_englishBuffer);
    p->currentIMTable = m_module->table();
    // Without a buffer the predictor keeps the limit it already had.
    if (buffer) p->maxBufferLength = static_cast<int>(buffer->maxLength());
    // With no service to ask, learning counts as enabled.
    m_module->profileManager().enable(service ? service->isLearningEnabled() : true);
    p->profileManager = &m_module->profileManager();
    m_invalidKey = false;
}

// Closes both the list and the grid, then empties the buffer model and the predictor. The token
// vector is shared between contexts, so this discards the composition whichever context typed it.
void ZIROZozezizContext::clearImpl(OVConstrainedBuffer*)
{
    m_listPages.end();
    m_gridPages.end();
    if (m_bufferModel.isStarted()) {
        m_bufferModel.clear();
        // Set after clearing so that the next updateBuffer pushes the emptied state; a clean model
        // would give it nothing to send, and the client could go on showing the old text.
        m_bufferModel.setDirty(true);
    }
    predictor()->clearAll();
    learningLog()->clear();
}

// The started check matters because the shared token vector may belong to another context; without
// it, leftover English text could be pushed into that composition. The template's end then commits
// the sentence with the English text already in it.
void ZIROZozezizContext::end()
{
    // The English text joins the composition first (pushText), or leaves at once on an empty one.
    if (isStarted() && isEnglishTyped()) m_englishFront->onEnd();
    ZIROZozezizConstrainedContext::end();
}

// Drops pending keys first, then calls the template's clear, which also discards the committed
// tokens. Only afterwards are the English front's unfinished phrase and the sub-sequence mode
// closed, so nothing composed carries over to the next start.
void ZIROZozezizContext::endImpl(OVConstrainedBuffer*)
{
    if (!m_keySequence.isEmpty()) m_keySequence.clear();
    clear();
    m_englishFront->flashLearningPhrase();
    m_subSeqMode.endContext();
}

// Called back by the English front. With four tokens and the caret at 2, the text lands between
// the second and third token and leaves with the sentence; with no tokens there is no sentence to
// wait for, so it goes out at once.
bool ZIROZozezizContext::pushText(const std::string& text)
{
    if (predictor()->tokenVector.empty()) {
        sendBuffer(text);
    } else {
        predictor()->insertWordsBeforeCaret(text);
    }
    return true;
}

// The service pointer is null until a start supplies one, so earlier notices are dropped silently.
void ZIROZozezizContext::notifyMessage(const avu8string& text)
{
    if (m_service) m_service->notify(text);
}

// Flushes in either case; the result only says whether a real log stands behind it.
bool ZIROZozezizContext::dumpDebugInfo()
{
    ZTLogger* log = learningLog();
    log->flush();
    return !log->isNoOp();
}

// The special mode entry is present only while a mode is in force, so readers must look entries up
// by name and not by position.
void ZIROZozezizContext::dumpUnitTestInfo(std::vector<std::pair<std::wstring, std::wstring>>& info)
{
    if (m_specialMode) info.emplace_back(L"specialModeName", B5ToU16(m_specialMode->name()));
    const ZELTO::TokenVector& tokens = predictor()->tokenVector;
    // Starts at visibleBufferBegin, leaving out terms the overflow has already committed.
    info.emplace_back(L"TokenVector", U8ToU16(tokens.toHTML(tokens.begin() + tokens.visibleBufferBegin, tokens.end(), 0)));
}

// Builds the sentence as it would read with text at the caret, without changing the tokens. For
// the tokens 甲乙丙, caret 1 and text "x" it gives 甲x乙丙.
std::string ZIROZozezizContext::getIntegratedAcronyString(ZELTO::TokenVector& tokens, const std::string& text)
{
    const int count = static_cast<int>(tokens.size());
    return tokens.composedString(0, tokens.caret) + text + tokens.composedString(tokens.caret, count);
}

bool ZIROZozezizContext::isTokenVectorEmpty() const
{
    return predictor()->tokenVector.empty();
}

// Answers from the started state, not from the text: a started model with nothing composed still
// gives false.
bool ZIROZozezizContext::isBufferModelEmpty()
{
    return !m_bufferModel.isStarted();
}

// Stores the same value that onCandidateSeleted sets after an English choice made with m_tabFlag
// on.
void ZIROZozezizContext::turnModelAutoCandiateOn()
{
    m_bufferModel.isAutoCandidateOn = 300;
}

void ZIROZozezizContext::addControlKeyToMessageLogProcessor()
{
    ++m_typingLog.controlKeyCount;
}

bool ZIROZozezizContext::isCandiModelStarted() const
{
    return m_listPages.isStarted();
}

void ZIROZozezizContext::endCandiModel()
{
    m_listPages.end();
}

// Only fills the page model; showCandidate later hands the page to the window. The result is true
// even for an empty list.
bool ZIROZozezizContext::setCandidateAndUpdateWindow(const std::vector<CandidateInfo>& candidates, int firstPageSize,
                                                     bool forceVertical)
{
    m_listPages.setCandidatesAndStart(candidates);
    m_listPages.setFirstPageSize(firstPageSize);
    m_listPages.setForceVertical(forceVertical);
    return true;
}
