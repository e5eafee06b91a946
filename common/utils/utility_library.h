#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace paloma {

class ChildProcesses;

// The four operations of the maker's utility library: start and end a program, encrypt
// and decrypt a short secret. The methods are virtual so that tests can put a fake in
// its place.
class UtilityLibrary {
public:
    UtilityLibrary();
    virtual ~UtilityLibrary();
    UtilityLibrary(const UtilityLibrary&) = delete;
    UtilityLibrary& operator=(const UtilityLibrary&) = delete;

    // Starts the program without a shell and without waiting. The text is split into
    // the program and its arguments as a shell splits words (SplitCommandLine), so a
    // doubled backslash stands for one. The program is searched on PATH when its name
    // holds no '/'. Returns a non-zero id (the process id) when the program started,
    // 0 otherwise. Ended children are reaped in the background.
    virtual std::uint32_t StartApp(std::string_view commandLine);

    // Ends a program that StartApp of this object started: SIGTERM, then SIGKILL when it
    // has not ended within kKillGraceMilliseconds. Ids this object did not start, and
    // programs that already ended, are left alone.
    virtual void KillApp(std::uint32_t id);

    // SecretCipher::Encrypt / Decrypt.
    virtual std::optional<std::string> Encrypt(std::string_view plain,
                                               std::string_view keyString) const;
    virtual std::optional<std::string> DeCrypt(std::string_view cipher,
                                               std::string_view keyString) const;

    // True while a program started by this object with that id has not ended.
    bool IsRunning(std::uint32_t id) const;

    static constexpr int kKillGraceMilliseconds = 2000;

private:
    std::unique_ptr<ChildProcesses> children_;
};

}  // namespace paloma
