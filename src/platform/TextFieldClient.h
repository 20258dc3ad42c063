// A client application's text field, as the terminal client and the tests drive the server with.
#pragma once

#include <string>
#include <vector>

#include "platform/InputEvent.h"
#include "platform/InputMethodClient.h"

namespace ZeltoPlatform {

class InputMethodServer;

/// A text field: committed text with a caret, and the marked text shown at the caret. It lays the
/// text out on a grid of cells as a terminal shows it (an East Asian wide character takes two
/// cells; a line feed starts the next line below) from a window origin, the screen point of the
/// text area's top-left corner. Every call of the input controller is recorded as one line.
/// Positions are UTF-16 units.
class TextFieldClient : public Client {
public:
    explicit TextFieldClient(std::string bundleIdentifier = "com.example.TextField",
                             std::string className = "IPMDServerClientWrapper");

    // Client
    void setMarkedText(const AttributedString& text, TextRange selection, TextRange replacement) override;
    void insertText(const std::string& text, TextRange replacement) override;
    bool attributesAt(std::size_t index, Rect& lineRect) override;
    void overrideKeyboard(const std::string& layout) override;
    std::string bundleIdentifier() const override { return m_bundleIdentifier; }
    std::string className() const override { return m_className; }

    void setBundleIdentifier(const std::string& identifier) { m_bundleIdentifier = identifier; }
    void setClassName(const std::string& name) { m_className = name; }
    /// The screen point of the text area's top-left corner; (100, 700) by default.
    void setWindowOrigin(Point origin) { m_origin = origin; }
    /// One cell's size in points; 8 × 16 by default.
    void setCellSize(Size size) { m_cell = size; }

    /// The committed text, UTF-8.
    std::string text() const;
    /// Replaces the committed text (UTF-8), the caret after it; the marked text stays.
    void setText(const std::string& text);
    /// The caret in the committed text.
    std::size_t caret() const { return m_caret; }
    /// The marked text (empty when none), its clauses and its selection.
    const AttributedString& markedText() const { return m_marked; }
    TextRange markedSelection() const { return m_markedSelection; }
    /// The text as shown: committed text with the marked text at the caret.
    std::string displayedText() const;
    /// The last keyboard layout asked for; "" before any.
    const std::string& keyboardLayout() const { return m_layout; }
    /// Every call, in order: `setMarkedText "ㄅ" selection 1+0 replacement none`,
    /// `insertText "中" replacement none`, `attributesAt 2`, `overrideKeyboard com.apple.keylayout.US`.
    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    /// Applies a key down that the server did not consume, as the field itself would: printable
    /// characters are inserted at the caret, Backspace deletes before it, Left and Right move it,
    /// Return inserts a line feed; every other key does nothing. False when the key did nothing.
    bool applyKey(const Event& event);
    /// Sends the event to the server for this client; a key down it does not consume is applied.
    /// Returns whether the server consumed it.
    bool type(InputMethodServer& server, const Event& event);

private:
    void replaceCommitted(TextRange range, const std::u16string& with);
    Rect cellRect(std::size_t displayIndex) const;  // the line rectangle at a displayed position

    std::string m_bundleIdentifier;
    std::string m_className;
    Point m_origin{100, 700};
    Size m_cell{8, 16};
    std::u16string m_text;
    std::size_t m_caret = 0;
    AttributedString m_marked;
    TextRange m_markedSelection;
    std::string m_layout;
    std::vector<std::string> m_calls;
};

}  // namespace ZeltoPlatform
