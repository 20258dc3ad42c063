// zeltoApBase: the application object an input line hands its committed keys and spare processor time to.
#pragma once

class zeltoApBase {
public:
    virtual ~zeltoApBase() = default;
    /// Receives one committed key: a byte or'ed with 0x1D00 (or a typed key), its phonetic code and a
    /// flag (1 closes a commit); the result is handed back to the line.
    virtual short sendKey(short key, short code, short flag) = 0;
    /// Called before every rule run of a long analysis.
    virtual void shareCpuTime() = 0;
};
