// Outcome of a data-build step: a status code and a message naming the file and the fault.
#pragma once

#include <string>

namespace DataBuild {

/// What went wrong; each kind has its own process exit code in zelto-databuild.
enum class DataStatus {
    Ok = 0,
    Unreadable = 2,   ///< a source file is missing or cannot be read
    Damaged = 3,      ///< a source file is read but its content breaks its format
    ToolFailed = 4,   ///< an outside program (the converter) failed
    Invalid = 5,      ///< the sources read fine but cannot make a usable lexicon
    WriteFailed = 6,  ///< an output could not be written
};

/// Success, or a failure with a message in UTF-8 that names the file (and line or record) at fault.
struct DataResult {
    DataStatus status = DataStatus::Ok;
    std::string message;

    bool ok() const { return status == DataStatus::Ok; }
    static DataResult success() { return DataResult(); }
    static DataResult failure(DataStatus s, std::string msg) { return DataResult{s, std::move(msg)}; }
};

}  // namespace DataBuild
