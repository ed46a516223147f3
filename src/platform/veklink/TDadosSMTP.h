#pragma once
#include <chrono>
#include <string>

#include "platform/veklink/SecretText.h"

namespace pm {

// An SMTP account: where the e-mails go out and as whom. The server's certificate and host name
// are always verified; `caFile` only adds trust anchors (an installation's own CA, a test's CA).
struct TDadosSMTP {
    enum class Seguranca { StartTls = 1, TlsImplicito = 2 };

    std::string servidor;
    int porta = 587;
    Seguranca seguranca = Seguranca::StartTls;
    std::string usuario;  // empty: a server that takes mail without authentication
    SecretText senha;
    std::string remetente;      // the From address
    std::string nomeRemetente;  // shown beside it; may be empty
    std::string caFile;
    std::chrono::milliseconds connectTimeout{15'000};
    std::chrono::milliseconds timeout{120'000};  // each message
};

}  // namespace pm
