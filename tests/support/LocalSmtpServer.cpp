/*
 * Speaks SMTP with one client at a time over the loopback interface. The constructor loads the
 * certificate and key, binds the port and starts a thread in Serve, which accepts a client and
 * hands its socket to Atende. Atende reads commands through a Conexao, whose calls work alike in
 * plain text and in TLS, and stores each finished message. Credentials, refused recipients,
 * messages and transcript are shared by the test's thread and the server's, so they are used under
 * mutex_. The atomic stop_ ends the thread.
 */
#include "support/LocalSmtpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "support/TestCertificates.h"

namespace pm::test {

namespace {

[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string("servidor SMTP de teste: ") + what); }

std::string Upper(std::string t) {
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return t;
}

// EVP_DecodeBlock counts padding as zero bytes, so one byte is taken off for each trailing '='.
// "YQ==" gives n = 3 and is cut to the single byte "a". Text it rejects gives an empty string.
std::string DeBase64(const std::string& texto) {
    std::string saida(3 * texto.size() / 4 + 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(saida.data()),
                                  reinterpret_cast<const unsigned char*>(texto.data()), static_cast<int>(texto.size()));
    if (n < 0) return {};
    size_t tamanho = static_cast<size_t>(n);
    for (size_t i = texto.size(); i > 0 && texto[i - 1] == '='; --i) --tamanho;
    saida.resize(tamanho);
    return saida;
}

// "<a@b>" or "a@b" of "MAIL FROM:<a@b> SIZE=10"
std::string Endereco(const std::string& linha) {
    // Brackets win, which leaves out parameters such as SIZE, and "<>" gives an empty address.
    // Without them everything after the first colon counts: "RCPT TO:a@b" gives "a@b".
    const size_t abre = linha.find('<'), fecha = linha.find('>');
    if (abre != std::string::npos && fecha != std::string::npos && fecha > abre) return linha.substr(abre + 1, fecha - abre - 1);
    const size_t dois = linha.find(':');
    return dois == std::string::npos ? std::string() : linha.substr(dois + 1);
}

}  // namespace

struct LocalSmtpServer::Tls {
    SSL_CTX* ctx = nullptr;
    // SSL_CTX_free accepts null, so this also works when the constructor throws because no context
    // was made.
    ~Tls() { SSL_CTX_free(ctx); }
};

// Does not own the socket: Serve closes it after this object is gone, so the destructor can still
// send the TLS close notice. A null ssl means the connection is still plain, and Atende reads it
// that way too.
struct LocalSmtpServer::Conexao {
    explicit Conexao(int s) : socket(s) {}
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;
    int socket;
    SSL* ssl = nullptr;
    std::string buffer;
    ~Conexao() {
        if (ssl != nullptr) {
            SSL_shutdown(ssl);
            SSL_free(ssl);
        }
    }
    bool Envia(const std::string& linha) {
        const std::string texto = linha + "\r\n";
        size_t enviado = 0;
        // One call may take only part of the text, so the rest is offered again until all of it is
        // out. False means the client can no longer be written to.
        while (enviado < texto.size()) {
            const int n = ssl != nullptr ? SSL_write(ssl, texto.data() + enviado, static_cast<int>(texto.size() - enviado))
                                         : static_cast<int>(::send(socket, texto.data() + enviado, texto.size() - enviado, MSG_NOSIGNAL));
            if (n <= 0) return false;
            enviado += static_cast<size_t>(n);
        }
        return true;
    }
    // Returns one line without its CRLF and keeps what came after it in buffer. If one read brings
    // "RSET\r\nQUIT\r\n", this call gives "RSET" and the next gives "QUIT" without reading again.
    // False means the client closed, the read failed or the receive timeout of Atende ran out; an
    // unfinished line is not returned.
    bool Linha(std::string& linha) {
        for (;;) {
            const size_t fim = buffer.find("\r\n");
            if (fim != std::string::npos) {
                linha = buffer.substr(0, fim);
                buffer.erase(0, fim + 2);
                return true;
            }
            char bloco[4096];
            const int n = ssl != nullptr ? SSL_read(ssl, bloco, sizeof bloco) : static_cast<int>(::recv(socket, bloco, sizeof bloco, 0));
            if (n <= 0) return false;
            buffer.append(bloco, static_cast<size_t>(n));
        }
    }
    // Once ssl is set, Envia and Linha go through TLS. It stays set when the handshake fails, and
    // the destructor frees it.
    bool IniciaTls(SSL_CTX* ctx) {
        ssl = SSL_new(ctx);
        SSL_set_fd(ssl, socket);
        if (SSL_accept(ssl) != 1) {
            // The OpenSSL error queue belongs to the thread, which goes on to serve other clients,
            // so the errors of this handshake are dropped here.
            ERR_clear_error();
            return false;
        }
        return true;
    }
};

LocalSmtpServer::LocalSmtpServer(const TestCertificates& certificates, Modo modo) : tls_(std::make_unique<Tls>()), modo_(modo) {
    tls_->ctx = SSL_CTX_new(TLS_server_method());
    if (tls_->ctx == nullptr) Fail("contexto TLS");
    BIO* certBio = BIO_new_mem_buf(certificates.ServerCertificatePem().data(), static_cast<int>(certificates.ServerCertificatePem().size()));
    X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
    BIO_free(certBio);
    BIO* keyBio = BIO_new_mem_buf(certificates.ServerKeyPem().data(), static_cast<int>(certificates.ServerKeyPem().size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    BIO_free(keyBio);
    // The certificate goes in first, so that setting the key also checks that the two belong
    // together.
    const bool usable = cert != nullptr && key != nullptr && SSL_CTX_use_certificate(tls_->ctx, cert) == 1 &&
                        SSL_CTX_use_PrivateKey(tls_->ctx, key) == 1;
    // The context holds references of its own and both calls accept null, so success and failure
    // share this release.
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!usable) Fail("certificado do servidor");
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) Fail("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 16) != 0) Fail("bind");
    // The address was bound with port 0, which lets the system pick a free one; getsockname tells
    // which, for Porta.
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because Serve uses the listener and the TLS context at once.
    thread_ = std::thread([this] { Serve(); });
}

// The thread must end before the listener closes, as it polls that descriptor. When idle it
// notices stop_ within about 50 ms; during a session the join waits until the session ends, by
// QUIT, a closed connection or 5 seconds of silence.
LocalSmtpServer::~LocalSmtpServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    close(listener_);
}

// While the user is empty, MAIL is accepted without AUTH.
void LocalSmtpServer::Credenciais(std::string usuario, std::string senha) {
    std::lock_guard lock(mutex_);
    usuario_ = std::move(usuario);
    senha_ = std::move(senha);
}

// Compared exactly, case included, with the address that Endereco takes from RCPT.
void LocalSmtpServer::Recusa(std::string destinatario) {
    std::lock_guard lock(mutex_);
    recusados_.insert(std::move(destinatario));
}

// Read when a DATA arrives, so a wait already running keeps its old length.
void LocalSmtpServer::DemoraDados(std::chrono::milliseconds espera) {
    std::lock_guard lock(mutex_);
    demoraDados_ = espera;
}

// Counted before the wait for "354", so a client that gives up meanwhile counts here but adds
// nothing to Mensagens. A DATA without an accepted recipient is answered 554 and not counted.
int LocalSmtpServer::PedidosDados() const {
    std::lock_guard lock(mutex_);
    return pedidosDados_;
}

// A copy, so the caller can go through it while the server thread adds more.
std::vector<LocalSmtpServer::Mensagem> LocalSmtpServer::Mensagens() const {
    std::lock_guard lock(mutex_);
    return mensagens_;
}

// Holds the command lines that the main loop of Atende reads, under TLS too. The lines that answer
// a 334 and the message body are read elsewhere and are not in it.
std::string LocalSmtpServer::Transcricao() const {
    std::lock_guard lock(mutex_);
    return transcricao_;
}

void LocalSmtpServer::Serve() {
    // a client that went away makes a write fail here, never a signal that ends the tests
    sigset_t pipe;
    // Blocks the signal for this thread alone. Plain sends pass MSG_NOSIGNAL, but SSL_write has no
    // such flag.
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The short timeout lets the loop look at stop_ again even when no client comes.
        if (poll(&waiting, 1, 50) <= 0) continue;
        const int socket = accept(listener_, nullptr, nullptr);
        if (socket < 0) continue;
        Atende(socket);
        close(socket);
    }
}

// The login lasts for the whole session, while atual holds the one message being built, from MAIL
// to the end of its DATA.
void LocalSmtpServer::Atende(int socket) {
    timeval limit{5, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    Conexao c(socket);
    if (modo_ == Modo::TlsImplicito && !c.IniciaTls(tls_->ctx)) return;
    if (!c.Envia("220 localhost ESMTP teste")) return;
    Mensagem atual;
    std::string usuario, senha;
    bool autenticado = false;
    std::string linha;
    while (c.Linha(linha)) {
        {
            std::lock_guard lock(mutex_);
            transcricao_ += linha + "\n";
        }
        const std::string comando = Upper(linha.substr(0, linha.find(' ')));
        const bool seguro = c.ssl != nullptr;
        if (comando == "EHLO" || comando == "HELO") {
            c.Envia("250-localhost");
            // "250-" announces another line and "250 " ends the reply, so the fixed 8BITMIME line
            // must come last.
            if (modo_ == Modo::StartTls && !seguro) c.Envia("250-STARTTLS");
            if (seguro || modo_ == Modo::SemTls) c.Envia("250-AUTH PLAIN LOGIN");
            c.Envia("250 8BITMIME");
        } else if (comando == "STARTTLS" && modo_ == Modo::StartTls && !seguro) {
            // This reply still goes out in plain text; the client starts its handshake after
            // reading it.
            c.Envia("220 pronto");
            if (!c.IniciaTls(tls_->ctx)) return;
        } else if (comando == "AUTH") {
            const std::string resto = linha.size() > 5 ? linha.substr(5) : "";
            const std::string metodo = Upper(resto.substr(0, resto.find(' ')));
            if (metodo == "PLAIN") {
                std::string dados = resto.find(' ') == std::string::npos ? "" : resto.substr(resto.find(' ') + 1);
                if (dados.empty()) {
                    c.Envia("334 ");
                    if (!c.Linha(dados)) return;
                }
                const std::string texto = DeBase64(dados);
                // The text is an identity, a user and a password, parted by zero bytes. With an
                // empty identity, "\0ana\0x1" gives a = 0 and b = 4, hence the user "ana" and the
                // password "x1".
                const size_t a = texto.find('\0'), b = texto.find('\0', a + 1);
                if (a != std::string::npos && b != std::string::npos) {
                    usuario = texto.substr(a + 1, b - a - 1);
                    senha = texto.substr(b + 1);
                }
            } else if (metodo == "LOGIN") {
                std::string u, s;
                c.Envia("334 VXNlcm5hbWU6");
                if (!c.Linha(u)) return;
                c.Envia("334 UGFzc3dvcmQ6");
                if (!c.Linha(s)) return;
                usuario = DeBase64(u);
                senha = DeBase64(s);
            } else {
                c.Envia("504 método não aceito");
                continue;
            }
            std::lock_guard lock(mutex_);
            autenticado = usuario == usuario_ && senha == senha_;
            c.Envia(autenticado ? "235 ok" : "535 5.7.8 Authentication credentials invalid");
        } else if (comando == "MAIL") {
            bool exigeLogin;
            {
                std::lock_guard lock(mutex_);
                exigeLogin = !usuario_.empty();
            }
            if (exigeLogin && !autenticado) {
                c.Envia("530 5.7.0 Authentication required");
                continue;
            }
            // Starts afresh, dropping recipients of an unfinished message. The user and password
            // are those the client last sent, even if AUTH refused them, so a test can inspect
            // them when no login is required.
            atual = Mensagem{};
            atual.usuario = usuario;
            atual.senha = senha;
            atual.tls = seguro;
            atual.de = Endereco(linha);
            c.Envia("250 ok");
        } else if (comando == "RCPT") {
            const std::string para = Endereco(linha);
            bool recusado;
            {
                std::lock_guard lock(mutex_);
                recusado = recusados_.count(para) > 0;
            }
            // A refused recipient is left out, and the message can still go to the accepted ones.
            if (recusado) {
                c.Envia("550 5.1.1 mailbox unavailable");
            } else {
                atual.para.push_back(para);
                c.Envia("250 ok");
            }
        } else if (comando == "DATA") {
            if (atual.para.empty()) {
                c.Envia("554 no valid recipients");
                continue;
            }
            std::chrono::milliseconds demora;
            {
                std::lock_guard lock(mutex_);
                ++pedidosDados_;
                demora = demoraDados_;
            }
            // in small steps, so that the server still stops with its test
            for (auto fim = std::chrono::steady_clock::now() + demora; !stop_ && std::chrono::steady_clock::now() < fim;) {
                pollfd fechada{socket, POLLIN, 0};
                if (poll(&fechada, 1, 20) > 0) return;  // a client that speaks before "354" gave up
            }
            if (!c.Envia("354 go ahead")) return;
            std::string dados;
            for (;;) {
                if (!c.Linha(linha)) return;
                // The end mark is tested before the dot is removed, or a stuffed ".." would become
                // "." and end the message early. A line "..a" is stored as ".a".
                if (linha == ".") break;
                if (!linha.empty() && linha[0] == '.') linha.erase(0, 1);
                dados += linha + "\r\n";
            }
            atual.dados = std::move(dados);
            {
                std::lock_guard lock(mutex_);
                // Stored before "250 queued" is sent, so a test whose client saw that reply finds
                // the message in Mensagens.
                mensagens_.push_back(atual);
            }
            atual = Mensagem{};
            c.Envia("250 queued");
        } else if (comando == "RSET") {
            // Drops the message but keeps the login.
            atual = Mensagem{};
            c.Envia("250 ok");
        } else if (comando == "NOOP") {
            c.Envia("250 ok");
        } else if (comando == "QUIT") {
            c.Envia("221 bye");
            return;
        } else {
            // STARTTLS also ends here when the mode does not offer it or TLS is already on.
            c.Envia("502 command not implemented");
        }
    }
}

}  // namespace pm::test
