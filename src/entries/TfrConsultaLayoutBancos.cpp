/*
 * Fills a read-out grid with the column layout that TImportacaoLanServTercCSVMgr declares for its
 * import file, once the window is given that manager as its object.
 */
#include "entries/TfrConsultaLayoutBancos.h"

#include "platform/paycontrols/autonomo/TImportacaoLanServTercCSVMgr.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/ui/TStringGrid.h"

namespace pm {

TfrConsultaLayoutBancos::TfrConsultaLayoutBancos(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Consulta de layout de importação");
    sgLayout = Add<TStringGrid>("sgLayout");
}

void TfrConsultaLayoutBancos::SetListaObj(const TListaObj& lista) {
    TfrSimples_VEK::SetListaObj(lista);
    // The object serves as a check on the caller, since Layout is static. Another count or type
    // leaves the grid unfilled.
    if (lista.Count() != 1 || lista.As<TObjetoNaLista<TImportacaoLanServTercCSVMgr>>(0) == nullptr) return;
    const auto& layout = TImportacaoLanServTercCSVMgr::Layout();
    sgLayout->SetColCount(5);
    // One row more than the layout has, for the titles: entry 0 goes to row 1.
    sgLayout->SetRowCount(static_cast<int>(layout.size()) + 1);
    sgLayout->SetFixedRows(1);
    sgLayout->SetRows(0, {"Posição", "Campo", "Formato", "Obrigatório", "Descrição"});
    for (size_t i = 0; i < layout.size(); ++i) {
        const auto& c = layout[i];
        sgLayout->SetRows(static_cast<int>(i) + 1,
                          {std::to_string(c.posicao), c.campo, c.formato, c.obrigatorio ? "Sim" : "Não", c.descricao});
    }
}

}  // namespace pm
