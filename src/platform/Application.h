// The shared application object: its delegate, its run, activation and the about panel.
#pragma once

#include "platform/LayoutRegistry.h"

namespace ZeltoPlatform {

class Application;

/// What the application tells its delegate.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    /// Once, when the first run() begins, before the loop turns.
    virtual void applicationDidFinishLaunching(Application& application) {}
};

/// The process's application (the owner of the main layout). Main thread only.
class Application : public LayoutObject {
public:
    static Application& shared();

    /// The delegate, not owned (the main layout makes it); null until set.
    void setDelegate(ApplicationDelegate* delegate) { m_delegate = delegate; }
    ApplicationDelegate* delegate() const { return m_delegate; }

    /// Tells the delegate that launching finished (the first time only), then runs the main run
    /// loop until stop().
    void run();
    /// Only the first half of run(): for a process whose loop is turned by another one.
    void finishLaunching();
    /// Ends run() after the handler under way.
    void stop();
    bool hasFinishedLaunching() const { return m_launched; }

    /// Brings the application to the front; recorded, since there is no window system to ask.
    void activateIgnoringOtherApps(bool ignoringOtherApps);
    int activationCount() const { return m_activations; }
    bool lastActivationIgnoredOtherApps() const { return m_lastIgnoring; }
    /// Shows the standard about panel; recorded.
    void orderFrontStandardAboutPanel() { ++m_aboutPanels; }
    int aboutPanelCount() const { return m_aboutPanels; }

    /// Forgets the delegate, the launch and the records (tests).
    void reset();

private:
    Application() = default;
    ApplicationDelegate* m_delegate = nullptr;
    bool m_launched = false;
    int m_activations = 0;
    bool m_lastIgnoring = false;
    int m_aboutPanels = 0;
};

}  // namespace ZeltoPlatform
