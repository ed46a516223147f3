#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace pm::test {

class TestCertificates;

// A small SMTP server on 127.0.0.1 (a free port) for tests, in a thread of its own: STARTTLS on a
// plain connection, or TLS from the first byte, with the certificate of a TestCertificates;
// AUTH PLAIN and LOGIN; it refuses the recipients it is told to refuse and keeps every message
// it accepted, as it received it. It never relays anything.
class LocalSmtpServer {
public:
    enum class Modo { StartTls, TlsImplicito, SemTls };
    struct Mensagem {
        std::string usuario, senha;  // of the AUTH of its session
        std::string de;
        std::vector<std::string> para;
        std::string dados;  // the DATA as received, dots unstuffed, CRLF kept
        bool tls = false;
    };

    LocalSmtpServer(const TestCertificates& certificates, Modo modo);
    ~LocalSmtpServer();
    LocalSmtpServer(const LocalSmtpServer&) = delete;
    LocalSmtpServer& operator=(const LocalSmtpServer&) = delete;

    int Porta() const { return port_; }
    // Only this user and password log in; AUTH is refused with 535 for others.
    void Credenciais(std::string usuario, std::string senha);
    void Recusa(std::string destinatario);
    // A slow server: each DATA waits this long before its "354" (a client that gives up meanwhile
    // leaves no message).
    void DemoraDados(std::chrono::milliseconds espera);
    // How many DATA commands arrived, answered or not.
    int PedidosDados() const;
    std::vector<Mensagem> Mensagens() const;
    // Every line the clients sent, in order (for what passed in the clear).
    std::string Transcricao() const;

private:
    struct Tls;
    struct Conexao;
    void Serve();
    void Atende(int socket);

    std::unique_ptr<Tls> tls_;
    Modo modo_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::string usuario_, senha_;
    std::set<std::string> recusados_;
    std::chrono::milliseconds demoraDados_{0};
    int pedidosDados_ = 0;
    std::vector<Mensagem> mensagens_;
    std::string transcricao_;
    std::thread thread_;
};

}  // namespace pm::test
