/*
 * Bundles one fake for every port and hands them to the code as a Platform whose members refer to
 * these same fakes. A test can therefore drive and inspect the objects the code uses. The timers
 * are built on the bundle's clock, so advancing them moves its time.
 */
#pragma once

#include "platform/fake/fake_browser_factory.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_desktop_lock.h"
#include "platform/fake/fake_event_pump.h"
#include "platform/fake/fake_file_dialogs.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_http_fetcher.h"
#include "platform/fake/fake_message_boxes.h"
#include "platform/fake/fake_power.h"
#include "platform/fake/fake_processes.h"
#include "platform/fake/fake_screen_saver_control.h"
#include "platform/fake/fake_tcp_network.h"
#include "platform/fake/fake_timers.h"
#include "platform/fake/fake_window_system.h"
#include "platform/ports/platform.h"

namespace paloma {

// One fake of every port, the timers sharing time with the clock, handed to
// the code as a Platform.
class FakePlatform {
public:
    FakePlatform() = default;
    // Not copyable: the Platform handed out refers to these members, so a copy would be a separate
    // set of fakes the code never sees.
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    Platform platform() {
        return Platform{clock,       timers,  files,  processes, messageBoxes,
                        fileDialogs, network, http,   windows,   desktopLock,
                        screenSaver, power,   events, browsers};
    }

    FakeClock clock;
    // Members are built in declaration order, so clock exists before timers is bound to it; clock
    // must stay declared above timers.
    FakeTimers timers{clock};
    FakeFileSystem files;
    FakeProcesses processes;
    FakeMessageBoxes messageBoxes;
    FakeFileDialogs fileDialogs;
    FakeTcpNetwork network;
    FakeHttpFetcher http;
    FakeWindowSystem windows;
    FakeDesktopLock desktopLock;
    FakeScreenSaverControl screenSaver;
    FakePower power;
    FakeEventPump events;
    FakeBrowserFactory browsers;
};

}  // namespace paloma
