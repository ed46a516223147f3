#include "calc/general/TFiltrosCalculoGeral.h"

#include "platform/staff/contract/TParCalculo.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TGroupBox.h"

namespace pm {

TFiltrosCalculoGeral TFiltrosCalculoGeral::Cria(TForm& dono) {
    TFiltrosCalculoGeral f;
    f.grupo = dono.Add<TGroupBox>("gbcFiltrosCalculo");
    f.grupo->SetCaption("Filtros de cálculo");
    f.demitidos = f.Marca("ckCalcularDemitidos", "Calcula colaboradores demitidos no mês", false);
    f.transferidos = f.Marca("ckCalcularTransferidos", "Calcula colaboradores transferidos no mês", true);
    f.ferias = f.Marca("ckCalcularFerias", "Calcula colaboradores em férias no mês", true);
    f.situacoes = f.Marca("ckCalcularSituacoes", "Calcula colaboradores em situação no mês", true);
    f.recalcula = f.Marca("ckRecalculaFolhas", "Recalcula folhas já gravadas no mês", false);
    return f;
}

TCheckBox* TFiltrosCalculoGeral::Marca(const char* nome, const char* legenda, bool marcado) const {
    auto* ck = Create<TCheckBox>(grupo);
    ck->SetName(nome);
    ck->SetParent(grupo);
    ck->SetCaption(legenda);
    ck->SetChecked(marcado);
    return ck;
}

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
