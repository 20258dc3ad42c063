// A file-system path held as wide text and joined one component at a time.
#pragma once

#include <string>

/// A path with "/" as its only separator; nothing here touches the file system.
class AVPath {
public:
    /// Stores the UTF-8 text converted to wide (malformed bytes become U+FFFD).
    AVPath(const std::string& u8);
    /// Same as the UTF-8 form; a null pointer gives an empty path.
    AVPath(const char* u8);
    /// Stores the wide text unchanged.
    AVPath(const std::wstring& text);
    /// Stores the wide text up to its terminator; a null pointer gives an empty path.
    AVPath(const wchar_t* text);

    /// This path joined with part by exactly one "/" at the seam (at most one "/" dropped on
    /// each side); an empty part gives this path, a part of "/" alone after its trailing one is
    /// dropped gives an empty path. This path is unchanged.
    AVPath addSubPath(const std::wstring& part) const;
    /// addSubPath of the UTF-8 part converted to wide.
    AVPath addSubPath(const std::string& part) const;

    /// The stored wide text.
    std::wstring toU16() const;
    /// The stored text as UTF-8.
    std::string toU8() const;
    /// The stored text as Big5 bytes, up to the first character Big5 lacks.
    std::string toBig5() const;

    /// Case-blind test whether the path, its trailing "/" ignored, ends with the suffix
    /// (UTF-8); the empty suffix matches every path.
    bool endWith(const std::string& suffix) const;
    /// The path without its last component ("/" for an absolute path of one component, empty
    /// for a relative one or a path without components).
    AVPath removeLastPart() const;
    /// The last component trimmed of spaces; empty when there is none.
    AVPath lastPart() const;

    /// True when name can be joined onto a folder without leaving it: non-empty, not "." or
    /// "..", and without "/" or NUL. Names taken from outside data must pass it first.
    static bool isSafeFileName(const std::wstring& name);
    /// isSafeFileName of the UTF-8 name.
    static bool isSafeFileName(const std::string& name);

private:
    std::wstring m_path;
};
