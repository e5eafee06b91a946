/*
 * Runs the real kiosk program inside a throwaway program folder so end-to-end tests can drive it
 * and watch what it writes. The constructor makes the folder, starts a Python web server whose
 * first output line is its port, picks a loopback port for remote debugging, and writes
 * pmboot.ini, config.xml with DHP aimed at the local site, and screensaver.xml. start then
 * launches the kiosk with environment variables naming that folder, its registry file and a
 * private runtime folder. Tests read boot.log, debug.txt and the web logs back from the folder,
 * poll them through waitUntil, and query pages or run scripts by calling devtools.py against the
 * debugging port. A copy made from a running object shares its folder and ports but does not own
 * the folder, so only the original deletes it.
 */
#include "tests/e2e/kiosk/kiosk_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <thread>

#include "kiosk/config/default_documents.h"

namespace paloma {
namespace {

int unusedLoopbackPort() {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(sock);
    return port;
}

// A file that cannot be opened yields an empty string, so the wait loops simply see no match yet.
// Binary mode keeps CRLF line endings as they are on disk.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeAll(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Calls check once straight away and then every 50 ms. It returns true as soon as check passes,
// and false at the first failed check made after the deadline. For example, a 1 s timeout allows
// about 20 checks.
template <typename Check>
bool waitUntil(std::chrono::seconds timeout, Check check) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!check()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Polls files and the debugging port; the bound is the deadline.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

}  // namespace

// The order of steps matters. The server must report its port before setSetting writes the site
// address, and config.xml must exist before setSetting reads it. mkdtemp rewrites the XXXXXX in
// place, which is why it is given a mutable copy of the pattern.
KioskProcess::KioskProcess() {
    std::string pattern = (std::filesystem::temp_directory_path() / "paloma-e2e-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());

    // The server is given the site folder and the path of the request log that serverRequests
    // reads back.
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/python3", PALOMA_E2E_DIR "/serve.py",
                                 PALOMA_E2E_DIR "/site", (folder_ / "requests.log").string()},
        std::vector<std::string>{});
    // If no line arrives within 20 s, serverPort_ stays 0 and serverRunning reports false.
    // std::stoi throws if the line does not start with a number.
    if (const auto port = server_->readLine(std::chrono::seconds(20)))
        serverPort_ = std::stoi(*port);

    // The day logs go into a folder the installation provides.
    std::filesystem::create_directories(folder_ / "Logs");
    // pmboot.ini carries this port as debugport, and pages and evaluate later pass the same number
    // to devtools.py.
    debugPort_ = unusedLoopbackPort();
    writeAll(folder_ / "pmboot.ini",
             "[bootXML]\r\npath=app-path\r\nlogpath=app-path\r\n"
             "[GUI]\r\nusetrans=1\r\n[Platform]\r\ndebugport=" +
                 std::to_string(debugPort_) + "\r\n");
    writeAll(folder_ / "config.xml", std::string(DefaultConfigDocument()));
    setSetting("DHP", siteUrl("index.html"));
    writeAll(folder_ / "screensaver.xml", std::string(DefaultScreenSaverDocument()));
}

// Only the folder and the two ports are copied. server_ and kiosk_ stay empty, so this object runs
// no web server of its own until start is called. ownsFolder_ is false, so destroying the copy
// leaves the shared folder in place.
KioskProcess::KioskProcess(const KioskProcess& running)
    : folder_(running.folder_),
      ownsFolder_(false),
      serverPort_(running.serverPort_),
      debugPort_(running.debugPort_) {}

// The kiosk is released before the server, and both are released before the folder is removed. Any
// error from the removal is ignored.
KioskProcess::~KioskProcess() {
    kiosk_.reset();
    server_.reset();
    std::error_code ignored;
    if (ownsFolder_) std::filesystem::remove_all(folder_, ignored);
}

int KioskProcess::freeLoopbackPort() {
    return unusedLoopbackPort();
}

bool KioskProcess::acceptsConnections(int port) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool connected =
        ::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(sock);
    return connected;
}

std::string KioskProcess::serverRequests() const {
    return readAll(folder_ / "requests.log");
}

// Replaces everything from the first opening tag through the first closing tag with the pair
// wrapped around the new value. For example, "<DHP>old</DHP>" becomes "<DHP>new</DHP>". If either
// tag is missing, the file is left unchanged. The value is inserted exactly as given.
void KioskProcess::setSetting(const std::string& key, const std::string& value) {
    std::string config = readAll(folder_ / "config.xml");
    const std::string open = "<" + key + ">";
    const std::string close = "</" + key + ">";
    const auto start = config.find(open);
    const auto end = config.find(close);
    if (start == std::string::npos || end == std::string::npos) return;
    config.replace(start, end + close.size() - start, open + value + close);
    writeAll(folder_ / "config.xml", config);
}

std::string KioskProcess::siteUrl(const std::string& file) const {
    return "http://127.0.0.1:" + std::to_string(serverPort_) + "/" + file;
}

// The caller's entries are appended after the three defaults. Each call replaces kiosk_ with a new
// child process.
bool KioskProcess::start(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
    std::vector<std::string> argv{PALOMA_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const std::filesystem::path runtime = folder_ / "runtime";
    std::filesystem::create_directories(runtime);
    // owner_all replaces the existing mode with 0700, giving the kiosk a runtime folder only its
    // own user can use.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    std::vector<std::string> env{"PALOMA_PROGRAM_DIR=" + folder_.string(),
                                 "PALOMA_REGISTRY=" + registryFile().string(),
                                 "XDG_RUNTIME_DIR=" + runtime.string()};
    env.insert(env.end(), environment.begin(), environment.end());
    kiosk_ = std::make_unique<ChildProcess>(argv, env);
    return kiosk_->started();
}

std::string KioskProcess::bootLog() const {
    return readAll(folder_ / "boot.log");
}

std::string KioskProcess::debugLog() const {
    return readAll(folder_ / "debug.txt");
}

// Joins every file in Logs whose name starts with "web", in directory iteration order. A missing
// folder is caught by the error_code and yields an empty string.
std::string KioskProcess::webLog() const {
    std::string log;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "Logs", missing)) {
        if (entry.path().filename().string().rfind("web", 0) == 0) log += readAll(entry.path());
    }
    return log;
}

bool KioskProcess::waitForBootLog(const std::string& text, std::chrono::seconds timeout) const {
    return waitUntil(timeout, [&] { return bootLog().find(text) != std::string::npos; });
}

bool KioskProcess::waitForDebugLog(const std::string& text, std::chrono::seconds timeout) const {
    return waitUntil(timeout, [&] { return debugLog().find(text) != std::string::npos; });
}

// The search restarts one character past each hit, so overlapping hits count. For example, "aa"
// counts twice in "aaa".
bool KioskProcess::waitForDebugLogCount(const std::string& text, std::size_t count,
                                        std::chrono::seconds timeout) const {
    return waitUntil(timeout, [&] {
        const std::string log = debugLog();
        std::size_t found = 0;
        for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++found;
        return found >= count;
    });
}

// Each output line of devtools.py "pages" becomes one entry. When the run yields nothing within
// its 15 s limit, the list is empty.
std::vector<std::string> KioskProcess::pages() const {
    const auto output = ChildProcess::run(
        {"/usr/bin/python3", PALOMA_E2E_DIR "/devtools.py", std::to_string(debugPort_), "pages"},
        std::chrono::seconds(15));
    std::vector<std::string> lines;
    if (!output) return lines;
    std::istringstream stream(*output);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Only the URL before the first tab is searched. The count must match exactly, so with count 1 and
// two matching pages the wait goes on.
bool KioskProcess::waitForPages(const std::string& urlPart, std::size_t count,
                                std::chrono::seconds timeout) const {
    return waitUntil(timeout, [&] {
        std::size_t found = 0;
        for (const std::string& page : pages()) {
            if (page.substr(0, page.find('\t')).find(urlPart) != std::string::npos) ++found;
        }
        return found == count;
    });
}

// The title is the text after the first tab. If a line has no tab, npos + 1 wraps to 0 and the
// whole line is compared.
bool KioskProcess::waitForPageTitle(const std::string& title, std::chrono::seconds timeout) const {
    return waitUntil(timeout, [&] {
        for (const std::string& page : pages()) {
            if (page.substr(page.find('\t') + 1) == title) return true;
        }
        return false;
    });
}

std::vector<pid_t> KioskProcess::rendererProcesses() const {
    // Parses /proc/<pid>/stat after the last ')', because the process name before it may itself
    // contain spaces or parentheses. A file that cannot be read gives 0.
    const auto parentOf = [](pid_t pid) -> pid_t {
        const std::string stat = readAll("/proc/" + std::to_string(pid) + "/stat");
        const auto close = stat.rfind(')');
        if (close == std::string::npos) return 0;
        // The +2 skips the ") " so that the state letter is the first field and the parent pid the
        // second.
        std::istringstream fields(stat.substr(close + 2));
        std::string state;
        pid_t parent = 0;
        fields >> state >> parent;
        return parent;
    };
    // Page processes are forked by the engine's zygote, so they carry its
    // command line: they are the kiosk's grandchildren.
    std::vector<pid_t> renderers;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = std::stoi(name);
        const pid_t parent = parentOf(pid);
        // A parent of 0 (unreadable) or 1 (init) is skipped, and processes that exit during the
        // scan read as 0. kiosk_ must already have been started here.
        if (parent > 1 && parentOf(parent) == kiosk_->pid()) renderers.push_back(pid);
    }
    return renderers;
}

// Returns whatever ChildProcess::run gives for devtools.py "eval", under the same 15 s limit as
// pages.
std::optional<std::string> KioskProcess::evaluate(const std::string& urlPart,
                                                  const std::string& script) const {
    return ChildProcess::run({"/usr/bin/python3", PALOMA_E2E_DIR "/devtools.py",
                              std::to_string(debugPort_), "eval", urlPart, script},
                             std::chrono::seconds(15));
}

}  // namespace paloma
