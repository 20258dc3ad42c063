// A progress indicator that moves, on a main run loop timer, while work is under way.
#pragma once

#include <memory>

#include "platform/Control.h"

namespace ZeltoPlatform {

class Timer;

/// An indeterminate progress indicator: between start and stop it advances a step every
/// kStepSeconds on the main run loop and asks to be drawn again.
class ProgressIndicator : public Control {
public:
    static constexpr double kStepSeconds = 1.0 / 12;

    explicit ProgressIndicator(const Rect& frame = Rect()) : Control(frame) {}
    ~ProgressIndicator() override;

    /// Starts moving; starting again changes nothing.
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return m_timer != nullptr; }
    /// How many steps it moved since it was made.
    int step() const { return m_step; }

protected:
    std::string displayText() const override;

private:
    std::shared_ptr<Timer> m_timer;
    int m_step = 0;
};

}  // namespace ZeltoPlatform
