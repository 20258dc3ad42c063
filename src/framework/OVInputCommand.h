// The engine-facing key command: one key or candidate click as the engines see it.
#pragma once

#include "framework/OVBase.h"

/// One key as the engines see it; no operation fails.
class OVInputCommand : public OVBase {
public:
    /// The key code as the host gave it.
    virtual int originalCode() const = 0;
    /// The key code with ASCII letters lower-cased.
    virtual int lowerCode() const = 0;
    /// The key code with its letter case set by Shift, Caps Lock and the mode flags.
    virtual int code() const = 0;
    virtual bool withShift() const = 0;
    virtual bool withCapsLock() const = 0;
    virtual bool withCtrl() const = 0;
    virtual bool withAlt() const = 0;
    /// True when Control, Alt, Option or Command is held.
    virtual bool isCombinedFunctionKey() const = 0;
    virtual bool withOption() const = 0;
    virtual bool withCommand() const = 0;
    virtual bool isNumPadKey() const = 0;
    virtual bool isAlphanumericMode() const = 0;
    virtual bool isFullWidthMode() const = 0;
    /// Whether the key code is an ASCII digit.
    virtual bool isDigit() const = 0;
    virtual bool isMetroMode() const = 0;
    /// 0 keyboard, 1 click on a candidate list, 2 click on the candidate grid.
    virtual int sourceType() const = 0;
    /// Row of a clicked grid cell.
    virtual int candi2DRowIndex() const = 0;
    /// Column of a clicked grid cell.
    virtual int candi2DColIndex() const = 0;
};
