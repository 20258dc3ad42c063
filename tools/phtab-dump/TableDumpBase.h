// TableDumpBase: the engine database over the installed tables alone, for reading them from a tool.
#pragma once

#include "phonetic/WindowsBase.h"

/// The installed tables without a user base: loading leaves the user base name empty, so no user
/// file is read or written, and no learned word exists.
class TableDumpBase : public WindowsBase {
public:
    /// No learned word exists.
    short getHeurVocs(vocaIndexInfo*, short, const pcodeArray*, short) override { return 0; }
    bool existHeurVoc(const std::int16_t*, const std::uint16_t*, short) override { return false; }
};
