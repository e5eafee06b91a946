/*
 * Runs the aiosmtpd helper script as a child process and reads back the files it stores. Start
 * makes a temporary folder, spawns the interpreter with the script and options, and learns the
 * port from the child's first output line; the destructor closes the child's stdin, stops it with
 * SIGTERM, reaps it and removes the folder. Stored, AuthLog and MessageCount only read files in
 * that folder.
 */
#include "mailrun/tests/aiosmtpd_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

extern char** environ;

namespace paloma {

namespace {

// Returns the whole file, or nothing when it cannot be opened.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::unique_ptr<AiosmtpdServer> AiosmtpdServer::Start(const Options& options) {
    std::unique_ptr<AiosmtpdServer> server(new AiosmtpdServer());
    char folder[] = "/tmp/mailrun-peer.XXXXXX";
    if (mkdtemp(folder) == nullptr) return nullptr;
    // The folder is recorded at once, so any later early return, which destroys server, still
    // removes it.
    server->folder_ = folder;

    // Debian's aiosmtpd imports only under the system interpreter.
    std::vector<std::string> args = {"/usr/bin/python3", MAILRUN_PEER_SCRIPT, "--out", folder};
    if (!options.user.empty()) {
        args.insert(args.end(), {"--user", options.user, "--password", options.password});
    }
    if (!options.certFile.empty()) {
        args.insert(args.end(), {"--cert", options.certFile, "--key", options.keyFile});
    }
    // argv points into the strings of args, which must outlive the posix_spawn call.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int toChild[2];
    int fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0) return nullptr;
    if (pipe2(fromChild, O_CLOEXEC) != 0) return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both pipes are close-on-exec; dup2 clears that flag on the copies, so the child keeps them
    // only as its stdin and stdout.
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    const int spawned =
        posix_spawn(&server->pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent keeps just the write end of the child's stdin and the read end of its stdout.
    close(toChild[0]);
    close(fromChild[1]);
    server->stdinFd_ = toChild[1];
    if (spawned != 0) {
        server->pid_ = -1;
        close(fromChild[0]);
        return nullptr;
    }

    // The first line is "PORT <n>" once the server listens.
    std::string line;
    pollfd entry{fromChild[0], POLLIN, 0};
    // Reads until a newline or until 15 s pass with no output; a first line "PORT 2525\n" yields
    // port 2525.
    while (line.find('\n') == std::string::npos && poll(&entry, 1, 15000) > 0) {
        char buffer[64];
        const ssize_t count = read(fromChild[0], buffer, sizeof buffer);
        if (count <= 0) break;
        line.append(buffer, static_cast<std::size_t>(count));
    }
    close(fromChild[0]);
    if (line.rfind("PORT ", 0) != 0) {
        std::fprintf(stderr, "aiosmtpd did not start: '%s'\n", line.c_str());
        return nullptr;
    }
    server->port_ = static_cast<std::uint16_t>(std::atoi(line.c_str() + 5));
    return server;
}

AiosmtpdServer::~AiosmtpdServer() {
    if (stdinFd_ >= 0) close(stdinFd_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

// Message n maps to a zero-padded name, so Stored(1, "eml") reads <folder>/0001.eml.
std::optional<std::string> AiosmtpdServer::Stored(int n, const std::string& kind) const {
    char name[32];
    std::snprintf(name, sizeof name, "/%04d.", n);
    return ReadFile(folder_ + name + kind);
}

std::string AiosmtpdServer::AuthLog() const {
    return ReadFile(folder_ + "/auth.log").value_or("");
}

// Counts from 1 up to the first missing eml file, so a gap would end the count.
int AiosmtpdServer::MessageCount() const {
    int count = 0;
    while (Stored(count + 1, "eml"))
        ++count;
    return count;
}

}  // namespace paloma
