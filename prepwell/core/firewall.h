#pragma once

#include <string>

namespace paloma {

// A port to open for incoming TCP connections.
struct FirewallRule {
    std::string address;  // the address the plug-in listener binds
    int port = 0;
    std::string name;  // the rule's comment, so an operator can find it again
};

// The host firewall. Opening is fire and forget: the command runs without
// waiting, and its own failure (no firewall service, no rights) is not seen.
class Firewall {
public:
    enum class Outcome {
        Requested,    // a firewall command was started
        NoFirewall,   // neither firewall tool is installed: nothing to open
        StartFailed,  // the tool was found but could not be started
    };

    virtual ~Firewall() = default;
    virtual Outcome openPort(const FirewallRule& rule) = 0;
};

}  // namespace paloma
