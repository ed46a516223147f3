/*
 * Lists the stored salary advances of one company and employee and hands the chosen date back to
 * the edit that opened the form. SetListaObj turns the opener's first two edits into the query's
 * filter and refreshes the grid. The way back relies on Owner() and not on that list, so a row is
 * accepted only when the owner is a date edit.
 */
#include "calc/individual/TfrConsultaAdSal.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TAdSalarioMGR.h"
#include "platform/ui/Events.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {
namespace {

int CodigoDoEdit(const TListaObj& lista, int posicao) {
    // A position without an edit of this type and an edit left empty both give 0.
    const auto* edit = lista.As<TEdit_Codigo_Search_VEK>(posicao);
    return edit != nullptr && edit->ValorInformado() ? edit->ValorInteger() : 0;
}

}  // namespace

TfrConsultaAdSal::TfrConsultaAdSal(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de adiantamentos salariais");
    ContainerAdSal = Add<TFieldsContainerFolha>("ContainerAdSal");
    ContainerAdSal->AddColuna("BDCODEMP", "Empresa").SetChave().SetVisivel(false);
    ContainerAdSal->AddColuna("BDCODCOL", "Colaborador").SetChave().SetVisivel(false);
    ContainerAdSal->AddColuna("BDDATAAD", "Data").SetChave();
    ContainerAdSal->AddColuna("BDLIQUIDO", "Vlr. adiantamento").SetDecimais(2);
    ContainerAdSal->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaAdSal::SetDAOFactory() {
    FDAOAdSal = Possui(TAdSalarioMGR::CreateMgr(Servico<DbContext>(), this, false));
    return FDAOAdSal;
}

void TfrConsultaAdSal::SetListaObj(const TListaObj& lista) {
    TfrConsulta_Padrao_VEK::SetListaObj(lista);
    FDAOAdSal->Select_ConsultaCalcInd(CodigoDoEdit(lista, 0), CodigoDoEdit(lista, 1), 0);
    RefreshGrid();
}

// The date edit the consult was opened from takes the advance's date and resolves it as typed.
bool TfrConsultaAdSal::ExecuteRetornoConsulta(int registro) {
    auto* data = dynamic_cast<TEdit_Date_Padrao_VEK*>(Owner());
    if (data == nullptr) return false;
    const DbValue& valor = grGrid_Padrao_VEK->Valor(registro, "BDDATAAD");
    // A row without a date is refused before the edit is touched.
    if (valor.IsNull()) return false;
    data->SetData(valor.AsDate());
    // The date is already in the edit when Enter is posted; an edit that cannot take the focus
    // keeps the date but gets no Enter.
    if (data->CanFocus()) {
        data->SetFocus();
        TApplication::For(*this).PostKey(data, VK_RETURN);
    }
    return true;
}

}  // namespace pm
