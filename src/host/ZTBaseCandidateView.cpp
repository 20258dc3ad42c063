// The base of the candidate views: text attributes, text placement in a cell, the drawing template, tracking and clicks.
#include "host/ZTBaseCandidateView.h"

#include "platform/TextMeasurer.h"

using namespace ZeltoPlatform;

namespace {

// The panel that holds these views is created nonactivating, so tracking must not depend on the
// application being active.
constexpr unsigned kTrackingOptions = kTrackMouseEnteredAndExited | kTrackMouseMoved | kTrackActiveAlways;

}  // namespace

ZTBaseCandidateView::ZTBaseCandidateView(const Rect& frame) : View(frame) {
    // Covers only the bounds the view has now, which are empty for the default frame; after a
    // resize updateTrackingAreas has to run.
    _trackingArea = addTrackingArea(bounds(), kTrackingOptions);
}

void ZTBaseCandidateView::setKeyLabelFont(const Font& keyLabelFont, const Font& candidateFont) {
    _keyLabelAttrDict = TextAttributes{keyLabelFont, TextAlignment::Left, Color::text()};
    _candidateAttrDict = TextAttributes{candidateFont, TextAlignment::Left, Color::text()};
}

Color ZTBaseCandidateView::colorFromHexRGB(const char* hex) { return Color::fromHexRGB(hex); }

Rect ZTBaseCandidateView::textRect(const Rect& cell, double pointSize) {
    // With a cell 30 high and 18 point text this shifts by 5 right and 6 down. A cell lower than
    // the point size gives a negative shift, so the text then starts above the cell.
    return cell.offsetBy(kTextIndent, (cell.height() - pointSize) / 2);
}

void ZTBaseCandidateView::drawText(Canvas& canvas, const std::string& text, const Rect& cell, const TextAttributes& attributes) {
    canvas.drawText(AttributedText(text, attributes), textRect(cell, attributes.font.size));
}

Size ZTBaseCandidateView::measure(const std::string& text, const TextAttributes& attributes) {
    return TextMeasurer::shared().measure(text, attributes);
}

void ZTBaseCandidateView::draw(Canvas& canvas, const Rect& dirtyRect) {
    if (!hasCategory()) return;
    // The fill comes first because whatever is drawn later covers it; the frames come last and so
    // lie over the text.
    fillCandidateFrame(canvas);
    drawCandidateText(canvas);
    drawCandidateFrame(canvas);
    drawFrame(canvas);
}

void ZTBaseCandidateView::updateTrackingAreas() {
    removeTrackingArea(_trackingArea);
    _trackingArea = addTrackingArea(bounds(), kTrackingOptions);
}

void ZTBaseCandidateView::sendAction() {
    if (_target != nullptr && _action != nullptr) (_target->*_action)(this);
}

void ZTBaseCandidateView::mouseUp(const MouseEvent& event) {
    // Stored before the action is sent, because the target reads the click back through
    // highlightedPoint().
    _highlightedPoint = findHitPoint(event);
    if (_highlightedPoint == Point{-1, 0}) return;
    sendAction();
}
