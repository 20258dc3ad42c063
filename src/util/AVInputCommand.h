// The key command: one key or candidate click with its modifiers, source and command type.
#pragma once

#include <cstdint>

#include "framework/OVInputCommand.h"

/// 16-bit set of modifier flags of a key command.
using AVKeyModifiers = std::uint16_t;

/// The bits of AVKeyModifiers; bits 1, 4, 13, 14 and 15 are unused.
enum AVKeyModifierFlag : AVKeyModifiers {
    AVKeyModifierAlt = 1,
    AVKeyModifierCtrl = 4,
    AVKeyModifierShift = 8,
    AVKeyModifierNumPad = 32,
    AVKeyModifierCapsLock = 64,
    AVKeyModifierAlphanumeric = 128,
    AVKeyModifierFullWidth = 256,
    AVKeyModifierCapsLockSwitch = 512,  ///< the setting "capslockSwitch" is 1
    AVKeyModifierMetro = 1024,
    AVKeyModifierCommand = 2048,
    AVKeyModifierOption = 4096,
};

/// A key as the engines see it; a value, copied freely. No operation fails.
class AVInputCommand : public OVInputCommand {
public:
    /// What kind of command this is.
    enum CommandType : int {
        NormalKey = 0,
        AlphanumericModeSwitch = 1,
        AcronymTrigger = 2,
        SubSeqTrigger = 3,
        PhraseTrigger = 4,
        SymbolGridCommand = 5,  ///< opens the symbol grid
        EndEnglishTyping = 6,
    };

    /// No modifiers.
    AVInputCommand(unsigned int code, CommandType type);
    /// The given modifier set.
    AVInputCommand(unsigned int code, AVKeyModifiers modifiers, CommandType type);
    /// The four flags become the alphanumeric, full-width, capslockSwitch and metro bits; the
    /// text is not kept.
    AVInputCommand(unsigned int code, unsigned char* text, unsigned int length, bool alphanumeric, bool fullWidth,
                   bool capslockSwitch, bool metro, CommandType type);
    ~AVInputCommand() override;

    /// A command whose only possible modifier is the alphanumeric bit.
    static AVInputCommand createAVInputCommand(unsigned int code, CommandType type, bool alphanumeric);

    int originalCode() const override;
    /// The code with ASCII letters lower-cased; other codes unchanged.
    int lowerCode() const override;
    /// The code with an ASCII letter's case set by Shift, Caps Lock, alphanumeric mode and the
    /// capslockSwitch bit; other codes unchanged.
    int code() const override;
    bool withShift() const override;
    bool withCapsLock() const override;
    bool withCtrl() const override;
    bool withAlt() const override;
    bool isCombinedFunctionKey() const override;
    bool withOption() const override;
    bool withCommand() const override;
    bool isNumPadKey() const override;
    bool isAlphanumericMode() const override;
    bool isFullWidthMode() const override;
    /// Whether the code was an ASCII digit "0" to "9" at construction.
    bool isDigit() const override;
    bool isMetroMode() const override;
    int sourceType() const override;
    int candi2DRowIndex() const override;
    int candi2DColIndex() const override;

    /// A digit typed without Control, Shift or Alt.
    bool isPureDigit() const;

private:
    bool has(AVKeyModifiers bit) const { return (m_modifiers & bit) != 0; }

    std::uint32_t m_code;
    AVKeyModifiers m_modifiers;
    bool m_isDigit;

public:
    int m_candi2DRowIndex = 0;  ///< row of a clicked grid cell
    int m_candi2DColIndex = 0;  ///< column of a clicked grid cell
    int m_sourceType = 0;       ///< 0 keyboard, 1 candidate list, 2 candidate grid
    CommandType m_commandType;
};
