#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/kiosk/child_process.h"

namespace paloma {

// The real kiosk in a temporary program folder, with a local web server for
// its pages and its remote debugging port open on 127.0.0.1.
class KioskProcess {
public:
    KioskProcess();
    // A second start of the kiosk in the same program folder as `running`.
    explicit KioskProcess(const KioskProcess& running);
    ~KioskProcess();
    KioskProcess& operator=(const KioskProcess&) = delete;

    // Address of a file of the test site.
    std::string siteUrl(const std::string& file) const;
    const std::filesystem::path& programFolder() const { return folder_; }
    std::filesystem::path registryFile() const { return folder_ / "registry.db"; }
    bool serverRunning() const { return serverPort_ > 0; }
    // "METHOD PATH" lines of every request the web server has answered.
    std::string serverRequests() const;
    // Gives one setting of config.xml another value; takes effect at the next start.
    void setSetting(const std::string& key, const std::string& value);

    // Starts the kiosk; `environment` adds or replaces variables ("NAME=value").
    int debugPort() const { return debugPort_; }
    static int freeLoopbackPort();
    static bool acceptsConnections(int port);

    bool start(const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment = {});
    ChildProcess& process() { return *kiosk_; }

    std::string bootLog() const;
    std::string debugLog() const;
    // The web log of every day the kiosk wrote one.
    std::string webLog() const;
    // Waits until the boot log or the debug log holds `text`.
    bool waitForBootLog(const std::string& text, std::chrono::seconds timeout) const;
    bool waitForDebugLog(const std::string& text, std::chrono::seconds timeout) const;
    // Waits until the debug log holds `text` at least `count` times.
    bool waitForDebugLogCount(const std::string& text, std::size_t count,
                              std::chrono::seconds timeout) const;

    // "url<TAB>title" lines of every page, through the debugging port.
    std::vector<std::string> pages() const;
    // Waits until the pages reported hold `count` pages whose address contains `urlPart`.
    bool waitForPages(const std::string& urlPart, std::size_t count,
                      std::chrono::seconds timeout) const;
    bool waitForPageTitle(const std::string& title, std::chrono::seconds timeout) const;
    // The engine's page processes that belong to the kiosk.
    std::vector<pid_t> rendererProcesses() const;
    // Runs a script in the page whose address contains `urlPart`, as after a click.
    std::optional<std::string> evaluate(const std::string& urlPart,
                                        const std::string& script) const;

private:
    std::filesystem::path folder_;
    bool ownsFolder_ = true;
    std::unique_ptr<ChildProcess> server_;
    int serverPort_ = 0;
    int debugPort_ = 0;
    std::unique_ptr<ChildProcess> kiosk_;
};

}  // namespace paloma
