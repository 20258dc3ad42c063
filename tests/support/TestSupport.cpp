// Temporary folders and file helpers for the tests.
#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ZeltoTest {

// Gives each test a folder of its own and plain binary file access. The folder lives as long as
// its TempDir, so files in it must be used before that object goes.
TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zelto-test-XXXXXX").string();
    // mkdtemp() replaces the X characters in place, hence the writable string.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ec);
}

std::string TempDir::file(const std::string& name) const { return m_path + "/" + name; }

bool writeFile(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    // A failure here is ignored, because opening the file then fails too.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string();
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace ZeltoTest
