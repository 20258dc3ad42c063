// The process-wide loggers, one per type; the timer and learning loggers only when their variables are set.
#include "util/ZTLoggerFactory.h"

#include "util/AVSystemUtility.h"

// Holds one shared logger per type and decides which class stands behind it. getInstance calls
// create just for an empty slot, so the environment variables of the timer and learning types are
// read at the first request and setting them later changes nothing.
std::vector<std::shared_ptr<ZTLogger>> ZTLoggerFactory::m_loggers;

bool ZTLoggerFactory::isEnvSet(const std::wstring& name) { return !AVSystemUtility::getenv(name).empty(); }

ZTLogger* ZTLoggerFactory::outOfRange() {
    static ZTLoggerNoOp noOp;
    return &noOp;
}

// makePlain builds the caller's class T and is used for the plain types alone.
std::shared_ptr<ZTLogger> ZTLoggerFactory::create(int type, std::shared_ptr<ZTLogger> (*makePlain)()) {
    switch (type) {
        case ZTLoggerTypeTimer:
            if (isEnvSet(L"ZELTO9_TIMER")) return std::make_shared<ZTLoggerTimer>();
            return std::make_shared<ZTLoggerNoOp>();
        case ZTLoggerTypeLearning:
            if (isEnvSet(L"ZELTO9_LEARNING")) return std::make_shared<ZTLoggerLearning>();
            return std::make_shared<ZTLoggerNoOp>();
        default:
            return makePlain();
    }
}
