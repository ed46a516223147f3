#pragma once
#include <string>

#include "platform/veklink/TNavegacao_EnvioWeb.h"

namespace pm {

// The job of a DCTFWeb run of the browser robot; its request list is also what the federal
// revenue's web service is sent.
class TParametrosEnvioDCTFWeb : public TNavegacao_EnvioWeb {
public:
    explicit TParametrosEnvioDCTFWeb(const THostContext& host);

    TJsonOrdenado GetJSONSelenium() const override;
    TJsonOrdenado fDadosJson(bool prIntegraContador, bool prSomenteConsXMLDeclaracao) const override;

    void SetPeriodoApuracao(std::string v) { FPeriodoApuracao = std::move(v); }
    void SetPeriodoApuracaoFim(std::string v) { FPeriodoApuracaoFim = std::move(v); }
    void SetPerfilPF(bool v) { FPerfilPF = v; }
    void SetCNPJPerfil(std::string v) { FCNPJPerfil = std::move(v); }
    void SetRepresentanteLegal(bool v) { FRepresentanteLegal = v; }
    void SetProcurador(bool v) { FProcurador = v; }
    void SetNaoTemReinf(bool v) { FNaoTemReinf = v; }
    void SetNaoTemReinfRET(bool v) { FNaoTemReinfRET = v; }
    void SetBaixarGuia(bool v) { FBaixarGuia = v; }
    void SetBaixarRecibo(bool v) { FBaixarRecibo = v; }
    void SetBaixarDeclaracao(bool v) { FBaixarDeclaracao = v; }
    void SetTransmitir(bool v) { FTransmitir = v; }

    std::string FPeriodoApuracao, FPeriodoApuracaoFim;  // YYYYMM, or YYYY13 for the annual 13th
    bool FPerfilPF = false;
    std::string FCNPJPerfil;
    bool FRepresentanteLegal = false;
    bool FProcurador = false;
    bool FNaoTemReinf = false, FNaoTemReinfRET = false;
    bool FBaixarGuia = false, FBaixarRecibo = false, FBaixarDeclaracao = false;
    bool FTransmitir = false;
};

}  // namespace pm
