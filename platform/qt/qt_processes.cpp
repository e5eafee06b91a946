/*
 * Starts, probes and ends processes. Launching goes through QProcess, and probing and ending go
 * through POSIX calls. The process id that start() returns is the value isRunning() and kill()
 * take.
 */
#include "platform/qt/qt_processes.h"

#include <sys/wait.h>
#include <unistd.h>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <cerrno>
#include <csignal>

namespace paloma {

std::optional<std::int32_t> QtProcesses::start(const std::string& program,
                                               const std::vector<std::string>& arguments,
                                               WindowShow) {
    QStringList args;
    for (const std::string& argument : arguments)
        args << QString::fromStdString(argument);
    qint64 pid = 0;
    if (!QProcess::startDetached(QString::fromStdString(program), args, QString(), &pid))
        return std::nullopt;
    return static_cast<std::int32_t>(pid);
}

bool QtProcesses::isRunning(std::int32_t pid) const {
    if (pid <= 0) return false;
    // Signal 0 only tests whether the process exists; EPERM means it exists but belongs to another
    // user, so it still counts as running.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

bool QtProcesses::kill(std::int32_t pid) {
    // A non-positive id would address a process group or every process, and the own id would end
    // this program, so all of these are refused.
    if (pid <= 0 || pid == ::getpid()) return false;
    if (::kill(pid, SIGTERM) != 0) return false;
    QDeadlineTimer deadline(2000);
    // Polls every 20 ms for up to 2 s. waitpid reaps the process if it is a child of this one, so
    // a zombie does not keep answering as running.
    while (!deadline.hasExpired()) {
        ::waitpid(pid, nullptr, WNOHANG);
        if (!isRunning(pid)) return true;
        QThread::msleep(20);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, WNOHANG);
    // Returns true once SIGKILL has been sent, without checking again whether the process has
    // ended.
    return true;
}

std::int32_t QtProcesses::ownProcessId() const {
    return static_cast<std::int32_t>(::getpid());
}

}  // namespace paloma
