#include "mailrun/tests/test_certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace paloma {

namespace {

// The context names cert as both issuer and subject, as a self-signed certificate needs for its
// subject key identifier; X509_add_ext stores a copy, so the built extension is freed either way.
bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr) return false;
    const bool added = X509_add_ext(cert, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

}  // namespace

std::optional<TestCertificate> TestCertificate::Create(const std::string& folder) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!key || !cert) return std::nullopt;
    // Version numbers are zero-based, so 2 means X.509 v3, which the extensions need.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from one hour back until one day ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    if (!AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !AddExtension(cert.get(), NID_subject_key_identifier, "hash") ||
        !AddExtension(cert.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1")) {
        return std::nullopt;
    }
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) return std::nullopt;

    TestCertificate result;
    result.certFile_ = folder + "/cert.pem";
    result.keyFile_ = folder + "/key.pem";
    FILE* certOut = std::fopen(result.certFile_.c_str(), "w");
    if (certOut == nullptr) return std::nullopt;
    const bool certWritten = PEM_write_X509(certOut, cert.get()) == 1;
    std::fclose(certOut);
    FILE* keyOut = std::fopen(result.keyFile_.c_str(), "w");
    if (keyOut == nullptr) return std::nullopt;
    const bool keyWritten =
        PEM_write_PrivateKey(keyOut, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(keyOut);
    if (!certWritten || !keyWritten) return std::nullopt;
    return result;
}

}  // namespace paloma
