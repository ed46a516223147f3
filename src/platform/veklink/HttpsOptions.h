#pragma once
#include <chrono>
#include <string>

#include "platform/veklink/SecretText.h"

namespace pm {

class THostContext;

// How a THttpsClient reaches its servers. The server's certificate and host name are always
// verified; `caFile` only adds trust anchors (an installation's own CA, a test's CA) to the
// system's.
struct HttpsOptions {
    enum class CertificateFormat { Pem, Pkcs12 };

    std::string caFile;  // PEM file of further CAs; empty: the system's store alone
    // "http://host:port" of the proxy; empty: no proxy, whatever the environment says.
    std::string proxy;
    SecretText proxyPassword;  // with the user named in `proxy` ("http://user@host:3128")
    // Client certificate for the services that ask for one.
    std::string clientCertificate;  // file; none when empty
    CertificateFormat certificateFormat = CertificateFormat::Pem;
    std::string clientKey;  // PEM key, when not in the certificate's file
    SecretText certificatePassword;

    std::chrono::milliseconds connectTimeout{10'000};
    // The whole request: its redirects, its further attempts and the waits between them.
    std::chrono::milliseconds timeout{60'000};
    int maxRedirects = 5;
    // Further attempts after a transient failure (no connection, timeout, 502, 503, 504, 429),
    // waiting `backoff` before the first and twice as long before each next one.
    int retries = 2;
    std::chrono::milliseconds backoff{500};
    size_t maxBody = 64 * 1024 * 1024;  // a larger answer is refused, not held
};

// The options the host's settings give ("https.proxy", "https.ca_file",
// "https.timeout_seconds"), over the defaults.
HttpsOptions HttpsOptionsFromHost(const THostContext& host);

}  // namespace pm
