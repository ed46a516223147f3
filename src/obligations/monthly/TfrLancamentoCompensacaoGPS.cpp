/*
 * Enters, changes and deletes a company's GPS compensations. The competence field lies outside the
 * fields container, so the screen carries it itself: AfterLoadFields splits the stored number into
 * field and check box, CompetenciaArmazenada joins them again, and BeforeApplyUpdates writes the
 * result. Before a save, ValidateOK tests the lock, the competence, the months and finally the
 * accounting entry; a deletion tests the lock alone.
 */
#include "obligations/monthly/TfrLancamentoCompensacaoGPS.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/guias/TLancamentoCompensacaoGPSMGR.h"
#include "platform/screens/paycontrols/TfrConsultaContabilizacao.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/veklink/THostContext.h"

namespace pm {
namespace {

constexpr const char* kAvisoDCTFWeb =
    "^Para empresas em ^Produção - ^Real, a partir da 4ª fase do ^eSocial, conforme ^Instrução ^Normativa ^RFB 1.787 de 2018 e "
    "^Instrução ^Normativa ^RFB 1.884 de 2019, as informações relativas as compensações de ^INSS devem ser feitas diretamente "
    "no ^eCAC através de ^PER/^DCOMP.";
constexpr const char* kMesInicial = "O mês inicial deve ser menor ou igual a referência!";
constexpr const char* kMesFinal = "O mês final deve ser menor ou igual a referência e maior ou igual ao mês inicial!";

}  // namespace

std::string TfrLancamentoCompensacaoGPS::MensagemBloqueio(const std::string& usuario) {
    return usuario + ", você não tem permissão para fazer " + kCaption + " para esta data. " + " Verifique encerramento do exercício.";
}

TfrLancamentoCompensacaoGPS::TfrLancamentoCompensacaoGPS(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption(kCaption);
    FieldsContainerFolha = Add<TFieldsContainerFolha>("FieldsContainerFolha");
    auto& fc = *FieldsContainerFolha;
    Campo(fc, "BDCODEMP", lbCODEMP, "* Empresa:", edCODEMP, "edCODEMP").SetChave().SetObrigatorio();
    edCODEMP->SetPesquisaEmpresas();
    edCODEMP->SetAceitaZero(false);
    Campo(fc, "BDCHAVE", lbCHAVE, "Chave:", edCHAVE, "edCHAVE").SetChave().SetNovoCodigo();
    edCHAVE->SetMaxLength(6);
    edCHAVE->AddMasterEdit(edCODEMP);
    edCHAVE->SetValidaCodigo(false);
    // Zero has to be accepted here because AfterInsert turns it into a request for a new key.
    edCHAVE->SetAceitaZero(true);
    // The competence is stored by the screen: a month, or a year followed by 13.
    lbREFCGPS = Add<TLabel>("lbREFCGPS");
    lbREFCGPS->SetCaption("Competência:");
    // Created with Add and not with Campo, so the container does not know this field. That is why
    // AfterCancel clears it and ValidateOK tests that it is filled.
    edREFCGPS = Add<TEdit_Date_Padrao_VEK>("edREFCGPS");
    edREFCGPS->SetTipo(TTipoData::tdCompetencia);
    edREFCGPS->OnExit = Method(this, &TfrLancamentoCompensacaoGPS::edREFCGPSExit);
    ck13 = Add<TCheckBox>("ck13");
    ck13->SetCaption("13º salário:");
    ck13->OnClick = Method(this, &TfrLancamentoCompensacaoGPS::ck13Click);
    Campo(fc, "BDCODTPCC", lbCODTPCC, "Centro de custo:", edCODTPCC, "edCODTPCC");
    edCODTPCC->SetDecimais(0);
    // Ten digits can go beyond a 32-bit integer, whose limit is 2,147,483,647, so ValidateOK
    // passes the value on as int64_t.
    edCODTPCC->SetDigitos(10);
    edCODTPCC->SetAceitaVazio(true);
    Campo(fc, "BDREFINICGPS", lbREFINICGPS, "Mês inicial:", edREFINICGPS, "edREFINICGPS").SetCompetencia().SetObrigatorio();
    edREFINICGPS->OnExit = Method(this, &TfrLancamentoCompensacaoGPS::edREFINICGPSValidar);
    Campo(fc, "BDREFFIMCGPS", lbREFFIMCGPS, "Mês final:", edREFFIMCGPS, "edREFFIMCGPS").SetCompetencia().SetObrigatorio();
    edREFFIMCGPS->OnExit = Method(this, &TfrLancamentoCompensacaoGPS::edREFFIMCGPSValidar);
    Campo(fc, "BDPERCGPS", lbPERCGPS, "Compensação (%):", edPERCGPS, "edPERCGPS").SetDecimais(4);
    edPERCGPS->SetDigitos(3);
    edPERCGPS->SetDecimais(4);
    edPERCGPS->SetAceitaNegativo(false);
    Campo(fc, "BDVALDESCCGPS", lbVALDESCCGPS, "* Valor do desconto:", edVALDESCCGPS, "edVALDESCCGPS").SetObrigatorio();
    edVALDESCCGPS->SetDigitos(12);
    edVALDESCCGPS->SetDecimais(2);
    edVALDESCCGPS->SetAceitaNegativo(false);
    Campo(fc, "BDOBSCGPS", lbOBSCGPS, "Observação:", edOBSCGPS, "edOBSCGPS");
    edOBSCGPS->SetMaxLength(255);
    spOnline = Add<TSpeedButton>("spOnline");
    spOnline->SetCaption("Contabilização");
    // The button works on a loaded entry: AfterLoadFields enables it, and entering the company or
    // the key disables it again, since the keys may then stop matching what was loaded.
    spOnline->SetEnabled(false);
    spOnline->OnClick = Method(this, &TfrLancamentoCompensacaoGPS::spOnlineClick);
    spConsRef = Add<TSpeedButton>("spConsRef");
    spConsRef->SetCaption("Deduções GPS do mês");
    spConsRef->SetHint("Acompanhamento mensal de deduções GPS");
    spConsRef->OnClick = Method(this, &TfrLancamentoCompensacaoGPS::spConsRefClick);
    edCODEMP->OnEnter = [this](TObject*) { spOnline->SetEnabled(false); };
    edCHAVE->OnEnter = [this](TObject*) { spOnline->SetEnabled(false); };
    fc.AfterLoadFields = Method(this, &TfrLancamentoCompensacaoGPS::AfterLoadFields);
    fc.OnValidateOK = Method(this, &TfrLancamentoCompensacaoGPS::ValidateOK);
    fc.BeforeApplyUpdates = Method(this, &TfrLancamentoCompensacaoGPS::BeforeApplyUpdates);
    fc.BeforeDelete = Method(this, &TfrLancamentoCompensacaoGPS::BeforeDelete);
    fc.AfterCancel = [this](TObject*) { edREFCGPS->Clear(); };
    // Key 0 typed: the entry takes the company's next free key, as a key left empty does.
    fc.AfterInsert = [this](TObject*) {
        // novaChave_ is true while Novo runs, so an AfterInsert raised from inside it returns at
        // once instead of starting another new entry. An empty key and a key other than zero also
        // leave here.
        if (novaChave_ || edCHAVE->Valor().empty() || edCHAVE->ValorInteger() != 0) return;
        novaChave_ = true;
        FieldsContainerFolha->Novo();
        novaChave_ = false;
    };
}

void TfrLancamentoCompensacaoGPS::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    auto dao = TLancamentoCompensacaoGPSMGR::CreateMgr(Servico<DbContext>(), this, true);
    dao->Criar_Contabilizacao(TLancamentoCompensacaoGPSMGR::kTransacaoCompensacao);
    // The accounting part is created while dao still holds the manager, because dao is moved from
    // here. SetFieldsContainer dereferences the pointer returned, so it has to come after.
    FLancamentoCompGPSDAO = Possui(std::move(dao));
    SetFieldsContainer(*FLancamentoCompGPSDAO, *FieldsContainerFolha);
    FieldsContainerFolha->SetSearch("TfrConsultaCompensacaoGPSDet");
    FieldsContainerFolha->SetSearchMaster("TfrConsultaEmpresas");
}

void TfrLancamentoCompensacaoGPS::FormShow() {
    TfrDigitacao_Padrao_VEK::FormShow();
    // The monthly follow-up is offered where the installation has it.
    spConsRef->SetVisible(TPackages_Padrao_VEK::Disponivel(kAcompanhamento, *this));
    IniciaEmpresaDaSessao(*edCODEMP);
}

// Switches the competence field between month and year. The field is cleared first so that a value
// typed in one form is not read in the other; a caller that wants a value there must set it after
// this call.
void TfrLancamentoCompensacaoGPS::ck13Click(TObject*) {
    const bool decimo = ck13->Checked();
    edREFCGPS->Clear();
    edREFCGPS->SetTipo(decimo ? TTipoData::tdAno : TTipoData::tdCompetencia);
    lbREFCGPS->SetCaption(decimo ? "Ano:" : "Competência:");
}

// Gives the competence as one number, year times 100 plus month, or plus 13 for the 13th salary:
// May 2024 is 202405 and the 13th of 2024 is 202413. An empty or invalid field gives 0, which the
// callers treat as no competence.
int TfrLancamentoCompensacaoGPS::CompetenciaArmazenada() const {
    if (edREFCGPS->IsEmpty() || !edREFCGPS->ValidaData()) return 0;
    return ck13->Checked() ? edREFCGPS->GetData_Ano() * 100 + 13 : edREFCGPS->GetData_AnoMesBD();
}

void TfrLancamentoCompensacaoGPS::pVerificaProcesso() {
    // Reset before the early return, so that the answer for an earlier company or competence does
    // not linger when there is nothing to look up.
    FProcObjNaoIncid = false;
    const int competencia = CompetenciaArmazenada();
    if (!edCODEMP->ValorInformado() || competencia == 0) return;
    // The 13th's competence is December's for the processes.
    FProcObjNaoIncid = Lancamentos().ProcessoNaoIncidencia(edCODEMP->ValorInteger(), std::min(competencia, competencia / 100 * 100 + 12));
}

void TfrLancamentoCompensacaoGPS::edREFCGPSExit(TObject*) {
    if (edREFCGPS->GetExitAcima()) return;
    // Must come before the test below, which reads the FProcObjNaoIncid it sets; when that is true
    // the DCTFWeb notice is not shown.
    pVerificaProcesso();
    const int competencia = CompetenciaArmazenada();
    if (FProcObjNaoIncid || competencia == 0 || !edCODEMP->ValorInformado()) return;
    if (Lancamentos().CompensacaoNaDCTFWeb(edCODEMP->ValorInteger(), competencia)) {
        DlgInfOk(this, kAvisoDCTFWeb);
        // The notice brings the focus back to the competence but records nothing, and ValidateOK
        // does not repeat this test.
        if (edREFCGPS->CanFocus()) edREFCGPS->SetFocus();
    }
}

// Checks the initial month (tipo 0) or the final month (tipo 1) against the competence. A missing
// or invalid date counts as correct, because there is nothing to compare; required fields are
// dealt with elsewhere. On failure it shows the message, returns the focus to the month and gives
// false.
bool TfrLancamentoCompensacaoGPS::ValidaMes(int tipo) {
    TEdit_Competencia_VEK* campo = tipo == 0 ? edREFINICGPS : edREFFIMCGPS;
    if (campo->IsEmpty() || !campo->ValidaData() || edREFCGPS->IsEmpty() || !edREFCGPS->ValidaData()) return true;
    const int mes = campo->GetData_AnoMesBD();
    const bool decimo = ck13->Checked();
    const int referencia = decimo ? 0 : edREFCGPS->GetData_AnoMesBD();
    const int ano = decimo ? edREFCGPS->GetData_Ano() : 0;
    // For the 13th just the years are compared: with 2024, month 202412 gives 2024 and passes,
    // while 202501 gives 2025 and fails. Otherwise the whole number is compared, so 202406 fails
    // against 202405.
    bool ok = decimo ? mes / 100 <= ano : mes <= referencia;
    // The final month must also not precede the initial one: 202402 fails after 202403 even when
    // the competence is 202405. An initial month that is empty or invalid is left out of the test.
    if (tipo == 1 && !edREFINICGPS->IsEmpty() && edREFINICGPS->ValidaData()) ok = ok && mes >= edREFINICGPS->GetData_AnoMesBD();
    if (ok) return true;
    DlgWarOk(this, tipo == 0 ? kMesInicial : kMesFinal);
    if (campo->CanFocus()) campo->SetFocus();
    return false;
}

// On leaving the field the result is dropped, so the person gets the message and the focus;
// ValidateOK calls ValidaMes again and uses its result to refuse the save.
void TfrLancamentoCompensacaoGPS::edREFINICGPSValidar(TObject*) {
    if (!edREFINICGPS->GetExitAcima()) ValidaMes(0);
}

void TfrLancamentoCompensacaoGPS::edREFFIMCGPSValidar(TObject*) {
    if (!edREFFIMCGPS->GetExitAcima()) ValidaMes(1);
}

// An entry being typed is checked at the date its competence field holds; a stored one at the
// first day of its stored competence.
bool TfrLancamentoCompensacaoGPS::ExisteBloqueio() {
    // Without a company or a competence there is no date to look up, so no lock is reported.
    // ValidateOK tests the competence separately afterwards.
    if (!edCODEMP->ValorInformado()) return false;
    int competencia = CompetenciaArmazenada();
    // For a change, the stored competence replaces the typed one, so typing another date does not
    // take the entry out of a locked period. BDREFCGPS still holds the old value because
    // BeforeApplyUpdates has not yet written the new one.
    if (FieldsContainerFolha->Estado() == TEstadoRegistro::Alteracao && FLancamentoCompGPSDAO->FN("BDREFCGPS").AsInteger() > 0)
        competencia = FLancamentoCompGPSDAO->FN("BDREFCGPS").AsInteger();
    if (competencia == 0) return false;
    // Month 13 is brought down to December for the lookup: 202413 becomes the smaller of 202413
    // and 202412, while 202405 stays as it is.
    competencia = std::min(competencia, competencia / 100 * 100 + 12);
    if (!TemBloqueioContabil_E_Lancamentos(Servico<DbContext>(), edCODEMP->ValorInteger(), competencia, kRecurso,
                                           Host().Usuario().codigo))
        return false;
    DlgInfOk(this, MensagemBloqueio(Host().Usuario().nome));
    return true;
}

// Rebuilds the two controls from the stored number: 202413 leaves remainder 13, so the box is
// ticked and the year 2024 shown. A stored 0 leaves the field empty.
void TfrLancamentoCompensacaoGPS::AfterLoadFields(TObject*) {
    const int armazenada = FLancamentoCompGPSDAO->FN("BDREFCGPS").AsInteger();
    const bool decimo = armazenada % 100 == 13;
    ck13->SetChecked(decimo);
    // Called directly so that type and caption follow the box, and before the value is set,
    // because ck13Click clears the field.
    ck13Click(ck13);
    if (decimo)
        edREFCGPS->SetData_Ano(std::to_string(armazenada / 100));
    else if (armazenada > 0)
        edREFCGPS->SetData_AnoMesBD(armazenada);
    spOnline->SetEnabled(true);
}

// The posting is only checked here: it is written with the entry, once the entry has its key,
// in the save's transaction (the manager's AfterPostRow).
void TfrLancamentoCompensacaoGPS::ValidateOK(TObject*, bool& inconsistente) {
    // The lock comes first, and each failed step returns at once, so the person sees one message
    // at a time.
    if (ExisteBloqueio()) {
        inconsistente = true;
        return;
    }
    if (CompetenciaArmazenada() == 0) {
        DlgWarOk(this, std::string("O campo ^") + (ck13->Checked() ? "Ano" : "Competência") + " é obrigatório!");
        if (edREFCGPS->CanFocus()) edREFCGPS->SetFocus();
        inconsistente = true;
        return;
    }
    // The final month is not tested when the initial one fails, which avoids a second message and
    // a second move of the focus.
    if (!ValidaMes(0) || !ValidaMes(1)) {
        inconsistente = true;
        return;
    }
    // The flag may already be true on entry; the accounting check is then left out, as the save is
    // refused anyway.
    if (inconsistente) return;
    TLancamentoCompensacaoGPSMGR& dao = Lancamentos();
    // FValidaOnline is true just around OnLine and goes back to false before the save, where the
    // manager does the real posting.
    dao.FValidaOnline = true;
    const int empresa = edCODEMP->ValorInteger();
    // The cost centre plan is looked up with December in place of month 13, while the validation
    // itself receives the unreduced competence, such as 202413.
    dao.SetValidacaoOnLine(empresa, dao.PlanoCentroCusto(empresa, std::min(CompetenciaArmazenada(), CompetenciaArmazenada() / 100 * 100 + 12)),
                           CompetenciaArmazenada(), static_cast<int64_t>(edCODTPCC->GetValor().IntegerPart()), edVALDESCCGPS->GetValor());
    dao.OnLine();
    dao.FValidaOnline = false;
    if (dao.FErroContabil) {
        DlgWarOk(this, dao.ErroContabil());
        inconsistente = true;
    }
}

// Writes the two values that no bound field supplies: the competence and the cost centre plan.
// ValidateOK has already refused a competence of 0. The plan is looked up by the same rule as
// there, so the check and the stored entry agree; change both together.
void TfrLancamentoCompensacaoGPS::BeforeApplyUpdates(TObject*) {
    TLancamentoCompensacaoGPSMGR& dao = Lancamentos();
    const int competencia = CompetenciaArmazenada();
    dao.Edit();
    dao.FN("BDREFCGPS").SetAsInteger(competencia);
    dao.FN("BDCODCENTRO").SetAsInteger(dao.PlanoCentroCusto(dao.FN("BDCODEMP").AsInteger(), std::min(competencia, competencia / 100 * 100 + 12)));
    dao.Post();
}

void TfrLancamentoCompensacaoGPS::spOnlineClick(TObject*) {
    // Enabled is tested here too, so a call made directly from code also does nothing while no
    // entry is loaded.
    if (!spOnline->Enabled() || !edCODEMP->ValorInformado()) return;
    TfrConsultaContabilizacao::pAbreConsultaContabilizacaoSQLComp(*this, TLancamentoCompensacaoGPSMGR::kSqlContabilizacao,
                                                                   {edCODEMP->ValorInteger(), edCHAVE->ValorInteger()});
}

void TfrLancamentoCompensacaoGPS::spConsRefClick(TObject*) {
    // The list holds the edit controls, not their values, with the company first and the
    // competence second.
    TPackages_Padrao_VEK::CarregaFormParamsObj(kAcompanhamento, this, TListaObj{TListaItem(edCODEMP), TListaItem(edREFCGPS)});
}

void TfrLancamentoCompensacaoGPS::BeforeDelete(TObject*) {
    // ExisteBloqueio has already told the person why, so Abort just leaves by exception and the
    // deletion does not go on.
    if (ExisteBloqueio()) Abort();
}

}  // namespace pm
