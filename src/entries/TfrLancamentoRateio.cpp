/*
 * Edits the percentage rows that split a verba among an employee's allocation records. The
 * constructor ties the row code and the history to the company and employee fields, and FormCreate
 * makes one manager for the rows and another that is only asked about terminations.
 * PercentualDosOutros serves both the proposal made on entering the percentage and the limit
 * checked before the save, so the two work from the same sum. The fields proposto_ and
 * competenciaAvisada_ carry the last proposal and the last warning from one event to the next.
 */
#include "entries/TfrLancamentoRateio.h"

#include "entries/ConfereVerbaDigitada.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TRateioVerbasTomMGR.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/screens/paycontrols/TEdit_Verba_Search.h"
#include "platform/staff/events/TRescisaoMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

namespace {

const Currency kCem = Currency::FromInteger(100);

}  // namespace

TfrLancamentoRateio::TfrLancamentoRateio(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption("Planilha de lançamentos para rateio de verbas");
    ContainerRateio = Add<TFieldsContainerFolha>("ContainerRateio");
    Campo(*ContainerRateio, "BDCODEMP", lbCODEMP, "* Empresa:", edCODEMP, "edCODEMP").SetChave().SetObrigatorio();
    edCODEMP->SetPesquisaEmpresas();
    edCODEMP->SetMaxLength(6);
    Campo(*ContainerRateio, "BDCODCOL", lbCODCOL, "* Colaborador:", edCODCOL, "edCODCOL").SetChave().SetObrigatorio();
    edCODCOL->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetConsulta("TfrConsultaColCon");
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->SetMaxLength(6);
    edCODCOL->SetAceitaVazio(false);
    Campo(*ContainerRateio, "BDCODRTV", lbCODRTV, "Código:", edCODRTV, "edCODRTV").SetChave().SetNovoCodigo();
    edCODRTV->SetPesquisa("KPXF_EMP_TRATEIO_VERBAS", "BDCODRTV", "BDCODVER");
    edCODRTV->SetMaxLength(4);
    edCODRTV->AddMasterEdit(edCODEMP);
    // The row code is looked up within the company and the employee together, as is the history
    // below.
    edCODRTV->AddMasterEdit(edCODCOL);
    edCODRTV->SetValidaCodigo(false);
    edCODRTV->SetAceitaZero(false);
    Campo(*ContainerRateio, "BDREFRTV", lbREFRTV, "* Competência:", edREFRTV, "edREFRTV").SetObrigatorio().SetCompetencia();
    Campo(*ContainerRateio, "BDCODVER", lbCODVER, "* Verba:", edCODVER, "edCODVER").SetObrigatorio();
    edCODVER->SetMaxLength(6);
    Campo(*ContainerRateio, "BDORDEM", lbORDEM, "* Histórico:", edORDEM, "edORDEM").SetObrigatorio();
    edORDEM->SetPesquisa("KPXF_EMP_TPREPFN", "BDORDEM", "BDDATAENTRADA");
    edORDEM->SetMaxLength(6);
    edORDEM->AddMasterEdit(edCODEMP);
    edORDEM->AddMasterEdit(edCODCOL);
    Campo(*ContainerRateio, "BDPERCRTV", lbPERCRTV, "Percentual (%):", edPERCRTV, "edPERCRTV").SetDecimais(2);
    edPERCRTV->SetDigitos(5);
    edPERCRTV->SetDecimais(2);
    edPERCRTV->SetAceitaNegativo(false);

    edCODVER->OnExit = Method(this, &TfrLancamentoRateio::edCODVERExit);
    edREFRTV->OnExit = Method(this, &TfrLancamentoRateio::edREFRTVExit);
    edPERCRTV->OnEnter = Method(this, &TfrLancamentoRateio::edPERCRTVEnter);
    ContainerRateio->OnValidateOK = Method(this, &TfrLancamentoRateio::ContainerRateioValidateOK);
}

// The base FormCreate comes first. The event handlers hooked in the constructor use both managers,
// so these must exist before the person reaches the fields.
void TfrLancamentoRateio::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    DbContext& db = Servico<DbContext>();
    rateios_ = Possui(TRateioVerbasTomMGR::CreateMgr(db, this, true));
    SetFieldsContainer(*rateios_, *ContainerRateio);
    ContainerRateio->SetSearchMaster("TfrConsultaColCon");
    ContainerRateio->SetSearchWithOwner("TfrConsultaLancamentoRateio", edCODRTV);
    rescisoes_ = Possui(TRescisaoMGR::CreateMgr(db, this, false));
}

void TfrLancamentoRateio::FormShow() {
    TfrDigitacao_Padrao_VEK::FormShow();
    IniciaEmpresaDaSessao(*edCODEMP);
}

void TfrLancamentoRateio::edCODVERExit(TObject*) { ConfereVerbaDigitada(*this, *edCODVER); }

// A competence after the employee's termination is told once, the focus back on it; the entry
// may still be saved.
void TfrLancamentoRateio::edREFRTVExit(TObject*) {
    if (edREFRTV->GetExitAcima() || edREFRTV->Inconsistente()) return;
    const int competencia = edREFRTV->GetData_AnoMesBD();
    // The termination can only be looked up with all three values; until then the field is left
    // without a check.
    if (competencia == 0 || !edCODEMP->ValorInformado() || !edCODCOL->ValorInformado()) return;
    if (competencia == competenciaAvisada_) return;
    if (!rescisoes_->Select_Rescisao_Calc_Ind(edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), competencia)) return;
    // Months are compared, not days: with a termination on 15/03/2024, competence 03/2024 still
    // passes and 04/2024 is warned.
    if (rescisoes_->GetDATARESCISAO().GetAnoMes() >= competencia) return;
    // Stored before Abort ends the handler, so that a second exit with the same competence goes
    // through.
    competenciaAvisada_ = competencia;
    DlgWarOk(this, "Colaborador já desligado da empresa em: " + rescisoes_->GetDataRescisao_String());
    if (edREFRTV->CanFocus()) edREFRTV->SetFocus();
    Abort();
}

// The code of the row on screen is passed so that its own stored share stays out of the sum: with
// rows of 60 and 40, editing the second gives 60, not 100.
Currency TfrLancamentoRateio::PercentualDosOutros() const {
    return rateios_->GetPercentualAgrupado(edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), edREFRTV->GetData_AnoMesBD(),
                                           edCODVER->ValorInteger(), edCODRTV->ValorInteger());
}

// The last share of a verba is proposed as what is left of 100 %; a percentage the user typed
// stays when the field is entered again.
void TfrLancamentoRateio::edPERCRTVEnter(TObject*) {
    // A stored row keeps its percentage; only a new one gets a proposal.
    if (ContainerRateio->Estado() != TEstadoRegistro::Inclusao) return;
    if (edREFRTV->GetData_AnoMesBD() == 0 || !edCODVER->ValorInformado()) return;
    const bool vazio = !edPERCRTV->ValidaValor() || edPERCRTV->GetValor().IsZero();
    // Text equal to the last proposal counts as untouched, so it is worked out again, for instance
    // after the verba was changed. With others at 70 the field gets 30; if the person types 25,
    // the 25 stays.
    if (!vazio && edPERCRTV->Text() != proposto_) return;
    const Currency resto = kCem - PercentualDosOutros();
    // Others that already exceed 100 would give a negative rest, which is proposed as zero.
    edPERCRTV->SetValor(resto.Sign() < 0 ? Currency() : resto);
    // Read back from the control, because the comparison above is made with the text as the
    // control formats it.
    proposto_ = edPERCRTV->Text();
}

void TfrLancamentoRateio::ContainerRateioValidateOK(TObject*, bool& inconsistente) {
    // A percentage that does not validate counts as zero in the sum.
    const Currency percentual = edPERCRTV->ValidaValor() ? edPERCRTV->GetValor() : Currency();
    const Currency outros = PercentualDosOutros();
    // Exactly 100 is accepted: 70 + 30 passes, 70 + 30.01 is refused. On success `inconsistente`
    // keeps the value it came with.
    if (outros + percentual <= kCem) return;
    DlgWarOk(this, "A soma dos percentuais de rateio da verba na competência não pode ultrapassar 100%. Já rateado: " +
                       outros.ToString(2, false) + "%.");
    if (edPERCRTV->CanFocus()) edPERCRTV->SetFocus();
    inconsistente = true;
}

}  // namespace pm
