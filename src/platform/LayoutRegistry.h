// Layouts in place of nib files: named factories that build windows, views and outlets in code.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZeltoPlatform {

/// Anything a layout builds or owns: told by awakeFromNib when the whole layout is built and
/// every outlet set.
class LayoutObject {
public:
    virtual ~LayoutObject() = default;
    /// Called once per load, after the factory returned; does nothing by default.
    virtual void awakeFromNib() {}
};

/// The objects a loaded layout made at its top level, owned by whoever loaded it.
using LayoutObjects = std::vector<std::unique_ptr<LayoutObject>>;

/// One load under way, handed to the layout's factory.
class LayoutLoad {
public:
    explicit LayoutLoad(LayoutObject* owner) : m_owner(owner) {}

    /// The owner the layout was loaded for (its outlets are set by the factory); may be null.
    LayoutObject* owner() const { return m_owner; }
    /// The owner as the class the factory expects; null when it is of another class or missing.
    template <class T>
    T* ownerAs() const
    {
        return dynamic_cast<T*>(m_owner);
    }

    /// Makes a top-level object, owned by the loaded layout and awakened with the rest.
    template <class T, class... Args>
    T* make(Args&&... args)
    {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = object.get();
        m_awaken.push_back(raw);
        m_topLevel.push_back(std::move(object));
        return raw;
    }
    /// Adds an object owned elsewhere (a view its window owns, say) to those awakened.
    void awaken(LayoutObject* object)
    {
        if (object) m_awaken.push_back(object);
    }

private:
    friend class LayoutRegistry;
    LayoutObject* m_owner;
    LayoutObjects m_topLevel;
    std::vector<LayoutObject*> m_awaken;
};

/// What a load came to.
enum class LayoutStatus {
    Loaded,        ///< built, every object awakened
    UnknownName,   ///< no layout of that name is registered
    FactoryFailed  ///< the factory reported failure; nothing it made is kept or awakened
};

/// Builds the layout into the load and reports success; false when the owner is not what it needs.
using LayoutFactory = std::function<bool(LayoutLoad&)>;

/// The layouts of the process by name.
class LayoutRegistry {
public:
    /// The process-wide registry.
    static LayoutRegistry& shared();

    /// Registers a layout; false, changing nothing, for an empty name, an empty factory or a name
    /// already registered.
    bool add(const std::string& name, LayoutFactory factory);
    /// Removes a layout; false when none has the name.
    bool remove(const std::string& name);
    bool contains(const std::string& name) const { return m_factories.count(name) != 0; }

    /// Runs the named factory for owner, then calls awakeFromNib of every object it made or named,
    /// in that order, and last of the owner. On success the top-level objects are appended to
    /// topLevel; on failure topLevel is untouched.
    LayoutStatus load(const std::string& name, LayoutObject* owner, LayoutObjects& topLevel) const;

private:
    std::map<std::string, LayoutFactory> m_factories;
};

}  // namespace ZeltoPlatform
