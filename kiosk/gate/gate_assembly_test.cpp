/*
 * Drives a shell built the way main() builds it through the lifetime of a GateAssembly:
 * navigations are refused before the assembly exists, gated and completed while it lives, and
 * refused again once it is destroyed.
 */
#include "kiosk/gate/gate_assembly.h"

#include <gtest/gtest.h>

#include "kiosk/gate/gate_test_fixture.h"

namespace paloma {
namespace {

using namespace gate_test;

// The shell as main() builds it: first with the late-bound gate and hooks,
// then the assembly that binds the real gate and page completion.
struct AssembledKiosk {
    // The fixed clock fixes the name of the day's web log the test reads back, and the log folder
    // and its Logs subfolder are created so the log can be written there.
    AssembledKiosk() {
        fakes.clock.setLocalNow({2026, 12, 12, 10, 30, 0});
        fakes.files.addDirectory(kLogFolder);
        fakes.files.addDirectory(std::string(kLogFolder) + "/Logs");
        messages.box = &browserShell.messageBox();
    }

    FakePlatform fakes;
    KioskContext kiosk;
    ButtonCaptions captions;
    SettableCredit credit;
    ShellContext shellContext{
        AppMode::Kiosk, kiosk.config.settings, captions, credit, "/opt/paloma", {}, false};
    MessageBoxRecorder messages;
    NoLog log;
    NoFocus focus;
    LateBoundGate gate;
    GateShellHooks hooks;
    RFS rfs;
    GateCommands commands;
    PlatformSettings platformSettings;
    KioskLogs logs{fakes.files, fakes.clock, kLogFolder};
    TemporaryFolder registryFolder;
    ModRegistry registry{registryFolder.path() / "registry.db"};
    // Declared last, so the shell is built after the gate, hooks and other members it references,
    // and destroyed before them.
    BrowserShell browserShell{
        {shellContext, fakes.browsers, fakes.timers, messages, gate, log, hooks, focus}};
};

TEST(GateAssemblyTest, NothingLoadsBeforeTheGateIsBoundAndEveryPageIsGatedAfter) {
    AssembledKiosk kiosk;
    // The first tab exists before any assembly, so its early request meets only the unbound gate.
    kiosk.browserShell.tabs().CreateTemplate();
    kiosk.browserShell.window().setWindowSize(kScreenWidth, kScreenHeight);
    kiosk.browserShell.tabs().CreateFirstTab();
    auto& first = *static_cast<FakeBrowser*>(kiosk.browserShell.tabs().currentBrowser());
    EXPECT_EQ(first.requestNavigation("http://early.test/", NavigationKind::Link),
              NavigationDecision::Cancel);

    {
        GateAssembly assembly(
            {kiosk.browserShell, kiosk.shellContext, kiosk.kiosk, kiosk.rfs, kiosk.commands,
             kiosk.logs, kiosk.registry, kiosk.platformSettings, kiosk.fakes.platform()},
            kiosk.gate, kiosk.hooks);
        // RFS filtering with ".exe" as a bad extension is switched on after the assembly is built,
        // and the setup.exe request below is expected to be refused.
        kiosk.kiosk.config.settings.RFSFILE = true;
        kiosk.rfs.SetBadFiles({".exe"});
        EXPECT_EQ(first.requestNavigation("http://local.test/page.html", NavigationKind::Link),
                  NavigationDecision::Allow);
        // Running the pending timers lets page completion finish the allowed page, writing the log
        // line and the history entry checked next.
        kiosk.fakes.timers.runPending();
        // Page completion writes the web log and keeps the history.
        EXPECT_NE(kiosk.fakes.files.readFile(std::string(kLogFolder) + "/Logs/web2026-12-12.log")
                      .value_or("")
                      .find("OK:\thttp://local.test/page.html"),
                  std::string::npos);
        EXPECT_EQ(kiosk.hooks.addressHistory().front(), "http://local.test/page.html");
        EXPECT_EQ(first.requestNavigation("http://local.test/setup.exe", NavigationKind::Link),
                  NavigationDecision::Cancel);
        // The search address built for abse 4 must contain the searched text.
        EXPECT_NE(kiosk.hooks.searchAddress(4, "kiosk").find("kiosk"), std::string::npos);
    }
    // Once the assembly is gone nothing is let through by accident.
    EXPECT_EQ(first.requestNavigation("http://late.test/", NavigationKind::Link),
              NavigationDecision::Cancel);
}

}  // namespace
}  // namespace paloma
