#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pm::test {

// An HTTP proxy on 127.0.0.1 for tests, as an office's proxy serves HTTPS: it answers CONNECT
// to an address of 127.0.0.1 and relays the bytes both ways, one tunnel at a time, without
// seeing inside the TLS. Any other target is refused (no test reaches beyond the machine).
class LocalProxy {
public:
    LocalProxy();
    ~LocalProxy();
    LocalProxy(const LocalProxy&) = delete;
    LocalProxy& operator=(const LocalProxy&) = delete;

    // "http://127.0.0.1:<port>"
    std::string Url() const;
    // The targets asked for ("127.0.0.1:8443"), in order.
    std::vector<std::string> Tunnels() const;

private:
    void Serve();
    void Relay(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> tunnels_;
    std::thread thread_;
};

}  // namespace pm::test
