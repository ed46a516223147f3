#pragma once
#include <memory>
#include <string>

#include "obligations/monthly/TDadoRetornoDCTFWeb.h"
#include "platform/veklink/TNavegacao_RetornoWeb.h"

namespace pm {

// The answer of a DCTFWeb run: the requests under "company;YYYYMM;category;service", with what
// was asked for and what came back.
class TRetornoDCTFWeb : public TNavegacao_RetornoWeb<TDadoRetornoDCTFWeb> {
public:
    void pAddDado(int prEmpresa, int prCategoria, int prTipoServico, const std::string& prAnoMes,
                  std::unique_ptr<TDadoRetornoDCTFWeb> prDado) {
        Adiciona(std::to_string(prEmpresa) + ";" + prAnoMes + ";" + std::to_string(prCategoria) + ";" +
                     std::to_string(prTipoServico),
                 std::move(prDado));
    }

    bool FPediuGuia = false, FPediuRecibo = false, FPediuDeclaracao = false;
    bool FBaixouGuia = false, FBaixouRecibo = false, FBaixouDeclaracao = false;
};

}  // namespace pm
