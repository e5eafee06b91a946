#pragma once

#include "platform/ports/dialogs.h"

class QWidget;

namespace paloma {

// The system message box of the post-install window.
class PrepwellMessageBoxes : public MessageBoxes {
public:
    explicit PrepwellMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    MessageResult show(MessageIcon icon, const std::string& title, const std::string& text,
                       MessageButtons buttons) override;

private:
    QWidget* parent_;
};

}  // namespace paloma
