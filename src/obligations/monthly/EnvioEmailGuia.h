#pragma once
#include <functional>
#include <string>

namespace pm {

struct TDadosSMTP;
struct TMensagemEmail;

// What became of a guide's e-mail: empty when it went; otherwise the error as the server or the
// client told it, and the run's message for the person ("Verifique a configuração SMTP." for a
// refused login or an unknown host), or "Envio de e-mail cancelado." when the person cancelled it.
struct TErroEnvioEmail {
    std::string erro;
    std::string mensagem;
    bool cancelado = false;
    bool Enviado() const { return erro.empty() && !cancelado; }
};

// cancelou, when given, is asked while the server is waited for: true stops the sending.
TErroEnvioEmail EnviaEmailGuia(const TDadosSMTP& conta, const TMensagemEmail& mensagem,
                               std::function<bool()> cancelou = {});

}  // namespace pm
