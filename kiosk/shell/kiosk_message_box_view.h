#pragma once

#include <optional>

namespace paloma {

// The message box window. It shows what the KioskMessageBox presenter holds.
class KioskMessageBoxView {
public:
    virtual ~KioskMessageBoxView() = default;
    // Shows the box modally, owned by the main window, and returns the element
    // number of the button that closed it (0 OK, 1 Yes, 2 No), or nothing when
    // it was closed another way.
    virtual std::optional<int> showModal() = 0;
    // Shows the box and returns at once.
    virtual void showModeless() = 0;
    virtual void hide() = 0;
};

}  // namespace paloma
