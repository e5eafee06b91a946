#pragma once

#include <QWidget>

class QLabel;

namespace paloma {

// The splash window of the first seconds: a white, fixed, title-less box
// centred on the screen with the product name, its line and the version.
class FrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit FrmSplash(bool topmost);

    void setVersionText(const std::string& lines);
    void showCentred();
    // Hides the splash with a 250 ms animation collapsing it to its centre.
    void collapse();

private:
    QLabel* label3_ = nullptr;
};

}  // namespace paloma
