#include "obligations/monthly/EnvioEmailGuia.h"

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/veklink/TDadosSMTP.h"
#include "platform/veklink/TEmail_VEK.h"
#include "platform/veklink/TMensagemEmail.h"

namespace pm {

TErroEnvioEmail EnviaEmailGuia(const TDadosSMTP& conta, const TMensagemEmail& mensagem) {
    TErroEnvioEmail r;
    try {
        for (const TResultadoEnvioEmail& e : TEmail_VEK(conta).Envia(mensagem))
            if (!e.enviado) r.erro = e.erro;
    } catch (const Error& e) {
        r.erro = e.what();
    }
    if (r.erro.empty()) return r;
    const std::string maiusculas = ToUpper(r.erro);
    r.mensagem = maiusculas.find("AUTHENTICATION FAILURE") != std::string::npos ||
                         maiusculas.find("HOST NOT FOUND") != std::string::npos
                     ? "Erro ao enviar e-mail: Verifique a configuração SMTP."
                     : "Erro ao enviar e-mail: " + r.erro;
    return r;
}

}  // namespace pm
