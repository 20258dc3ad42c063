// The process-wide loggers, one per type; the timer and learning loggers only when their variables are set.
#pragma once

#include "util/ZTLogger.h"

#include <memory>
#include <string>
#include <vector>

class ZTLoggerFactory {
public:
    enum ZTLoggerType {
        ZTLoggerTypePlain = 0,
        ZTLoggerTypePlainSecond = 1,
        ZTLoggerTypeTimer = 2,     ///< real only with "ZELTO9_TIMER" set
        ZTLoggerTypeLearning = 3,  ///< real only with "ZELTO9_LEARNING" set
    };

    /// The logger of the type, owned by the factory and created on first request (Plain types as T);
    /// a type outside 0-3 gets one shared no-op logger.
    template <typename T>
    static ZTLogger* getInstance(int type) {
        if (m_loggers.empty()) m_loggers.resize(4);
        if (type < 0 || type > 3) return outOfRange();
        std::shared_ptr<ZTLogger>& slot = m_loggers[static_cast<std::size_t>(type)];
        if (!slot) slot = create(type, [] { return std::shared_ptr<ZTLogger>(std::make_shared<T>()); });
        return slot.get();
    }

    /// True when the environment variable has a non-empty value.
    static bool isEnvSet(const std::wstring& name);

    static std::vector<std::shared_ptr<ZTLogger>> m_loggers;

private:
    static ZTLogger* outOfRange();
    static std::shared_ptr<ZTLogger> create(int type, std::shared_ptr<ZTLogger> (*makePlain)());
};
