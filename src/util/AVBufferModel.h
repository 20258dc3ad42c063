// The composing buffer as an engine hands it to the host, and its "Buffer" XML.
#pragma once

#include <string>
#include <vector>

/// Positions count code points of displayString; -1 means none.
class AVBufferModel {
public:
    AVBufferModel() = default;
    // Virtual so that a derived buffer deleted through this type is destroyed whole.
    virtual ~AVBufferModel() = default;
    AVBufferModel(const AVBufferModel&) = default;
    AVBufferModel(AVBufferModel&&) = default;
    AVBufferModel& operator=(const AVBufferModel&) = default;
    AVBufferModel& operator=(AVBufferModel&&) = default;

    /// Resets every field but isAutoCandidateOn; leaves the buffer dirty.
    virtual void clear();
    /// The buffer XML as wide text; clamps cursorPos and the marks and stores them back.
    virtual std::wstring toSerializeXML();
    /// Clamps cursorPos and the marks into the display string, as toSerializeXML writes them.
    void clampPositions();
    /// The base model is always started.
    virtual bool isStarted();
    /// When started: clear(), then setDirty(true).
    virtual void end();
    /// Sets the dirty flag.
    virtual void setDirty(bool value);

    /// Model read from UTF-8 buffer XML; empty or unreadable text gives the default model; never dirty.
    static AVBufferModel deserializeFromXML(const std::string& xml);
    /// One entry per digit 1-9 of wordBoundaries (word lengths in characters); other characters skipped.
    std::vector<int> getWordBoundariesVector() const;
    /// wordBoundaries text for words of these lengths (characters); a word longer than 9 is written as
    /// pieces of at most 9, since the format holds one digit per word; lengths below 1 are skipped.
    static std::string makeWordBoundaries(const std::vector<int>& wordLengths);

    int markFrom = -1;
    int markTo = -1;
    int cursorPos = 0;
    int codeSetStart = -1;
    bool dirty = false;
    std::string displayString;   ///< UTF-8.
    std::string wordBoundaries;  ///< One digit per word length.
    std::string codeSet;         ///< UTF-8.
    bool isForceUnderline = false;
    int isAutoCandidateOn = -1;
};
