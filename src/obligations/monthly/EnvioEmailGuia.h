#pragma once
#include <string>

namespace pm {

struct TDadosSMTP;
struct TMensagemEmail;

// What became of a guide's e-mail: empty when it went; otherwise the error as the server or the
// client told it, and the run's message for the person ("Verifique a configuração SMTP." for a
// refused login or an unknown host).
struct TErroEnvioEmail {
    std::string erro;
    std::string mensagem;
    bool Enviado() const { return erro.empty(); }
};

TErroEnvioEmail EnviaEmailGuia(const TDadosSMTP& conta, const TMensagemEmail& mensagem);

}  // namespace pm
