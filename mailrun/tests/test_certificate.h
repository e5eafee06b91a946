#pragma once

#include <optional>
#include <string>

namespace paloma {

// A throw-away self-signed certificate for "localhost" and 127.0.0.1, made at test time.
class TestCertificate {
public:
    // Writes cert.pem and key.pem into folder.
    static std::optional<TestCertificate> Create(const std::string& folder);

    const std::string& certFile() const { return certFile_; }
    const std::string& keyFile() const { return keyFile_; }

private:
    std::string certFile_;
    std::string keyFile_;
};

}  // namespace paloma
