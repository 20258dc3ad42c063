// Line loggers of the diagnostics: a buffered logger writing to a file in the user-data folder, and a no-op one.
#pragma once

#include "util/AVPath.h"

#include <cstddef>
#include <ctime>
#include <ios>
#include <string>
#include <vector>

class ZTLogger {
public:
    virtual ~ZTLogger() = default;
    /// True for the logger that ignores everything.
    virtual bool isNoOp() = 0;
    /// Buffers one line (UTF-8, without its line break).
    virtual void append(const std::string& line) = 0;
    /// Number of buffered lines.
    virtual std::size_t size() = 0;
    /// The buffered line at index, which must be below size().
    virtual std::string& at(std::size_t index) = 0;
    /// Appends the buffered lines to the file and empties the buffer (lost when the file cannot be opened).
    virtual void flush() = 0;
    /// Text written at the top of a new file; "" here.
    virtual std::string getExtraHeader();
    /// Drops the buffered lines.
    virtual void clear() = 0;
    /// Writes to name inside the user-data folder.
    virtual void setFileName(const std::wstring& name) = 0;
    /// Writes to the full path.
    virtual void overrideFilePath(const std::wstring& path) = 0;
    /// Sets or clears the append bit of the mode the file is first opened with.
    virtual void setFileAppending(bool append) = 0;
    /// The append bit.
    virtual bool isFileAppending() = 0;
};

/// A logger that buffers lines in memory and writes them to its file at each flush.
class ZTLoggerReal : public ZTLogger {
public:
    /// Base folder: the user-data folder; no file until one is named.
    ZTLoggerReal();
    /// Flushes what is still buffered.
    ~ZTLoggerReal() override;

    bool isNoOp() override;
    void append(const std::string& line) override;
    std::size_t size() override;
    std::string& at(std::size_t index) override;
    void flush() override;
    void clear() override;
    void setFileName(const std::wstring& name) override;
    void overrideFilePath(const std::wstring& path) override;
    void setFileAppending(bool append) override;
    bool isFileAppending() override;

    /// The first non-empty path opens the file once with the current mode and writes the header; every call
    /// sets where later flushes write.
    void setFilePath(const std::wstring& path);

private:
    std::vector<std::string> m_lines;
    AVPath m_baseFolder;
    std::wstring m_filePath;
    std::ios_base::openmode m_openMode;
};

/// A logger that keeps and writes nothing.
class ZTLoggerNoOp : public ZTLogger {
public:
    ZTLoggerNoOp();
    bool isNoOp() override;
    void append(const std::string& line) override;
    std::size_t size() override;
    /// "N/A" for any index.
    std::string& at(std::size_t index) override;
    void flush() override;
    void clear() override;
    void setFileName(const std::wstring& name) override;
    void overrideFilePath(const std::wstring& path) override;
    void setFileAppending(bool append) override;
    bool isFileAppending() override;

private:
    std::string m_name;
};

/// The timer logger: "timer.txt", emptied when the logger is created.
class ZTLoggerTimer : public ZTLoggerReal {
public:
    ZTLoggerTimer();
};

/// The learning logger: "learning.txt", started afresh with a header naming the time.
class ZTLoggerLearning : public ZTLoggerReal {
public:
    ZTLoggerLearning();
    /// "$Record Time: " + asctime of now (with its newline) + " $"; remembers the time.
    std::string getExtraHeader() override;

private:
    std::time_t m_recordTime;
};
