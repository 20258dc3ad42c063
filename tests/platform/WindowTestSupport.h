// A manual clock on the main run loop and the default screen, for the window tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "platform/Screens.h"
#include "platform/View.h"

namespace ZeltoPlatformTest {

/// Puts a ManualClock on the main run loop for the test and restores the loop's clock after.
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        m_previous = &ZeltoPlatform::RunLoop::main().clock();
        ZeltoPlatform::RunLoop::main().setClock(clock);
        ZeltoPlatform::Screens::shared().reset();
    }
    void TearDown() override {
        ZeltoPlatform::RunLoop::main().runUntilIdle();
        ZeltoPlatform::RunLoop::main().setClock(*m_previous);
    }
    ZeltoPlatform::ManualClock clock;

private:
    ZeltoPlatform::Clock* m_previous = nullptr;
};

/// A view that records what it receives and fills its bounds with one colour.
class ProbeView : public ZeltoPlatform::View {
public:
    ProbeView(const ZeltoPlatform::Rect& frame, bool flipped, ZeltoPlatform::Color fill = ZeltoPlatform::Color::clear())
        : View(frame), m_flipped(flipped), m_fill(fill) {}
    bool isFlipped() const override { return m_flipped; }
    void draw(ZeltoPlatform::Canvas& canvas, const ZeltoPlatform::Rect& dirty) override {
        ++draws;
        canvas.fillRect(bounds(), m_fill);
    }
    void mouseDown(const ZeltoPlatform::MouseEvent& e) override { downs.push_back(e.locationIn(*this)); }
    void mouseUp(const ZeltoPlatform::MouseEvent& e) override { ups.push_back(e.locationIn(*this)); }
    void mouseMoved(const ZeltoPlatform::MouseEvent& e) override { moves.push_back(e.locationIn(*this)); }
    void mouseEntered(const ZeltoPlatform::MouseEvent&) override { ++entries; }
    void mouseExited(const ZeltoPlatform::MouseEvent&) override { ++exits; }

    std::vector<ZeltoPlatform::Point> downs, ups, moves;
    int entries = 0, exits = 0, draws = 0;

private:
    bool m_flipped;
    ZeltoPlatform::Color m_fill;
};

}  // namespace ZeltoPlatformTest
