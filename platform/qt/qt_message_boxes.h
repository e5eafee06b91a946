#pragma once

#include "platform/ports/dialogs.h"

namespace paloma {

// The system message box for administrators and start-up failures.
class QtMessageBoxes : public MessageBoxes {
public:
    MessageResult show(MessageIcon icon, const std::string& title, const std::string& text,
                       MessageButtons buttons) override;
};

}  // namespace paloma
