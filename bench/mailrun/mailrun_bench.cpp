// Sends to a local aiosmtpd: each iteration is one whole SMTP dialogue, once through the
// library and once through the msmtp program (Debian package msmtp) with the same message.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "mailrun/send_mail.h"
#include "mailrun/tests/aiosmtpd_server.h"

// Passed to posix_spawnp so that msmtp runs with this process's environment, including the PATH it
// is searched in.
extern char** environ;

namespace {

// Both benchmarks make exactly this many sends, so their "stored" counters can be compared
// directly.
constexpr int kSends = 100;
constexpr const char* kBody = "Hello from the kiosk.\nSecond line.\n";

bool RunMsmtp(std::uint16_t port) {
    const std::string message =
        "From: ann@example.org\r\nTo: bob@example.net\r\nSubject: Bench\r\n"
        "MIME-Version: 1.0\r\nContent-type: text/plain; charset=US-ASCII\r\n\r\n" +
        std::string(kBody);
    // "-C /dev/null" gives msmtp an empty configuration, so only these options choose the local
    // server, without authentication or TLS.
    std::vector<std::string> args = {"msmtp",
                                     "-C",
                                     "/dev/null",
                                     "--host=127.0.0.1",
                                     "--port=" + std::to_string(port),
                                     "--auth=off",
                                     "--tls=off",
                                     "--domain=localhost",
                                     "--from=ann@example.org",
                                     "bob@example.net"};
    // The pointers point into args, which must outlive the spawn; the list ends with the null
    // pointer that the argument vector needs.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The message reaches msmtp on its standard input through this pipe.
    int input[2];
    if (pipe(input) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets the read end as descriptor 0 and closes its own copy of the write end;
    // otherwise it would never see the end of its input.
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "msmtp", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent only writes, so it drops the read end at once, whether or not the spawn worked.
    close(input[0]);
    if (spawned != 0) {
        close(input[1]);
        return false;
    }
    const bool written =
        write(input[1], message.data(), message.size()) == static_cast<ssize_t>(message.size());
    // Closing the write end is what ends msmtp's input, so it must come before waiting for the
    // child.
    close(input[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Success needs the whole message written and a normal exit with status 0.
    return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_MailrunSendMail(benchmark::State& state) {
    auto server = paloma::AiosmtpdServer::Start({});
    if (!server) {
        state.SkipWithError("aiosmtpd did not start");
        return;
    }
    const std::string address = "127.0.0.1:" + std::to_string(server->port());
    for (auto _ : state) {
        // SendMail reports success with 1; the first failure ends the run instead of timing
        // partial work.
        if (SendMail("ann@example.org", "bob@example.net", kBody, address.c_str(), "Bench", nullptr,
                     nullptr, 0) != 1) {
            state.SkipWithError("SendMail failed");
            return;
        }
    }
    // The stored count shows whether every send actually reached the server.
    state.counters["stored"] = server->MessageCount();
}

void BM_MsmtpProgram(benchmark::State& state) {
    auto server = paloma::AiosmtpdServer::Start({});
    if (!server) {
        state.SkipWithError("aiosmtpd did not start");
        return;
    }
    for (auto _ : state) {
        if (!RunMsmtp(server->port())) {
            state.SkipWithError("msmtp missing or failed");
            return;
        }
    }
    state.counters["stored"] = server->MessageCount();
}

// Real time is measured because much of each dialogue runs in the server and, for msmtp, in a
// child process, outside this thread's CPU time.
BENCHMARK(BM_MailrunSendMail)->Iterations(kSends)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MsmtpProgram)->Iterations(kSends)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
