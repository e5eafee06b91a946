#include "platform/qt/qt_event_pump.h"

#include <QCoreApplication>
#include <QEvent>

namespace paloma {

void QtEventPump::processPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace paloma
