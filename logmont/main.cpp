#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "common/settings/platform_settings.h"
#include "logmont/core/event_log_file.h"
#include "logmont/core/event_text_report.h"
#include "logmont/core/event_viewer_presenter.h"
#include "logmont/core/logmont_options.h"
#include "logmont/core/registered_log_folder.h"
#include "logmont/event_viewer_window.h"

namespace {

std::string registeredFolder() {
    return paloma::RegisteredLogFolder::read(paloma::RegistryPath(paloma::ProgramFolder()));
}

// PALOMA_SCREENSHOT=file.png makes the window save a picture of itself once
// the list is loaded, then end: used to check the window on a headless X server.
void saveScreenshotWhenLoaded(paloma::EventViewerWindow& window) {
    const char* target = std::getenv("PALOMA_SCREENSHOT");
    if (target == nullptr || *target == '\0') return;
    QString file = QString::fromLocal8Bit(target);
    QObject::connect(&window, &paloma::EventViewerWindow::firstLoadShown, &window, [&window, file] {
        QTimer::singleShot(300, &window, [&window, file] {
            window.grab().save(file);
            window.close();
        });
    });
}

}  // namespace

int main(int argc, char** argv) {
    using paloma::LogmontOptions;
    // The mode is chosen before any toolkit object exists: the text mode must
    // run over SSH without a display.
    std::vector<std::string> args(argv + 1, argv + argc);
    LogmontOptions::Parsed parsed = LogmontOptions::parse(args);
    if (!parsed.options) {
        std::cerr << "logmont: " << parsed.error << "\nTry \"logmont --help\".\n";
        return paloma::EventTextReport::kExitUsage;
    }
    const LogmontOptions& options = *parsed.options;
    if (options.mode == LogmontOptions::Mode::Help) {
        std::cout << LogmontOptions::helpText();
        return paloma::EventTextReport::kExitOk;
    }
    if (options.mode == LogmontOptions::Mode::Text) {
        return paloma::EventTextReport::run(options, registeredFolder, std::cout, std::cerr);
    }

    QApplication app(argc, argv);
    std::string folder =
        options.logFile ? paloma::EventLogFile::folderOf(*options.logFile) : registeredFolder();
    paloma::EventLogFile log(options.logFile ? *options.logFile
                                             : paloma::EventLogFile::pathInFolder(folder));
    paloma::EventViewerPresenter presenter(log, folder);
    paloma::EventViewerWindow window(presenter);
    saveScreenshotWhenLoaded(window);
    window.show();
    return app.exec();
}
