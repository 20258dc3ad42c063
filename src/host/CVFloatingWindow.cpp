// A borderless, see-through window that floats above every other and never becomes the main window.
#include "host/CVFloatingWindow.h"

using namespace ZeltoPlatform;

CVFloatingWindow::CVFloatingWindow(const Rect& contentRect) : Window(contentRect, kWindowBorderless) {
    setBackgroundColor(Color::clear());
    setOpaque(false);
    setLevel(WindowLevel::kShielding + 1);
    setHasShadow(true);
}
