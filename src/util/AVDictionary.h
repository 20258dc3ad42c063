// The settings store: "config.xml" kept in memory as an XML document, with change events.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <tinyxml.h>

#include "framework/OVDictionary.h"
#include "util/Event.h"
#include "util/avauto_ptr.h"

class ModuleDictionary;

/// Settings in sections ("dict" elements named by module, plus "GlobalSetting") of keys and
/// text values. Keys and values are UTF-8. A key beginning with "*" names the key of
/// "GlobalSetting" from any section.
///
/// The file is never lost or half-written: saves go through a temporary file and a rename; a
/// file that is not a settings document is moved to "<path>.bak" before the default replaces
/// it; a file that only partly parses is used as far as it reads and is not written over until
/// a value is set by a caller (a backup is kept first). Before each save the file is read again
/// and only the keys this store set are written over it, so two stores over one file keep each
/// other's changes; a default stored by a read of a missing key is written only while the file
/// still lacks the key, else the store takes the file's value (raising the key's change event
/// when it differs). While saving is held, changes wait for one save, and a value another store
/// saves meanwhile wins over a held one of that key, as it would have come after a save. When the
/// file cannot be read or written the store works in memory. Main thread only.
class AVDictionary {
public:
    /// holdSaving() for the life of the object.
    class SavingHold {
    public:
        explicit SavingHold(AVDictionary& store) : m_store(store) { m_store.holdSaving(); }
        ~SavingHold() { m_store.resumeSaving(); }
        SavingHold(const SavingHold&) = delete;
        SavingHold& operator=(const SavingHold&) = delete;

    private:
        AVDictionary& m_store;
    };

    /// A section of pairs: (key, value).
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    /// A store over the file at path (UTF-8): load(path). Automatic saving starts off.
    explicit AVDictionary(const std::string& path);
    /// A store without a file and without a document; it never writes.
    AVDictionary();
    /// Saves when automatic saving is off or held with something unwritten, then frees views,
    /// events and the document.
    ~AVDictionary();
    AVDictionary(const AVDictionary&) = delete;
    AVDictionary& operator=(const AVDictionary&) = delete;

    /// With automatic saving on, every change is written at once; off, at destruction.
    void setAutoFlush(bool autoFlush);
    /// Holds back every write of the file, automatic saves and load's creation of a missing file,
    /// until the matching resumeSaving(); holds nest. Values, reads and events work as before.
    void holdSaving();
    /// Ends one holdSaving(); ending the last one saves once when something is unwritten (a
    /// change, or the file that load found missing). Without a hold it does nothing.
    void resumeSaving();
    /// Replaces the document by the file's (see the class comment for damaged files).
    void load(const std::string& path);
    /// Writes the document (merged over the file's current keys, see the class comment); nothing
    /// without a path.
    void save();
    /// Writes the default document to path atomically; false when it cannot be written.
    bool createNewConfig(std::string path);
    /// True when the document's first element is "VovuDezezev".
    bool checkRootValidation();
    /// fopen of path in mode; null when it cannot be opened.
    FILE* filePtr(const std::string& path, const std::string& mode);
    /// filePtr, after writing the default document when the file is missing or empty;
    /// null when it cannot be opened (an existing unreadable file is left as it is).
    FILE* getFilePtrSafely(const std::string& path, const std::string& mode);

    /// The view of a section, made on first request and owned by the store; never null.
    OVDictionary* getDict(const std::string& section);
    /// getDict("GlobalSetting").
    OVDictionary* getGlobalDict();
    /// The section's element, appended when missing; null for an empty name or without a root.
    TiXmlNode* getModuleNode(const std::string& section);
    /// Appends a section element; null for an empty name or without a root.
    TiXmlNode* newDict(const std::string& section);
    /// First child of parent named elementName whose "name" attribute equals name; null if none.
    TiXmlNode* findChild(TiXmlNode* parent, const std::string& elementName, const std::string& name) const;

    /// Whether parent has a "key" child of that name (no "*" rule); false for a null parent.
    bool keyExist(TiXmlNode* parent, const std::string& key);
    /// The key's value; when missing, defaultValue, first stored when writeBack is true (a stored
    /// default gives way on save to the value the file has meanwhile).
    std::string getString(TiXmlNode* parent, const std::string& key, const std::string& defaultValue, bool writeBack);
    /// getString without default or write-back.
    std::string getString(TiXmlNode* parent, const std::string& key);
    /// getString read as a decimal integer (leading blanks, sign, digits; none reads 0;
    /// clamped to the range of int).
    int getInteger(TiXmlNode* parent, const std::string& key, int defaultValue, bool writeBack);
    /// Stores the value, saves when automatic, raises the key's change event; returns value.
    /// Without a section element nothing is stored.
    std::string setString(TiXmlNode* parent, const std::string& key, const std::string& value);
    /// setString of the value as decimal text.
    int setInteger(TiXmlNode* parent, const std::string& key, int value);

    /// Re-reads the file and raises the change events of listened-to keys that changed or were
    /// absent; while saving is held, unwritten changes stay over the file's values.
    void update();
    /// As update(), with the document read from xml instead of the file.
    void update(const std::string& xml);
    /// Every section in document order with its pairs.
    std::vector<std::pair<std::string, Pairs>> toVectors();
    /// The "name" and "value" of every element child of the section (missing attributes read "").
    Pairs getAllConfigsOfCurrentDict(TiXmlNode* section);
    /// "section:key=value|key=value;" for every section; nothing is escaped.
    std::string toString();
    /// Reads the text form back; sections without pairs are left out.
    std::map<std::string, Pairs> deserializeFromString(const std::string& text);

private:
    friend class ModuleDictionary;
    using SectionKey = std::pair<std::string, std::string>;

    // Applies the "*" rule: the section and key a request really addresses.
    std::pair<TiXmlNode*, std::string> resolve(TiXmlNode* parent, const std::string& key);
    // Stores value under key of section as given (no "*" rule), saves, raises the event.
    std::string storeValue(TiXmlNode* section, const std::string& key, const std::string& value, bool byCaller);
    Event<OVDictionary*>* listenerEvent(const SectionKey& sectionKey, bool create);
    void raiseChanges(const std::map<SectionKey, std::string>& before);
    void useDefaultInMemory();
    // An automatic save, or only a note of it while saving is held.
    void saveAutomatically();
    bool hasUnsavedChanges() const;
    // Writes the changes of ours over target (the file as read now); a stored default, or a held
    // value whose key another store changed, gives way to the value target has, taking it into ours
    // too (fromFile; changedByFile when it differed).
    void mergeChangesOver(TiXmlDocument& target, TiXmlDocument& ours, std::vector<SectionKey>& fromFile,
                          std::vector<SectionKey>& changedByFile);
    void forgetChanges();
    void forgetSavedChanges();
    // Drops keys from this store's changes: the file's values stand for them.
    void forgetChangesOf(const std::vector<SectionKey>& keys);

    std::string m_path;
    bool m_autoFlush = false;
    avauto_ptr<TiXmlDocument> m_document;
    std::map<std::string, std::unique_ptr<ModuleDictionary>> m_views;
    std::map<SectionKey, std::unique_ptr<Event<OVDictionary*>>> m_listeners;
    std::map<SectionKey, OVDictionary::Handler> m_switches;

    // What this store changed since it last read or wrote the file, merged over the file on save.
    std::vector<SectionKey> m_changedKeys;
    std::vector<std::string> m_createdSections;
    // Changed keys that hold a default stored because the key was missing; the file's value wins.
    std::set<SectionKey> m_defaultedKeys;
    // Keys a caller set while saving was held, with the file's value when it was last read (none:
    // missing); a value another store saved since then wins, as it would have come after a save.
    std::map<SectionKey, std::optional<std::string>> m_heldBases;
    // A file that does not read cleanly is written over only after a caller set a value.
    bool m_setByCaller = false;
    // Set by the destructor: its save raises no events.
    bool m_closing = false;
    // Open holds of saving; whether a held load left a missing file unwritten.
    int m_savingHolds = 0;
    bool m_creationHeld = false;
};
