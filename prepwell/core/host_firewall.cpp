#include "prepwell/core/host_firewall.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <utility>

#include "common/utils/command_line.h"

namespace paloma {
namespace {

enum class Family { Any, V4, V6 };

// Only a numeric address narrows the rule; a wildcard, a host name or
// anything unreadable opens the port on every address of this PC.
Family familyOf(const std::string& address) {
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
        return v4.s_addr == INADDR_ANY ? Family::Any : Family::V4;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, address.c_str(), &v6) == 1) {
        return IN6_IS_ADDR_UNSPECIFIED(&v6) ? Family::Any : Family::V6;
    }
    return Family::Any;
}

std::vector<std::string> defaultSearchFolders() {
    std::vector<std::string> folders;
    if (const char* path = std::getenv("PATH")) {
        std::string_view rest = path;
        while (!rest.empty()) {
            size_t colon = rest.find(':');
            std::string_view folder = rest.substr(0, colon);
            if (!folder.empty()) folders.emplace_back(folder);
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    folders.emplace_back("/usr/sbin");
    folders.emplace_back("/sbin");
    return folders;
}

// Every value travels as its own quoted word, so blanks, quotes or ";" in a
// setting never split or extend the command.
std::string joinWords(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ' ';
        text += QuoteCommandWord(word);
    }
    return text;
}

}  // namespace

HostFirewall::HostFirewall(UtilityLibrary& utilities, std::vector<std::string> searchFolders)
    : utilities_(utilities), searchFolders_(std::move(searchFolders)) {
    if (searchFolders_.empty()) searchFolders_ = defaultSearchFolders();
}

std::optional<HostFirewall::Found> HostFirewall::findTool() const {
    for (auto [tool, name] : {std::pair{Tool::Ufw, "ufw"}, std::pair{Tool::Nft, "nft"}}) {
        for (const std::string& folder : searchFolders_) {
            std::string path = folder + "/" + name;
            if (::access(path.c_str(), X_OK) == 0) return Found{tool, path};
        }
    }
    return std::nullopt;
}

std::vector<std::string> HostFirewall::command(const Found& found, const FirewallRule& rule) {
    std::string port = std::to_string(rule.port);
    Family family = familyOf(rule.address);
    if (found.tool == Tool::Ufw) {
        std::string to = family == Family::Any ? "any" : rule.address;
        return {found.path, "allow", "proto", "tcp", "to", to, "port", port, "comment", rule.name};
    }
    std::vector<std::string> words{found.path, "add", "rule", "inet", "filter", "input"};
    if (family != Family::Any) {
        words.insert(words.end(), {family == Family::V4 ? "ip" : "ip6", "daddr", rule.address});
    }
    // nft reads its arguments as one rule text, so the comment carries its quotes.
    words.insert(words.end(), {"tcp", "dport", port, "accept", "comment", "\"" + rule.name + "\""});
    return words;
}

Firewall::Outcome HostFirewall::openPort(const FirewallRule& rule) {
    std::optional<Found> found = findTool();
    if (!found) return Outcome::NoFirewall;
    if (utilities_.StartApp(joinWords(command(*found, rule))) == 0) return Outcome::StartFailed;
    return Outcome::Requested;
}

}  // namespace paloma
