/*
 * Collects companies, workers, a period, a centre or taker and a worker situation on screen, then
 * writes the matching remuneration files to a folder. Control passes from the base screen's start
 * check, which here also settles the folder, to the process step, which turns the controls into
 * one filter, reads the months in a single call and hands them to the writer. The folder must have
 * been settled by the check before the process step uses it. An empty result or a failed write
 * ends the run by exception, while single months left out are only listed.
 */
#include "obligations/monthly/TfrExportacaoFGTSDigital.h"

#include <filesystem>

#include "obligations/monthly/TArquivoRemuneracoesFGTSDigital.h"
#include "platform/core/EExceptionTratadaInformativa_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/screens/paycontrols/TEdit_ColCon.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {

namespace {

// The order is a contract: the position chosen in cbSitFunc is cast to TSituacaoFuncionario in
// Processo, so entries must follow the values of that enum. Choosing "Somente os demitidos", for
// example, passes 2.
constexpr const char* kSituacoes[] = {"Somente os ativos",
                                      "Todos",
                                      "Somente os demitidos",
                                      "Somente admitidos no mês",
                                      "Somente demitidos no mês",
                                      "Ativos sem demitidos no mês",
                                      "Ativos sem demitidos com transferência no mês",
                                      "Ativos sem afastados no mês inteiro",
                                      "Afastados o mês inteiro"};

void Erro(const TComponent* tela, const std::string& texto) {
    MessageDlgVEK(tela, texto, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
}

}  // namespace

TfrExportacaoFGTSDigital::TfrExportacaoFGTSDigital(TComponent* owner) : TfrIntegracao_Empresa_Colaborador_Folha(owner) {
    SetCaption("Remuneração para fins rescisórios - ^FGTS ^Digital");
    auto rotulo = [&](const char* nome, const char* texto) {
        TLabel* l = Add<TLabel>(nome);
        l->SetCaption(texto);
        return l;
    };
    spArquivo->SetHint("Selecionar diretório");
    edCodEmp->OnExit = Method(this, &TfrExportacaoFGTSDigital::edCodEmpExit);
    lbCompetenciaInicial = rotulo("lbCompetenciaInicial", "Competência inicial:");
    edCompetenciaInicial = Add<TEdit_Competencia_VEK>("edCompetenciaInicial");
    edCompetenciaInicial->SetAceitaVazio(true);
    lbCompetenciaFinal = rotulo("lbCompetenciaFinal", "Competência final:");
    edCompetenciaFinal = Add<TEdit_Competencia_VEK>("edCompetenciaFinal");
    // Both ends of the period may stay empty; Processo then sends 0 for that end.
    edCompetenciaFinal->SetAceitaVazio(true);
    lbCODTPCC = rotulo("lbCODTPCC", "Centro/tomador:");
    edCODTPCC = Add<TEdit_Codigo_Search_VEK>("edCODTPCC");
    edCODTPCC->SetPesquisa("CENTROS_TPCC", "BDCODTPCC", "BDNOMCTA");
    edCODTPCC->SetMaxLength(10);
    // Starts disabled because no company is chosen yet; edCodEmpExit enables it once exactly one
    // is selected.
    edCODTPCC->SetEnabled(false);
    spConsultaCodTPCC = Add<TSpeedButton>("spConsultaCodTPCC");
    spConsultaCodTPCC->SetHint("Consulta tomadores");
    spConsultaCodTPCC->OnClick = [this](TObject*) {
        // The button itself stays enabled, so the state of the field decides whether the search
        // opens.
        if (edCODTPCC->Enabled()) edCODTPCC->AbreConsulta();
    };
    lbSitFunc = rotulo("lbSitFunc", "Situação do colaborador:");
    cbSitFunc = Add<TComboBox>("cbSitFunc");
    cbSitFunc->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* s : kSituacoes) cbSitFunc->Items().Add(s);
    cbSitFunc->SetItemIndex(0);
    lbFGTSDigital = rotulo("lbFGTSDigital", kAviso);
    SetBarrasStatus(2);
}

void TfrExportacaoFGTSDigital::FormShow() {
    TfrIntegracao_Empresa_Colaborador_Folha::FormShow();
    edCODTPCC->SetText("");
}

void TfrExportacaoFGTSDigital::edCodEmpExit(TObject*) {
    // A contracting party belongs to one company's cost-centre plan.
    const bool umaEmpresa = edCodEmp->SelecaoCadastrada().size() == 1;
    // With none or several companies a code typed earlier must not stay behind, as Processo reads
    // the text of this field without looking at whether it is enabled.
    if (!umaEmpresa) edCODTPCC->SetText("");
    edCODTPCC->SetEnabled(umaEmpresa);
}

// Runs the base checks first and then requires an existing folder, putting the focus back on the
// folder field when it is missing or invalid.
bool TfrExportacaoFGTSDigital::PodeIniciarProcesso() {
    if (!TfrIntegracao_Empresa_Colaborador_Folha::PodeIniciarProcesso()) return false;
    const std::string pasta(Trim(edArquivo->Text()));
    if (pasta.empty() || !std::filesystem::is_directory(pasta)) {
        Erro(this, pasta.empty() ? "Selecione um diretório!" : "Diretório inválido!");
        if (edArquivo->CanFocus()) edArquivo->SetFocus();
        return false;
    }
    // The text is not empty at this point, so back() is valid. The stored folder ends in a slash:
    // "/tmp/fgts" becomes "/tmp/fgts/", and "/tmp/fgts/" stays as it is.
    FDiretorio = pasta.back() == '/' ? pasta : pasta + "/";
    return true;
}

// The run goes through the process steps, so that it ends concluded only when it wrote its files;
// nothing to export, or files that could not be written, stop it with the reason shown.
void TfrExportacaoFGTSDigital::Processo() {
    TfrIntegracao_Empresa_Colaborador_Folha::Processo();
    TArquivoRemuneracoesFGTSDigital::TFiltro filtro;
    filtro.empresas = edCodEmp->GetSQLMultiSelectString("E.BDCODEMP");
    filtro.colaboradores = edCODCOL->GetSQLMultiSelectString("BDCODCOL");
    // An empty competence becomes 0; otherwise year and month form one number, as in 202402 for
    // 02/2024.
    filtro.competenciaInicial = edCompetenciaInicial->IsEmpty() ? 0 : edCompetenciaInicial->GetData_AnoMesBD();
    filtro.competenciaFinal = edCompetenciaFinal->IsEmpty() ? 0 : edCompetenciaFinal->GetData_AnoMesBD();
    const std::string tomador(Trim(edCODTPCC->Text()));
    filtro.tomador = tomador.empty() ? 0 : std::stoi(tomador);
    // With nothing selected the index is -1, which max lifts to 0, the first situation.
    filtro.situacao = static_cast<TSituacaoFuncionario>(std::max(0, cbSitFunc->ItemIndex()));
    filtro.mesCorrente = Host().GetRefMicro();

    FStatus->SetCaption("Exportando, aguarde...");
    const auto meses = TArquivoRemuneracoesFGTSDigital::Le(Servico<DbContext>(), filtro);
    // Thrown before the writer is called, so an empty selection creates no file and shows no
    // success message.
    if (meses.empty()) throw EExceptionTratadaInformativa_VEK("Não há dados para serem exportados!");
    const auto resultado = TArquivoRemuneracoesFGTSDigital::Grava(meses, FDiretorio);
    // Calling back() relies on the empty test above.
    FCodEmpAnt = meses.back().empresa;
    // Months left out are told (the list closes the run), never a success.
    for (const std::string& e : resultado.erros) Inconsistencias->Add_Erro(e);
    // The messages were added before this throw, so the list keeps them even when the run fails.
    // With messages but no failure, the run ends normally and merely omits the success dialog.
    if (resultado.falhou) throw EExceptionTratadaInformativa_VEK("Erro na geração dos arquivos!");
    if (resultado.erros.empty()) DlgInfOk(this, "Processo realizado com sucesso!");
}

}  // namespace pm
