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

namespace {

// The largest number of learned entries of the Chinese search typing's store.
constexpr int kSearchTypingLearnCapacity = 50000;

ZTLogger* learningLog()
{
    return ZTLoggerFactory::getInstance<ZTLoggerNoOp>(ZTLoggerFactory::ZTLoggerTypeLearning);
}

}  // namespace

ZIROZozezizContext::ZIROZozezizContext(ZIROZozeziz* module)
    : ZIROZozezizConstrainedContext(module),
      m_partialMatchHandler(&m_listPages, createMemberFun(this, &ZIROZozezizContext::notifyMessage)),
      m_specialModeHandler(&m_listPages, createMemberFun(this, &ZIROZozezizContext::notifyMessage)),
      m_normalHandler(&m_listPages, module->settings(), createMemberFun(this, &ZIROZozezizContext::notifyMessage)),
      m_gridHandler(&m_gridPages, createMemberFun(this, &ZIROZozezizContext::notifyMessage)),
      m_gridSwitchMap(module->getTwoDDataSourceMap()),
      m_typingLog("ZIROZozeziz", module->service(), AVFolder::getInstance()->userDataDir().addSubPath("ZeltoLog"),
                  std::make_shared<EnvironmentVariableStorage>())
{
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

    const std::string ime = module->identifier();
    const SpecialModeConfig config = SpecialMode::createChineseConfig(ime, kSearchTypingLearnCapacity);
    SearchTypingDLLCh::getInstance()->readDBChinese(config.userDbPath, ime);
}

ZIROZozezizContext::~ZIROZozezizContext() = default;

void ZIROZozezizContext::startImpl(OVBuffer* buffer, OVCandidate*, OVService* service)
{
    m_service = service;
    IPredictor* p = predictor();
    m_bufferModel.start(&p->tokenVector, m_specialMode, &m_keySequence);
    p->currentIMTable = m_module->table();
    if (buffer) p->maxBufferLength = static_cast<int>(buffer->maxLength());
    m_module->profileManager().enable(service ? service->isLearningEnabled() : true);
    p->profileManager = &m_module->profileManager();
    m_invalidKey = false;
}

void ZIROZozezizContext::clearImpl(OVConstrainedBuffer*)
{
    m_listPages.end();
    m_gridPages.end();
    if (m_bufferModel.isStarted()) {
        m_bufferModel.clear();
        m_bufferModel.setDirty(true);
    }
    predictor()->clearAll();
    learningLog()->clear();
}

void ZIROZozezizContext::endImpl(OVConstrainedBuffer*)
{
    if (!m_keySequence.isEmpty()) m_keySequence.clear();
    clear();
}

bool ZIROZozezizContext::pushText(const std::string& text)
{
    if (predictor()->tokenVector.empty()) {
        sendBuffer(text);
    } else {
        predictor()->insertWordsBeforeCaret(text);
    }
    return true;
}

void ZIROZozezizContext::notifyMessage(const avu8string& text)
{
    if (m_service) m_service->notify(text);
}

bool ZIROZozezizContext::dumpDebugInfo()
{
    ZTLogger* log = learningLog();
    log->flush();
    return !log->isNoOp();
}

void ZIROZozezizContext::dumpUnitTestInfo(std::vector<std::pair<std::wstring, std::wstring>>& info)
{
    if (m_specialMode) info.emplace_back(L"specialModeName", B5ToU16(m_specialMode->name()));
    const ZELTO::TokenVector& tokens = predictor()->tokenVector;
    info.emplace_back(L"TokenVector", U8ToU16(tokens.toHTML(tokens.begin() + tokens.visibleBufferBegin, tokens.end(), 0)));
}

std::string ZIROZozezizContext::getIntegratedAcronyString(ZELTO::TokenVector& tokens, const std::string& text)
{
    const int count = static_cast<int>(tokens.size());
    return tokens.composedString(0, tokens.caret) + text + tokens.composedString(tokens.caret, count);
}

bool ZIROZozezizContext::isTokenVectorEmpty() const
{
    return predictor()->tokenVector.empty();
}

bool ZIROZozezizContext::isBufferModelEmpty()
{
    return !m_bufferModel.isStarted();
}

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

bool ZIROZozezizContext::setCandidateAndUpdateWindow(const std::vector<CandidateInfo>& candidates, int firstPageSize,
                                                     bool forceVertical)
{
    m_listPages.setCandidatesAndStart(candidates);
    m_listPages.setFirstPageSize(firstPageSize);
    m_listPages.setForceVertical(forceVertical);
    return true;
}
