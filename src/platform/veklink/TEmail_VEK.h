#pragma once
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
class TEmail_VEK {
public:
    explicit TEmail_VEK(TDadosSMTP dados);

    std::vector<TResultadoEnvioEmail> Envia(const TMensagemEmail& mensagem);

    const TDadosSMTP& Dados() const { return dados_; }

private:
    TDadosSMTP dados_;
};

}  // namespace pm
