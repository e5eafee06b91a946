// Runs the adapter tests inside a QApplication on the offscreen platform. Any
// Qt warning fails the running test.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QTest>
#include <QWebEnginePage>
#include <cstdlib>
#include <string>

#include "platform/qt/web_schemes.h"

namespace {

void failOnWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    ADD_FAILURE() << "Qt warning: " << message.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::unsetenv("QTWEBENGINE_REMOTE_DEBUGGING");
    if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const std::string folder = "/tmp/paloma-test-runtime-" + std::to_string(::geteuid());
        ::mkdir(folder.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    paloma::WebSchemes::registerSchemes();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The engine's first start on a display without OpenGL warns about the
    // graphics backend; that is the test machine, not the code under test.
    {
        QWebEnginePage warmUp;
        bool loaded = false;
        QObject::connect(&warmUp, &QWebEnginePage::loadFinished, [&] { loaded = true; });
        warmUp.setHtml(QStringLiteral("<p>warm-up</p>"));
        if (!QTest::qWaitFor([&] { return loaded; }, 30000)) return 1;
    }
    qInstallMessageHandler(failOnWarnings);
    return RUN_ALL_TESTS();
}
