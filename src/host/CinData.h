// What a .cin file defines: the table's names and keys, the key names and the codes with their values.
#pragma once

#include <map>
#include <string>
#include <vector>

/// The contents of one .cin file, all texts UTF-8.
class CinData {
public:
    /// Key (lower case) to the text the key shows.
    using KeyNames = std::map<std::string, std::string>;
    /// Code (lower case) to its values in file order.
    using CharDefs = std::map<std::string, std::vector<std::string>>;

    const std::string& ename() const { return m_ename; }
    void setEname(const std::string& v) { m_ename = v; }
    const std::string& cname() const { return m_cname; }
    void setCname(const std::string& v) { m_cname = v; }
    const std::string& scname() const { return m_scname; }
    void setScname(const std::string& v) { m_scname = v; }
    const std::string& tcname() const { return m_tcname; }
    void setTcname(const std::string& v) { m_tcname = v; }
    /// The encoding the file declares; the file is always read as UTF-8.
    const std::string& encoding() const { return m_encoding; }
    void setEncoding(const std::string& v) { m_encoding = v; }
    const std::string& selkey() const { return m_selkey; }
    void setSelkey(const std::string& v) { m_selkey = v; }
    const std::string& endkey() const { return m_endkey; }
    void setEndkey(const std::string& v) { m_endkey = v; }
    KeyNames& keyname() { return m_keyname; }
    const KeyNames& keyname() const { return m_keyname; }
    CharDefs& chardef() { return m_chardef; }
    const CharDefs& chardef() const { return m_chardef; }

private:
    std::string m_ename, m_cname, m_scname, m_tcname, m_encoding, m_selkey, m_endkey;
    KeyNames m_keyname;
    CharDefs m_chardef;
};
