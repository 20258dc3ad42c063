// Small stand-ins for the Chinese and English search-typing engines, behind their interface.
#pragma once

#include <string>
#include <vector>

#include "model/SearchTypingDLLInterface.h"
#include "util/AVPath.h"
#include "util/AVSystemUtility.h"

namespace ModelTest {

/// Records each initialize and copies the fields an engine keeps; ready when its dictionary
/// and the folder of its user store exist, as a real engine must open both.
class RecordingEngine : public SearchTypingDLLInterface {
public:
    explicit RecordingEngine(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~RecordingEngine() override {
        if (m_destroyed) *m_destroyed = true;
    }

    void freeCaches() override { ++freeCalls; }
    void initialize(const SpecialModeConfig& config) override {
        configs.push_back(config);
        systemDictPath = config.systemDictPath;
        userDbPath = config.userDbPath;
        logPath = config.logPath;
        capacity = config.capacity;
        learnDBCapacity = config.learnDBCapacity;
        const AVPath store(userDbPath);
        ready = AVSystemUtility::fileExists(AVPath(systemDictPath)) &&
                AVSystemUtility::fileExists(store.removeLastPart());
    }

    const std::string& dictionary() const { return systemDictPath; }
    const std::string& store() const { return userDbPath; }
    const std::string& log() const { return logPath; }
    int sentenceCapacity() const { return capacity; }
    int learningCapacity() const { return learnDBCapacity; }

    std::vector<SpecialModeConfig> configs;
    int freeCalls = 0;

private:
    bool* m_destroyed;
};

}  // namespace ModelTest
