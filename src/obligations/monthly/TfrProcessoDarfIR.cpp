#include "obligations/monthly/TfrProcessoDarfIR.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/guias/TDarfEmitidosFolhaIRRFMGR.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {
namespace {

struct TipoDarfIR {
    const char* texto;
    int tipoCalculo;  // TTipoComboCalc
};
constexpr TipoDarfIR kTipos[] = {{"Todos", 0},       {"Folha normal", 1},           {"Férias", 2},
                                 {"13º salário", 4}, {"Complemento 13º salário", 5}, {"Adiantamento salarial", 6},
                                 {"Folha complementar", 7}, {"Folha avulsa", 8},     {"Rescisão", 9}};
constexpr int kFolhaAvulsa = 8;

}  // namespace

TfrProcessoDarfIR::TfrProcessoDarfIR(TComponent* owner) : TfrProcesso_Darf_Padrao_Folha(owner) {
    SetCaption("Emissão de Darf IR");
    lbTIPOFOLHA = Add<TLabel>("lbTIPOFOLHA");
    lbTIPOFOLHA->SetCaption("Tipo de folha:");
    cbTIPOFOLHA = Add<TComboBox>("cbTIPOFOLHA");
    cbTIPOFOLHA->SetStyle(TComboBoxStyle::csDropDownList);
    for (const TipoDarfIR& t : kTipos) cbTIPOFOLHA->Items().Add(t.texto);
    cbTIPOFOLHA->SetItemIndex(0);
    cbTIPOFOLHA->OnChange = Method(this, &TfrProcessoDarfIR::cbTIPOFOLHAChange);
    lbCODCOL = Add<TLabel>("lbCODCOL");
    lbCODCOL->SetCaption("Colaborador:");
    edCODCOL = Add<TEdit_Codigo_Search_VEK>("edCODCOL");
    edCODCOL->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->SetMultiSelecao(true);
    lbCODTCA = Add<TLabel>("lbCODTCA");
    lbCODTCA->SetCaption("Tipo:");
    edCODTCA = Add<TEdit_Numerico_Padrao_VEK>("edCODTCA");
    edCODTCA->SetDecimais(0);
    AntesDoPagamento({cbTIPOFOLHA, edCODCOL, edCODTCA});
    SetNameFormRel("frProcessoDarfIR");
}

void TfrProcessoDarfIR::SetCriaDaoFactory() { FDaoImposto = TDarfEmitidosFolhaIRRFMGR::CreateMGR(Servico<DbContext>(), this, true); }

int TfrProcessoDarfIR::ImpostoProposto(int, int) { return TDarfEmitidosFolhaIRRFMGR::kImposto; }

// The competence is the month the pay was paid in.
TDateTime_VEK TfrProcessoDarfIR::VencimentoProposto(int empresa, int competencia) {
    return DaoImposto().VencimentoDaGuia(empresa, TTipoGuiaEmitida::DarfIRRF, competencia);
}

void TfrProcessoDarfIR::FormCreate() {
    TfrProcesso_Darf_Padrao_Folha::FormCreate();
    FCabecalho.FImprimir = false;
    FRodape.FImprimir = false;
    lbReferencia->SetCaption("Competência:");
}

void TfrProcessoDarfIR::FormShow() {
    TfrProcesso_Darf_Padrao_Folha::FormShow();
    cbTIPOFOLHAChange(cbTIPOFOLHA);
}

int TfrProcessoDarfIR::TipoCalculo() const {
    const int i = cbTIPOFOLHA->ItemIndex();
    return i >= 0 && i < static_cast<int>(std::size(kTipos)) ? kTipos[i].tipoCalculo : 0;
}

void TfrProcessoDarfIR::cbTIPOFOLHAChange(TObject*) {
    const bool avulsa = TipoCalculo() == kFolhaAvulsa;
    edCODTCA->SetEnabled(avulsa);
    lbCODTCA->SetEnabled(avulsa);
    if (!avulsa) edCODTCA->Clear();
}

std::string TfrProcessoDarfIR::ComplementoProtocolo() const {
    return cbTIPOFOLHA->ItemIndex() >= 0 ? cbTIPOFOLHA->Items()[cbTIPOFOLHA->ItemIndex()] : std::string();
}

void TfrProcessoDarfIR::SetFiltroImposto() {
    TfrProcesso_Darf_Padrao_Folha::SetFiltroImposto();
    FFiltro.tipoCalculo = TipoCalculo();
    FFiltro.colaboradores = edCODCOL->SelecaoCadastrada();
    FFiltro.tipoFolhaAvulsa = edCODTCA->Text().empty() ? 0 : static_cast<int>(edCODTCA->GetValor().IntegerPart());
}

}  // namespace pm
