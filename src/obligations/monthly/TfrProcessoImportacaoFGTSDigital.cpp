/*
 * Runs the import of FGTS Digital reports from a folder and opens their comparison with the
 * payroll. One import manager, FImportacao, serves both: Processo loads it with the screen's
 * fields and executes it, and spPreviaImpressaoClick loads it again to show the comparison.
 * Processo leaves in FComparar whether there is something to compare, and FimProcesso consumes
 * that flag to offer the report. The remaining handlers keep the company, employee and branch
 * fields consistent and open the consult and the portal.
 */
#include "obligations/monthly/TfrProcessoImportacaoFGTSDigital.h"

#include <filesystem>

#include "obligations/monthly/TConsultaEmpresaGuias.h"
#include "obligations/monthly/TImportacaoFGTSDigitalCSVDBMgr.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/screens/paycontrols/TEdit_ColCon.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/veklink/IUrlOpener.h"
#include "platform/veklink/THostContext.h"

namespace pm {

TfrProcessoImportacaoFGTSDigital::TfrProcessoImportacaoFGTSDigital(TComponent* owner) : TfrProcesso_Padrao_VEK(owner) {
    SetCaption("Comparativo FGTS ^Digital");
    // Creates a label and sets its caption in one step; the component name and the shown text are
    // separate arguments.
    auto rotulo = [&](const char* nome, const char* texto) {
        TLabel* l = Add<TLabel>(nome);
        l->SetCaption(texto);
        return l;
    };
    lbCompetencia = rotulo("lbCompetencia", "Competência:");
    edCompetencia = Add<TEdit_Competencia_VEK>("edCompetencia");
    edCompetencia->SetAceitaVazio(true);
    lbDiretorio = rotulo("lbDiretorio", "Diretório origem:");
    edDiretorio = Add<TEdit>("edDiretorio");
    edDiretorio->SetMaxLength(200);
    spDiretorio = Add<TSpeedButton>("spDiretorio");
    spDiretorio->SetHint("Selecionar diretório");
    spDiretorio->OnClick = Method(this, &TfrProcessoImportacaoFGTSDigital::spDiretorioClick);
    lbCODEMP = rotulo("lbCODEMP", "Empregadores:");
    edCODEMP = Add<TEdit_Codigo_Search_VEK>("edCODEMP");
    edCODEMP->SetPesquisaEmpresas();
    edCODEMP->SetMultiSelecao(true);
    edCODEMP->SetMaxLength(6);
    edCODEMP->OnChange = Method(this, &TfrProcessoImportacaoFGTSDigital::edCODEMPChange);
    edCODEMP->OnExit = Method(this, &TfrProcessoImportacaoFGTSDigital::edCODEMPExit);
    lbCODCOLCON = rotulo("lbCODCOLCON", "Colaboradores:");
    edCODCOLCON = Add<TEdit_ColCon>("edCODCOLCON");
    edCODCOLCON->SetPesquisa("VW_COLABORADORES_REF_ATUAL", "BDCODCOL", "BDNOMCOL");
    edCODCOLCON->SetMasterEdit(edCODEMP);
    edCODCOLCON->SetMultiSelecao(true);
    edCODCOLCON->SetMaxLength(6);
    edCODCOLCON->SetHint("F5 para habilitar/desabilitar colaboradores|F11 - Selecionar, Ctrl + F11 - Tira seleção");
    // Starts disabled because no company is entered yet; edCODEMPChange enables it.
    edCODCOLCON->SetEnabled(false);
    ckPuxaFiliais = Add<TCheckBox>("ckPuxaFiliais");
    ckPuxaFiliais->SetCaption("Puxa filiais:");
    ckPuxaFiliais->SetChecked(true);
    lbOrdem = rotulo("lbOrdem", "Ordem de Impressão:");
    cbOrdem = Add<TComboBox>("cbOrdem");
    cbOrdem->SetStyle(TComboBoxStyle::csDropDownList);
    // The position chosen goes to the manager as FOrdem: 0 alphabetical, 1 CPF, 2 code. Reordering
    // these texts would change what each one selects.
    for (const char* item : {"Alfabética", "CPF", "Código"}) cbOrdem->Items().Add(item);
    cbOrdem->SetItemIndex(0);
    lbTipoFechamento = rotulo("lbTipoFechamento", "Apuração:");
    cbTipoFechamento = Add<TComboBox>("cbTipoFechamento");
    cbTipoFechamento->SetStyle(TComboBoxStyle::csDropDownList);
    // Position 1 is what the run and the comparison read as annual, so the order of these two
    // texts matters.
    for (const char* item : {"Mensal", "Anual (13° salário)"}) cbTipoFechamento->Items().Add(item);
    cbTipoFechamento->SetItemIndex(0);
    ckMostraSomenteDiferenca = Add<TCheckBox>("ckMostraSomenteDiferenca");
    ckMostraSomenteDiferenca->SetCaption("Somente com diferenças:");
    spPreviaImpressao = Add<TSpeedButton>("spPreviaImpressao");
    spPreviaImpressao->SetHint("Visualizar relatório (Alt + F8)");
    spPreviaImpressao->OnClick = Method(this, &TfrProcessoImportacaoFGTSDigital::spPreviaImpressaoClick);
    spConsulta = Add<TSpeedButton>("spConsulta");
    spConsulta->SetHint("Consulta");
    spConsulta->OnClick = Method(this, &TfrProcessoImportacaoFGTSDigital::spConsultaClick);
    spCalcMultaFGTS = Add<TSpeedButton>("spCalcMultaFGTS");
    spCalcMultaFGTS->SetHint("FGTS DIgital");
    spCalcMultaFGTS->OnClick = Method(this, &TfrProcessoImportacaoFGTSDigital::spCalcMultaFGTSClick);
    // The import reads its files in two bars of the run's progress window.
    SetBarrasStatus(2);
}

// The components are destroyed in the destructor body, while FImportacao and the other members of
// this class still exist.
TfrProcessoImportacaoFGTSDigital::~TfrProcessoImportacaoFGTSDigital() { DestroyComponents(); }

// Reached from the comparison button as well as from the run, so the manager is created once and
// then reused.
void TfrProcessoImportacaoFGTSDigital::CreateDAO() {
    TfrProcesso_Padrao_VEK::CreateDAO();
    if (!FImportacao) {
        FImportacao = std::make_unique<TImportacaoFGTSDigitalCSVDBMgr>(Servico<DbContext>(), this);
        FImportacao->SetInconsistencias_VEK(Inconsistencias);
    }
}

// A dialog closed without a choice returns no folder and the text already in the field stays.
void TfrProcessoImportacaoFGTSDigital::spDiretorioClick(TObject*) {
    if (const auto pasta = DlgEscolhePasta(this, std::string(Trim(edDiretorio->Text())))) edDiretorio->SetText(*pasta);
}

// Employees are chosen within a company, so clearing the company also clears and disables them.
void TfrProcessoImportacaoFGTSDigital::edCODEMPChange(TObject*) {
    const bool temEmpresa = !Trim(edCODEMP->Text()).empty();
    if (!temEmpresa) edCODCOLCON->SetText("");
    edCODCOLCON->SetEnabled(temEmpresa);
}

// True for exactly one registered company that is a head office; an empty selection or two
// companies give false without a query.
bool TfrProcessoImportacaoFGTSDigital::EmpresaMatriz() const {
    const auto selecao = edCODEMP->SelecaoCadastrada();
    if (selecao.size() != 1) return false;
    return TConsultaEmpresaGuias::EhMatriz(Servico<DbContext>(), selecao.front());
}

// Sets the branches option by three cases: no company forces it on, a single head office lets the
// person choose, and anything else forces it off.
void TfrProcessoImportacaoFGTSDigital::edCODEMPExit(TObject*) {
    if (Trim(edCODEMP->Text()).empty()) {
        ckPuxaFiliais->SetChecked(true);
        ckPuxaFiliais->SetEnabled(false);
    } else if (EmpresaMatriz()) {
        // The tick itself is not changed here: after a company that is not a head office it is
        // still off, and the person has to turn it on.
        ckPuxaFiliais->SetEnabled(true);
    } else {
        ckPuxaFiliais->SetChecked(false);
        ckPuxaFiliais->SetEnabled(false);
    }
}

// The question comes before the folder is looked at, as the person has always been asked.
bool TfrProcessoImportacaoFGTSDigital::PodeIniciarProcesso() {
    if (!TfrProcesso_Padrao_VEK::PodeIniciarProcesso()) return false;
    if (DlgConfSimNao(this, "Deseja realizar a importação?") != mrYes) return false;
    const std::string pasta(Trim(edDiretorio->Text()));
    if (pasta.empty()) {
        DlgInfOk(this, "Diretório não está informado!");
        if (edDiretorio->CanFocus()) edDiretorio->SetFocus();
        return false;
    }
    if (!std::filesystem::is_directory(pasta)) {
        DlgWarOk(this, "Diretório inválido!");
        if (edDiretorio->CanFocus()) edDiretorio->SetFocus();
        return false;
    }
    return true;
}

// The import runs as the process steps run it, so that the run ends concluded when it read the
// folder's reports to their end; a Cancel stops it silently, as it always has.
void TfrProcessoImportacaoFGTSDigital::Processo() {
    TfrProcesso_Padrao_VEK::Processo();
    // Cleared first so that a run that fails early does not offer the comparison left by another.
    FComparar = false;
    FImportacao->SetArquivo(std::string(Trim(edDiretorio->Text())));
    // The run's status is lent to the manager; FimProcesso takes it back, since the manager
    // outlives the run.
    FImportacao->SetStatus(FStatus);
    FImportacao->FCodEmp = std::string(Trim(edCODEMP->Text()));
    FImportacao->FAnual = cbTipoFechamento->ItemIndex() == 1;
    // An empty competence is allowed for the import and goes as 0, but the comparison needs one.
    FImportacao->FComp = edCompetencia->IsEmpty() ? 0 : edCompetencia->GetData_AnoMesBD();
    SetEnabled(false);
    // The destructor enables the screen again on every way out of the method, including the
    // rethrown failure and the two aborts below.
    struct Reabilita {
        TfrProcessoImportacaoFGTSDigital* tela;
        ~Reabilita() { tela->SetEnabled(true); }
    } reabilita{this};
    try {
        FImportacao->Execute();
    } catch (...) {
        // what was imported before the failure may still be compared
        FComparar = FImportacao->FExecutado && FImportacao->FImprimir;
        throw;
    }
    // Set before the aborts, which leave the method by exception and would otherwise skip it.
    FComparar = FImportacao->FExecutado && FImportacao->FImprimir;
    // refused before importing (an archive over its limit): the list says why
    if (!FImportacao->FExecutado) Abort();
    // A folder without a report to import is no import: the list says so.
    if (!FImportacao->FTemArquivos) Abort();
    // With inconsistencies in the list, no success message is shown.
    if (Inconsistencias->Count() == 0) DlgInfOk(this, "Importação realizada com sucesso!");
}

// Ends the run in the base form first, then detaches the status and offers the comparison.
void TfrProcessoImportacaoFGTSDigital::FimProcesso() {
    TfrProcesso_Padrao_VEK::FimProcesso();
    // The manager may not exist if the run ended before CreateDAO.
    if (FImportacao) FImportacao->SetStatus(nullptr);
    // The flag is copied and cleared before the offer, so one run offers its comparison at most
    // once.
    const bool comparar = FComparar;
    FComparar = false;
    // The comparison is a screen to look at: a run nobody watches does not open it.
    if (comparar && !Automatico() && !edCompetencia->IsEmpty()) OfereceComparacao();
}

// FMsg carries the companies that already had an import in the competence. When it is blank the
// report opens at once; otherwise the person is told which they are and confirms.
void TfrProcessoImportacaoFGTSDigital::OfereceComparacao() {
    if (Trim(FImportacao->FMsg).empty()) {
        spPreviaImpressaoClick(this);
    } else if (DlgConfSimNao(this, "Empresa(s): " + FImportacao->FMsg + ", já possui(em) importação na competência " +
                                       edCompetencia->GetData_MesAno() + ", deseja abrir relatório para conferência?") == mrYes) {
        spPreviaImpressaoClick(this);
    }
}

// Works without a previous import: it needs a competence, creates the manager if necessary and
// sets all the report's filters from the screen as it is now.
void TfrProcessoImportacaoFGTSDigital::spPreviaImpressaoClick(TObject*) {
    if (edCompetencia->IsEmpty()) {
        DlgInfOk(this, "Campo competência para consultas, não pode ficar em branco!");
        return;
    }
    CreateDAO();
    const std::string empresa(Trim(edCODEMP->Text()));
    const std::string colaborador(Trim(edCODCOLCON->Text()));
    // An empty company or employee field is passed as "0", whereas Processo passes the company
    // text as typed, even when empty. Both write the same FCodEmp, so each sets it again before
    // use.
    FImportacao->FCodEmp = empresa.empty() ? "0" : empresa;
    FImportacao->FCodCol = colaborador.empty() ? "0" : colaborador;
    FImportacao->FComp = edCompetencia->GetData_AnoMesBD();
    FImportacao->FPuxaFilial = ckPuxaFiliais->Checked();
    FImportacao->FAnual = cbTipoFechamento->ItemIndex() == 1;
    FImportacao->FOrdem = cbOrdem->ItemIndex();
    FImportacao->FImprimeSomenteDiferencas = ckMostraSomenteDiferenca->Checked();
    FImportacao->ChamaProcessoTreeView();
}

// Hands the company field to the consult form, which is opened by its class name.
void TfrProcessoImportacaoFGTSDigital::spConsultaClick(TObject*) {
    TListaObj lista;
    lista.Add(edCODEMP);
    TPackages_Padrao_VEK::CarregaFormParams("TfrConsultaFGTSDigComparativo", this, lista);
}

// Takes the portal's address from the installation's setting, checks it and opens the login page;
// a missing setting, another scheme or a failed opening ends in a message.
void TfrProcessoImportacaoFGTSDigital::spCalcMultaFGTSClick(TObject*) {
    std::string endereco(Trim(Host().Setting(kConfiguracaoPortal)));
    if (endereco.empty()) {
        DlgInfOk(this, "O portal do FGTS Digital não pode ser aberto: informe o endereço do portal (\"" +
                           std::string(kConfiguracaoPortal) + "\") nas configurações.");
        return;
    }
    // The comparison is case-sensitive, so a scheme written in capitals is refused too.
    if (!endereco.starts_with("https://")) {
        DlgWarOk(this, "O endereço do portal do FGTS Digital precisa começar por https://: " + endereco);
        return;
    }
    while (!endereco.empty() && endereco.back() == '/') endereco.pop_back();
    // Trailing slashes were removed above, so an address ending in two of them still gets exactly
    // one before "portal".
    endereco += "/portal/login";
    IUrlOpener* abridor = Host().UrlOpener();
    // Having no opener and an opener that reports failure give the same message.
    if (abridor == nullptr || !abridor->Abre(endereco)) DlgWarOk(this, "Não foi possível abrir o portal do FGTS Digital: " + endereco);
}

}  // namespace pm
