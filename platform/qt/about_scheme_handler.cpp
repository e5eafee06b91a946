/*
 * Refuses every request for the schemes this handler is registered for.
 */
#include "platform/qt/about_scheme_handler.h"

#include <QWebEngineUrlRequestJob>

namespace paloma {

void AboutSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
}

}  // namespace paloma
