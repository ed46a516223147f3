#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/veklink/HttpsOptions.h"

namespace pm {

using HttpsHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpsRequest {
    std::string method = "GET";
    std::string url;  // https:// only
    HttpsHeaders headers;
    std::string body;
};

struct HttpsResponse {
    long status = 0;
    std::string body;
    std::string contentType;
    std::string url;  // where the answer came from, after redirects
};

// The platform's HTTPS client (libcurl over OpenSSL). Only https addresses, redirects included;
// peer and host verification always on. The cookies that servers set are kept for the client's
// life and sent back, as a browser session does. Any answer with a status is returned (the caller
// judges a 404); an exchange without one throws EHttpsError. Nothing of the exchange is logged
// but the method, the server and the path.
class THttpsClient {
public:
    explicit THttpsClient(HttpsOptions options = {});
    ~THttpsClient();
    THttpsClient(const THttpsClient&) = delete;
    THttpsClient& operator=(const THttpsClient&) = delete;

    HttpsResponse Get(const std::string& url, const HttpsHeaders& headers = {});
    HttpsResponse Send(const HttpsRequest& request);

    const HttpsOptions& Options() const { return options_; }

private:
    struct Session;
    // One exchange, given at most `limit` to end.
    HttpsResponse Attempt(const HttpsRequest& request, std::chrono::milliseconds limit);

    HttpsOptions options_;
    std::unique_ptr<Session> session_;
};

// The address as it may be written to a log or a message: scheme, host, port and path, without
// user, password, query or fragment.
std::string UrlSemSegredos(std::string_view url);

}  // namespace pm
