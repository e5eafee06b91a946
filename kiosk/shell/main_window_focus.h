#pragma once

namespace paloma {

// Focus moves that only the main window's view can make.
class MainWindowFocus {
public:
    virtual ~MainWindowFocus() = default;
    virtual void focusTabStrip() = 0;
    virtual void focusMainWindow() = 0;
};

}  // namespace paloma
