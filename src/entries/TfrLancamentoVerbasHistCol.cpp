/*
 * Ties an entry form to the verbas kept per allocation-history record of an employee. The
 * constructor binds each edit to a column of ContainerFolha and hooks the events; FormCreate then
 * attaches the manager verbas_, which the save handler needs. SetInfCaptionPanel is the shared
 * step: inserting a row, loading one and leaving edORDEM all go through it, and only the last uses
 * the entry competence it returns. AtualizaFormato is called wherever the verba behind the
 * reference may have changed.
 */
#include "entries/TfrLancamentoVerbasHistCol.h"

#include <cstdio>

#include "entries/ConfereVerbaDigitada.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TPrepFNMGR.h"
#include "platform/paycontrols/verbas/TVerbasPrepFNMGR.h"
#include "platform/screens/paycontrols/TEdit_Ref_Horas.h"
#include "platform/screens/paycontrols/TEdit_Verba_Search.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrLancamentoVerbasHistCol::TfrLancamentoVerbasHistCol(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption("Planilha de lançamentos de verbas para centros de custos/tomadores");
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    // Company, employee, competence, history order and verba are all marked as key, so together
    // they identify a row; reference and value are the data it carries.
    Campo(*ContainerFolha, "BDCODEMP", lbCODEMP, "Empresa:", edCODEMP, "edCODEMP").SetChave().SetObrigatorio();
    edCODEMP->SetPesquisaEmpresas();
    edCODEMP->SetMaxLength(6);
    Campo(*ContainerFolha, "BDCODCOL", lbCODCOL, "Colaborador:", edCODCOL, "edCODCOL").SetChave().SetObrigatorio();
    edCODCOL->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetConsulta("TfrConsultaColCon");
    // The company edit is the master of this search, so an employee code is looked up within the
    // company typed before it.
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->SetMaxLength(6);
    edCODCOL->SetAceitaVazio(false);
    Campo(*ContainerFolha, "BDREFERENCIA", lbREFERENCIA, "Competência:", edREFERENCIA, "edREFERENCIA")
        .SetChave()
        .SetObrigatorio()
        .SetCompetencia();
    Campo(*ContainerFolha, "BDORDEM", lbORDEM, "* Histórico:", edORDEM, "edORDEM").SetChave().SetObrigatorio();
    edORDEM->SetPesquisa("KPXF_EMP_TPREPFN", "BDORDEM", "BDDATAENTRADA");
    edORDEM->SetMaxLength(6);
    // A history order is looked up under both company and employee; the two masters are added in
    // the order in which the edits are filled.
    edORDEM->AddMasterEdit(edCODEMP);
    edORDEM->AddMasterEdit(edCODCOL);
    Campo(*ContainerFolha, "BDCODVER", lbCODVER, "* Verba:", edCODVER, "edCODVER").SetChave().SetObrigatorio();
    edCODVER->SetMaxLength(6);
    edCODVER->SetClassificacoes({"0", "7", "9.001", "9.050.0", "9.002.1"});
    Campo(*ContainerFolha, "BDREFVPFN", lbREFVPFN, "Referência:", edREFVPFN, "edREFVPFN").SetDecimais(2);
    // The format of the reference depends on these three edits, which is why several handlers
    // below call AtualizaFormato again.
    edREFVPFN->SetVinculo(edCODEMP, edREFERENCIA, edCODVER);
    Campo(*ContainerFolha, "BDVALVPFN", lbVALVPFN, "Valor:", edVALVPFN, "edVALVPFN").SetDecimais(2);
    // The cast gives both list elements one pointer type; without it the braced list has no common
    // type to loop over.
    for (TEdit_Numerico_Padrao_VEK* numero : {static_cast<TEdit_Numerico_Padrao_VEK*>(edREFVPFN), edVALVPFN}) {
        numero->SetDigitos(15);
        numero->SetDecimais(2);
        numero->SetAceitaNegativo(false);
    }
    gbHistorico = Add<TGroupBox>("gbHistorico");
    gbHistorico->SetCaption(" Informações do histórico ");
    // Label and panel come in as references to pointers, so the lambda fills the form's own
    // members. Both become children of gbHistorico, which must exist first.
    const auto painel = [this](TLabel*& label, const char* nomeLabel, const char* legenda, TPanel*& panel, const char* nome) {
        label = Add<TLabel>(nomeLabel, gbHistorico);
        label->SetCaption(legenda);
        panel = Add<TPanel>(nome, gbHistorico);
    };
    painel(lbDataEntrada, "lbDataEntrada", "Data de entrada:", pnDataEntrada, "pnDataEntrada");
    painel(lbHoraEntrada, "lbHoraEntrada", "Hora de entrada:", pnHoraEntrada, "pnHoraEntrada");
    painel(lbCentroCusto, "lbCentroCusto", "Centro/Tomador:", pnCentroCusto, "pnCentroCusto");

    edORDEM->OnExit = Method(this, &TfrLancamentoVerbasHistCol::edORDEMExit);
    edCODVER->OnExit = Method(this, &TfrLancamentoVerbasHistCol::edCODVERExit);
    edREFVPFN->OnEnter = Method(this, &TfrLancamentoVerbasHistCol::edREFVPFNEnter);
    ContainerFolha->AfterInsert = Method(this, &TfrLancamentoVerbasHistCol::ContainerFolhaAfterInsert);
    ContainerFolha->AfterLoadFields = Method(this, &TfrLancamentoVerbasHistCol::ContainerFolhaAfterLoadFields);
    ContainerFolha->BeforeApplyUpdates = Method(this, &TfrLancamentoVerbasHistCol::ContainerFolhaBeforeApplyUpdates);
}

void TfrLancamentoVerbasHistCol::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    // The manager exists only from here on. ContainerFolhaBeforeApplyUpdates uses verbas_ without
    // a null test, so no save may come before FormCreate.
    verbas_ = Possui(TVerbasPrepFNMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*verbas_, *ContainerFolha);
    ContainerFolha->SetSearch("TfrConsultaVerbasHistCol");
}

void TfrLancamentoVerbasHistCol::FormShow() {
    TfrDigitacao_Padrao_VEK::FormShow();
    IniciaEmpresaDaSessao(*edCODEMP);
}

void TfrLancamentoVerbasHistCol::ContainerFolhaAfterInsert(TObject*) {
    SetInfCaptionPanel();
    edREFVPFN->AtualizaFormato();
}

void TfrLancamentoVerbasHistCol::ContainerFolhaAfterLoadFields(TObject*) {
    SetInfCaptionPanel();
    edREFVPFN->AtualizaFormato();
}

// A row typed here is of the screen's own entry type; the reference is stored as the edit reads
// it (hours and minutes as 7,30).
void TfrLancamentoVerbasHistCol::ContainerFolhaBeforeApplyUpdates(TObject*) {
    // The two columns below are set between Edit and Post, as part of the row about to be applied.
    // The type is filled only when null, so a row that already has another type keeps it when
    // changed here.
    verbas_->Edit();
    if (verbas_->FN("BDCODTIPO").IsNull()) verbas_->FN("BDCODTIPO").SetAsInteger(TVerbasPrepFNMGR::kTipoLancamentoTela);
    // A zeroed reference is stored as a default Currency value, not as null.
    verbas_->FN("BDREFVPFN").SetValue(edREFVPFN->Zerada() ? DbValue(Currency()) : DbValue(edREFVPFN->GetReferencia()));
    verbas_->Post();
}

int TfrLancamentoVerbasHistCol::SetInfCaptionPanel() {
    // Cleared before the tests, so an early return leaves no data of the record shown before.
    for (TPanel* p : {pnDataEntrada, pnHoraEntrada, pnCentroCusto}) p->SetCaption("");
    if (!edCODEMP->ValorInformado() || !edCODCOL->ValorInformado() || !edORDEM->ValorInformado()) return 0;
    auto historico = TPrepFNMGR::CreateMgr(Servico<DbContext>(), this, false);
    if (!historico->SelectHistorico(edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), edORDEM->ValorInteger())) return 0;
    int competencia = 0;
    if (!historico->FN("BDDATAENTRADA").IsNull()) {
        // The year and month become one number: an entry on 15/03/2024 gives 202403. A record
        // without an entry date leaves 0, the same answer as no record at all.
        const TDateTime_VEK entrada = historico->FN("BDDATAENTRADA").AsDate();
        pnDataEntrada->SetCaption(entrada.ToString());
        competencia = entrada.GetAnoMes();
    }
    if (!historico->FN("BDHORAENTRADA").IsNull()) {
        // Seconds are dropped, then hours and minutes are split: 810 minutes give 810 / 60 = 13
        // and 810 % 60 = 30, shown as "13:30". The % 24 keeps the hour at two digits, so 1440
        // minutes show "00:00".
        const auto minutos = std::chrono::duration_cast<std::chrono::minutes>(historico->FN("BDHORAENTRADA").Value().AsTime());
        char hora[8];
        std::snprintf(hora, sizeof hora, "%02d:%02d", static_cast<int>(minutos.count() / 60 % 24),
                      static_cast<int>(minutos.count() % 60));
        pnHoraEntrada->SetCaption(hora);
    }
    // A centre without a name shows its code and the separator alone, as "12 - ".
    if (!historico->FN("BDCODTPCC").IsNull())
        pnCentroCusto->SetCaption(historico->FN("BDCODTPCC").AsString() + " - " +
                                  (historico->FN("BDNOMCTA").IsNull() ? std::string() : historico->FN("BDNOMCTA").AsString()));
    return competencia;
}

// A history record that starts after the competence is told once, the focus back on it; the
// row may still be saved.
void TfrLancamentoVerbasHistCol::edORDEMExit(TObject*) {
    // Runs before the tests, so the panels follow the order typed, or go blank with it, even when
    // no warning is due.
    const int entrada = SetInfCaptionPanel();
    if (edORDEM->GetExitAcima() || !edORDEM->ValorInformado()) return;
    const int competencia = edREFERENCIA->GetData_AnoMesBD();
    // Zero on either side means there is nothing to compare. With competence 202403, an entry in
    // 202403 passes and one in 202404 goes on to the warning.
    if (entrada == 0 || competencia == 0 || competencia >= entrada) return;
    const std::pair<int, int> caso{edORDEM->ValorInteger(), competencia};
    // Only the last pair warned of is kept, so going to another late record and back warns again.
    // It is stored before the dialog because Abort leaves the handler.
    if (caso == avisado_) return;
    avisado_ = caso;
    DlgWarOk(this, "Data de entrada maior que referência, por favor verifique.");
    if (edORDEM->CanFocus()) edORDEM->SetFocus();
    Abort();
}

void TfrLancamentoVerbasHistCol::edCODVERExit(TObject*) {
    // The check comes first, so the format is then taken for the verba as the check left it.
    ConfereVerbaDigitada(*this, *edCODVER);
    edREFVPFN->AtualizaFormato();
}

// Company and competence also decide the format, but the constructor gives their edits no handler
// that refreshes it; doing so on entry covers a change in either.
void TfrLancamentoVerbasHistCol::edREFVPFNEnter(TObject*) { edREFVPFN->AtualizaFormato(); }

}  // namespace pm
