/*
 * Collects every outside facility the core uses into one struct of references, so the core reaches
 * clock, timers, files, network, windows and the rest only through the port interfaces included
 * above.
 */
#pragma once

#include "platform/ports/browser.h"
#include "platform/ports/clock.h"
#include "platform/ports/desktop_lock.h"
#include "platform/ports/dialogs.h"
#include "platform/ports/event_pump.h"
#include "platform/ports/file_system.h"
#include "platform/ports/http_fetch.h"
#include "platform/ports/power.h"
#include "platform/ports/processes.h"
#include "platform/ports/screen_saver.h"
#include "platform/ports/tcp.h"
#include "platform/ports/timers.h"
#include "platform/ports/window_system.h"

namespace paloma {

// Every outside facility the kiosk's core uses, handed to it by main().
struct Platform {
    // Reference members mean the struct owns nothing it names; each facility must outlive every
    // user of the Platform, and a Platform cannot be reseated after construction.
    Clock& clock;
    Timers& timers;
    FileSystem& files;
    Processes& processes;
    MessageBoxes& messageBoxes;
    FileDialogs& fileDialogs;
    TcpNetwork& network;
    HttpFetcher& http;
    WindowSystem& windows;
    DesktopLock& desktopLock;
    ScreenSaverControl& screenSaver;
    Power& power;
    EventPump& events;
    BrowserFactory& browsers;
};

}  // namespace paloma
