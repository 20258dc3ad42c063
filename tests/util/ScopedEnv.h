// Sets or unsets one environment variable for the life of a test and restores it afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace ZeltoTest {

class ScopedEnv {
public:
    /// Sets name to value.
    ScopedEnv(std::string name, const std::string& value) : m_name(std::move(name)) {
        save();
        ::setenv(m_name.c_str(), value.c_str(), 1);
    }
    /// Unsets name.
    explicit ScopedEnv(std::string name) : m_name(std::move(name)) {
        save();
        ::unsetenv(m_name.c_str());
    }
    ~ScopedEnv() {
        if (m_old) {
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void save() {
        const char* old = std::getenv(m_name.c_str());
        if (old) m_old = std::string(old);
    }

    std::string m_name;
    std::optional<std::string> m_old;
};

}  // namespace ZeltoTest
