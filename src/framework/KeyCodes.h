// The framework's key codes of the editing and motion keys, as the engine contexts test them.
#pragma once

namespace KeyCodes {

constexpr int kHome = 1;
constexpr int kEnd = 4;
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kPageUp = 11;
constexpr int kPageDown = 12;
constexpr int kReturn = 13;
constexpr int kEscape = 27;
constexpr int kLeft = 28;
constexpr int kRight = 29;
constexpr int kUp = 30;
constexpr int kDown = 31;
constexpr int kSpace = 32;
constexpr int kDelete = 127;

}  // namespace KeyCodes
