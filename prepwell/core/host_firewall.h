#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/utils/utility_library.h"
#include "prepwell/core/firewall.h"

namespace paloma {

// The host firewall through whichever front end is installed: ufw when it is
// there (it owns the rule set then), else nft. Commands run without a shell;
// every value travels as its own argument.
class HostFirewall : public Firewall {
public:
    enum class Tool { Ufw, Nft };

    struct Found {
        Tool tool;
        std::string path;
    };

    // `searchFolders` empty: the folders of PATH, then /usr/sbin and /sbin.
    explicit HostFirewall(UtilityLibrary& utilities, std::vector<std::string> searchFolders = {});

    Outcome openPort(const FirewallRule& rule) override;

    std::optional<Found> findTool() const;
    // The argument vector that opens the rule's port, program path first.
    static std::vector<std::string> command(const Found& found, const FirewallRule& rule);

private:
    UtilityLibrary& utilities_;
    std::vector<std::string> searchFolders_;
};

}  // namespace paloma
