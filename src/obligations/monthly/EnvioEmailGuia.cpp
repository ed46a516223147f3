#include "obligations/monthly/EnvioEmailGuia.h"

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/veklink/TDadosSMTP.h"
#include "platform/veklink/TEmail_VEK.h"
#include "platform/veklink/TMensagemEmail.h"

namespace pm {

TErroEnvioEmail EnviaEmailGuia(const TDadosSMTP& conta, const TMensagemEmail& mensagem,
                               std::function<bool()> cancelou) {
    TErroEnvioEmail r;
    try {
        TEmail_VEK cliente(conta);
        if (cancelou) cliente.SetCancelamento(std::move(cancelou));
        for (const TResultadoEnvioEmail& e : cliente.Envia(mensagem))
            if (!e.enviado) r.erro = e.erro;
        r.cancelado = cliente.GetCancelouEnvio();
    } catch (const Error& e) {
        r.erro = e.what();
    }
    if (r.cancelado) {
        r.mensagem = TEmail_VEK::kEnvioCancelado;
        return r;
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
