// The base of the candidate views: text attributes, text placement in a cell, the drawing template, tracking and clicks.
#pragma once

#include <string>

#include "host/Candidates.h"
#include "platform/AttributedText.h"
#include "platform/View.h"

class ZTBaseCandidateView;

/// What receives a candidate view's click: the window controller.
class ZTCandidateViewTarget {
public:
    virtual ~ZTCandidateViewTarget() = default;
    virtual void candidateViewMouseDidClick(ZTBaseCandidateView* view) = 0;
};
/// An operation of the target that a click sends, with the view.
using ZTCandidateViewAction = void (ZTCandidateViewTarget::*)(ZTBaseCandidateView*);

/// A candidate view: flipped, measured from a Candidates page, drawn through the canvas.
class ZTBaseCandidateView : public ZeltoPlatform::View {
public:
    /// Text is drawn this far right of a cell's left edge.
    static constexpr double kTextIndent = 5;

    explicit ZTBaseCandidateView(const ZeltoPlatform::Rect& frame = ZeltoPlatform::Rect());

    bool isFlipped() const override { return true; }

    /// Holds the page (not owned; the panel owns it).
    virtual void setCandidates(Candidates* candidates) { _candidates = candidates; }
    Candidates* candidates() const { return _candidates; }
    /// Key-label attributes from the first font, candidate attributes from the second: left
    /// aligned, the system text colour.
    void setKeyLabelFont(const ZeltoPlatform::Font& keyLabelFont, const ZeltoPlatform::Font& candidateFont);
    const ZeltoPlatform::TextAttributes& keyLabelAttributes() const { return _keyLabelAttrDict; }
    const ZeltoPlatform::TextAttributes& candidateAttributes() const { return _candidateAttrDict; }

    /// Six hexadecimal digits RRGGBB, alpha 1; black for null or malformed text.
    static ZeltoPlatform::Color colorFromHexRGB(const char* hex);
    /// The rectangle text goes to in a cell: kTextIndent right and (height − point size) / 2 down,
    /// the size unchanged.
    static ZeltoPlatform::Rect textRect(const ZeltoPlatform::Rect& cell, double pointSize);
    /// Draws the text in textRect of the cell with the attributes.
    static void drawText(ZeltoPlatform::Canvas& canvas, const std::string& text, const ZeltoPlatform::Rect& cell,
                         const ZeltoPlatform::TextAttributes& attributes);

    /// The drawing template: nothing without a category; otherwise fillCandidateFrame,
    /// drawCandidateText, drawCandidateFrame, drawFrame.
    void draw(ZeltoPlatform::Canvas& canvas, const ZeltoPlatform::Rect& dirtyRect) override;
    /// Removes the tracking area and makes a new one over the current bounds.
    void updateTrackingAreas() override;
    /// The click: findHitPoint becomes the highlighted point; unless it is (−1, 0), the action goes
    /// to the target.
    void mouseUp(const ZeltoPlatform::MouseEvent& event) override;

    /// Measures the page and lays out the cells without margins.
    virtual void measureMaxSize() {}
    /// Adds the margin to the cells and computes the frame.
    virtual void addPadding(double margin) {}
    virtual void drawFrame(ZeltoPlatform::Canvas& canvas) {}
    virtual void drawCandidateFrame(ZeltoPlatform::Canvas& canvas) {}
    virtual void drawCandidateText(ZeltoPlatform::Canvas& canvas) {}
    virtual void fillCandidateFrame(ZeltoPlatform::Canvas& canvas) {}
    /// The cell under the event as (column, row); (0, 0) in the base.
    virtual ZeltoPlatform::Point findHitPoint(const ZeltoPlatform::MouseEvent& event) { return ZeltoPlatform::Point{}; }
    /// The size the view wants.
    virtual ZeltoPlatform::Size sizeForView() const { return _sizeForView; }

    ZeltoPlatform::Point highlightedPoint() const { return _highlightedPoint; }
    void setHighlightedPoint(ZeltoPlatform::Point p) { _highlightedPoint = p; }
    ZTCandidateViewAction action() const { return _action; }
    void setAction(ZTCandidateViewAction action) { _action = action; }
    ZTCandidateViewTarget* target() const { return _target; }
    void setTarget(ZTCandidateViewTarget* target) { _target = target; }
    bool isEnableHighlight() const { return _isEnableHighlight; }

protected:
    bool hasCategory() const { return _candidates != nullptr && !_candidates->categories.empty(); }
    /// The size of text in the attributes, in the 10240 x 10240 box.
    static ZeltoPlatform::Size measure(const std::string& text, const ZeltoPlatform::TextAttributes& attributes);
    /// Sends the action to the target, when both are set.
    void sendAction();

    Candidates* _candidates = nullptr;
    ZeltoPlatform::TextAttributes _keyLabelAttrDict;
    ZeltoPlatform::TextAttributes _candidateAttrDict;
    ZeltoPlatform::Size _intermediatorCandidateTypeSize;
    ZeltoPlatform::Size _intermediatorCandidateSize;
    double _intermediatorCandidateHeight = 0;
    bool _isEnableHighlight = false;
    ZeltoPlatform::TrackingArea* _trackingArea = nullptr;
    ZeltoPlatform::Point _highlightedPoint;
    ZTCandidateViewAction _action = nullptr;
    ZTCandidateViewTarget* _target = nullptr;
    ZeltoPlatform::Size _sizeForView;
};
