#pragma once
#include <functional>
#include <vector>

#include "platform/veklink/TDadosSMTP.h"
#include "platform/veklink/TMensagemEmail.h"

namespace pm {

// The platform's SMTP client (libcurl over OpenSSL). STARTTLS, required, or TLS from the
// connection on; the server's certificate and host name always verified; authentication when the
// account names a user. Each recipient gets his own message, so that one refused recipient is
// told as such while the others are sent; a server that cannot be reached, or refuses the login,
// fails every recipient with the same reason. Nothing of the exchange is logged but the server
// and the recipients; the password is in no log and no message.
//
// The sender may cancel: its question is asked before each recipient and, while the server is
// being waited for, about once a second, until the whole message went out; a cancel ends the
// exchange where it is, and that recipient and those after it are told "Envio de e-mail
// cancelado." (GetCancelouEnvio).
class TEmail_VEK {
public:
    static constexpr const char* kEnvioCancelado = "Envio de e-mail cancelado.";
    using TCancelamento = std::function<bool()>;

    explicit TEmail_VEK(TDadosSMTP dados);

    std::vector<TResultadoEnvioEmail> Envia(const TMensagemEmail& mensagem);

    void SetCancelamento(TCancelamento cancelou) { cancelou_ = std::move(cancelou); }
    // Whether the last Envia was cancelled before every recipient was tried.
    bool GetCancelouEnvio() const { return cancelouEnvio_; }

    const TDadosSMTP& Dados() const { return dados_; }

private:
    TDadosSMTP dados_;
    TCancelamento cancelou_;
    bool cancelouEnvio_ = false;
};

}  // namespace pm
