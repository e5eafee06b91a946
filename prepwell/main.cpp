/*
 * Starts the welcome program. It connects the real registry, firewall, launcher and message-box
 * services to a WelcomePresenter and gives the presenter the engine version and the configured
 * listener. It then shows the window and runs the Qt event loop. All services are locals of main
 * and are passed by reference, so they outlive the presenter and the window that use them.
 */
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <QApplication>
#include <QTimer>
#include <cstdlib>

#include "common/registry/mod_registry.h"
#include "common/settings/platform_settings.h"
#include "common/utils/utility_library.h"
#include "platform/qt/qt_message_boxes.h"
#include "prepwell/core/host_firewall.h"
#include "prepwell/core/mod_registry_writer.h"
#include "prepwell/core/utility_program_launcher.h"
#include "prepwell/core/welcome_presenter.h"
#include "prepwell/welcome_window.h"

namespace {

// PALOMA_SCREENSHOT=file.png saves a picture of the window once it is shown,
// then ends: used to check the window on a headless X server.
void saveScreenshotWhenShown(QWidget& window) {
    const char* target = std::getenv("PALOMA_SCREENSHOT");
    if (target == nullptr || *target == '\0') return;
    QString file = QString::fromLocal8Bit(target);
    // Fires 500 ms after being scheduled, with the window as the context object, so the timer is
    // dropped if the window is destroyed first. Closing the only window lets app.exec return.
    QTimer::singleShot(500, &window, [&window, file] {
        window.grab().save(file);
        window.close();
    });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    std::filesystem::path programFolder = paloma::ProgramFolder();
    paloma::PlatformSettings platform = paloma::PlatformSettings::Load(programFolder);
    paloma::ModRegistry registry(paloma::RegistryPath(programFolder));
    paloma::ModRegistryWriter registryWriter(registry);
    paloma::UtilityLibrary utilities;
    paloma::HostFirewall firewall(utilities);
    paloma::UtilityProgramLauncher launcher(utilities);
    paloma::QtMessageBoxes messageBoxes;

    paloma::WelcomePresenter::Settings settings;
    // The engine this program runs with is the one the kiosk runs with.
    settings.engineVersion = qWebEngineVersion();
    settings.programFolder = programFolder.string();
    // The listener comes from the platform settings file in the program folder, and onApply
    // decides from it whether a firewall rule is needed.
    settings.listenAddress = platform.listenAddress;
    settings.listenPort = platform.listenPort;
    paloma::WelcomePresenter presenter({registryWriter, firewall, launcher, messageBoxes},
                                       settings);

    paloma::WelcomeWindow window(presenter);
    saveScreenshotWhenShown(window);
    window.show();
    return app.exec();
}
