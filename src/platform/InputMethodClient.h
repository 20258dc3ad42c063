// The client side of an input-method connection: the text field the user types into.
#pragma once

#include <cstddef>
#include <string>

#include "platform/AttributedString.h"
#include "platform/Geometry.h"

namespace ZeltoPlatform {

/// What an input controller may ask of its client. Positions and lengths are UTF-16 units.
class Client {
public:
    virtual ~Client() = default;

    /// Shows text as the marked (composing) text with the selection inside it; replaces the
    /// current marked text, or replacement when it is not TextRange::notFound(). An empty text
    /// removes the marked text.
    virtual void setMarkedText(const AttributedString& text, TextRange selection, TextRange replacement) = 0;
    /// Inserts UTF-8 text in place of the marked text (or of replacement when it is not
    /// TextRange::notFound(), else at the selection); the marked text is gone afterwards.
    virtual void insertText(const std::string& text, TextRange replacement) = 0;
    /// The line rectangle of the character at index of the marked text (screen coordinates, origin
    /// at the line's bottom-left) into lineRect; false, leaving lineRect untouched, when there is
    /// no character there.
    virtual bool attributesAt(std::size_t index, Rect& lineRect) = 0;
    /// Makes the client use the keyboard layout of that identifier.
    virtual void overrideKeyboard(const std::string& layout) = 0;
    /// The client application's bundle identifier.
    virtual std::string bundleIdentifier() const = 0;
    /// The class name of the client object.
    virtual std::string className() const = 0;
};

}  // namespace ZeltoPlatform
