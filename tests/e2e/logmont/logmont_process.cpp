/*
 * Starts the logmont program with posix_spawn, without a shell, and sends its stdout and stderr to
 * stdout.txt and stderr.txt in the scratch folder. It then waits for the program to exit and
 * returns the exit code together with the contents of both files. Every run truncates those two
 * files, so one scratch folder serves one run at a time.
 */
#include "tests/e2e/logmont/logmont_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>

extern char** environ;

namespace paloma {

std::string LogmontProcess::readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

LogmontProcess::Result LogmontProcess::run(const std::vector<std::string>& args,
                                           const std::filesystem::path& scratch,
                                           const std::vector<std::string>* env) {
    // argv and envp point into words and envCopy, so both vectors must stay alive until
    // posix_spawn returns.
    std::vector<std::string> words{LOGMONT_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> envCopy = env ? *env : std::vector<std::string>{};
    std::vector<char*> envp;
    for (std::string& entry : envCopy)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    std::filesystem::path out = scratch / "stdout.txt";
    std::filesystem::path err = scratch / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opening fd 1 and fd 2 with O_TRUNC makes each file hold only this run's output.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    Result result;
    // When env is null the child gets environ, the parent's own environment.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env ? envp.data() : environ) ==
        0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal gives -1. If posix_spawn fails, exitCode keeps its default of
        // -1.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The files are read after waitpid, so they hold everything the program wrote.
    result.out = readFile(out);
    result.err = readFile(err);
    return result;
}

}  // namespace paloma
