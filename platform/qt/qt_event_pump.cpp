#include "platform/qt/qt_event_pump.h"

#include <QCoreApplication>

namespace paloma {

// Deferred deletions run only where Qt finds them safe: a wait loop inside a
// page's own signal must not delete that page.
void QtEventPump::processPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

}  // namespace paloma
