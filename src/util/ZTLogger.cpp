// Line loggers of the diagnostics: a buffered logger writing to a file in the user-data folder, and a no-op one.
#include "util/ZTLogger.h"

#include "util/AVFolder.h"
#include "util/AVUtf8.h"

#include <fstream>

// Buffers log lines in memory and writes them out at each flush, which reopens the file in append
// mode. The open mode set by the caller matters when a first path is given: the file is then
// opened once with it, truncated unless appending was set before, and given its header. The timer
// and learning loggers name their file before turning appending on, so each starts with an emptied
// file. The no-op logger takes the same calls and keeps nothing.
std::string ZTLogger::getExtraHeader() { return ""; }

ZTLoggerReal::ZTLoggerReal()
    : m_baseFolder(AVFolder::getInstance()->userDataDir()), m_openMode(std::ios_base::out) {}

ZTLoggerReal::~ZTLoggerReal() { ZTLoggerReal::flush(); }

bool ZTLoggerReal::isNoOp() { return false; }
void ZTLoggerReal::append(const std::string& line) { m_lines.push_back(line); }
std::size_t ZTLoggerReal::size() { return m_lines.size(); }
std::string& ZTLoggerReal::at(std::size_t index) { return m_lines[index]; }
void ZTLoggerReal::clear() { m_lines.clear(); }

// With no path set, the buffered lines are discarded just as when opening fails, so a file must be
// named before the first flush.
void ZTLoggerReal::flush() {
    if (m_lines.empty()) return;
    if (!m_filePath.empty()) {
        std::ofstream out(normalizeFileName(m_filePath), std::ios_base::out | std::ios_base::app);
        if (out.is_open()) {
            // Flushing after each line hands it to the system at once, so a crash partway through
            // loses only the lines not yet reached.
            for (const std::string& line : m_lines) out << line << '\n' << std::flush;
        }
    }
    m_lines.clear();
}

void ZTLoggerReal::setFileName(const std::wstring& name) { setFilePath(m_baseFolder.addSubPath(name).toU16()); }
void ZTLoggerReal::overrideFilePath(const std::wstring& path) { setFilePath(path); }

void ZTLoggerReal::setFileAppending(bool append) {
    if (append)
        m_openMode |= std::ios_base::app;
    else
        m_openMode &= ~std::ios_base::app;
}

bool ZTLoggerReal::isFileAppending() { return (m_openMode & std::ios_base::app) != 0; }

void ZTLoggerReal::setFilePath(const std::wstring& path) {
    if (m_filePath.empty() && !path.empty()) {
        std::ofstream out(normalizeFileName(path), m_openMode);
        // A virtual call: from the body of the ZTLoggerLearning constructor it already reaches
        // that class's override, which also sets m_recordTime after its initialiser has zeroed it.
        std::string header = getExtraHeader();
        if (out.is_open() && !header.empty()) out << header << '\n';
    }
    m_filePath = path;
}

ZTLoggerNoOp::ZTLoggerNoOp() : m_name("N/A") {}
bool ZTLoggerNoOp::isNoOp() { return true; }
void ZTLoggerNoOp::append(const std::string&) {}
std::size_t ZTLoggerNoOp::size() { return 0; }
std::string& ZTLoggerNoOp::at(std::size_t) { return m_name; }
void ZTLoggerNoOp::flush() {}
void ZTLoggerNoOp::clear() {}
void ZTLoggerNoOp::setFileName(const std::wstring&) {}
void ZTLoggerNoOp::overrideFilePath(const std::wstring&) {}
void ZTLoggerNoOp::setFileAppending(bool) {}
bool ZTLoggerNoOp::isFileAppending() { return false; }

ZTLoggerTimer::ZTLoggerTimer() {
    setFileName(L"timer.txt");
    setFileAppending(true);
}

ZTLoggerLearning::ZTLoggerLearning() : m_recordTime(0) {
    setFileName(L"learning.txt");
    setFileAppending(true);
}

std::string ZTLoggerLearning::getExtraHeader() {
    m_recordTime = std::time(nullptr);
    std::tm local{};
    char text[64] = {0};
    // When either conversion fails the header is still written, with an empty time between its
    // fixed parts.
    if (localtime_r(&m_recordTime, &local) == nullptr || asctime_r(&local, text) == nullptr) text[0] = '\0';
    return std::string("$Record Time: ") + text + " $";
}
