// A text view: several lines of text in the system font, shown and, when editable, typed into.
#pragma once

#include <string>
#include <vector>

#include "platform/Control.h"

namespace ZeltoPlatform {

/// A text view. Its text (UTF-8) may hold line feeds; it is drawn in the system font of 13
/// points, wrapped at the view's width.
class TextView : public Control {
public:
    explicit TextView(const Rect& frame = Rect()) : Control(frame) {}

    const std::string& string() const { return m_text; }
    /// Sets the text; calls no action.
    void setString(const std::string& text);
    /// The text's lines (split at line feeds; an empty text is one empty line).
    std::vector<std::string> lines() const;

    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }

    /// What the user's typing does: replaces the text and calls the action. False, changing
    /// nothing, when the view is not editable, disabled or hidden.
    bool replaceWithUserText(const std::string& text);

protected:
    std::string displayText() const override { return m_text; }

private:
    std::string m_text;
    bool m_editable = true;
};

}  // namespace ZeltoPlatform
