// TableDumpBase: the engine database over the installed tables alone, for reading them from a tool.
#pragma once

#include "phonetic/WindowsBase.h"

/// The installed tables without any user base: no custom or learned words, no user files, no rule runs.
class TableDumpBase : public WindowsBase {
public:
    /// No custom word exists.
    short existCustVoc(const std::int16_t*, const std::uint16_t*, short, short) override { return 0; }
    short getCustVocs(vocaIndexInfo*, short, const pcodeArray*, short) override { return 0; }
    /// No learned word exists.
    short getHeurVocs(vocaIndexInfo*, short, const pcodeArray*, short) override { return 0; }
    bool existHeurVoc(const std::int16_t*, const std::uint16_t*, short) override { return false; }
    /// There is no user base to save to.
    short saveBinCustomVocs() override { return -218; }
    /// There is no user base to read: the store stays empty.
    short loadBinCustomVocs() override { return 0; }
    /// The tool never runs rules; always -1 (nothing written).
    int getApplyRule(std::uint8_t*, int, std::int32_t, short, std::uint8_t, short, short) override { return -1; }
};
