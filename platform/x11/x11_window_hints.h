#pragma once

class QWidget;

namespace paloma {

// Window manager hints Qt has no words for.
class X11WindowHints {
public:
    // Keeps the shown window out of the taskbar and the pager; does nothing
    // off X11.
    static void skipTaskbar(QWidget* window);
};

}  // namespace paloma
