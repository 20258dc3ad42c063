// What text fields and text views share: text the user types, editable or not, through the input method or not.
#pragma once

#include <string>
#include <vector>

#include "platform/Control.h"

namespace ZeltoPlatform {

/// A control holding text (UTF-8) that the user may type. Setting the text from code calls no
/// action; the user's typing does.
class TextControl : public Control {
public:
    explicit TextControl(const Rect& frame = Rect()) : Control(frame) {}

    /// The text.
    virtual std::string text() const = 0;
    /// A text view takes line feeds; in a one-line field Return ends the typing.
    virtual bool isMultiline() const = 0;
    /// The text's lines (split at line feeds; an empty text is one empty line).
    std::vector<std::string> lines() const;

    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }
    /// Whether keys typed into it go through the input method (the default). False keeps to the
    /// keys as typed, as a field that allows Roman input sources only does.
    bool usesInputMethod() const { return m_inputMethod; }
    void setUsesInputMethod(bool uses) { m_inputMethod = uses; }
    /// Whether the user can type into it now: editable, enabled and not hidden.
    bool acceptsTyping() const { return m_editable && acceptsUserInput(); }

    /// What the user's typing does: replaces the text and calls the action. False, changing
    /// nothing, when it does not accept typing.
    bool replaceWithUserText(const std::string& text);

protected:
    /// Replaces the text; calls no action.
    virtual void replaceText(const std::string& text) = 0;

private:
    bool m_editable = true;
    bool m_inputMethod = true;
};

}  // namespace ZeltoPlatform
