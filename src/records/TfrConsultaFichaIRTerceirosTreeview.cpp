/*
 * Adapts the self-employed sheet tree to income tax, passing true as its second constructor
 * argument. It adds an import button to the toolbar, takes its reference range from the
 * workstation's calendar year, and opens the entry form either empty-handed from the edit button
 * or on a given row through SetListaObj.
 */
#include "records/TfrConsultaFichaIRTerceirosTreeview.h"

#include "platform/ui/TToolBar.h"
#include "platform/ui/TToolButton.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "records/ImportacaoFichaIR5002.h"

namespace pm {

namespace {
// Both ways of opening the entry form use this one name.
constexpr const char* kCadastro = "TfrCadFichaIRRFTerc";
}  // namespace

TfrConsultaFichaIRTerceirosTreeview::TfrConsultaFichaIRTerceirosTreeview(TComponent* owner)
    : TfrConsultaFichaTerceirosTreeview(owner, true) {
    SetCaption("Consulta ficha de IR autônomos");
    spImportaFichaIR5002 = Add<TToolButton>("spImportaFichaIR5002", tbBarraRazao);
    spImportaFichaIR5002->SetCaption("S-5002");
    spImportaFichaIR5002->SetHint("Importação da ficha financeira IRRF do S-5002");
    spImportaFichaIR5002->OnClick = Method(this, &TfrConsultaFichaIRTerceirosTreeview::spImportaFichaIR5002Click);
}

void TfrConsultaFichaIRTerceirosTreeview::AfterAtribuiReferencias(int& inicial, int& final) {
    AnoCalendarioDaEstacao(inicial, final);
}

// Company, contributor and service of one sheet row, as the eSocial totals hand them over.
void TfrConsultaFichaIRTerceirosTreeview::SetListaObj(const TListaObj& lista) {
    // Any other number of items is ignored. The three values are copied into a new list, and one
    // item that is not a TInteger_VEK stops the whole call before a form opens.
    if (lista.Count() != 3) return;
    TListaObj cadastro;
    for (int i = 0; i < 3; ++i) {
        const auto* valor = lista.As<TInteger_VEK>(i);
        if (valor == nullptr) return;
        cadastro.AddInteger(valor->GetValor());
    }
    TPackagesUtil::CarregaFormParamsObj(kCadastro, this, cadastro);
}

void TfrConsultaFichaIRTerceirosTreeview::spEditarClick(TObject*) { TPackages_Padrao_VEK::CarregaForm(kCadastro, this); }

void TfrConsultaFichaIRTerceirosTreeview::spImportaFichaIR5002Click(TObject*) { ImportaFichaIR5002(*this); }

}  // namespace pm
