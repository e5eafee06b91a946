#pragma once

#include <QObject>

namespace paloma {

// Application-wide filter in front of every browser view: drops the Ctrl-key
// accelerators a view has switched off before Chromium sees them, and reports
// keyboard focus entering a view.
class WebInputFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace paloma
