#pragma once

#include <QComboBox>
#include <functional>

namespace paloma {

// The address box: an editable combo box that says when its drop-down list is
// about to open, so that the list can be filled with the current history first.
class AddressComboBox : public QComboBox {
public:
    explicit AddressComboBox(QWidget* parent) : QComboBox(parent) {}

    void setOnPopup(std::function<void()> onPopup) { onPopup_ = std::move(onPopup); }

    void showPopup() override;

private:
    std::function<void()> onPopup_;
};

}  // namespace paloma
