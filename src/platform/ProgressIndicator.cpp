// A progress indicator moved by a main run loop timer.
#include "platform/ProgressIndicator.h"

#include "platform/RunLoop.h"

namespace ZeltoPlatform {

// Animates by a repeating timer whose callback captures this, so destruction must stop it first;
// the timer pointer doubles as the animating flag.
ProgressIndicator::~ProgressIndicator() { stopAnimation(); }

void ProgressIndicator::startAnimation() {
    if (m_timer) return;
    m_timer = RunLoop::main().scheduleRepeatingTimer(kStepSeconds, [this](Timer&) {
        ++m_step;
        setNeedsDisplay();
    });
}

void ProgressIndicator::stopAnimation() {
    if (!m_timer) return;
    m_timer->invalidate();
    m_timer.reset();
}

std::string ProgressIndicator::displayText() const {
    static const char* const kFrames[] = {"|", "/", "-", "\\"};
    // Four frames repeat, so step 5 shows "/". Stopping keeps the count, and a restart continues
    // from it.
    return isAnimating() ? kFrames[m_step % 4] : "";
}

}  // namespace ZeltoPlatform
