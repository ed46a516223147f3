/*
 * Serves HTTP CONNECT on a loopback port from one background thread. Serve accepts a client and
 * Relay reads its request, notes the target, connects to it and copies bytes between the two
 * sockets until one side closes or the proxy stops; only then is the next client accepted. Tunnels
 * reads the noted targets from the test's thread, so they are guarded by mutex_.
 */
#include "support/LocalProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace pm::test {

namespace {

// send may take only part of the data, so the rest is sent again from where it stopped.
// MSG_NOSIGNAL turns a closed peer into an error result; otherwise SIGPIPE would end the test
// process.
bool SendAll(int socket, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = send(socket, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

LocalProxy::LocalProxy() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 8) != 0)
        throw std::runtime_error("proxy de teste: bind");
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

LocalProxy::~LocalProxy() {
    stop_ = true;
    // Serve and Relay both watch stop_ between short waits, and the listener must stay open until
    // they have returned.
    if (thread_.joinable()) thread_.join();
    close(listener_);
}

std::string LocalProxy::Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> LocalProxy::Tunnels() const {
    std::lock_guard lock(mutex_);
    return tunnels_;
}

void LocalProxy::Serve() {
    while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0) continue;
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        Relay(client);
        close(client);
    }
}

void LocalProxy::Relay(int client) {
    std::string head;
    char buffer[8192];
    while (head.find("\r\n\r\n") == std::string::npos) {
        pollfd readable{client, POLLIN, 0};
        // A client that sends nothing for 5 seconds before finishing its headers is dropped, so it
        // cannot keep the others waiting.
        if (stop_ || poll(&readable, 1, 5000) <= 0) return;
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        head.append(buffer, static_cast<size_t>(n));
    }
    const std::string line = head.substr(0, head.find("\r\n"));
    const std::string prefix = "CONNECT 127.0.0.1:";
    // The prefix must be at the very start of the line, so another method, or a host written as
    // "localhost", gets 403 and is not listed in Tunnels.
    if (line.rfind(prefix, 0) != 0) {
        const char refused[] = "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n";
        SendAll(client, refused, sizeof refused - 1);
        return;
    }
    const std::string target = line.substr(8, line.find(' ', 8) - 8);
    {
        std::lock_guard lock(mutex_);
        tunnels_.push_back(target);
    }
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The address is fixed to the loopback here; only the port comes from the request.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(std::stoi(target.substr(target.find(':') + 1))));
    if (server < 0 || connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        const char failed[] = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n";
        SendAll(client, failed, sizeof failed - 1);
        if (server >= 0) close(server);
        return;
    }
    const char established[] = "HTTP/1.1 200 Connection established\r\n\r\n";
    SendAll(client, established, sizeof established - 1);
    pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    while (!stop_) {
        if (poll(ends, 2, 50) < 0) break;
        bool closed = false;
        for (int i = 0; i < 2 && !closed; ++i) {
            // A hangup or an error is also read: recv then reports the end or the failure, which
            // closes the tunnel once any bytes still waiting have been passed on.
            if ((ends[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            const ssize_t n = recv(ends[i].fd, buffer, sizeof buffer, 0);
            // 1 - i is the opposite end: what the client (0) sends goes to the server (1), and the
            // reverse.
            closed = n <= 0 || !SendAll(ends[1 - i].fd, buffer, static_cast<size_t>(n));
        }
        if (closed) break;
    }
    close(server);
}

}  // namespace pm::test
