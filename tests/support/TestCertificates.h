#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace pm::test {

// A certificate authority made for one test run (EC P-256, valid for a day), with the server
// certificate it signs for 127.0.0.1 and localhost, and the client certificates a test asks for.
// Files go to a temporary folder removed with the object.
class TestCertificates {
public:
    TestCertificates();
    ~TestCertificates();

    // The CA as PEM: what a client must trust to accept the server.
    const std::filesystem::path& CaFile() const { return caFile_; }
    // Server certificate and key, PEM text.
    const std::string& ServerCertificatePem() const { return serverCert_; }
    const std::string& ServerKeyPem() const { return serverKey_; }

    struct Client {
        std::filesystem::path certificate;  // PEM
        std::filesystem::path key;          // PEM, unencrypted
        std::filesystem::path pkcs12;       // certificate and key, protected by `password`
        std::string password;
    };
    // A client certificate signed by this CA, with `name` as common name.
    Client IssueClient(const std::string& name);

private:
    struct Keys;
    std::unique_ptr<Keys> keys_;
    std::filesystem::path folder_;
    std::filesystem::path caFile_;
    std::string serverCert_;
    std::string serverKey_;
};

}  // namespace pm::test
