#pragma once

#include <QWidget>

#include "prepwell/core/welcome_presenter.h"

class QFrame;
class QLabel;
class QPushButton;

namespace paloma {

// Form1 of the post-install program: the two panels and their buttons, shown
// as the presenter says.
class WelcomeWindow : public QWidget {
    Q_OBJECT

public:
    explicit WelcomeWindow(WelcomePresenter& presenter);

private:
    void render();
    void after(void (WelcomePresenter::*handler)());

    WelcomePresenter& presenter_;
    QLabel* version_ = nullptr;         // Label4
    QLabel* warningPicture_ = nullptr;  // Image6
    QLabel* upgradeHint_ = nullptr;     // Label9
    QFrame* securityPanel_ = nullptr;   // Picture1
    QFrame* wizardPanel_ = nullptr;     // Picture2
    QPushButton* apply_ = nullptr;      // Command2
    QPushButton* skip_ = nullptr;       // Command3
};

}  // namespace paloma
