// Preference domains over property-list files: pending changes merged into the file at synchronize.
#include "platform/PreferenceDomain.h"

#include <cerrno>
#include <cstdlib>
#include <strings.h>

#include "platform/AtomicFile.h"
#include "platform/SystemLog.h"
#include "platform/UserAccount.h"

namespace ZeltoPlatform {

namespace {

// Keeps one domain's values in memory and its unsaved edits in a second map. The first read or
// write loads the file, and after that lookups use m_values alone. Each edit goes into both maps,
// so it is visible at once and is also remembered as a change to replay. synchronize() replays
// those changes over a fresh read of the file, writes the result and adopts it as the new
// m_values. The typed getters convert what they find and report through found whether the
// conversion held.
bool parseDecimal(const std::string& text, std::int32_t& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // strtoll leaves errno alone on success, hence the reset above. Comparing end with the
    // string's full size refuses trailing characters and embedded nulls: "12" gives 12, "12x"
    // fails, and "2147483648" fails the 32-bit range.
    if (errno != 0 || end != text.c_str() + text.size() || value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

}  // namespace

// m_name is declared before m_valid and so is initialised first; the check must read m_name
// because the parameter has been moved from by then.
PreferenceDomain::PreferenceDomain(std::string name) : m_name(std::move(name)), m_valid(isSafeFileName(m_name)) {}

std::string PreferenceDomain::filePath() const {
    if (!m_valid) return std::string();
    return preferencesFolder() + "/" + m_name + ".xml";
}

PropertyMap PreferenceDomain::readFile() const {
    PropertyMap values;
    const std::string path = filePath();
    std::string text;
    if (!readWholeFile(path, text)) return values;  // no file yet: an empty domain
    std::string error;
    if (PropertyList::parse(text, values, error)) return values;
    // Parsing has already failed, so the damaged bytes are kept under another name before a later
    // synchronize() writes this path again.
    const std::string aside = moveAside(path);
    SystemLogClient::shared().log(LogLevel::Error,
                                  "Preferences: " + path + " is damaged (" + error + "); " +
                                      (aside.empty() ? "it cannot be moved aside" : "moved it to " + aside));
    return PropertyMap();
}

void PreferenceDomain::loadIfNeeded() {
    if (m_loaded || !m_valid) return;
    // Set before reading, so the file is tried once even when it is absent or damaged; later
    // changes on disk are picked up only by synchronize().
    m_loaded = true;
    m_values = readFile();
}

bool PreferenceDomain::hasKey(const std::string& key) { return value(key).has_value(); }

std::optional<PropertyValue> PreferenceDomain::value(const std::string& key) {
    loadIfNeeded();
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> PreferenceDomain::stringValue(const std::string& key) {
    std::optional<PropertyValue> v = value(key);
    if (!v) return std::nullopt;
    if (const std::string* text = std::get_if<std::string>(&*v)) return *text;
    return std::nullopt;
}

std::int32_t PreferenceDomain::integerValue(const std::string& key, bool* found) {
    if (found) *found = false;
    std::optional<PropertyValue> v = value(key);
    if (!v) return 0;
    std::int32_t result = 0;
    if (const std::int32_t* number = std::get_if<std::int32_t>(&*v)) {
        result = *number;
    } else if (const bool* flag = std::get_if<bool>(&*v)) {
        result = *flag ? 1 : 0;
    } else if (!parseDecimal(std::get<std::string>(*v), result)) {
        return 0;
    }
    // Reached only after a successful conversion, which lets a caller tell a stored 0 from a
    // missing or unreadable value.
    if (found) *found = true;
    return result;
}

bool PreferenceDomain::boolValue(const std::string& key, bool* found) {
    if (found) *found = false;
    std::optional<PropertyValue> v = value(key);
    if (!v) return false;
    bool result = false;
    if (const bool* flag = std::get_if<bool>(&*v)) {
        result = *flag;
    } else if (const std::int32_t* number = std::get_if<std::int32_t>(&*v)) {
        result = *number != 0;
    } else {
        const std::string& text = std::get<std::string>(*v);
        std::int32_t parsed = 0;
        if (::strcasecmp(text.c_str(), "true") == 0 || ::strcasecmp(text.c_str(), "yes") == 0) {
            result = true;
        } else if (::strcasecmp(text.c_str(), "false") == 0 || ::strcasecmp(text.c_str(), "no") == 0) {
            result = false;
        } else if (parseDecimal(text, parsed)) {
            result = parsed != 0;
        } else {
            // Text such as "maybe" leaves found false, while "0" gives false with found true.
            return false;
        }
    }
    if (found) *found = true;
    return result;
}

bool PreferenceDomain::set(const std::string& key, PropertyValue value) {
    if (!m_valid) return false;
    loadIfNeeded();
    // Copied here and moved on the next line; the order matters because the move empties value.
    m_values[key] = value;
    m_pending[key] = std::move(value);
    return true;
}

bool PreferenceDomain::setString(const std::string& key, const std::string& value) { return set(key, value); }

bool PreferenceDomain::setInteger(const std::string& key, std::int32_t value) { return set(key, value); }

bool PreferenceDomain::setBool(const std::string& key, bool value) { return set(key, value); }

bool PreferenceDomain::remove(const std::string& key) {
    if (!m_valid) return false;
    loadIfNeeded();
    m_values.erase(key);
    // An empty optional marks a deletion. Erasing from m_values alone would let the key return
    // from the file at the next synchronize().
    m_pending[key] = std::nullopt;
    return true;
}

bool PreferenceDomain::synchronize() {
    if (!m_valid) return false;
    // Marked even if the write fails: a later lazy load would replace m_values with the file's
    // contents and hide the pending changes.
    m_loaded = true;
    PropertyMap values = readFile();
    if (!m_pending.empty()) {
        // Only keys changed through this object are touched. If the file holds a=1, b=2 and the
        // pending changes are a=5 and b removed, the result is a=5 plus whatever other keys the
        // file has.
        for (const auto& change : m_pending) {
            if (change.second) {
                values[change.first] = *change.second;
            } else {
                values.erase(change.first);
            }
        }
        const std::string path = filePath();
        if (!createFolders(preferencesFolder()) || !replaceFile(path, PropertyList::write(values))) {
            SystemLogClient::shared().log(LogLevel::Error, "Preferences: cannot write " + path);
            // What this object set stays visible and pending.
            m_values.swap(values);
            return false;
        }
        // Cleared only after the file was replaced, so a failed write is retried in full by the
        // next call.
        m_pending.clear();
    }
    m_values.swap(values);
    return true;
}

}  // namespace ZeltoPlatform
