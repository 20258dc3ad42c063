// How the English search-typing engine tells its owner that something happened.
#pragma once

#include <string>

class SearchTypingCallBack {
public:
    /// Event 1: the store of explicitly added English words is full (empty text, null data).
    static constexpr int kExplicitWordsFull = 1;

    virtual ~SearchTypingCallBack() = default;
    virtual void HandleSearchTypingEvent(int event, const std::string& text, void* data) = 0;
};
