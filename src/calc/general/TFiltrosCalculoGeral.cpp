#include "calc/general/TFiltrosCalculoGeral.h"

#include "platform/staff/contract/TParCalculo.h"
#include "platform/ui/TCheckBox.h"

namespace pm {

void TFiltrosCalculoGeral::Aplica(TParCalculo& par) const {
    par.wFiltraRescisoes = demitidos->Checked() ? 2 : 3;
    par.wFiltraTransferencias = transferidos->Checked() ? 0 : 3;
    par.wFiltraFerias = ferias->Checked() ? 0 : 1;
    par.wFiltraSituacoes = situacoes->Checked() ? 0 : 1;
}

std::vector<std::string> TFiltrosCalculoGeral::Linhas() const {
    std::vector<std::string> linhas;
    for (const TCheckBox* ck : {demitidos, transferidos, ferias, situacoes, recalcula})
        linhas.push_back(ck->Caption() + (ck->Checked() ? " Sim" : " Não"));
    return linhas;
}

}  // namespace pm
