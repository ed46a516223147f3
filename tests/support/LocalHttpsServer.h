#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pm::test {

class TestCertificates;

// A small HTTPS server on 127.0.0.1 (a free port) for tests, in a thread of its own, with the
// certificate of a TestCertificates: it answers each request from its routes, one connection at
// a time, and closes the connection after the answer. No test reaches beyond it.
class LocalHttpsServer {
public:
    struct Request {
        std::string method;
        std::string path;  // with its query
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
        std::string clientName;  // common name of the client certificate, when one was shown
    };
    struct Answer {
        Answer(int status_ = 200, std::string body_ = {}, std::vector<std::pair<std::string, std::string>> headers_ = {},
               std::chrono::milliseconds delay_ = std::chrono::milliseconds(0))
            : status(status_), body(std::move(body_)), headers(std::move(headers_)), delay(delay_) {}
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        std::chrono::milliseconds delay{0};  // before answering: a slow server
        bool cut = false;  // announces the whole body, sends half of it and closes
    };
    using Handler = std::function<Answer(const Request&)>;

    // `requireClient`: the handshake asks for a client certificate of the same CA and refuses one without.
    explicit LocalHttpsServer(const TestCertificates& certificates, bool requireClient = false);
    ~LocalHttpsServer();
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    // "https://127.0.0.1:<port>"
    std::string BaseUrl() const;
    // Answers for a path (without its query); other paths answer 404.
    void Route(const std::string& path, Answer answer);
    void Route(const std::string& path, Handler handler);
    // Every request received, in order (none while not recording: a benchmark's thousands).
    std::vector<Request> Requests() const;
    void SetRecording(bool on) { recording_ = on; }

private:
    struct Tls;
    void Serve();
    void Handle(int socket);

    std::unique_ptr<Tls> tls_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> recording_{true};
    mutable std::mutex mutex_;
    std::map<std::string, Handler> routes_;
    std::vector<Request> requests_;
    std::thread thread_;
};

}  // namespace pm::test
