// Joining, splitting and converting paths.
#include "util/AVPath.h"

#include <cwctype>
#include <vector>

#include "platform/AtomicFile.h"
#include "util/AVStringToolKit.h"
#include "util/AVUtf8.h"

// Keeps a path as wide text and converts it to UTF-8 or Big5 only on request. Joining and
// splitting work purely on the text, with "/" as separator, and return new paths, leaving the
// original unchanged. The disk is never consulted, so a path need not exist.
AVPath::AVPath(const std::string& u8) : m_path(U8ToU16(u8)) {}

// Null gives an empty path, because a std::string must not be built from a null pointer.
AVPath::AVPath(const char* u8) : m_path(u8 ? U8ToU16(u8) : std::wstring()) {}

AVPath::AVPath(const std::wstring& text) : m_path(text) {}

AVPath::AVPath(const wchar_t* text) : m_path(text ? text : L"") {}

// Joins with exactly one slash where the two meet: "/a/" and "/b/" give "/a/b". At most one slash
// is taken from each end of the part.
AVPath AVPath::addSubPath(const std::wstring& subPath) const {
    std::wstring base = m_path;
    std::wstring part = subPath;
    // The root keeps its slash, so that joining onto it stays absolute.
    if (base.size() > 1 && base.back() == L'/') base.pop_back();
    // With an empty base the part keeps its closing slash, but still loses its leading one below,
    // so "/b/" becomes the relative "b/".
    if (!base.empty() && !part.empty() && part.back() == L'/') part.pop_back();
    if (part.empty()) return AVPath(base);
    if (part.front() == L'/') {
        part.erase(0, 1);
        if (part.empty()) return AVPath(std::wstring());
    }
    // Only the root still ends in a slash after the trimming of a single one, as in "/" with
    // "Modules", which gives "/Modules".
    if (!base.empty() && base.back() != L'/') base += L'/';
    return AVPath(base + part);
}

AVPath AVPath::addSubPath(const std::string& part) const { return addSubPath(U8ToU16(part)); }

std::wstring AVPath::toU16() const { return m_path; }

std::string AVPath::toU8() const { return U16ToU8(m_path); }

std::string AVPath::toBig5() const { return U8ToB5(toU8()); }

bool AVPath::endWith(const std::string& suffix) const {
    // Compared by whole characters, so that a non-ASCII character of the path can never pass
    // for an ASCII byte of the suffix.
    std::wstring path = m_path;
    while (!path.empty() && path.back() == L'/') path.pop_back();
    std::wstring tail = U8ToU16(suffix);
    // Needed before the subtraction, which is unsigned and would wrap round for a suffix longer
    // than the path. An empty suffix passes and matches every path.
    if (tail.size() > path.size()) return false;
    std::size_t offset = path.size() - tail.size();
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (std::towlower(static_cast<wint_t>(path[offset + i])) != std::towlower(static_cast<wint_t>(tail[i]))) {
            return false;
        }
    }
    return true;
}

AVPath AVPath::removeLastPart() const {
    std::vector<std::wstring> parts = AVStringToolKit::splitString(m_path, L'/');
    if (parts.empty()) return AVPath(std::wstring());
    // The leading slash is taken from the stored text and separators go only between parts, so an
    // absolute path with parts "a" and "b" gives "/a".
    std::wstring out = (!m_path.empty() && m_path.front() == L'/') ? L"/" : L"";
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (i > 0) out += L'/';
        out += parts[i];
    }
    return AVPath(out);
}

AVPath AVPath::lastPart() const {
    std::vector<std::wstring> parts = AVStringToolKit::splitString(m_path, L'/');
    if (parts.empty()) return AVPath(std::wstring());
    return AVPath(parts.back());
}

bool AVPath::isSafeFileName(const std::wstring& name) {
    // The UTF-8 form would end at a NUL, hiding it.
    if (name.find(L'\0') != std::wstring::npos) return false;
    // Both overloads end in the same platform check, so wide and UTF-8 names follow one rule.
    return ZeltoPlatform::isSafeFileName(U16ToU8(name));
}

bool AVPath::isSafeFileName(const std::string& name) { return ZeltoPlatform::isSafeFileName(name); }
