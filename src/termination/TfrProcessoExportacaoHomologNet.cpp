/*
 * Runs a company export over the employees dismissed in one competence, handing them one at a time
 * to TExportaHomologNet. Leaving the employee edit looks up the termination and either locks the
 * competence to its month or flags the edit, and PodeIniciarProcesso later refuses to start on
 * that flag. CreateDAO builds the query object that SelectProcesso fills and Processo walks, so
 * they must run in that order. InicioProcesso resets the inconsistency list and two flags: one
 * says that at least one employee was exported, the other that the loop reached its end.
 * FimProcesso reads both to decide whether to open the consult.
 */
#include "termination/TfrProcessoExportacaoHomologNet.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/staff/events/TRescisaoMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TBaixaTarefa.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "termination/TExportaHomologNet.h"

namespace pm {

namespace {

// The termination's own reference month wins; zero means none was stored and the month of the
// termination date is used. A termination dated 31 May with reference June gives June, and with
// reference 0 gives May.
int MesDaRescisao(const TRescisaoMGR& rescisao) {
    return rescisao.GetREFRESCISAO() != 0 ? rescisao.GetREFRESCISAO() : rescisao.GetDATARESCISAO().GetAnoMes();
}

}  // namespace

TfrProcessoExportacaoHomologNet::TfrProcessoExportacaoHomologNet(TComponent* owner) : TfrProcesso_Empresa_Padrao_VEK(owner) {
    SetCaption("Exportação para o ^HomologNet");
    lbCODCOL = Add<TLabel>("lbCODCOL");
    lbCODCOL->SetCaption("Colaborador:");
    edCODCOL = Add<TEdit_Codigo_Search_Folha>("edCODCOL");
    edCODCOL->SetPesquisa("VW_COLABORADORES_REF_ATUAL", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetConsulta("TfrConsultaColCon");
    // The company edit comes from the base class, so it already exists here; the employee search
    // is tied to the company typed in it.
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->OnExit = Method(this, &TfrProcessoExportacaoHomologNet::edCODCOLValidar);
    lbVersao = Add<TLabel>("lbVersao");
    lbVersao->SetCaption("Versão:");
    edVersao = Add<TEdit>("edVersao");
    edVersao->SetMaxLength(10);
    edVersao->SetText(TExportaHomologNet::kVersaoPadrao);
    lbDiretorio = Add<TLabel>("lbDiretorio");
    lbDiretorio->SetCaption("Diretório:");
    edDiretorio = Add<TEdit>("edDiretorio");
    edDiretorio->SetMaxLength(300);
#ifdef _WIN32
    edDiretorio->SetText("c:\\");
#else
    edDiretorio->SetText("/");
#endif
    spDiretorio = Add<TSpeedButton>("spDiretorio");
    spDiretorio->SetHint("Selecionar a pasta");
    spDiretorio->OnClick = Method(this, &TfrProcessoExportacaoHomologNet::spDiretorioClick);
    lbRefExp = Add<TLabel>("lbRefExp");
    lbRefExp->SetCaption("Competência:");
    edRefExp = Add<TEdit_Competencia_VEK>("edRefExp");
    lbCTPS = Add<TLabel>("lbCTPS");
    lbCTPS->SetCaption("CTPS DIGITAL - Não havendo informações de CTPS nos cadastros, será considerado o número do CPF do colaborador.");
    lbCTPS->SetFontBold(true);
    spConsulta->SetHint("Consulta de dados exportados");
    // The base class owns this button; the screen only supplies its hint and handler.
    spConsulta->OnClick = Method(this, &TfrProcessoExportacaoHomologNet::spConsultaClick);
}

// Defined here because the header only forward-declares TRescisaoMGR, and the unique_ptr member
// needs the complete type to delete it.
TfrProcessoExportacaoHomologNet::~TfrProcessoExportacaoHomologNet() = default;

void TfrProcessoExportacaoHomologNet::FormShow() {
    TfrProcesso_Empresa_Padrao_VEK::FormShow();
    IniciaEmpresaDaSessao(*edCODEMP);
}

void TfrProcessoExportacaoHomologNet::edCODCOLValidar(TObject*) {
    if (edCODCOL->GetExitAcima()) return;
    // The competence is freed and the flag cleared before any check, so erasing the employee or
    // changing to another one undoes the lock left by the previous lookup.
    edRefExp->SetEnabled(true);
    lbRefExp->SetEnabled(true);
    edCODCOL->SetInconsistente(false);
    if (!edCODCOL->ValorInformado() || edCODCOL->ValorInteger() <= 0 || !edCODEMP->ValorInformado()) return;
    TRescisaoMGR rescisao(Servico<DbContext>(), this, false);
    if (!rescisao.Select_LancaRescisao(edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), 0)) {
        // The flag outlives this handler: PodeIniciarProcesso reads it and refuses to start while
        // it is set.
        edCODCOL->SetInconsistente(true);
        DlgWarOk(this, "Colaborador informado não está demitido!");
        edCODCOL->SetFocus();
        return;
    }
    // The employee's termination month replaces whatever competence was typed, and the edit is
    // then disabled. SelectProcesso filters by both employee and competence, so a different month
    // would not find him.
    edRefExp->SetData_AnoMesBD(MesDaRescisao(rescisao));
    edRefExp->SetEnabled(false);
    lbRefExp->SetEnabled(false);
    if (edVersao->CanFocus()) edVersao->SetFocus();
}

void TfrProcessoExportacaoHomologNet::spDiretorioClick(TObject*) {
    // The dialog returns an optional; when it is empty, the current directory stays as it was.
    if (const auto pasta = DlgEscolhePasta(this, edDiretorio->Text())) edDiretorio->SetText(*pasta);
}

// The consult receives the edits themselves, by position: company, competence, employee. Changing
// the order here means changing it in the consult too. FimProcesso also calls this method, so it
// must not depend on the sender.
void TfrProcessoExportacaoHomologNet::spConsultaClick(TObject*) {
    TListaObj lista;
    lista.Add(edCODEMP);
    lista.Add(edRefExp);
    lista.Add(edCODCOL);
    TPackagesUtil::CarregaFormParamsObj(kConsulta, this, lista);
}

bool TfrProcessoExportacaoHomologNet::PodeIniciarProcesso() {
    if (!TfrProcesso_Empresa_Padrao_VEK::PodeIniciarProcesso()) return false;
    if (edCODCOL->Inconsistente()) {
        DlgWarOk(this, "Colaborador informado não está demitido!");
        return false;
    }
    // The competence is required even without an employee, since it selects the dismissed
    // employees and dates the write-offs.
    if (edRefExp->IsEmpty()) {
        DlgWarOk(this, "Informe a competência.");
        if (edRefExp->CanFocus()) edRefExp->SetFocus();
        return false;
    }
    return true;
}

void TfrProcessoExportacaoHomologNet::InicioProcesso() {
    TfrProcesso_Empresa_Padrao_VEK::InicioProcesso();
    // Without this reset, a second run on the same screen would keep the messages of the first and
    // could open the consult on the strength of its flags.
    Inconsistencias->Clear();
    FPodeAbrirConsulta = false;
    concluiu_ = false;
}

void TfrProcessoExportacaoHomologNet::CreateDAO() {
    TfrProcesso_Empresa_Padrao_VEK::CreateDAO();
    FDaoListaCol = std::make_unique<TRescisaoMGR>(Servico<DbContext>(), this, false);
}

void TfrProcessoExportacaoHomologNet::SelectProcesso() {
    TfrProcesso_Empresa_Padrao_VEK::SelectProcesso();
    // With an employee typed the query is narrowed to him through a bound parameter; otherwise an
    // empty command adds no employee condition. Both conditions use the alias RESC, which the
    // query of Select_DemitidosMes has to keep.
    const SqlCommand colaborador =
        edCODCOL->ValorInformado() ? SqlCommand{"RESC.BDCODCOL = ?", {edCODCOL->ValorInteger()}} : SqlCommand{};
    FDaoListaCol->Select_DemitidosMes(CondicaoEmpresas("RESC.BDCODEMP"), colaborador, edRefExp->GetData_AnoMesBD());
}

void TfrProcessoExportacaoHomologNet::Processo() {
    TfrProcesso_Empresa_Padrao_VEK::Processo();
    const int total = FDaoListaCol->RecordCount();
    // The write-offs are dated on the last day of the competence, not on the termination date: for
    // February 2024 that is 29 February.
    const TDateTime_VEK ultimoDia = edRefExp->GetData().LastDayOfMonth();
    if (FStatus != nullptr) FStatus->SetMaximo(0, total);
    for (FDaoListaCol->First(); !FDaoListaCol->Eof(); FDaoListaCol->Next()) {
        // A cancel leaves before concluiu_ is set, so FimProcesso does not open the consult. The
        // write-offs already made for earlier employees are not undone here.
        if (Cancelado()) return;
        // The status window is optional; the export runs the same without it.
        if (FStatus != nullptr) {
            FStatus->SetTexto(0, "Exportando colaborador " + std::to_string(FDaoListaCol->RecNo()) + " de " + std::to_string(total));
            FStatus->SetPosicao(0, FDaoListaCol->RecNo());
            FStatus->Update();
        }
        const int empresa = FDaoListaCol->GetCODEMP();
        // A new exporter for each employee, so nothing held in it passes from one to the next. The
        // inconsistency list is shared, which gathers the messages of the whole run.
        TExportaHomologNet exportacao(Servico<DbContext>());
        exportacao.FInconsistencia = Inconsistencias;
        exportacao.FVersao = std::string(Trim(edVersao->Text()));
        exportacao.FDiretorio = std::string(Trim(edDiretorio->Text()));
        exportacao.FExportaTodosSalarios = true;
        exportacao.FStatus = FStatus;
        // Only an employee exported without error counts as the obligation done.
        if (!exportacao.ExportarColaborador(empresa, FDaoListaCol->GetCODCOL())) continue;
        // One success is enough to set this flag, even if other employees fail; FimProcesso then
        // still checks the list for errors.
        FPodeAbrirConsulta = true;
        TBaixaTarefa::Obrigacao(*this, ptNenhum, empresa, ultimoDia, ClassName(), ComplementoTarefa(), kObrigacao, "", "", 0);
        TBaixaTarefa::Servico(*this, ptNenhum, empresa, ultimoDia, ClassName(), ComplementoTarefa(), kObrigacao, true, "", 0);
    }
    // Added only when some employee was exported, because it sends the user to the consult for the
    // data.
    if (FPodeAbrirConsulta)
        Inconsistencias->Add_Atencao("O arquivo do ^HomologNet não foi gravado em \"" + std::string(Trim(edDiretorio->Text())) +
                                     "\": o leiaute da versão " + std::string(Trim(edVersao->Text())) +
                                     " não está disponível nesta instalação. Os dados exportados estão na consulta do ^HomologNet.");
    concluiu_ = true;
}

void TfrProcessoExportacaoHomologNet::FimProcesso() {
    TfrProcesso_Empresa_Padrao_VEK::FimProcesso();
    // Three conditions must hold: the loop was not cancelled, at least one employee was exported,
    // and the list has no errors. With no dismissed employee the loop ends normally, but
    // FPodeAbrirConsulta stays false and nothing opens.
    if (concluiu_ && FPodeAbrirConsulta && !Inconsistencias->TemErros()) spConsultaClick(this);
}

}  // namespace pm
