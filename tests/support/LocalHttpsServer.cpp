/*
 * Runs a minimal HTTPS server on one background thread. The constructor loads the certificate,
 * binds a loopback port and starts Serve, which accepts a connection, lets Handle read one request
 * and answer it, and closes the socket before taking the next. Tests add routes and read the
 * recorded requests from their own thread, so mutex_ guards both collections, while the stop and
 * recording flags are atomic. The destructor waits for the request in progress to end.
 */
#include "support/LocalHttpsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "support/TestCertificates.h"

namespace pm::test {

namespace {

[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string("servidor HTTPS de teste: ") + what); }

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

// SSL_write may fail when the client has gone, so the loop gives up at the first result that is
// not positive and returns false.
bool WriteAll(SSL* ssl, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const int n = SSL_write(ssl, data.data() + sent, static_cast<int>(data.size() - sent));
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// Keeps the OpenSSL types out of the header. As a member held by unique_ptr, it also frees the
// context when the constructor throws halfway.
struct LocalHttpsServer::Tls {
    SSL_CTX* ctx = nullptr;
    ~Tls() { SSL_CTX_free(ctx); }
};

LocalHttpsServer::LocalHttpsServer(const TestCertificates& certificates, bool requireClient) : tls_(std::make_unique<Tls>()) {
    tls_->ctx = SSL_CTX_new(TLS_server_method());
    if (tls_->ctx == nullptr) Fail("contexto TLS");
    BIO* certBio = BIO_new_mem_buf(certificates.ServerCertificatePem().data(), static_cast<int>(certificates.ServerCertificatePem().size()));
    X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
    BIO_free(certBio);
    BIO* keyBio = BIO_new_mem_buf(certificates.ServerKeyPem().data(), static_cast<int>(certificates.ServerKeyPem().size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    BIO_free(keyBio);
    // The context takes its own references to the certificate and the key, so both are released
    // below whether or not they were accepted. The free functions take null, which covers a PEM
    // that did not parse.
    const bool usable = cert != nullptr && key != nullptr && SSL_CTX_use_certificate(tls_->ctx, cert) == 1 &&
                        SSL_CTX_use_PrivateKey(tls_->ctx, key) == 1;
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!usable) Fail("certificado do servidor");
    if (requireClient) {
        if (SSL_CTX_load_verify_locations(tls_->ctx, certificates.CaFile().c_str(), nullptr) != 1) Fail("CA");
        // SSL_VERIFY_PEER alone would let a client without a certificate through; the second flag
        // makes the handshake fail for it.
        SSL_CTX_set_verify(tls_->ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    }

    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) Fail("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so servers of parallel tests do not collide.
    // getsockname then tells which one it was, for BaseUrl.
    address.sin_port = 0;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 16) != 0) Fail("bind");
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, since Serve uses the listener and the TLS context at once.
    thread_ = std::thread([this] { Serve(); });
}

LocalHttpsServer::~LocalHttpsServer() {
    stop_ = true;
    // The thread is joined before the listener is closed, because Serve still polls that
    // descriptor until it sees stop_.
    if (thread_.joinable()) thread_.join();
    close(listener_);
}

std::string LocalHttpsServer::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }

void LocalHttpsServer::Route(const std::string& path, Answer answer) {
    Route(path, [answer](const Request&) { return answer; });
}

void LocalHttpsServer::Route(const std::string& path, Handler handler) {
    // Routes may be added or replaced while the server runs; a request already being handled keeps
    // the handler it copied.
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(handler);
}

std::vector<LocalHttpsServer::Request> LocalHttpsServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LocalHttpsServer::Serve() {
    while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The wait is cut into 50 ms turns so that stop_ is noticed even when no client connects.
        if (poll(&waiting, 1, 50) <= 0) continue;
        const int socket = accept(listener_, nullptr, nullptr);
        if (socket < 0) continue;
        Handle(socket);
        close(socket);
    }
}

void LocalHttpsServer::Handle(int socket) {
    timeval limit{5, 0};  // a client that stalls cannot hold the server
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    SSL* ssl = SSL_new(tls_->ctx);
    SSL_set_fd(ssl, socket);
    // Ends the TLS session on each way out of this method. Serve closes the socket only
    // afterwards, so the shutdown notice can still be sent.
    struct Free {
        SSL* ssl;
        ~Free() {
            SSL_shutdown(ssl);
            SSL_free(ssl);
        }
    } freeing{ssl};
    if (SSL_accept(ssl) != 1) {
        // OpenSSL keeps its errors in a queue per thread, and this thread serves the next client
        // too, so the failed handshake must not leave any behind.
        ERR_clear_error();
        return;  // a client that does not trust us, or shows no certificate
    }
    std::string data;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    // A read may bring part of the headers or some of the body as well, so the text is gathered
    // until the blank line is found, wherever it falls.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) return;
        data.append(buffer, static_cast<size_t>(n));
    }
    Request request;
    const size_t lineEnd = data.find("\r\n");
    const std::string line = data.substr(0, lineEnd);
    const size_t space = line.find(' ');
    request.method = line.substr(0, space);
    // For "GET /a?b=1 HTTP/1.1" the first space is at 3 and the next at 10, so 6 characters are
    // taken from 4: "/a?b=1".
    request.path = line.substr(space + 1, line.find(' ', space + 1) - space - 1);
    for (size_t at = lineEnd + 2; at < headerEnd;) {
        const size_t end = data.find("\r\n", at);
        const std::string header = data.substr(at, end - at);
        const size_t colon = header.find(':');
        if (colon != std::string::npos) {
            std::string value = header.substr(colon + 1);
            // Spaces after the colon are dropped; a value of nothing but spaces becomes empty. A
            // repeated header keeps its last value.
            value.erase(0, value.find_first_not_of(' '));
            request.headers[Lower(header.substr(0, colon))] = value;
        }
        at = end + 2;
    }
    request.body = data.substr(headerEnd + 4);
    // The body starts with whatever came in the same reads as the headers, and only the rest is
    // awaited. A client that closes or stalls before sending it all is neither recorded nor
    // answered.
    if (const auto length = request.headers.find("content-length"); length != request.headers.end()) {
        const size_t expected = std::stoul(length->second);
        while (request.body.size() < expected) {
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n <= 0) return;
            request.body.append(buffer, static_cast<size_t>(n));
        }
    }
    // This call hands over a reference, hence the X509_free. Without requireClient no certificate
    // is asked for and clientName stays empty.
    if (X509* peer = SSL_get1_peer_certificate(ssl)) {
        char name[256] = {};
        X509_NAME_get_text_by_NID(X509_get_subject_name(peer), NID_commonName, name, sizeof name);
        request.clientName = name;
        X509_free(peer);
    }
    Handler handler;
    {
        // The handler is copied under the lock but called after it is released, so a slow handler
        // does not block Requests, and a handler may itself call Route.
        std::lock_guard lock(mutex_);
        if (recording_) requests_.push_back(request);
        // The query is left out of the search: "/a?b=1" finds the route "/a". Without a query,
        // find gives npos and the whole path is used.
        const auto route = routes_.find(request.path.substr(0, request.path.find('?')));
        if (route != routes_.end()) handler = route->second;
    }
    Answer answer = handler ? handler(request) : Answer{404, "{\"erro\": \"não encontrado\"}", {}};
    // A slow answer waits, but not for a client that gave up (it closed: the socket reads).
    for (auto waited = std::chrono::milliseconds(0); waited < answer.delay; waited += std::chrono::milliseconds(10)) {
        // Each turn waits up to 10 ms, so a delay of 100 ms takes ten turns. The raw socket is
        // polled, not the TLS layer, because a closing client makes it readable.
        pollfd client{socket, POLLIN, 0};
        if (stop_ || poll(&client, 1, 10) != 0) return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) + "\r\n";
    bool typed = false;
    // A route may set its own Content-Type, in any case of letters; JSON is announced only when it
    // has not.
    for (const auto& [name, value] : answer.headers) {
        head += name + ": " + value + "\r\n";
        typed = typed || Lower(name) == "content-type";
    }
    if (!typed) head += "Content-Type: application/json\r\n";
    // The length is that of the whole body even when the answer is cut: a body of 10 bytes
    // announces 10 and sends 5, so the client sees the connection end too early.
    head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
    WriteAll(ssl, head + (answer.cut ? answer.body.substr(0, answer.body.size() / 2) : answer.body));
}

}  // namespace pm::test
