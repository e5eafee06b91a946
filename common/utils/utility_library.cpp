/*
 * Adapts the command-line splitter, ChildProcesses and SecretCipher to an interface of unsigned
 * 32-bit ids, where 0 means no program. One owned ChildProcesses, built with the
 * kKillGraceMilliseconds grace, holds the table of children that StartApp, KillApp and IsRunning
 * share.
 */
#include "common/utils/utility_library.h"

#include <chrono>
#include <climits>
#include <vector>

#include "common/utils/child_processes.h"
#include "common/utils/command_line.h"
#include "common/utils/secret_cipher.h"

namespace paloma {

UtilityLibrary::UtilityLibrary()
    : children_(
          std::make_unique<ChildProcesses>(std::chrono::milliseconds(kKillGraceMilliseconds))) {}

UtilityLibrary::~UtilityLibrary() = default;

std::uint32_t UtilityLibrary::StartApp(std::string_view commandLine) {
    std::optional<std::vector<std::string>> words = SplitCommandLine(commandLine);
    // Text with an unclosed quote or a trailing backslash starts nothing and reports 0.
    if (!words) return 0;
    const std::optional<std::int32_t> pid = children_->Spawn(std::move(*words));
    return pid ? static_cast<std::uint32_t>(*pid) : 0;
}

void UtilityLibrary::KillApp(std::uint32_t id) {
    // 0 is the failure value of StartApp. Ids above INT32_MAX, e.g. 4294967295, would turn
    // negative as int32. Both are ignored.
    if (id == 0 || id > static_cast<std::uint32_t>(INT32_MAX)) return;
    children_->Kill(static_cast<std::int32_t>(id));
}

bool UtilityLibrary::IsRunning(std::uint32_t id) const {
    // The same range check. Id 0 passes it and gives false, because Spawn never records an id of 0
    // or below.
    if (id > static_cast<std::uint32_t>(INT32_MAX)) return false;
    return children_->IsRunning(static_cast<std::int32_t>(id));
}

std::optional<std::string> UtilityLibrary::Encrypt(std::string_view plain,
                                                   std::string_view keyString) const {
    return SecretCipher::Encrypt(plain, keyString);
}

std::optional<std::string> UtilityLibrary::DeCrypt(std::string_view cipher,
                                                   std::string_view keyString) const {
    return SecretCipher::Decrypt(cipher, keyString);
}

}  // namespace paloma
