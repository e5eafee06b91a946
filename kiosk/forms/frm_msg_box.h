#pragma once

#include <QDialog>

#include "kiosk/shell/kiosk_message_box_view.h"

class QLabel;
class QPushButton;

namespace paloma {

class KioskMessageBox;

// The kiosk's own message box: a fixed white window with a title bar only, a
// picture, the text and the OK or Yes/No buttons the presenter's state names.
class FrmMsgBox : public QDialog, public KioskMessageBoxView {
    Q_OBJECT
public:
    explicit FrmMsgBox(QWidget* owner);

    void bind(KioskMessageBox& presenter);

    std::optional<int> showModal() override;
    void showModeless() override;
    void hide() override;

    // The button of this element number (0 OK, 1 Yes, 2 No).
    QPushButton* command1(int element) const;

private:
    void refresh();
    void centreOnOwner();

    KioskMessageBox* presenter_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* label1_ = nullptr;
    QPushButton* command1_[3] = {};
    std::optional<int> pressed_;
};

}  // namespace paloma
