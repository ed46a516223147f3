#include "obligations/monthly/TfrExportacaoEmpregadorWebPadrao.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "obligations/monthly/RegrasEmpregadorWeb.h"
#include "obligations/monthly/TArquivoExportacao.h"
#include "obligations/monthly/TExportacaoEmpregadorWebMgr.h"
#include "obligations/monthly/TLeitorSalariosBEm.h"
#include "platform/core/Texts.h"
#include "platform/core/WholeFile.h"
#include "platform/db/DbContext.h"
#include "platform/screens/paycontrols/TEdit_ColCon.h"
#include "platform/staff/managers/TKPX_BASE_TEMPREGADORWEB_EXPMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TSelecaoCodigos.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

constexpr const char* kMesesDiferentes = "Só poderá ser exportado processos com a data inicial na mesma referência(mês)!";
constexpr const char* kComErro = "Colaboradores com erro";
constexpr const char* kExportados = "Colaboradores exportados no arquivo";

// The name with "^" after every blank, as the question marks the words it shows in bold.
std::string ComMarcas(std::string_view nome) {
    std::string marcado;
    for (char c : nome) {
        marcado += c;
        if (c == ' ') marcado += '^';
    }
    return marcado;
}

// The folder a new export offers: the system's root drive or the user's home.
std::string PastaPadrao() {
#ifdef _WIN32
    return "C:\\";
#else
    const char* home = std::getenv("HOME");
    return home != nullptr ? std::string(home) : std::string("/");
#endif
}

// The workstation's time of day, to the second.
DbTime HoraLocal() {
    const std::time_t agora = std::time(nullptr);
    std::tm local{};
    localtime_r(&agora, &local);
    return std::chrono::hours(local.tm_hour) + std::chrono::minutes(local.tm_min) + std::chrono::seconds(local.tm_sec);
}

}  // namespace

TfrExportacaoEmpregadorWebPadrao::TfrExportacaoEmpregadorWebPadrao(TComponent* owner) : TfrIntegracao_Empresa_Colaborador_Folha(owner) {
    SetCaption("Exportação ^Portal ^EmpregadorWeb");
    lbArquivo->SetCaption("Arquivo:");
    edArquivo->SetMaxLength(300);
    edArquivo->OnExit = Method(this, &TfrExportacaoEmpregadorWebPadrao::edArquivoExit);
    edCodEmp->OnExit = Method(this, &TfrExportacaoEmpregadorWebPadrao::edCodEmpExit);
    gbFiltro = Add<TGroupBox>("gbFiltro");
    gbFiltro->SetCaption("Filtro de exportação - Acordos iniciados");
    lbDataInicial = Add<TLabel>("lbDataInicial");
    lbDataInicial->SetCaption("De:");
    lbDataInicial->SetParent(gbFiltro);
    edDataInicial = Add<TEdit_Date_Padrao_VEK>("edDataInicial");
    edDataInicial->SetParent(gbFiltro);
    edDataInicial->SetAceitaVazio(true);
    edDataInicial->OnExit = Method(this, &TfrExportacaoEmpregadorWebPadrao::edDataInicialExit);
    lbDataFinal = Add<TLabel>("lbDataFinal");
    lbDataFinal->SetCaption("até:");
    lbDataFinal->SetParent(gbFiltro);
    edDataFinal = Add<TEdit_Date_Padrao_VEK>("edDataFinal");
    edDataFinal->SetParent(gbFiltro);
    edDataFinal->SetAceitaVazio(true);
    edDataFinal->OnExit = Method(this, &TfrExportacaoEmpregadorWebPadrao::edDataFinalExit);
    FArquivo = Add<TArquivoExportacao>("FArquivo");
    FLogEvent->GravarLog(true);
}

TfrExportacaoEmpregadorWebPadrao::~TfrExportacaoEmpregadorWebPadrao() = default;

void TfrExportacaoEmpregadorWebPadrao::FormShow() {
    TfrIntegracao_Empresa_Colaborador_Folha::FormShow();
    IniciaEmpresaDaSessao(*edCodEmp);
}

void TfrExportacaoEmpregadorWebPadrao::edCodEmpExit(TObject*) {
    // the folder is offered once; a folder the person typed is kept
    if (Trim(edArquivo->Text()).empty()) edArquivo->SetText(PastaPadrao());
}

void TfrExportacaoEmpregadorWebPadrao::edArquivoExit(TObject*) {
    FArquivo->SetCaminho(edArquivo->Text());
    edArquivo->SetText(FArquivo->Caminho());
}

void TfrExportacaoEmpregadorWebPadrao::edDataInicialExit(TObject*) {
    if (edDataInicial->GetExitAcima() || edDataInicial->IsEmpty()) return;
    edDataFinal->SetData(edDataInicial->GetData().LastDayOfMonth());
}

void TfrExportacaoEmpregadorWebPadrao::edDataFinalExit(TObject*) {
    if (edDataFinal->GetExitAcima() || edDataFinal->IsEmpty() || edDataInicial->IsEmpty()) return;
    if (edDataInicial->GetData().GetAnoMes() == edDataFinal->GetData().GetAnoMes()) return;
    DlgWarOk(this, kMesesDiferentes);
    edDataFinal->Clear();
    edDataFinal->SetFocus();
}

bool TfrExportacaoEmpregadorWebPadrao::PodeIniciarProcesso() {
    if (!TfrIntegracao_Empresa_Colaborador_Folha::PodeIniciarProcesso()) return false;
    FArquivo->SetCaminho(edArquivo->Text());
    edArquivo->SetText(FArquivo->Caminho());
    if (edDataInicial->IsEmpty() || edDataFinal->IsEmpty()) {
        DlgWarOk(this, "A data inicial do processo não foi informada!");
        return false;
    }
    if (edDataInicial->GetData().GetAnoMes() != edDataFinal->GetData().GetAnoMes()) {
        DlgWarOk(this, kMesesDiferentes);
        return false;
    }
    if (FArquivo->Caminho().empty() || !std::filesystem::is_directory(FArquivo->Caminho())) {
        DlgWarOk(this, "Diretório inválido: informe uma pasta existente para os arquivos.");
        if (edArquivo->CanFocus()) edArquivo->SetFocus();
        return false;
    }
    return true;
}

void TfrExportacaoEmpregadorWebPadrao::SetCriaDao() {
    TfrIntegracao_Empresa_Colaborador_Folha::SetCriaDao();
    DbContext& db = Servico<DbContext>();
    FExportacao = std::make_unique<TExportacaoEmpregadorWebMgr>(db, this);
    FDaoConsEmpregadorWeb = std::make_unique<TKPX_BASE_TEMPREGADORWEB_EXPMGR>(db, this);
    FDaoCadEmpregadorWeb = std::make_unique<TKPX_BASE_TEMPREGADORWEB_EXPMGR>(db, this);
    FSalarios = std::make_unique<TLeitorSalariosBEm>(db);
}

void TfrExportacaoEmpregadorWebPadrao::Processo() {
    TfrIntegracao_Empresa_Colaborador_Folha::Processo();
    FExportacao->SetDataInicial(edDataInicial->GetData());
    FExportacao->SetDataFinal(edDataFinal->GetData());
    FExportacao->SetCondicoes(CondicaoEmpresas("A.BDCODEMP"), edCODCOL->GetSQLMultiSelectString("A.BDCODCOL"));
    FExportacao->Execute();
    ExportaArquivo();
}

std::string TfrExportacaoEmpregadorWebPadrao::Campo(const char* coluna) const {
    return FExportacao->FN(coluna).AsString();
}

std::string TfrExportacaoEmpregadorWebPadrao::NomeArquivo(int empresa, bool segundo) const {
    return (std::filesystem::path(FArquivo->Caminho()) / empregadorweb::NomeArquivo(empresa, segundo)).string();
}

void TfrExportacaoEmpregadorWebPadrao::Cabecalho() {
    const std::string titulos = empregadorweb::Linha(empregadorweb::Titulos(FTipoArquivo));
    FListaRegistros = {titulos};
    FListaRegistrosAux = {titulos};
}

void TfrExportacaoEmpregadorWebPadrao::ExportaArquivo() {
    FListaCPFCol.clear();
    Inconsistencias->Clear();
    arquivosTexto_ = "Foram gerados os seguintes arquivos: \r\r";
    arquivosGerados_.clear();
    dataExportacao_ = Host().Hoje();
    horaExportacao_ = HoraLocal();
    if (FStatus != nullptr) FStatus->SetMaximo(0, FExportacao->RecordCount());
    int empresaAnterior = 0;
    for (FExportacao->First(); !FExportacao->Eof(); FExportacao->Next()) {
        if (Cancelado()) break;
        const int empresa = FExportacao->FN("BDCODEMP").AsInteger();
        const int colaborador = FExportacao->FN("BDCODCOL").AsInteger();
        if (empresa != empresaAnterior) {
            if (empresaAnterior != 0) FechaEmpresa(empresaAnterior);
            empresaAnterior = empresa;
            Cabecalho();
            FSalarios->Carrega(empresa, FExportacao->FN("BDDATAINIREDSAL").AsDate().GetAnoMes());
            FDaoConsEmpregadorWeb->Select_ExportacoesPeriodo(empresa, edDataInicial->GetData(), edDataFinal->GetData());
        }
        if (FStatus != nullptr) {
            FStatus->SetTexto(0, "Empresa " + std::to_string(empresa) + ", colaborador " + std::to_string(colaborador));
            FStatus->Incrementa(0);
        }
        const TDateTime_VEK inicio = FExportacao->FN("BDDATAINIREDSAL").AsDate();
        if (const auto exportado = FDaoConsEmpregadorWeb->Exportacao(colaborador, inicio)) {
            const std::string pergunta = "Empresa: " + std::to_string(empresa) + ", ^Colaborador: " + std::to_string(colaborador) +
                                         " - ^" + ComMarcas(Campo("BDNOMCOL")) + ", foi exportado no dia " + exportado->data +
                                         " às " + exportado->hora + "." + "\r\r" +
                                         "^Deseja gerá-lo novamente neste arquivo?";
            if (DlgConfSimNao(this, pergunta) != mrYes) continue;
        }
        // The old record of a re-export stays until the new one is written with its file.
        DadosTrabalhador();
        if (FExisteErro) continue;
        GravaEmpregadorWeb();
        Informativo(kExportados, "Colaborador: " + std::to_string(colaborador) + " - " + Campo("BDNOMCOL") + ". " +
                                     "Data do acordo: " + inicio.ToString() + " - " + "Tipo de acordo: " +
                                     (FExportacao->FN("BDTIPOADESAO").AsInteger() == 0 ? "Suspensão do contrato"
                                                                                        : "Redução da carga horária") +
                                     " - " + "Quantidade de dias: " + GetMesesDuracao());
    }
    if (empresaAnterior != 0) FechaEmpresa(empresaAnterior);
    if (arquivosGerados_.empty()) {
        Inconsistencias->Execute();
        Inconsistencias->Clear();
        DlgInfOk(this, "Não há dados a serem exportados.");
        return;
    }
    std::string texto;
    const TSelecaoCodigos empresas = edCodEmp->Selecao();
    if (edCodEmp->MultiSelecao() && !empresas.Vazia() && !edCodEmp->ValorInformado())
        texto += "Empresas: " + std::string(Trim(edCodEmp->Text())) + "\r";
    if (edCODCOL->ValorInformado())
        texto += "Colaborador: " + std::to_string(edCODCOL->ValorInteger()) + " - " + edCODCOL->Descricao() + "\r";
    else if (!edCODCOL->Selecao().Vazia())
        texto += "Colaboradores: " + std::string(Trim(edCODCOL->Text())) + "\r";
    else
        texto += "Todos os colaboradores\r";
    const std::string pasta = FArquivo->Caminho();
    const size_t barra = pasta.find_last_of("/\\");
    texto += "Data inicial de: " + edDataInicial->GetData().ToString() + " até: " + edDataFinal->GetData().ToString() + "\r" +
             "Diretório: " + (barra == std::string::npos ? pasta : pasta.substr(0, barra)) + "\r" + arquivosTexto_;
    FLogEvent->SetTipoAcao(taProcesso);
    if (!edCodEmp->IsEmpty() && edCodEmp->ValorInformado()) FLogEvent->SetDadosPrincipais("BDCODEMP", edCodEmp->ValorInteger());
    FLogEvent->AddAcao("Exportação EmpregadorWeb");
    FLogEvent->AddAcao(texto);
    Inconsistencias->Execute();
    Inconsistencias->Clear();
    DlgInfOk(this, "Processo finalizado com sucesso.");
}

// The company's files, then its records: a record only stands for a file written whole.
void TfrExportacaoEmpregadorWebPadrao::FechaEmpresa(int empresa) {
    const auto escreve = [&](const std::vector<std::string>& linhas, bool segundo) {
        if (linhas.size() <= 1) return;
        const std::string nome = NomeArquivo(empresa, segundo);
        WriteWholeFile(nome, empregadorweb::Conteudo(linhas));
        arquivosGerados_.push_back(nome);
        arquivosTexto_ += nome + "\r";
    };
    try {
        escreve(FListaRegistros, false);
        escreve(FListaRegistrosAux, true);
    } catch (...) {
        FDaoCadEmpregadorWeb->DescartaPendentes();
        throw;
    }
    FDaoCadEmpregadorWeb->CommitEmpregadorWeb();
}

void TfrExportacaoEmpregadorWebPadrao::DadosTrabalhador() {
    FExisteErro = false;
    FTrabalhador = {};
}

void TfrExportacaoEmpregadorWebPadrao::ErroTrabalhador(const std::string& mensagem, bool avulsa) {
    FExisteErro = true;
    const std::string texto = avulsa ? mensagem
                                     : "Colaborador: " + Campo("BDCODCOL") + " - " + Campo("BDNOMCOL") + "." + mensagem;
    TItemInconsistencia item;
    item.tipo = TTipoInconsistencia::Erro;
    item.texto = texto;
    item.grupo = GetArrayFKInconsistencia(kComErro);
    Inconsistencias->Add(std::move(item));
}

void TfrExportacaoEmpregadorWebPadrao::Informativo(const std::string& grupo, const std::string& texto) {
    TItemInconsistencia item;
    item.tipo = TTipoInconsistencia::Informativo;
    item.texto = texto;
    item.grupo = GetArrayFKInconsistencia(grupo);
    Inconsistencias->Add(std::move(item));
}

std::string TfrExportacaoEmpregadorWebPadrao::GetArrayFKInconsistencia(const std::string& grupo) const {
    return grupo + "/" + "Empresa: " + Campo("BDCODEMP") + " - " + Campo("BDNOMEMP");
}

std::string TfrExportacaoEmpregadorWebPadrao::GetMesesDuracao() const {
    const TDAOField& fim = FExportacao->FN("BDDATAFIMREDSAL");
    return empregadorweb::DiasDuracao(FExportacao->FN("BDDATAINIREDSAL").AsDate(), fim.IsNull() ? TDateTime_VEK() : fim.AsDate());
}

std::string TfrExportacaoEmpregadorWebPadrao::GetSalario(int ordem) {
    if (ordem == 0) {
        const TDAOField& admissao = FExportacao->FN("BDDATAADMCOL");
        salarios_ = FSalarios->Salarios(FExportacao->FN("BDCODCOL").AsInteger(), admissao.IsNull() ? TDateTime_VEK() : admissao.AsDate());
        FReferenciaSalarioAnterior = salarios_.referenciaUltimo;
    }
    const std::optional<Currency>& salario = ordem == 0 ? salarios_.ultimo : ordem == 1 ? salarios_.penultimo : salarios_.antepenultimo;
    if (!salario || salario->Sign() <= 0) return {};
    const std::string digitos = empregadorweb::DigitosValor(*salario);
    return digitos == "000" ? std::string() : digitos;
}

void TfrExportacaoEmpregadorWebPadrao::VerificaBanco() {
    TTrabalhadorEmpregadorWeb& t = FTrabalhador;
    if (t.TipoConta == "2") t.CodigoBanco = t.AgenciaBancaria = t.DVAgenciaBancaria = t.ContaBancaria = t.DVContaBancaria = "";
    if (t.CodigoBanco.empty() && t.AgenciaBancaria.empty() && t.DVAgenciaBancaria.empty() && t.ContaBancaria.empty() &&
        t.DVContaBancaria.empty())
        t.TipoConta.clear();
}

bool TfrExportacaoEmpregadorWebPadrao::ExisteCPF() const {
    return FListaCPFCol.count(Campo("BDCODEMP") + ";" + FTrabalhador.CPFTrabalhador) > 0;
}

std::vector<std::string> TfrExportacaoEmpregadorWebPadrao::Campos() const {
    const TTrabalhadorEmpregadorWeb& t = FTrabalhador;
    if (FTipoArquivo == 3) return {t.TipoInscricao, t.CNPJ_CEI, t.CNO, t.DataAdmissao, t.CPFTrabalhador, t.DataAcordo, t.DataAntecipacao};
    return {t.TipoInscricao, t.CNPJ_CEI, t.CNO, t.DataAdmissao, t.CPFTrabalhador, t.PIS_PASEPTrabalhador, t.NomeTrabalhador,
            t.NomeMaeTrabalhador, t.DataNascimentoTrabalhador, t.TipoAdesao, t.DataAcordo, t.PercReducaoCargaHoraria,
            t.MesesDuracao, t.CodigoBanco, t.AgenciaBancaria, t.DVAgenciaBancaria, t.ContaBancaria, t.DVContaBancaria,
            t.TipoConta, t.UltimoSalario, t.PenultimoSalario, t.AntepenultimoSalario};
}

std::string TfrExportacaoEmpregadorWebPadrao::FormataStr() const { return empregadorweb::Linha(Campos()); }

void TfrExportacaoEmpregadorWebPadrao::GravaEmpregadorWeb() {
    const TTrabalhadorEmpregadorWeb& t = FTrabalhador;
    const auto data = [](const std::string& texto) { return texto.empty() ? DbValue() : DbValue(TDateTime_VEK::Parse(texto)); };
    const auto valor = [&](const std::string& digitos) {
        return FTipoArquivo == 3 || digitos.empty() ? Currency() : Currency::FromCents(std::stoll(digitos));
    };
    const auto inteiro = [](const std::string& texto) { return texto.empty() ? DbValue() : DbValue(std::stoi(texto)); };
    // in the order of the record's columns
    FDaoCadEmpregadorWeb->PostEmpregadorWeb({FExportacao->FN("BDCODEMP").AsInteger(),
                                              FExportacao->FN("BDCODCOL").AsInteger(),
                                              inteiro(t.TipoInscricao),
                                              FExportacao->FN("BDTIPOADESAO").AsInteger(),
                                              std::stoi(GetMesesDuracao()),
                                              inteiro(Campo("BDTIPOCTACOL")),
                                              dataExportacao_,
                                              FExportacao->FN("BDDATAADMCOL").Value(),
                                              FExportacao->FN("BDDATANASCCOL").Value(),
                                              FExportacao->FN("BDDATAINIREDSAL").AsDate(),
                                              DbValue::FromTime(horaExportacao_),
                                              Campo("BDCNPJEMP"),
                                              Campo("BDCNOEMP"),
                                              Campo("BDCPFCOL"),
                                              Campo("BDPISCOL"),
                                              Campo("BDNOMCOL"),
                                              Campo("BDNOMMAECOL"),
                                              Campo("BDCODFEBRABAN"),
                                              Campo("BDCODAGBAN"),
                                              Campo("BDCODAGBANDV"),
                                              Campo("BDCTADEPCOL"),
                                              Campo("BDDIGCTADEPCOL"),
                                              NomeArquivo(FExportacao->FN("BDCODEMP").AsInteger(), false),
                                              FExportacao->FN("BDPERCREDSAL").AsCurrency(),
                                              valor(t.UltimoSalario),
                                              valor(t.PenultimoSalario),
                                              valor(t.AntepenultimoSalario),
                                              FTipoArquivo == 3 ? data(t.DataAntecipacao) : DbValue(),
                                              FTipoArquivo});
}

}  // namespace pm
