/*
 * Performs HTTPS requests on one libcurl handle that lives as long as the client. Send sets a
 * deadline and calls Attempt until there is an answer to return or a failure to pass on; Attempt
 * configures the handle afresh, runs one transfer and turns the outcome into an HttpsResponse or
 * an EHttpsError, whose kind Send reads. Cookies and open connections stay in the handle between
 * requests. As libcurl forbids using a handle from two threads at once, callers must not share a
 * client concurrently.
 */
#include "platform/veklink/THttpsClient.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/veklink/EHttpsError.h"

namespace pm {

namespace {

// libcurl's global setup has to precede the first handle; call_once keeps clients created on
// different threads from running it twice.
void InitCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Collects the body of one transfer. tooLarge lets Attempt tell a stop made by Receive from other
// write errors.
struct Received {
    std::string body;
    size_t limit = 0;
    bool tooLarge = false;
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto* received = static_cast<Received*>(user);
    const size_t bytes = size * count;
    // A block that would pass the limit is refused whole: with a limit of 1000 and 900 held, 100
    // more bytes fit and 101 end the transfer. curl delivers data already decompressed, so the
    // limit counts the unpacked size.
    if (received->body.size() + bytes > received->limit) {
        received->tooLarge = true;
        return 0;  // curl ends the transfer with CURLE_WRITE_ERROR
    }
    received->body.append(data, bytes);
    return bytes;
}

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// A plain 500 is not in this list, so it goes back to the caller at once.
bool TransientStatus(long status) { return status == 429 || status == 502 || status == 503 || status == 504; }

// A request that surely never reached the server may be sent again whatever its method.
bool NeverSent(CURLcode code) {
    return code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY;
}

bool Transient(CURLcode code) {
    return NeverSent(code) || code == CURLE_OPERATION_TIMEDOUT || code == CURLE_GOT_NOTHING ||
           code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR || code == CURLE_PARTIAL_FILE;
}

bool Idempotent(const std::string& method) { return method == "GET" || method == "HEAD"; }

}  // namespace

// Cuts at "?" or "#" first, so a slash inside the query is not taken for the path. Then
// "user:pw@host:8443/a/b?k=1" has the authority "user:pw@host:8443" and gives "host:8443/a/b". The
// last "@" counts, so a password containing one is dropped whole, and an "@" in the path stays.
std::string UrlSemSegredos(std::string_view url) {
    const size_t scheme = url.find("://");
    const size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
    size_t end = url.find_first_of("?#", start);
    if (end == std::string_view::npos) end = url.size();
    std::string_view rest = url.substr(start, end - start);
    const size_t slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    const size_t at = authority.rfind('@');
    std::string out(url.substr(0, start));
    out += at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (slash != std::string_view::npos) out += rest.substr(slash);
    return out;
}

// Owns the curl handle and keeps curl's types out of the header. The constructor throws when no
// handle can be made, so an existing client always has one.
struct THttpsClient::Session {
    CURL* curl = nullptr;
    Session() {
        InitCurl();
        curl = curl_easy_init();
        if (curl == nullptr) throw Error("não foi possível iniciar o cliente HTTPS");
    }
    ~Session() { curl_easy_cleanup(curl); }
};

THttpsClient::THttpsClient(HttpsOptions options) : options_(std::move(options)), session_(std::make_unique<Session>()) {}

THttpsClient::~THttpsClient() = default;

HttpsResponse THttpsClient::Get(const std::string& url, const HttpsHeaders& headers) {
    return Send({"GET", url, headers, {}});
}

HttpsResponse THttpsClient::Send(const HttpsRequest& request) {
    // A case-sensitive test of the prefix, made before any attempt.
    if (request.url.rfind("https://", 0) != 0)
        throw EHttpsError(EHttpsError::Kind::Refused, "endereço não é HTTPS: " + UrlSemSegredos(request.url));
    // The timeout bounds the whole request: every attempt and the waits between them.
    using Clock = std::chrono::steady_clock;
    // The steady clock is not moved by changes to the system time.
    const Clock::time_point deadline = Clock::now() + options_.timeout;
    const auto remaining = [&] { return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()); };
    std::chrono::milliseconds wait = options_.backoff;
    // With 2 retries and a backoff of 500 ms, attempts 0, 1 and 2 may run, with waits of 500 and
    // 1000 ms. The loop ends only by return or throw.
    for (int attempt = 0;; ++attempt) {
        // Another attempt only when one is left and it still has time after the wait.
        const auto again = [&] { return attempt < options_.retries && remaining() > wait; };
        try {
            // The floor of 1 ms matters: the sleep may use up the time left, and curl reads a
            // timeout of 0 as no limit.
            HttpsResponse response = Attempt(request, std::max(remaining(), std::chrono::milliseconds(1)));
            // When no attempt is left, a 503 is returned as an answer, not thrown. A POST answered
            // 503 is returned the first time.
            if (!TransientStatus(response.status) || !Idempotent(request.method) || !again()) return response;
            spdlog::info("HTTPS {} {}: {}, nova tentativa", request.method, UrlSemSegredos(request.url), response.status);
        } catch (const EHttpsError& erro) {
            const bool transient = erro.GetKind() == EHttpsError::Kind::Timeout ||
                                   erro.GetKind() == EHttpsError::Kind::Connection;
            if (!transient || !again()) throw;
            spdlog::info("HTTPS {} {}: {}, nova tentativa", request.method, UrlSemSegredos(request.url), erro.what());
        }
        std::this_thread::sleep_for(wait);
        wait *= 2;
    }
}

HttpsResponse THttpsClient::Attempt(const HttpsRequest& request, std::chrono::milliseconds limit) {
    CURL* curl = session_->curl;
    // The reset also drops the pointers to the previous call's local buffers and header list, and
    // its method; otherwise a GET after a POST would still go out as a POST.
    curl_easy_reset(curl);  // keeps the cookies, connections and TLS sessions
    char problem[CURL_ERROR_SIZE] = {};
    Received received;
    received.limit = options_.maxBody;
    std::string contentType;
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    for (const auto& [name, value] : request.headers) {
        const std::string line = name + ": " + value;
        // On failure curl returns null and leaves the old list intact, still owned by `headers`.
        // On success the head is usually the same pointer, so it must be released before the
        // reset, which would otherwise free the list just grown.
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (grown == nullptr) throw Error("sem memória para os cabeçalhos HTTPS");
        headers.release();
        headers.reset(grown);
    }

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // Keeps curl from using signals for its timeouts, which is unsuitable in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, problem);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options_.caFile.c_str());
    // Set even when empty: an empty string turns off any proxy named in the environment variables.
    curl_easy_setopt(curl, CURLOPT_PROXY, options_.proxy.c_str());
    if (!options_.proxyPassword.Empty())
        curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, options_.proxyPassword.Reveal().c_str());
    if (!options_.clientCertificate.empty()) {
        curl_easy_setopt(curl, CURLOPT_SSLCERT, options_.clientCertificate.c_str());
        curl_easy_setopt(curl, CURLOPT_SSLCERTTYPE,
                         options_.certificateFormat == HttpsOptions::CertificateFormat::Pkcs12 ? "P12" : "PEM");
        if (!options_.clientKey.empty()) curl_easy_setopt(curl, CURLOPT_SSLKEY, options_.clientKey.c_str());
        if (!options_.certificatePassword.Empty())
            curl_easy_setopt(curl, CURLOPT_KEYPASSWD, options_.certificatePassword.Reveal().c_str());
    }
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");  // the cookie engine, in memory only
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(options_.maxRedirects));
    // Connecting may not outlast the request: with 3 s left, a connect timeout of 10 s becomes 3
    // s.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(options_.connectTimeout, limit).count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limit.count()));
    // An empty string offers every compression this libcurl supports and has it unpack the answer.
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    if (request.method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        // curl does not copy this body, so the request must stay alive until the transfer ends.
        // The explicit size lets it contain zero bytes, as a binary file may.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }

    const CURLcode code = curl_easy_perform(curl);
    const std::string where = UrlSemSegredos(request.url);
    if (code != CURLE_OK) {
        // The buffer was zeroed, so an empty one means curl wrote no detail and its general text
        // for the code is used.
        const std::string detail = problem[0] != '\0' ? problem : curl_easy_strerror(code);
        spdlog::warn("HTTPS {} {}: {}", request.method, where, detail);
        // Tested before the switch, because curl reports this stop as a write error, which would
        // end as Other.
        if (received.tooLarge)
            throw EHttpsError(EHttpsError::Kind::TooLarge, "resposta de " + where + " maior que o limite aceito");
        switch (code) {
            case CURLE_OPERATION_TIMEDOUT:
                throw EHttpsError(EHttpsError::Kind::Timeout, "tempo esgotado ao acessar " + where);
            case CURLE_PEER_FAILED_VERIFICATION:
            case CURLE_SSL_CACERT_BADFILE:
                throw EHttpsError(EHttpsError::Kind::Certificate,
                                  "o certificado do servidor de " + where + " não é confiável (" + detail + ")");
            case CURLE_SSL_CERTPROBLEM:
                throw EHttpsError(EHttpsError::Kind::ClientCertificate,
                                  "o certificado do cliente não pôde ser usado (" + detail + ")");
            case CURLE_COULDNT_CONNECT:
            case CURLE_COULDNT_RESOLVE_HOST:
            case CURLE_COULDNT_RESOLVE_PROXY:
                throw EHttpsError(EHttpsError::Kind::Connection, "não foi possível conectar a " + where + " (" + detail + ")");
            // A connection cut while receiving becomes Connection here; too many redirects becomes
            // Other.
            default:
                throw EHttpsError(Transient(code) ? EHttpsError::Kind::Connection : EHttpsError::Kind::Other,
                                  "falha ao acessar " + where + " (" + detail + ")");
        }
    }
    // Error statuses such as 404 also arrive here, since curl was not told to fail on them. After
    // redirects, status, type and address are those of the last answer.
    HttpsResponse response;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    // The two texts belong to the handle and last only until its next use, so they are copied into
    // the response; the type is null when the server sent none.
    char* type = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr) response.contentType = type;
    char* effective = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective != nullptr)
        response.url = effective;
    response.body = std::move(received.body);
    spdlog::debug("HTTPS {} {}: {}", request.method, where, response.status);
    return response;
}

}  // namespace pm
