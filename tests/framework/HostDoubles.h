// Small stand-ins for the host's services, panels and settings maps, recording what they are asked.
#pragma once

#include "framework/VovuDezezev/OVCandidatePanel.h"
#include "framework/VovuDezezev/OVCandidateService.h"
#include "framework/VovuDezezev/OVKeyValueMapImpl.h"
#include "framework/VovuDezezev/OVLoaderService.h"

#include <map>
#include <string>
#include <vector>

namespace FrameworkTest {

// Turns requests into data a test can read: beeps are counted, spoken texts are kept in order, and
// the key factories build real keys. What is not overridden here, such as notify() and the
// database services, keeps the answer of the base class.
class RecordingLoaderService : public VovuDezezev::OVLoaderService {
public:
    void beep() override { ++beeps; }
    void TTS(const std::string& text) override { spoken.push_back(text); }
    std::string locale() const override { return localeName; }
    VovuDezezev::OVKey makeOVKey(VovuDezezev::OVKeyInterface::CommandType type) override;
    VovuDezezev::OVKey makeOVKey(int keyCode, bool alt, bool opt, bool ctrl, bool shift,
                                 bool command, bool capsLock, bool numLock, bool fullWidth,
                                 bool alphanumeric) override;
    VovuDezezev::OVKey makeOVKey(const std::string& receivedString, bool alt, bool opt, bool ctrl,
                                 bool shift, bool command, bool capsLock, bool numLock,
                                 bool fullWidth, bool alphanumeric) override;

    int beeps = 0;
    std::vector<std::string> spoken;
    // Returned by locale(), so a test can change the host's language by assigning to it.
    std::string localeName = "zh_TW";
};

// Keeps two states apart: wantVisible is what was last asked for, windowVisible is what has been
// applied. show() and hide() change the first, and updateVisibility() copies it to the second.
class RecordingCandidatePanel : public VovuDezezev::OVCandidatePanel {
public:
    explicit RecordingCandidatePanel(bool twoDimensional = false) : m_twoDimensional(twoDimensional) {}

    void hide() override { wantVisible = false; ++hides; }
    void show() override { wantVisible = true; ++shows; }
    // Keeps each page it is given, oldest first, and does not make the panel visible.
    void updateDisplay(const std::string& pageXml) override { displayed.push_back(pageXml); }
    // After show() the states are true and false, so an update is needed until updateVisibility()
    // makes them equal. A show() followed by hide() before any update ends with both false and
    // needs none.
    bool isNeedToUpdate() override { return windowVisible != wantVisible; }
    // Answers with the wanted state, so it is true directly after show(), before the window has
    // been updated.
    bool isVisible() override { return wantVisible; }
    // Sets both states, unlike hide(), so the panel is hidden with no update left to do. The
    // history in displayed and the other counts stay.
    void reset() override { wantVisible = false; windowVisible = false; ++resets; }
    bool isTwoDimensionalPanel() const override { return m_twoDimensional; }
    void setPanelOrigin(VovuDezezev::OVPanelPoint, double) override {}
    void updateVisibility() override { windowVisible = wantVisible; }
    void applyFontSettings(const char*, unsigned int) override {}

    bool wantVisible = false;
    bool windowVisible = false;
    int hides = 0;
    int shows = 0;
    int resets = 0;
    std::vector<std::string> displayed;

private:
    bool m_twoDimensional;
};

/// Three panels, the one-column panel current at first.
class RecordingCandidateService : public VovuDezezev::OVCandidateService {
public:
    VovuDezezev::OVCandidatePanel* currentCandidatePanel() override { return current; }
    VovuDezezev::OVCandidatePanel* useOneDimensionalCandidatePanel() override { return current; }
    // The assignment is also the result, so the caller gets the panel that has just become
    // current. Switching neither hides the previous panel nor shows the new one.
    VovuDezezev::OVCandidatePanel* useHorizontalCandidatePanel() override { return current = &horizontal; }
    VovuDezezev::OVCandidatePanel* useVerticalCandidatePanel() override { return current = &vertical; }
    VovuDezezev::OVCandidatePanel* useTwoDimensionalCandidatePanel() override { return current = &grid; }
    void hideAllCandidate() override;
    void updateAllVisibility() override;
    bool isAnyNeedToUpdate() override;
    void resetAll() override;
    void applyFontSettings(const char*, unsigned int) override {}

    RecordingCandidatePanel horizontal;
    RecordingCandidatePanel vertical;
    // The one panel that reports itself as two-dimensional. The other two use the constructor's
    // default of false.
    RecordingCandidatePanel grid{true};
    // Points at a member of this same object, so it is valid as long as the service is, and
    // callers must not delete the panels they are given.
    RecordingCandidatePanel* current = &vertical;
};

/// A settings map in memory; shouldDelete() answers as told.
class MemoryKeyValueMapImpl : public VovuDezezev::OVKeyValueMapImpl {
public:
    // The first argument is the answer to shouldDelete(), by which an OVKeyValueMap decides
    // whether to delete the map. Pass true for one made with new and handed over, false for one
    // the test owns itself.
    explicit MemoryKeyValueMapImpl(bool deleteWithHandle, int* destroyed = nullptr)
        : m_deleteWithHandle(deleteWithHandle), m_destroyed(destroyed) {}
    ~MemoryKeyValueMapImpl() override;

    bool isReadOnly() override { return false; }
    bool setKeyStringValue(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) override { return values.count(key) != 0; }
    std::string stringValueForKey(const std::string& key) override;
    bool setKeyIntValue(const std::string& key, int value) override;
    bool setKeyBoolValue(const std::string& key, bool value) override;
    int intValueForKey(const std::string& key) override;
    bool isKeyTrue(const std::string& key) override;
    bool shouldDelete() override { return m_deleteWithHandle; }
    VovuDezezev::OVKeyValueMapImpl* copy() override;

    // Holds numbers and flags as text too. Tests may read it directly to check that a write
    // through a handle has arrived, and writing to it directly leaves the writes count alone.
    std::map<std::string, std::string> values;
    int writes = 0;

private:
    bool m_deleteWithHandle;
    // Optional and owned by the test. Copies share it, so it must outlive them as well as the
    // original.
    int* m_destroyed;
};

}  // namespace FrameworkTest
