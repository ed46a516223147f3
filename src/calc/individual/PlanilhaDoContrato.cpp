#include "calc/individual/PlanilhaDoContrato.h"

#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/ui/TWeakRef.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

void CarregaPlanilhaDoContrato(std::string_view planilha, TStringGrid_Calculo* sgVerbas, TListaItem empresa,
                               TListaItem colaborador, TListaItem contrato) {
    TListaObj lista;
    lista.Add(std::move(empresa));
    lista.Add(std::move(colaborador));
    lista.Add(std::move(contrato));
    TWeakRef<TStringGrid_Calculo> grade(sgVerbas);
    TPackages_Padrao_VEK::CarregaFormParamsObj(planilha, sgVerbas, lista, nullptr, [grade](TForm&) {
        if (TStringGrid_Calculo* g = grade.Get()) g->ExecuteCtrlF5();
    });
}

}  // namespace pm
