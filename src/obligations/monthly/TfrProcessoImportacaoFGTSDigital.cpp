#include "obligations/monthly/TfrProcessoImportacaoFGTSDigital.h"

#include <filesystem>

#include "obligations/monthly/TImportacaoFGTSDigitalCSVDBMgr.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/forms/TEdit_ColCon.h"
#include "platform/ui/Dialogs.h"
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
    edCODCOLCON->SetEnabled(false);
    ckPuxaFiliais = Add<TCheckBox>("ckPuxaFiliais");
    ckPuxaFiliais->SetCaption("Puxa filiais:");
    ckPuxaFiliais->SetChecked(true);
    lbOrdem = rotulo("lbOrdem", "Ordem de Impressão:");
    cbOrdem = Add<TComboBox>("cbOrdem");
    cbOrdem->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* item : {"Alfabética", "CPF", "Código"}) cbOrdem->Items().Add(item);
    cbOrdem->SetItemIndex(0);
    lbTipoFechamento = rotulo("lbTipoFechamento", "Apuração:");
    cbTipoFechamento = Add<TComboBox>("cbTipoFechamento");
    cbTipoFechamento->SetStyle(TComboBoxStyle::csDropDownList);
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
    // OK runs the import itself, not the process steps of the base.
    spOK->OnClick = Method(this, &TfrProcessoImportacaoFGTSDigital::spOKClick);
}

TfrProcessoImportacaoFGTSDigital::~TfrProcessoImportacaoFGTSDigital() { DestroyComponents(); }

void TfrProcessoImportacaoFGTSDigital::CreateDAO() {
    TfrProcesso_Padrao_VEK::CreateDAO();
    if (!FImportacao) {
        FImportacao = std::make_unique<TImportacaoFGTSDigitalCSVDBMgr>(Servico<DbContext>(), this);
        FImportacao->SetInconsistencias_VEK(Inconsistencias);
    }
}

void TfrProcessoImportacaoFGTSDigital::spDiretorioClick(TObject*) {
    if (const auto pasta = DlgEscolhePasta(this, std::string(Trim(edDiretorio->Text())))) edDiretorio->SetText(*pasta);
}

void TfrProcessoImportacaoFGTSDigital::edCODEMPChange(TObject*) {
    const bool temEmpresa = !Trim(edCODEMP->Text()).empty();
    if (!temEmpresa) edCODCOLCON->SetText("");
    edCODCOLCON->SetEnabled(temEmpresa);
}

bool TfrProcessoImportacaoFGTSDigital::EmpresaMatriz() const {
    const auto selecao = edCODEMP->SelecaoCadastrada();
    if (selecao.size() != 1) return false;
    Transaction t(Servico<DbContext>().Connection(), DbContext::ReadOptions());
    const DbRows rows = t.Query("select E.BDCODMATRIZ from TEMPRESAS E where E.BDCODEMP = ?", {selecao.front()});
    return !rows.rows.empty() && rows.rows[0][0].IsNull();
}

void TfrProcessoImportacaoFGTSDigital::edCODEMPExit(TObject*) {
    if (Trim(edCODEMP->Text()).empty()) {
        ckPuxaFiliais->SetChecked(true);
        ckPuxaFiliais->SetEnabled(false);
    } else if (EmpresaMatriz()) {
        ckPuxaFiliais->SetEnabled(true);
    } else {
        ckPuxaFiliais->SetChecked(false);
        ckPuxaFiliais->SetEnabled(false);
    }
}

void TfrProcessoImportacaoFGTSDigital::spOKClick(TObject*) {
    if (DlgConfSimNao(this, "Deseja realizar a importação?") != mrYes) return;
    const std::string pasta(Trim(edDiretorio->Text()));
    if (pasta.empty()) {
        DlgInfOk(this, "Diretório não está informado!");
        if (edDiretorio->CanFocus()) edDiretorio->SetFocus();
        return;
    }
    if (!std::filesystem::is_directory(pasta)) {
        DlgWarOk(this, "Diretório inválido!");
        if (edDiretorio->CanFocus()) edDiretorio->SetFocus();
        return;
    }
    CreateDAO();
    FImportacao->SetArquivo(pasta);
    FImportacao->FCodEmp = std::string(Trim(edCODEMP->Text()));
    FImportacao->FAnual = cbTipoFechamento->ItemIndex() == 1;
    FImportacao->FComp = edCompetencia->IsEmpty() ? 0 : edCompetencia->GetData_AnoMesBD();
    SetEnabled(false);
    struct Reabilita {
        TfrProcessoImportacaoFGTSDigital* tela;
        ~Reabilita() { tela->SetEnabled(true); }
    } reabilita{this};
    std::exception_ptr falha;
    try {
        FImportacao->Execute();
    } catch (...) {
        falha = std::current_exception();
    }
    if (!falha) {
        if (!FImportacao->FExecutado) {
            // refused before importing (an archive over its limit): the person reads why
            if (FImportacao->Recusada()) Inconsistencias->Execute();
            return;
        }
        if (Inconsistencias->Count() == 0) DlgInfOk(this, "Importação realizada com sucesso!");
        else Inconsistencias->Execute();
    }
    if (FImportacao->FExecutado && FImportacao->FImprimir && !edCompetencia->IsEmpty()) {
        if (Trim(FImportacao->FMsg).empty()) {
            spPreviaImpressaoClick(this);
        } else if (DlgConfSimNao(this, "Empresa(s): " + FImportacao->FMsg + ", já possui(em) importação na competência " +
                                           edCompetencia->GetData_MesAno() + ", deseja abrir relatório para conferência?") ==
                   mrYes) {
            spPreviaImpressaoClick(this);
        }
    }
    if (falha) std::rethrow_exception(falha);
}

void TfrProcessoImportacaoFGTSDigital::spPreviaImpressaoClick(TObject*) {
    if (edCompetencia->IsEmpty()) {
        DlgInfOk(this, "Campo competência para consultas, não pode ficar em branco!");
        return;
    }
    CreateDAO();
    const std::string empresa(Trim(edCODEMP->Text()));
    const std::string colaborador(Trim(edCODCOLCON->Text()));
    FImportacao->FCodEmp = empresa.empty() ? "0" : empresa;
    FImportacao->FCodCol = colaborador.empty() ? "0" : colaborador;
    FImportacao->FComp = edCompetencia->GetData_AnoMesBD();
    FImportacao->FPuxaFilial = ckPuxaFiliais->Checked();
    FImportacao->FAnual = cbTipoFechamento->ItemIndex() == 1;
    FImportacao->FOrdem = cbOrdem->ItemIndex();
    FImportacao->FImprimeSomenteDiferencas = ckMostraSomenteDiferenca->Checked();
    FImportacao->ChamaProcessoTreeView();
}

void TfrProcessoImportacaoFGTSDigital::spConsultaClick(TObject*) {
    TListaObj lista;
    lista.Add(edCODEMP);
    TPackages_Padrao_VEK::CarregaFormParams("TfrConsultaFGTSDigComparativo", this, lista);
}

void TfrProcessoImportacaoFGTSDigital::spCalcMultaFGTSClick(TObject*) {
    std::string endereco(Trim(Host().Setting(kConfiguracaoPortal)));
    if (endereco.empty()) {
        DlgInfOk(this, "O portal do FGTS Digital não pode ser aberto: informe o endereço do portal (\"" +
                           std::string(kConfiguracaoPortal) + "\") nas configurações.");
        return;
    }
    if (!endereco.starts_with("https://")) {
        DlgWarOk(this, "O endereço do portal do FGTS Digital precisa começar por https://: " + endereco);
        return;
    }
    while (!endereco.empty() && endereco.back() == '/') endereco.pop_back();
    endereco += "/portal/login";
    IUrlOpener* abridor = Host().UrlOpener();
    if (abridor == nullptr || !abridor->Abre(endereco)) DlgWarOk(this, "Não foi possível abrir o portal do FGTS Digital: " + endereco);
}

}  // namespace pm
