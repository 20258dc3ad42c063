// The window controller of one candidate window: a floating panel holding one candidate view, sized to the page and placed at the caret.
#pragma once

#include <functional>
#include <memory>

#include "host/ZTBaseCandidateView.h"
#include "platform/Font.h"
#include "platform/WindowController.h"

class Candidates;
class ZTCandidateController;

/// The data source and click receiver of a candidate window controller.
class ZTCandidateControllerDelegate {
public:
    virtual ~ZTCandidateControllerDelegate() = default;
    /// The number of candidates to show; 0 means there is nothing to lay out.
    virtual std::size_t candidateCountForController(ZTCandidateController* controller) = 0;
    /// The page to show.
    virtual Candidates* getCandidates() = 0;
    /// A cell was clicked: x is its column, y its row, as the view reports them.
    virtual void candidateControllerDidSelectCandidateAtPoint(ZTCandidateController* controller, ZeltoPlatform::Point point) = 0;
};

class ZTCandidateController : public ZeltoPlatform::WindowController, public ZTCandidateViewTarget {
public:
    /// Makes the view class's view.
    using ViewFactory = std::function<std::unique_ptr<ZTBaseCandidateView>()>;
    /// The margin the view's cells get.
    static constexpr double kPadding = 5;

    /// A non-activating borderless panel at (128, 128) of size 0 x 0, one above the shielding
    /// level, without shadow; the view (frame 0,0,0,0) in its content, with this controller as
    /// its target; fonts the system font at 14 (key labels) and 18 points (candidates).
    explicit ZTCandidateController(const ViewFactory& viewClass);
    ~ZTCandidateController() override;

    /// Lays out the view for the delegate's page.
    void reloadData() { layoutCandidateView(); }
    /// Nothing when the delegate counts 0 candidates; otherwise the view measures the page with
    /// the candidate font for both sets of attributes, takes its size, and the window takes the
    /// same size keeping its top edge.
    void layoutCandidateView();

    bool visible() const;
    /// True: to the front without becoming key; false: off screen.
    void setVisible(bool visible);
    /// The window frame's x and its y plus its height.
    ZeltoPlatform::Point windowTopLeftPoint() const;
    void setWindowTopLeftPoint(ZeltoPlatform::Point topLeft) { setWindowTopLeftPoint(topLeft, 0); }
    /// Places the window's top-left corner at topLeft, moved above the line by adjustmentHeight
    /// when it would leave the screen at the bottom, and kept inside the screen's visible area.
    void setWindowTopLeftPoint(ZeltoPlatform::Point topLeft, double adjustmentHeight);

    void candidateViewMouseDidClick(ZTBaseCandidateView* view) override;

    ZTCandidateControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(ZTCandidateControllerDelegate* delegate) { m_delegate = delegate; }
    const ZeltoPlatform::Font& keyLabelFont() const { return m_keyLabelFont; }
    void setKeyLabelFont(const ZeltoPlatform::Font& font) { m_keyLabelFont = font; }
    const ZeltoPlatform::Font& candidateFont() const { return m_candidateFont; }
    void setCandidateFont(const ZeltoPlatform::Font& font) { m_candidateFont = font; }
    ZTBaseCandidateView* candidateView() const { return m_view; }

private:
    ZTCandidateControllerDelegate* m_delegate = nullptr;
    ZTBaseCandidateView* m_view = nullptr;  // owned by the window's content view
    ZeltoPlatform::Font m_keyLabelFont;
    ZeltoPlatform::Font m_candidateFont;
};
