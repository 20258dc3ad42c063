// The keys of the syllable or code being typed, re-split into packages by the table after every key.
#pragma once

#include <string>
#include <vector>

#include "tables/ISequencePolicy.h"
#include "tables/OVKeySequence.h"
#include "tables/SequencePackage.h"

class DAOIMTable;

/// Pending keys of one syllable: the table splits them into packages after every change and,
/// where it asks to, the keys are replaced by the table's legal form.
class ZTKeySequence : public OVKeySequence {
public:
    /// Neither argument is owned; the table must outlive the sequence. A null policy means no
    /// special mode is ever active.
    ZTKeySequence(ISequencePolicy* policy, DAOIMTable* table);
    ~ZTKeySequence() override = default;

    /// Appends the key, re-splits the keys and, when the table asks for it, takes its legal form; true.
    bool append(const OVInputCommand& key) override;
    /// Empties the keys and the typed keys; the packages become one all-empty package.
    void clear() override;
    /// append(key) when isKeyValid(key), else false.
    bool appendValidKey(const OVInputCommand& key) override;
    /// Drops the last key and re-splits; the last typed key is dropped too.
    void removeTheLastKey() override;
    /// The typed keys in a special mode, else the first package's legal keys; empty without packages.
    std::string sequence() const override;
    /// The table's special-mode display of the typed keys (UTF-8).
    std::string specialModeRepresentation() const override;
    /// The first package's representation (UTF-8); empty without packages.
    std::string representation() const override;

    /// False for a Shift key other than "*" or "?" while keys are pending, or a key the table refuses.
    virtual bool isKeyValid(const OVInputCommand& key);
    /// The first package's code (UTF-8); empty without packages.
    virtual std::string code() const;
    /// The code of every package, in order.
    virtual std::vector<std::string> codes() const;
    /// The legal keys of every package, in order.
    virtual std::vector<std::string> sequences() const;
    /// The keys of every package, in order.
    virtual std::vector<std::string> keystrokes() const;

    /// The first package, or a shared all-empty package when there is none.
    const SequencePackage& sequencePackage() const;
    /// The keys as typed, lower-cased, never replaced by the legal form.
    const std::string& typedKeys() const { return m_typedKeys; }

private:
    void resplit();

    ISequencePolicy* m_policy;
    DAOIMTable* m_table;
    std::vector<SequencePackage> m_packages;
    std::string m_typedKeys;
};
