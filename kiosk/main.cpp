// The kiosk program: sanitises the environment, registers the browser's
// custom scheme, builds the adapters, the shell and its windows, and runs the
// start-up sequence. SIGTERM and SIGINT run the orderly stop.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSocketNotifier>
#include <QTimer>
#include <QWebEngineProfile>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

#include "common/registry/mod_registry.h"
#include "common/rfs/rfs.h"
#include "common/settings/platform_settings.h"
#include "common/utils/utility_library.h"
#include "kiosk/config/configuration_store.h"
#include "kiosk/forms/frm_main.h"
#include "kiosk/forms/frm_msg_box.h"
#include "kiosk/forms/frm_splash.h"
#include "kiosk/forms/kiosk_shell_control.h"
#include "kiosk/forms/on_screen_keyboard_view.h"
#include "kiosk/gate/gate_assembly.h"
#include "kiosk/gate/gate_commands.h"
#include "kiosk/logs/kiosk_logs.h"
#include "kiosk/shell/browser_shell.h"
#include "kiosk/shell/kiosk_shell_log.h"
#include "kiosk/startup/kiosk_startup.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_power.h"
#include "platform/posix/posix_processes.h"
#include "platform/qt/inert_desktop.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_hand_off_channel.h"
#include "platform/qt/qt_http_fetcher.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_tcp_network.h"
#include "platform/qt/qt_timers.h"
#include "platform/qt/web_browser_factory.h"
#include "platform/qt/web_schemes.h"

namespace {

using namespace paloma;

int stopPipe[2] = {-1, -1};

void onStopSignal(int) {
    // Only async-signal-safe work here: the event loop does the rest.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopPipe[1], &byte, 1);
    errno = saved;
}

void installStopSignals() {
    if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

// What the browser engine reads from the environment is the kiosk's to
// decide: a debugging port or engine switches from outside are dropped.
struct EngineEnvironment {
    int debugPort = 0;
    bool sandboxOff = false;
};

EngineEnvironment sanitiseEnvironment(const PlatformSettings& settings) {
    ::unsetenv("QTWEBENGINE_REMOTE_DEBUGGING");
    ::unsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    ::unsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    EngineEnvironment engine;
    if (settings.debugPort > 0 && settings.debugPort <= 65535) {
        engine.debugPort = settings.debugPort;
        const std::string address = "127.0.0.1:" + std::to_string(settings.debugPort);
        ::setenv("QTWEBENGINE_REMOTE_DEBUGGING", address.c_str(), 1);
    }
    // Chromium refuses to start as root with its sandbox on.
    if (::geteuid() == 0) {
        engine.sandboxOff = true;
        ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) {
        const std::string folder = "/tmp/paloma-runtime-" + std::to_string(::geteuid());
        ::mkdir(folder.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    return engine;
}

// The command line as one text, the way the start-up reads it.
std::string commandLineText(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}

// The kiosk's own pictures for the news and call-support pages.
std::string embeddedImage(EmbeddedImage which) {
    QImage image(320, 120, QImage::Format_RGB32);
    image.fill(QColor(0, 64, 64));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(
        image.rect(), Qt::AlignCenter,
        which == EmbeddedImage::News ? QStringLiteral("News") : QStringLiteral("Call Support"));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes.toStdString();
}

// When the X server goes away, Qt reports it with this warning and ends the
// process with exit(1) right after; the orderly stop runs from the warning.
std::function<void()> onDisplayLost;
QtMessageHandler previousMessageHandler = nullptr;

void watchForDisplayLoss(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (type == QtWarningMsg && message.startsWith(u"The X11 connection broke") && onDisplayLost) {
        auto stop = std::move(onDisplayLost);
        onDisplayLost = nullptr;
        stop();
    }
    if (previousMessageHandler) previousMessageHandler(type, context, message);
}

// The steps of start-up and shutdown that the lists own; the other
// subsystems' steps keep their defaults until they exist.
class KioskStartupHooks : public StartupHooks {
public:
    explicit KioskStartupHooks(RFS& rfs) : rfs_(rfs) {}
    bool loadUrlList(const std::string& path) override { return rfs_.CreateRFSFilter(path).ok(); }
    bool loadFileTypeList(const std::string& path) override {
        return rfs_.CreateFileTypeFilter(path).ok();
    }

private:
    RFS& rfs_;
};

// Commands of the gate whose subsystems exist; the rest keep their defaults.
class KioskGateCommands : public GateCommands {
public:
    std::function<void()> onQuit;
    void quit() override {
        if (onQuit) onQuit();
    }
};

// Credit metering comes with its own subsystem; until then there is none.
class NoCredit : public CreditQuery {
public:
    bool creditAboveZero() const override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path programFolder = ProgramFolder();
    const PlatformSettings platformSettings = PlatformSettings::Load(programFolder);
    const EngineEnvironment engine = sanitiseEnvironment(platformSettings);
    const std::string commandLine = commandLineText(argc, argv);

    // Custom schemes must be known before the application object exists.
    WebSchemes::registerSchemes();
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Paloma"));
    QApplication::setQuitOnLastWindowClosed(false);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == u"hicolor")
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    installStopSignals();

    PosixClock clock;
    QtTimers timers;
    PosixFileSystem files;
    PosixProcesses processes;
    PosixPower power(processes);
    QtMessageBoxes messageBoxes;
    QtFileDialogs fileDialogs;
    QtTcpNetwork network;
    QtHttpFetcher http;
    InertDesktop desktop;
    QtEventPump events;
    QtHandOffChannel handOff;

    {
        FrmMain frmMain;
        WebBrowserFactory browsers(&frmMain);
        Platform platform{clock, timers,  files,   processes, messageBoxes, fileDialogs, network,
                          http,  desktop, desktop, desktop,   power,        events,      browsers};

        KioskContext context;
        context.appMode = commandLine == "-c" ? AppMode::Control : AppMode::Kiosk;
        KioskLogs logs(files, clock, programFolder.string());
        ModRegistry registry(RegistryPath(programFolder));
        UtilityLibrary utilities;
        ConfigurationStore configuration(files, logs, registry, utilities, messageBoxes,
                                         platformSettings);
        RFS rfs;
        KioskStartupHooks startupHooks(rfs);

        NoCredit credit;
        ShellContext shellContext{context.appMode,
                                  context.config.settings,
                                  context.config.captions,
                                  credit,
                                  programFolder.string(),
                                  {},
                                  false};
        FrmMsgBox frmMsgBox(&frmMain);
        KioskShellLog shellLog(logs);
        GateShellHooks shellHooks;
        LateBoundGate gate;
        BrowserShell shell(
            {shellContext, browsers, timers, frmMsgBox, gate, shellLog, shellHooks, frmMain});
        frmMsgBox.bind(shell.messageBox());
        // Every message to a user leaves its title in the debug log, so an
        // operator can tell afterwards what a user was told.
        shell.messageBox().changed().connect([&shell, &logs, shown = false]() mutable {
            const KioskMessageBoxState& state = shell.messageBox().state();
            if (state.visible && !shown) logs.WriteDebugLog("MESSAGE BOX: " + state.title);
            shown = state.visible;
        });
        frmMain.bind(shell.model(), shell.window(), shell.tabs(), shell.addressBar());
        KioskGateCommands gateCommands;
        gateCommands.onQuit = [&frmMain] { frmMain.unload(); };
        GateAssembly gateAssembly({shell, shellContext, context, rfs, gateCommands, logs, registry,
                                   platformSettings, platform},
                                  gate, shellHooks);
        frmMain.setOnAddressEntered([&shell](const std::string& text) {
            shell.addressBar().SetText(text);
            shell.addressBar().GoToAddress();
        });
        OnScreenKeyboardView keyboardView(&frmMain);
        keyboardView.bind(shell.model(), shell.keyboard());
        shellHooks.typeInto = [](const KeyboardTarget&, const KeyInput& input) {
            OnScreenKeyboardView::TypeInto(QApplication::focusWidget(), input);
        };

        FrmSplash frmSplash(commandLine != "-s");
        KioskShellControl shellControl({frmMain, frmSplash, shell.messageBox(), shell.window(),
                                        shell.tabs(), shell.disclaimerLock(), browsers});
        KioskStartup startup({context, platform, logs, registry, configuration, platformSettings,
                              startupHooks, shellControl, handOff, embeddedImage,
                              programFolder.string(), "paloma"});

        shell.window().LoadIcons(files);
        shell.tabs().CreateTemplate();
        // SIGTERM or SIGINT: the orderly stop. One that arrives while start-up
        // waits in a box (the defaults, a missing list) closes the box, and the
        // stop follows as soon as start-up has returned: a service manager is
        // never left waiting for someone to press OK.
        bool running = false;
        bool stopRequested = false;
        QSocketNotifier stopNotifier(stopPipe[0], QSocketNotifier::Read);
        QObject::connect(&stopNotifier, &QSocketNotifier::activated, &frmMain, [&] {
            char drained[16];
            while (::read(stopPipe[0], drained, sizeof drained) > 0) {
            }
            stopRequested = true;
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            if (running) frmMain.unload();
        });

        const KioskStartup::StartOutcome outcome = startup.StartKiosk(commandLine);
        if (outcome != KioskStartup::StartOutcome::Running) {
            // A hand-off or a folder failure ends the process at once.
            shell.tabs().ReleaseAllBrowsers();
            return outcome == KioskStartup::StartOutcome::HandedOff ? 0 : 1;
        }
        running = true;
        if (engine.sandboxOff)
            logs.WriteDebugLog("Browser sandbox switched off: the kiosk runs as root");
        if (engine.debugPort > 0)
            logs.WriteBootLog("?? Browser remote debugging is open on 127.0.0.1:" +
                              std::to_string(engine.debugPort));

        frmMain.setOnUnload([] { QCoreApplication::quit(); });
        onDisplayLost = [&logs, &startup] {
            logs.WriteBootLog("!! Display connection lost: stopping");
            startup.StopKiosk();
        };
        previousMessageHandler = qInstallMessageHandler(watchForDisplayLoss);
        frmMain.setOnResize([&startup] { startup.CompleteFirstShow(); });
        frmMain.showKioskWindow();

        // For checking the layout: PALOMA_SCREENSHOT names a PNG file that gets
        // the main window's picture a few seconds after the start.
        if (const char* shot = std::getenv("PALOMA_SCREENSHOT"); shot && *shot) {
            const QString path = QString::fromLocal8Bit(shot);
            QTimer::singleShot(6000, &frmMain, [&frmMain, path] { frmMain.grab().save(path); });
        }
        if (!stopRequested) QApplication::exec();

        onDisplayLost = nullptr;
        startup.StopKiosk();
        // Views and pages go before the profile that holds them.
        shell.tabs().ReleaseAllBrowsers();
        shellControl.releaseBrowsers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The factory released the session's profile; let it go too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
