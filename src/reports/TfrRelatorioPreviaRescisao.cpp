/*
 * Loads the payroll rows and tax guides selected on the screen and lays them out as linked report
 * datasets. The preview click checks the competence, has CarregaDados fill the builder
 * FDAORelatorioMgr, then goes on to the inherited preview; MontaRelatorio turns the builder's rows
 * into datasets_ and registers the functions templates can call. Two rule tables, kIndices and
 * kRelacoes, decide how rows are sorted and which detail hangs on which main row, with
 * placeholders filled from the payroll kind and the emission. The builder is the shared state: it
 * has to be loaded before the datasets and the report functions read it.
 */
#include "reports/TfrRelatorioPreviaRescisao.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "platform/core/Texts.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/conferencia/ConferenciaTolve.h"
#include "platform/screens/paycontrols/TEdit_ColCon.h"
#include "platform/paycontrols/guias/TCalculoGPS.h"
#include "platform/paycontrols/guias/TCalculoSimplesDomesticaVEK.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/ProjetoDebug.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TScreenUserConfig.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "reports/TApagaConferenciaRelatorio.h"
#include "reports/TConsultaEmpresaRelatorio.h"
#include "reports/TConsultaReciboFolha.h"
#include "reports/TLayoutEspelhoResumo.h"
#include "reports/TRelEspelhoResumoFolhaMgr.h"
#include "reports/ComumRelatorios.h"

namespace pm {

// Looks the name up by position, so the table has to follow the numbering of the calculation
// kinds. A number outside the table raises an error instead of reading past its end.
std::string_view NomeTipoComboCalc(int tipo) {
    static constexpr std::string_view kNomes[] = {
        "ccTodos", "ccFolhaNormal", "ccFerias", "ccAd13Salario", "cc13Salario", "ccComp13Salario", "ccAdSalario",
        "ccFolhaComplementar", "ccPLR", "ccRescisao", "ccSituacao", "ccFeriasProvisao", "cc13Provisao",
        "ccProvisoes13Ferias", "ccRescisaoComplementar", "ccFolhaIntermitente", "ccFolhaIntermitenteComplementar",
        "ccFolhaComplementarAgrupada", "ccCompetenciaeSocial"};
    // Ties the table's length to the last kind: 19 names require ccCompetenciaeSocial to be 18. It
    // checks the count only, so two names swapped within the table would still compile.
    static_assert(std::size(kNomes) == ccCompetenciaeSocial + 1);
    if (tipo < 0 || tipo >= static_cast<int>(std::size(kNomes))) throw Error("Tipo de cálculo sem nome: " + std::to_string(tipo));
    return kNomes[tipo];
}
namespace {

constexpr const char* kCompetenciaObrigatoria = "A competência deve ser informada!";

// Cuts at each separator and keeps the empty parts: "a;b;" gives "a", "b" and "", and an empty
// text gives one empty part.
std::vector<std::string> Split(std::string_view texto, char separador) {
    std::vector<std::string> partes;
    size_t inicio = 0;
    // Runs one step past the last character, so the end of the text closes the final part just as
    // a separator would.
    for (size_t i = 0; i <= texto.size(); ++i)
        if (i == texto.size() || texto[i] == separador) {
            partes.emplace_back(texto.substr(inicio, i - inicio));
            inicio = i + 1;
        }
    return partes;
}

// Rebuilds a field list without blank entries or surrounding spaces. An unused suffix leaves such
// gaps: "Codigo_Empresa;|T||C|" with both suffixes empty expands to "Codigo_Empresa;" and comes
// out as "Codigo_Empresa".
std::string SemVazios(std::string campos) {
    std::string limpo;
    for (const std::string& campo : Split(campos, ';')) {
        const std::string c(Trim(campo));
        if (!c.empty()) limpo += (limpo.empty() ? "" : ";") + c;
    }
    return limpo;
}

// The grouping suffixes of the emission: the vacation kind always prints grouped.
std::pair<std::string, std::string> Sufixos(int tipo, int emissao) {
    // The range test relies on the numeric order of the kinds, from ccAd13Salario to ccPLR. A kind
    // outside this condition, such as ccRescisao or ccFerias, gets two empty suffixes whatever the
    // emission, and so is neither sorted nor linked by taker or cost centre.
    const bool agrupa = tipo == ccFolhaNormal || (tipo >= ccAd13Salario && tipo <= ccPLR) || tipo == ccCompetenciaeSocial;
    if (!agrupa) return {};
    // The emission is cumulative: 0 adds nothing, 1 adds the taker, 2 adds the taker and the cost
    // centre. Each suffix brings its own semicolon, so a template can write "|T||C|" directly
    // before the next field.
    return {emissao >= 1 ? "Cod_Tomador;" : "", emissao == 2 ? "Codigo_CC;" : ""};
}

// The first `n` fields of a list.
std::string Primeiros(const std::string& campos, size_t n) {
    // LigaDatasets uses this to cut a detail's index down to its link fields:
    // "Codigo_Empresa;BDCODFILIAL;BDREFPAGTC" with n = 1 gives "Codigo_Empresa". Asking for more
    // fields than the list has returns the whole list.
    const std::vector<std::string> todos = Split(campos, ';');
    std::string s;
    for (size_t i = 0; i < n && i < todos.size(); ++i) s += (i == 0 ? "" : ";") + todos[i];
    return s;
}

// "|T|" and "|C|" of a list of fields become the emission's suffixes.
std::string Expande(std::string_view modelo, const std::string& t, const std::string& c) {
    return ReplaceAll(ReplaceAll(modelo, "|T|", t), "|C|", c);
}

// One sorting rule for the main dataset. IndiceDados takes the first rule whose group, order and
// emission all fit, so a specific rule must stand above the group's -1 rule.
struct LinhaIndice {
    int grupo;    // 0 salary advance, 1 complementary kinds, 2 the others
    int ordem;    // -1 any other order
    int emissoes; // bit per emission index
    const char* campos;  // '|T|' and '|C|' stand for the suffixes
};
// Bits 0, 1 and 2 set, one for each emission index. In the same way 6 covers emissions 1 and 2,
// and 5 covers 0 and 2.
constexpr int kTodas = 7;
// Tried top to bottom within the kind's group.
constexpr LinhaIndice kIndices[] = {
    {0, coPIS, kTodas, "Codigo_Empresa;Tipo_Tomador;Tipo_Doc_Tomador;CNPJ_Tomador;ReferenciaAux;Pis_Colaborador;Codigo_Colaborador;Codigo_filial;bdOrdem"},
    {0, coAlfabetica, 1, "Nome_Empresa;Codigo_Empresa;Nome_Colaborador;Codigo_Colaborador;"},
    {0, coAlfabetica, 6, "Nome_Empresa;Codigo_Empresa;Tipo_Tomador;|T||C|ReferenciaAux;Colaborador;Nome_Colaborador;Codigo_Colaborador;Codigo_filial;bdOrdem"},
    {0, coCPF, 4, "Codigo_Empresa;Tipo_Tomador;|C| CPF_COLABORADOR;|T|ReferenciaAux;Colaborador;Codigo_Colaborador;Codigo_filial;bdOrdem"},
    {0, coCPF, 2, "Codigo_Empresa;Tipo_Tomador;|T| CPF_COLABORADOR;|C|ReferenciaAux;Colaborador;Codigo_Colaborador;Codigo_filial;bdOrdem"},
    {0, coCPF, 1, "Codigo_Empresa;Tipo_Tomador;CPF_COLABORADOR;|T||C|ReferenciaAux;Colaborador;Codigo_Colaborador;Codigo_filial;bdOrdem"},
    {0, -1, kTodas, "Codigo_Empresa;Tipo_Tomador;|C|ReferenciaAux;Colaborador;Codigo_Colaborador;Codigo_filial;bdOrdem"},
    {1, coData, kTodas, "Codigo_Empresa;Tipo_Tomador;Tipo_Doc_Tomador;CNPJ_Tomador;Data_Pagamento_Folha;Nome_Colaborador;Codigo_Colaborador;Codigo_filial;ReferenciaAux;REFERENCIA_FOLHA;bdcodcontti;bdOrdem"},
    {1, coPIS, kTodas, "Codigo_Empresa;Tipo_Tomador;Tipo_Doc_Tomador;CNPJ_Tomador;Pis_Colaborador;Codigo_Colaborador;ReferenciaAux;REFERENCIA_FOLHA;bdcodcontti;Codigo_filial;bdOrdem"},
    {1, coAlfabetica, kTodas, "Nome_Empresa;Codigo_Empresa;Tipo_Tomador;|T||C|Colaborador;Nome_Colaborador;Codigo_Colaborador;Codigo_filial;ReferenciaAux;REFERENCIA_FOLHA;bdcodcontti;bdOrdem"},
    {1, coCPF, 5, "Codigo_Empresa;Tipo_Tomador;CPF_COLABORADOR;|C|Colaborador;Codigo_Colaborador;Codigo_filial;ReferenciaAux;REFERENCIA_FOLHA;bdcodcontti;bdOrdem"},
    {1, coCPF, 2, "Codigo_Empresa;Tipo_Tomador;CPF_COLABORADOR;|T|Colaborador;Codigo_Colaborador;Codigo_filial;ReferenciaAux;REFERENCIA_FOLHA;bdcodcontti;bdOrdem"},
    {1, -1, kTodas, "Codigo_Empresa;Tipo_Tomador;|T||C|Colaborador;Codigo_Colaborador;Codigo_filial;ReferenciaAux;REFERENCIA_FOLHA;bdcodcontti;bdOrdem"},
    {2, coData, kTodas, "Codigo_Empresa;Tipo_Tomador;Tipo_Doc_Tomador;CNPJ_Tomador;Data_Pagamento_Folha;Nome_Colaborador;Codigo_Colaborador;Codigo_filial;ReferenciaAux;bdcodcontti;bdOrdem"},
    {2, coPIS, kTodas, "Codigo_Empresa;Tipo_Tomador;Tipo_Doc_Tomador;CNPJ_Tomador;Pis_Colaborador;Codigo_Colaborador;ReferenciaAux;bdcodcontti;Codigo_filial;bdOrdem"},
    {2, coAlfabetica, kTodas, "Nome_Empresa;Codigo_Empresa;Tipo_Tomador;|T||C|Colaborador;Nome_Colaborador;Codigo_Colaborador;Codigo_filial;ReferenciaAux;bdcodcontti;bdOrdem"},
    {2, coCPF, 4, "Codigo_Empresa;Tipo_Tomador;|C|CPF_COLABORADOR;Colaborador;Codigo_Colaborador;Codigo_filial;ReferenciaAux;bdcodcontti;bdOrdem"},
    {2, coCPF, 2, "Codigo_Empresa;Tipo_Tomador;|T|CPF_COLABORADOR;Colaborador;Codigo_Colaborador;Codigo_filial;ReferenciaAux;bdcodcontti;bdOrdem"},
    {2, coCPF, 1, "Codigo_Empresa;Tipo_Tomador;CPF_COLABORADOR;|T|Colaborador;Codigo_Colaborador;Codigo_filial;ReferenciaAux;bdcodcontti;bdOrdem"},
    {2, -1, kTodas, "Codigo_Empresa;Tipo_Tomador;|T||C|Colaborador;Codigo_Colaborador;Codigo_filial;ReferenciaAux;bdcodcontti;bdOrdem"},
};

// The relations of the details to the main dataset ("|T|" and "|C|" the grouping suffixes). Every
// master's fields are the leading fields of the detail's index: a detail is found by the columns
// it is ordered by.
struct LinhaRelacao {
    // Serves both as the name asked of the builder and as the name of the dataset the report sees,
    // so the two must stay equal.
    const char* dataset;
    // Sort order of the detail. Its leading fields, as many as the master has, are also its side
    // of the link; the remaining ones only order the rows inside a group.
    const char* indice;
    // Fields of the main dataset to link by. LigaDatasets replaces them with the end-of-group
    // marks when MarcaDoGrupo knows the combination.
    const char* mestre;
};
// A link gets shallower when the suffixes are empty. DadosGPSTomador links by
// "Codigo_Empresa;Cod_Tomador" in emission 1 of a grouping kind, but by "Codigo_Empresa" alone in
// emission 0.
constexpr LinhaRelacao kRelacoes[] = {
    {"DadosVerbasColaborador", "Codigo_Empresa;Codigo_Colaborador;ReferenciaAux;bdOrdem", "Codigo_Empresa;Codigo_Colaborador;ReferenciaAux"},
    {"DadosResVerProv", "Codigo_Empresa;|T||C|bdOrdem", "Codigo_Empresa;|T||C|"},
    {"DadosResVerDesc", "Codigo_Empresa;|T|bdOrdem", "Codigo_Empresa;|T|"},
    {"DadosVerbasEmpresa", "Codigo_Empresa;bdOrdem", "Codigo_Empresa"},
    {"DadosTotalVerbas150", "Codigo_Empresa", "Codigo_Empresa"},
    {"DadosTotalGeral150", "Codigo_Empresa", "Codigo_Empresa"},
    {"DadosFiltroResumoGeralEmpresa", "Codigo_Empresa", "Codigo_Empresa"},
    {"DadosFiltroResumoGeral", "Codigo_Empresa;|T||C|", "Codigo_Empresa;|T||C|"},
    {"DadosFiltroResumoGeralTomador", "Codigo_Empresa;|T|", "Codigo_Empresa;|T|"},
    {"DadosFerias", "Codigo_Empresa;|T||C|Colaborador;Codigo_Colaborador;ReferenciaAux", "Codigo_Empresa;|T||C|Colaborador;Codigo_Colaborador;ReferenciaAux"},
    {"DadosHoristaEspecial", "Codigo_Empresa;|T||C|Colaborador;Codigo_Colaborador;ReferenciaAux", "Codigo_Empresa;|T||C|Colaborador;Codigo_Colaborador;ReferenciaAux"},
    {"DadosSituacao", "Codigo_Empresa;|T||C|Colaborador;Codigo_Colaborador;ReferenciaAux", "Codigo_Empresa;|T||C|Colaborador;Codigo_Colaborador;ReferenciaAux"},
    {"DadosResumoImp", "Codigo_Empresa", "Codigo_Empresa"},
    {"DadosGPSTomador", "Codigo_Empresa;|T|BDCODFILIAL;BDREFPAGTC", "Codigo_Empresa;|T|"},
    {"GPSCC", "Codigo_Empresa;|T||C|BDCODFILIAL;BDREFPAGTC", "Codigo_Empresa;|T||C|"},
    {"DadosGps150", "Codigo_Empresa;BDCODFILIAL;BDREFPAGTC", "Codigo_Empresa"},
    {"DadosGPS", "Codigo_Empresa;BDCODFILIAL;BDREFPAGTC", "Codigo_Empresa"},
    {"GPSFaltas", "Codigo_Empresa", "Codigo_Empresa"},
    {"PBM", "Codigo_Empresa", "Codigo_Empresa"},
    {"PBMTomador", "Codigo_Empresa;|T|", "Codigo_Empresa;|T|"},
    {"PBM150", "Codigo_Empresa", "Codigo_Empresa"},
    {"SimplesDomestica", "Codigo_Empresa", "Codigo_Empresa"},
    {"SimplesDomesticaTomador", "Codigo_Empresa;|T|", "Codigo_Empresa;|T|"},
    {"SimplesDomesticaCC", "Codigo_Empresa;|T||C|", "Codigo_Empresa;|T||C|"},
    {"SimplesDomestica150", "Codigo_Empresa", "Codigo_Empresa"},
    {"DadosGPSFunRural", "Codigo_Empresa;bdtipo", "Codigo_Empresa"},
    // The branches hang by their head office's code.
    {"DadosFiliais", "bdcodmatriz", "Codigo_Empresa"},
};
// The accounting model's details hang under its verbas.
constexpr LinhaRelacao kRelacoesContabeis[] = {
    {"DadosGPSContab", "Codigo_Empresa;|T||C|", "Codigo_Empresa;|T||C|"},
    {"DadosFiltroResumoGeralContab", "Codigo_Empresa;|T||C|", "Codigo_Empresa;|T||C|"},
};

// The accounting model hangs only its own details, and the builder's lists offered as read.
bool ContabilOuDireto(const std::string& dataset) {
    // Relacoes returns the general links too, even for the accounting model, and this list is what
    // holds the rest back. A new detail meant for that model needs its name here as well as in a
    // relation table.
    for (const char* nome : {"DadosGPSContab", "DadosFiltroResumoGeralContab", "DadosGPSFunRural", "DadosFiliais"})
        if (dataset == nome) return true;
    return false;
}

// The builder's rows into a report dataset whose fields take the kind of their values (text for a
// column with none), as the builder makes its rows in memory.
void Carrega(report::ReportDataset& d, DbRows rows) {
    // The first non-null value of a column settles the field's kind, so the rows have to be
    // scanned before they are moved away. The size check lets a row be shorter than the column
    // list.
    for (size_t c = 0; c < rows.columns.size(); ++c) {
        DbValue::Kind kind = DbValue::Kind::Text;
        for (const DbRow& r : rows.rows)
            if (c < r.size() && !r[c].IsNull()) {
                kind = r[c].GetKind();
                break;
            }
        d.AddField(rows.columns[c].name, kind);
    }
    // Comes after the fields exist, and last, because the rows are moved out here.
    d.Load(std::move(rows));
}

// The details printed once per company or group after its last payroll: their link to the main
// dataset is through the marks of MarcaFinsDeGrupo, named after the link's depth.
std::string MarcaDoGrupo(const std::string& mestre) {
    // A mark holds the company code on the last row of its group and null elsewhere, so it takes
    // the place of Codigo_Empresa in the link. The number of fields stays the same, which keeps
    // them paired with the detail's fields position by position.
    if (mestre == "Codigo_Empresa") return "Fim_Empresa";
    if (mestre == "Codigo_Empresa;Cod_Tomador") return "Fim_Tomador;Cod_Tomador";
    if (mestre == "Codigo_Empresa;Cod_Tomador;Codigo_CC") return "Fim_Grupo;Cod_Tomador;Codigo_CC";
    // Links that go down to the employee get no mark: their details belong to each payroll and not
    // to the end of a group.
    return {};
}

}  // namespace

TfrRelatorioPreviaRescisao::TfrRelatorioPreviaRescisao(TComponent* owner) : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {
    SetCaption("Espelho e resumo da prévia de rescisão");
    SetNameFormRel("frRelatorioEspelhoResumoFolha");
    lbEmissao = Add<TLabel>("lbEmissao");
    lbEmissao->SetCaption("Emissão:");
    cbEmissao = Add<TComboBox>("cbEmissao");
    cbEmissao->SetStyle(TComboBoxStyle::csDropDownList);
    // The position in this list is the emission number used throughout: 0 grouped, 1 by taker, 2
    // by cost centre. Sufixos and the emission bits of kIndices depend on this order.
    for (const char* item : {"Agrupada", "Tomador", "Centro de custo"}) cbEmissao->Items().Add(item);
    cbEmissao->SetItemIndex(0);
    cbEmissao->OnChange = Method(this, &TfrRelatorioPreviaRescisao::cbEmissaoChange);
    lbReferencia = Add<TLabel>("lbReferencia");
    lbReferencia->SetCaption("Competência:");
    edREFFN = Add<TEdit_Date_Padrao_VEK>("edREFFN");
    edREFFN->SetTipo(TTipoData::tdCompetencia);
    edREFFN->SetHint(kDicaCompetencia);
    // Replaces the inherited choices. The three that follow must keep the order of the table in
    // TipoOrdem, which translates by position.
    cbOrdemImpressao->Items().Clear();
    for (const char* item : {"Código", "Alfabética", "PIS/Pasep/NIT"}) cbOrdemImpressao->Items().Add(item);
    cbOrdemImpressao->SetItemIndex(0);

    gbOpcoesImpressao = Add<TGroupBox>("gbOpcoesImpressao");
    gbOpcoesImpressao->SetCaption("Opções de impressão");
    auto caixa = [&](const char* nome, const char* texto, bool marcada) {
        auto* ck = Add<TCheckBox>(nome, gbOpcoesImpressao);
        ck->SetCaption(texto);
        ck->SetChecked(marcada);
        return ck;
    };
    ckResumoDetalhado = caixa("ckResumoDetalhado", "Resumo detalhado", true);
    ckResumoDetalhado->OnClick = Method(this, &TfrRelatorioPreviaRescisao::ckResumoDetalhadoClick);
    ckTotalGeral = caixa("ckTotalGeral", "Total geral", true);
    ckAliquotaEfetiva = caixa("ckAliquotaEfetiva", "INSS alíquota efetiva", false);
    InfINSS = Add<TSpeedButton>("InfINSS", gbOpcoesImpressao);
    InfINSS->SetCaption("Sobre a alíquota efetiva");
    InfINSS->SetHint(kAliquotaEfetiva);
    InfINSS->SetBeside(ckAliquotaEfetiva);
    InfINSS->OnClick = Method(this, &TfrRelatorioPreviaRescisao::InfINSSClick);
    Inconsistencias = Add<TInconsistencias_VEK>("Inconsistencias");
    edCODCOLCON->OnEnter = Method(this, &TfrRelatorioPreviaRescisao::edCODCOLCONEnter);
    // Allows the choice of no employee at all, which CarregaDados passes to the builder as
    // FSemColaborador.
    EdColCon()->SetPermiteNenhum(true);
    ScreenUserConfig->ScreenItems_NOT = {"edCODCOLCON", "edREFFN"};
    ScreenUserConfig->ScreenItemsEnable = {"edCODCOLCON", "edREFFN"};

    // The builder is created once with the form and kept between previews; each load fills it
    // again with the current filters.
    FDAORelatorioMgr = TRelEspelhoResumoFolhaMgr::CreateMgr(Servico<DbContext>(), GetIsPrevia());
    BackgroundText("PRÉVIA    ");
    SetAtivaPDFDivideArquivos(true);
}

TfrRelatorioPreviaRescisao::~TfrRelatorioPreviaRescisao() = default;

// Translates the combo's position into an order constant; with nothing selected, index -1, it
// falls back to coCodigo. That constant has no rule of its own in kIndices, so the code order ends
// up on the group's -1 rule.
int TfrRelatorioPreviaRescisao::TipoOrdem() const {
    static constexpr int kOrdens[] = {coCodigo, coAlfabetica, coPIS};
    const int i = cbOrdemImpressao->ItemIndex();
    return i >= 0 && i < 3 ? kOrdens[i] : coCodigo;
}

void TfrRelatorioPreviaRescisao::edCODCOLCONEnter(TObject*) {
    const int empresa = EmpresaInformada();
    SetCaption(empresa > 0 ? "Espelho e resumo da prévia de rescisão da empresa " + std::to_string(empresa) + " - " +
                                 edCODEMP->Descricao()
                           : "Espelho e resumo da prévia de rescisão de todas as empresas");
}

// The effective rate is a line of the detailed summary only.
void TfrRelatorioPreviaRescisao::cbEmissaoChange(TObject*) {
    // Unchecking as well as disabling keeps an earlier tick from surviving while the box is greyed
    // out. The detailed summary's click comes through here too, so both events leave the same
    // state.
    ckAliquotaEfetiva->SetEnabled(ckResumoDetalhado->Checked());
    if (!ckAliquotaEfetiva->Enabled()) ckAliquotaEfetiva->SetChecked(false);
}
void TfrRelatorioPreviaRescisao::ckResumoDetalhadoClick(TObject* sender) { cbEmissaoChange(sender); }
void TfrRelatorioPreviaRescisao::InfINSSClick(TObject*) { DlgInfOk(this, kAliquotaEfetiva); }

std::string TfrRelatorioPreviaRescisao::fRetornaTituloRelatorio() const {
    // With an empty or invalid competence the title goes without a month, so it can be asked for
    // at any time.
    const TEdit_Date_Padrao_VEK* edit = getEditCompenteciaUtilizado();
    if (edit->IsEmpty() || !edit->ValidaData()) return "Espelho e resumo da prévia de rescisão";
    // The year is the first four digits of the year-month number: 202405 gives "2024".
    return "Espelho e resumo da prévia de rescisão ref. mês de " + GetMesExtenso(edit->GetReferencia().Month(), 0) + "/" +
           std::to_string(edREFFN->GetData_AnoMesBD()).substr(0, 4);
}

// A combo with no selection answers -1, which is raised to 0, the grouped emission. IndiceDados
// shifts a bit by this number, so it must not be negative.
int TfrRelatorioPreviaRescisao::fRetornaEmissao() const { return std::max(cbEmissao->ItemIndex(), 0); }
TDateTime_VEK TfrRelatorioPreviaRescisao::getDataPagamentoAdiantamento() const { return edREFFN->GetData(); }
// Zero stands for an empty competence; PodeExecutar lets that through for ccCompetenciaeSocial
// only.
int TfrRelatorioPreviaRescisao::getRefFolha() const { return edREFFN->IsEmpty() ? 0 : edREFFN->GetData_AnoMesBD(); }
// The payment month is the payroll month here, so the guides and the builder receive the same
// number for both.
int TfrRelatorioPreviaRescisao::getRefPagamento() const { return getRefFolha(); }
// Answers empty text whatever the arguments. The report still registers the function, so a
// template that calls it gets a blank instead of an error.
std::string TfrRelatorioPreviaRescisao::getDadosADC(int, int, int, const std::string&, int) { return {}; }
std::string TfrRelatorioPreviaRescisao::GetDadosCad(int, int, int, const std::string&, const std::string&) { return {}; }

// Copies the screen's choices into a guide calculation before it runs. CarregaDados uses it for
// the general guide, and GuiasPorTomador uses it for each group and then narrows the company and
// the employees.
void TfrRelatorioPreviaRescisao::AntesExecutarGPS(TCalculoGPS& calculo) {
    calculo.FPrevia = GetIsPrevia();
    calculo.FTipoCalculo = getTipoCalculo();
    calculo.FEmpresas = GetListEmpresas();
    calculo.FAnoMes = getRefFolha();
    calculo.FAnoMesPag = getRefPagamento();
    // Contributors switched off: the employees' guide alone.
    calculo.FAutonomos = getTipoCol() != 1;
    // Turns the selected ranges into single codes: 5 to 8 becomes 5, 6, 7, 8. Expansion stops at
    // 100000 codes over all the ranges, which bounds the list when a range is very wide. An empty
    // selection adds no codes.
    const TSelecaoCodigos colaboradores = Filtro(edCODCOLCON);
    if (!colaboradores.Vazia())
        for (const auto& f : colaboradores.faixas)
            for (int64_t c = f.de; c <= f.ate && calculo.FColaboradores.size() < 100000; ++c)
                calculo.FColaboradores.push_back(static_cast<int>(c));
}

// Gives the domestic-employer calculation the kind, the companies and the months. Unlike the GPS
// preparation, it passes neither the employee selection nor the contributors switch.
void TfrRelatorioPreviaRescisao::AntesExecutarSNDom(TCalculoSimplesDomesticaVEK& calculo) {
    calculo.FImpRelPrevResc = GetIsPrevia();
    calculo.FTipoCalculo = getTipoCalculo();
    calculo.FEmpresas = GetListEmpresas();
    calculo.FAnoMes = getRefFolha();
    calculo.FAnoMesPag = getRefPagamento();
}

int TfrRelatorioPreviaRescisao::GetDataFGTSDigital(int empresa) {
    // Keeps the answer for one company, the last one asked for; -1 forces a read. Templates can
    // call this repeatedly, and only a change of company goes back to the database.
    if (FRefFGTSDigital == -1 || empresa != FCodigoEmpresa) {
        // Counts the real reads, not the calls answered from the kept value.
        ++leiturasFGTSDigital_;
        const auto faseamento = TConsultaEmpresaRelatorio::Faseamento(Servico<DbContext>(), empresa);
        if (!faseamento || !faseamento->fgtsDigital) {
            // Zero means the company has no such date. It is kept like any other answer, so that
            // company is not read again on the next call.
            FRefFGTSDigital = 0;
            FDataFGTSDigital = {};
        } else {
            FDataFGTSDigital = *faseamento->fgtsDigital;
            FRefFGTSDigital = FDataFGTSDigital.GetAnoMes();
        }
        // Set after the read, so a read that raises leaves the kept answer still belonging to its
        // former company.
        FCodigoEmpresa = empresa;
    }
    return FRefFGTSDigital;
}

// Frees the main dataset and its details together, because the details hold the address of the
// main one.
void TfrRelatorioPreviaRescisao::LimpaDataSets() { datasets_.clear(); }

// Chooses the sort fields of the main dataset. For ccFolhaNormal by code in emission 2, the group
// is 2 and its -1 rule gives
// "Codigo_Empresa;Tipo_Tomador;Cod_Tomador;Codigo_CC;Colaborador;Codigo_Colaborador;Codigo_filial;ReferenciaAux;bdcodcontti;bdOrdem".
std::string TfrRelatorioPreviaRescisao::IndiceDados(int tipo, int ordem, int emissao) {
    const auto [t, c] = Sufixos(tipo, emissao);
    const int grupo = tipo == ccAdSalario ? 0 : (tipo == ccFolhaComplementar || tipo == ccCompetenciaeSocial) ? 1 : 2;
    for (const LinhaIndice& l : kIndices) {
        // A rule with order -1 accepts any order. The emission is tested as a bit: emission 1
        // gives 1 << 1 = 2, which is in a mask of 6 but not in one of 5.
        if (l.grupo != grupo || (l.ordem != -1 && l.ordem != ordem) || (l.emissoes & (1 << emissao)) == 0) continue;
        return SemVazios(Expande(l.campos, t, c));
    }
    // Reached only with an emission outside 0 to 2, since each group closes with a rule for any
    // order and all three emissions.
    return "Codigo_Empresa;Codigo_Colaborador";
}

// Expands the link tables for one kind and emission. Index and master receive the same suffixes,
// which keeps the master's fields paired with the leading fields of the index.
std::vector<TfrRelatorioPreviaRescisao::TRelacao> TfrRelatorioPreviaRescisao::Relacoes(int tipo, int emissao, bool contabil) {
    const auto [t, c] = Sufixos(tipo, emissao);
    std::vector<TRelacao> relacoes;
    auto adiciona = [&](const LinhaRelacao& l) {
        relacoes.push_back({l.dataset, SemVazios(Expande(l.indice, t, c)), SemVazios(Expande(l.mestre, t, c))});
    };
    for (const LinhaRelacao& l : kRelacoes) adiciona(l);
    if (contabil)
        for (const LinhaRelacao& l : kRelacoesContabeis) adiciona(l);
    return relacoes;
}

// A run without a person keeps what it would have told among the run's occurrences.
void TfrRelatorioPreviaRescisao::AvisoInformacao(const std::string& texto) {
    if (FProcessoRoboSemDlg)
        Inconsistencias_Padrao_Rel->Add_Informativo(texto);
    else
        DlgInfOk(this, texto);
}

bool TfrRelatorioPreviaRescisao::PodeExecutar() {
    // The eSocial competence kind is the one that may run without a competence; the other kinds
    // need it for their filters.
    if (getTipoCalculo() != ccCompetenciaeSocial && edREFFN->IsEmpty()) {
        AvisoInformacao(kCompetenciaObrigatoria);
        // Moves the focus only when a person is at the screen, so an unattended run just records
        // the notice and gives up.
        if (!FProcessoRoboSemDlg && edREFFN->CanFocus()) edREFFN->SetFocus();
        return false;
    }
    return true;
}

// Gathers the screen into one record and hands it over in a single step. It has to run before the
// builder loads, and before anything reads back b.Campos() or b.TipoLeitura().
void TfrRelatorioPreviaRescisao::PreencheCampos(TRelEspelhoResumoFolhaMgr& b) {
    TRelEspelhoResumoFolhaMgr::TCamposEspelho campos;
    campos.emissao = fRetornaEmissao();
    campos.tipoCalculo = getTipoCalculo();
    campos.empresas = GetListEmpresas();
    campos.refPagamento = getRefPagamento();
    campos.tipoCol = getTipoCol();
    campos.autonomos = getStrAutonomos();
    TFiltrosReciboFolha& f = campos.filtros;
    f.colaboradores = Filtro(edCODCOLCON);
    f.competencia = getRefFolha();
    // Only the alphabetical order is told to the query. The order finally printed comes from the
    // index that IndiceDados sets on the report dataset.
    f.ordemAlfabetica = TipoOrdem() == coAlfabetica;
    f.situacao = GetTipoSituacao();
    // The vacation kind takes no union filter.
    if (campos.tipoCalculo != ccFerias) f.sindicato = Filtro(edCODSINTRAB);
    f.classe = Filtro(edCODCLA);
    f.funcao = Filtro(edCODTFUC);
    f.tipoCentroCusto = Filtro(edCODTPCC);
    f.tiposAvulsa = GetCodigoCTA();
    // The salary advance and the loose payroll are of the days between the two dates.
    if (campos.tipoCalculo == ccAdSalario || campos.tipoCalculo == ccPLR) {
        f.dataInicial = edREFFN->GetData();
        f.dataFinal = getDataPagamentoAdiantamento();
    }
    // The record is moved away, so later readers take the filters from b.Campos(), as the debug
    // output in CarregaDados does.
    b.pSetaCampos(std::move(campos));
}

// The data load: the builder's rows, then the month's guides over the same filters. A load that
// fails raises; only one that ran and found nothing answers false.
bool TfrRelatorioPreviaRescisao::CarregaDados() {
    TRelEspelhoResumoFolhaMgr& b = *FDAORelatorioMgr;
    b.Finconsistencia = Inconsistencias;
    PreencheCampos(b);
    b.FSemColaborador = EdColCon()->Nenhum();
    AtribuiOutrasInformacoes(b);
    // On a debugging project, saves the query text for the current filters. The payroll type comes
    // from the builder, so this has to follow PreencheCampos, and types that have no query are
    // passed over.
    if (IsProjectDebug(Host())) {
        TFiltrosReciboFolha f = b.Campos().filtros;
        f.tipoFolha = b.TipoLeitura();
        if (TConsultaReciboFolha::TipoDisponivel(f.tipoFolha))
            SalvaTextoArquivoProjeto(Host(), "previarescisao.sql", TConsultaReciboFolha::Monta(f, 0).sql);
    }
    // Drops the previous run's datasets before loading, so a load that fails or finds nothing
    // leaves no old rows for the report.
    LimpaDataSets();
    // With no payroll rows there is nothing to compute guides for, so the transaction below is not
    // even opened.
    if (!b.CarregaVariosDaos()) return false;
    TCalculoGPS gps;
    TCalculoSimplesDomesticaVEK domestica;
    AntesExecutarGPS(gps);
    AntesExecutarSNDom(domestica);
    {
        DbContext& db = Servico<DbContext>();
        // One read transaction serves the general, per-group and domestic guides, and ends with
        // this block.
        Transaction leitura(db.Connection(), DbContext::ReadOptions());
        // The calculation must run first: the missing rates and the PBM rows handed over next are
        // members of the same object, which AntesExecutarGPS does not fill.
        b.pDadosGPS(gps.ExecutaCalcGps(leitura));
        b.pGPSFaltas(std::move(gps.FFaltasTaxas));
        b.pDadosPBM(std::move(gps.FDadosPBM));
        // Groups the builder's loaded "Dados" rows, so it depends on CarregaVariosDaos having
        // succeeded.
        GuiasPorTomador(b, leitura);
        b.pDadosSNDomestica(domestica.ExecutaCalcSimplesDomestica(leitura));
        // Takes no rows of its own and comes after the guides have been given to the builder; keep
        // it last.
        b.pDadosResumoImposto();
    }
    for (const std::string& aviso : gps.FInconsistencias) Inconsistencias->Add_Atencao(aviso);
    // An unattended run skips this check, unless it only loads the data for a caller to use.
    if (!FProcessoRoboSemDlg || FPreviaApenasCarregaDao) b.VerificaColaboradoresSemCalculo();
    return true;
}

// By service taker (and by cost centre) each group's own guide, over the employees of the group:
// the guide a taker's allocation pays.
void TfrRelatorioPreviaRescisao::GuiasPorTomador(TRelEspelhoResumoFolhaMgr& b, Transaction& leitura) {
    const int emissao = fRetornaEmissao();
    // Leaves without touching the builder when the emission is grouped or the kind does not group.
    // ccRescisao, for one, stops here even when emission 1 or 2 is chosen.
    if (emissao < 1 || Sufixos(getTipoCalculo(), emissao).first.empty()) return;
    // company, service taker, cost centre: the employees of each group
    using Grupos = std::map<std::tuple<int, int, int>, std::set<int>>;
    // Both maps share one key shape, and the taker map puts 0 for the cost centre. If employee 7
    // appears under taker 10 in centres 3 and 4, there is one taker group {7} and two centre
    // groups {7}.
    Grupos porTomador, porCentro;
    const DbRows& dados = b.Dataset("Dados");
    for (size_t i = 0; i < dados.rows.size(); ++i) {
        if (dados.At(i, "Colaborador").AsInt32() != 1) continue;  // contributors' services have no taker
        const int empresa = dados.At(i, "Codigo_Empresa").AsInt32(), tomador = dados.At(i, "Cod_Tomador").AsInt32();
        const int colaborador = dados.At(i, "Codigo_Colaborador").AsInt32();
        // A set, so an employee with several rows in the group enters its guide once.
        porTomador[{empresa, tomador, 0}].insert(colaborador);
        if (emissao == 2) porCentro[{empresa, tomador, dados.At(i, "Codigo_CC").AsInt32()}].insert(colaborador);
    }
    const auto guias = [&](const Grupos& grupos) {
        DbRows todas;
        for (const auto& [grupo, colaboradores] : grupos) {
            const auto [empresa, tomador, centro] = grupo;
            TCalculoGPS parte;
            // Has to come before the two assignments below, which replace the screen's companies
            // and employees with the group's own. In the other order, the group would be
            // overwritten by the whole selection.
            AntesExecutarGPS(parte);
            parte.FEmpresas = {empresa};
            parte.FColaboradores.assign(colaboradores.begin(), colaboradores.end());
            DbRows doGrupo = parte.ExecutaCalcGps(leitura);
            // The first result supplies the column list for the joined rows; the later ones are
            // appended as they are and must have the same layout.
            if (todas.columns.empty()) todas.columns = doGrupo.columns;
            // The result must have both columns: their positions are used directly to write the
            // group's codes into each row.
            const size_t colTomador = size_t(doGrupo.IndexOf("Cod_Tomador")), colCentro = size_t(doGrupo.IndexOf("Codigo_CC"));
            for (DbRow& r : doGrupo.rows) {
                // Writes the group's taker and cost centre over whatever the calculation returned,
                // since these are the fields the details are linked by.
                r[colTomador] = DbValue(tomador);
                r[colCentro] = DbValue(centro);
                todas.rows.push_back(std::move(r));
            }
        }
        return todas;
    };
    // In emission 1 no centre groups were collected, so the second argument is an empty set of
    // rows.
    b.pDadosGPSTomador(guias(porTomador), guias(porCentro));
}

// Runs in a fixed order: check, progress window, allocation, load, then the inherited preview.
// Company totals skip all of this and go straight to the inherited click.
void TfrRelatorioPreviaRescisao::spPreviaImpressaoClick(TObject* sender) {
    if (fEmitidoTotaisEmpresa()) {
        TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
        return;
    }
    if (!PodeExecutar()) return;
    // A disabled total box also loses its tick, except when the default configuration is marked.
    if (!ckTotalGeral->Enabled() && !ConfigPadraoMarcada()) ckTotalGeral->SetChecked(false);
    TApplication& app = TApplication::For(*this);
    TfrStatusProcesso* status = nullptr;
    if (!FProcessoRoboSemDlg) {
        status = Create<TfrStatusProcesso>(this);
        status->SetCaption("Espelho e resumo da prévia de rescisão, Aguarde...");
        status->Inicia();
    }
    // Whatever the load does, the progress window goes away and the cursor comes back.
    struct Limpeza {
        TfrRelatorioPreviaRescisao* tela;
        // A reference to the caller's pointer, so setting it to null after the window is closed by
        // hand keeps the destructor from closing it a second time.
        TfrStatusProcesso*& status;
        TApplication& app;
        // Runs on each way out from here on, including the early return after a load-only run and
        // an exception raised by the load.
        ~Limpeza() {
            if (status != nullptr) {
                status->Finaliza();
                tela->DestroyComponent(status);
            }
            app.SetCursor(TCursor::crDefault);
        }
    } limpeza{this, status, app};
    CalcularRateio();
    if (status != nullptr) {
        status->SetTexto(0, "Buscando informações...");
        status->SetPosicao(0, 2);
    }
    app.SetCursor(TCursor::crHourGlass);
    if (status != nullptr) status->SetPosicao(0, 10);
    // Empties the list before the load, so the notices shown afterwards belong to this run alone.
    Inconsistencias->Clear();
    const bool existe = CarregaDados();
    // The caller wants only the loaded builder. Nothing is printed, no missing-data notice is
    // given, and the cleanup object still closes the window.
    if (FPreviaApenasCarregaDao) return;
    // The progress window has to go before the preview opens, so it is destroyed here and not left
    // to the end of the method.
    if (status != nullptr) {
        status->SetPosicao(0, 100);
        status->Finaliza();
        DestroyComponent(status);
        status = nullptr;
    }
    if (existe) {
        TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
        MostraResultadoSaida(*Inconsistencias);
        // An unattended run shows no list, so the notices are copied to the run's own occurrences.
        if (FProcessoRoboSemDlg)
            for (int i = 0; i < Inconsistencias->Count(); ++i) Inconsistencias_Padrao_Rel->Add(Inconsistencias->Items(i));
        return;
    }
    // When the host is a service, an empty result is also left as the host's message and the
    // conference entry identified by the run's keys is erased, before the usual notice.
    if (Host().IsServiceZorel()) {
        Host().SetMensagemInconsistencia(kSemDados);
        TApagaConferenciaRelatorio::Apaga(
            Servico<DbContext>(), {FTolve_CodEmp, FTolve_CodCol, FTolve_Referencia, FTolve_CodAutoThread, FTolve_CodProcesso, ""});
    }
    AvisoInformacao(kSemDados);
}

// The last row of each company, service taker and group (in the printed order) carries its code
// in the marks the summary's details hang on, so that the summary prints once, after its payrolls.
void TfrRelatorioPreviaRescisao::MarcaFinsDeGrupo(report::ReportDataset& dados) {
    std::map<std::string, size_t> ultimo[3];
    std::vector<DbRow> linhas;
    for (dados.First(); !dados.Eof(); dados.Next()) {
        const DbRow& r = dados.CurrentRow();
        const std::string empresa = dados.Value("Codigo_Empresa").AsString();
        // Each key includes its parent's, so the same taker code under two companies makes two
        // groups.
        const std::string tomador = empresa + "/" + dados.Value("Cod_Tomador").AsString();
        const std::string grupo = tomador + "/" + dados.Value("Codigo_CC").AsString();
        const size_t i = linhas.size();
        // Each later row overwrites the position, so what remains is the group's last row even
        // when its rows are not contiguous.
        ultimo[0][empresa] = i;
        ultimo[1][tomador] = i;
        ultimo[2][grupo] = i;
        linhas.push_back(r);
    }
    std::set<size_t> fins[3];
    for (int k = 0; k < 3; ++k)
        for (const auto& [chave, i] : ultimo[k]) fins[k].insert(i);
    const int colunas[3] = {dados.RequireField("Fim_Empresa"), dados.RequireField("Fim_Tomador"), dados.RequireField("Fim_Grupo")};
    const int empresaCol = dados.RequireField("Codigo_Empresa");
    // Non-final rows get null, not zero, so that they match no detail's company code.
    for (size_t i = 0; i < linhas.size(); ++i)
        for (int k = 0; k < 3; ++k) linhas[i][size_t(colunas[k])] = fins[k].count(i) ? linhas[i][size_t(empresaCol)] : DbValue();
    // Reloaded in the printed order, insertion order keeps it.
    DbRows ordenadas;
    // The columns are rebuilt from the dataset's own fields, so they match the cell positions of
    // the rows copied above.
    for (const auto& f : dados.Fields()) ordenadas.columns.emplace_back().name = f.name;
    ordenadas.rows = std::move(linhas);
    // The index is cleared before the reload; otherwise the dataset could sort again rows that are
    // already in printed order.
    dados.SetIndexFieldNames("");
    dados.EmptyRows();
    dados.Load(std::move(ordenadas));
}

// Answers the functions templates call by name, in any letter case. Data comes from the loaded
// builder, and an unknown name answers nullopt.
std::optional<DbValue> TfrRelatorioPreviaRescisao::UserFunction(std::string_view nome, const std::vector<DbValue>& p) {
    const std::string n = ToUpper(nome);
    // A missing or null argument counts as 0, or as empty text in the helper below, so a template
    // may leave arguments out.
    auto inteiro = [&](size_t i) { return i < p.size() && !p[i].IsNull() ? p[i].AsInt32() : 0; };
    auto texto = [&](size_t i) { return i < p.size() && !p[i].IsNull() ? p[i].AsString() : std::string(); };
    const TRelEspelhoResumoFolhaMgr& b = *FDAORelatorioMgr;
    if (n == "RETORNATITULO") return DbValue(fRetornaTituloRelatorio());
    if (n == "RETORNAEMISSAO") return DbValue(fRetornaEmissao());
    if (n == "RETORNATIPOFOLHA") return DbValue(RetornaTipoFolha());
    if (n == "GETREFFN") return DbValue(GetRefFN());
    if (n == "GETREFPAG") return DbValue(GetRefPag());
    if (n == "GETTOTVERBA") return DbValue(b.GetDadoTotalVerbas(inteiro(0), texto(1)));
    if (n == "GETINFGPS") return DbValue(b.GetDadoGps(inteiro(0), texto(1)));
    if (n == "GETDADOTOTALGERAL") return DbValue(b.GetDadoTotalGeral(inteiro(0), texto(1)));
    if (n == "GETSIMPLESDOMESTICA") return DbValue(b.GetDadoSimplesDomestica(inteiro(0), texto(1)));
    if (n == "VALIDADATAFGTSDIGITALNACOMPLEMENTAR") return DbValue(ValidaDataFGTSDigitalNaComplementar(inteiro(0), inteiro(1)));
    if (n == "GETDATAFGTSDIGITAL") return DbValue(GetDataFGTSDigital(inteiro(0)));
    if (n == "GETDADOSADC") return DbValue(getDadosADC(inteiro(0), inteiro(1), inteiro(2), texto(3), inteiro(4)));
    if (n == "GETDADOSCAD") return DbValue(GetDadosCad(inteiro(0), inteiro(1), inteiro(2), texto(3), texto(4)));
    if (n == "GETREFERENCIAREONERACAO") return DbValue(GetReferenciaReoneracao());
    return std::nullopt;
}

// Builds the main dataset first, then each detail with its index and link. The datasets stay owned
// by the list passed in, which has to live as long as the report uses them.
report::ReportDataset& TfrRelatorioPreviaRescisao::LigaDatasets(TRelEspelhoResumoFolhaMgr& b, int tipo, int ordem,
                                                                 int emissao, bool contabil, TDatasets& datasets,
                                                                 report::Report& r) {
    auto cria = [&](const std::string& nome) -> report::ReportDataset& {
        // Each dataset is allocated on its own, so the address given to SetMaster and AddDataset
        // stays valid while the list grows.
        datasets.push_back(std::make_unique<report::ReportDataset>(nome));
        // The employees' verbas are the load's bulk: the report takes them rather than a copy.
        Carrega(*datasets.back(), nome == "DadosVerbasColaborador" ? b.EntregaVerbasColaborador() : b.Dataset(nome));
        return *datasets.back();
    };
    // The main dataset, with the marks its summary's details hang on.
    DbRows principal = b.Dataset(contabil ? "DadosVerbasContab" : "Dados");
    for (const char* marca : {"Fim_Empresa", "Fim_Tomador", "Fim_Grupo"}) {
        // Adds a column together with an empty cell in each row, which keeps rows and columns
        // equally long. It is done on this local set of rows.
        principal.columns.emplace_back().name = marca;
        for (DbRow& linha : principal.rows) linha.emplace_back();
    }
    // Named "Dados" for both models, although the accounting one is filled from DadosVerbasContab.
    datasets.push_back(std::make_unique<report::ReportDataset>("Dados"));
    report::ReportDataset& dados = *datasets.back();
    Carrega(dados, std::move(principal));
    // Must be set before the marks: the last row of a group is only defined once the printed order
    // is.
    dados.SetIndexFieldNames(contabil ? "Codigo_Empresa;bdOrdem" : IndiceDados(tipo, ordem, emissao));
    MarcaFinsDeGrupo(dados);
    r.AddDataset(dados);
    for (const TRelacao& rel : Relacoes(tipo, emissao, contabil)) {
        if (contabil && !ContabilOuDireto(rel.dataset)) continue;
        report::ReportDataset& d = cria(rel.dataset);
        d.SetIndexFieldNames(rel.indice);
        const std::string marca = MarcaDoGrupo(rel.mestre);
        const std::string mestre = marca.empty() ? rel.mestre : marca;
        // The link's depth is counted on the original master, which has as many fields as its
        // marks. For DadosGPSTomador by taker, "Fim_Tomador;Cod_Tomador" on the main side meets
        // "Codigo_Empresa;Cod_Tomador" on the detail.
        d.SetMaster(&dados, mestre, Primeiros(rel.indice, Split(rel.mestre, ';').size()));
        r.AddDataset(d);
    }
    return dados;
}

// Expects the builder to be loaded already: it reads its rows and does not query the payroll
// itself. Datasets of an earlier preview are dropped first.
void TfrRelatorioPreviaRescisao::MontaRelatorio(report::Report& r) {
    LimpaDataSets();
    const bool contabil = ModeloRelatorio() == 1;
    report::ReportDataset& dados =
        LigaDatasets(*FDAORelatorioMgr, getTipoCalculo(), TipoOrdem(), fRetornaEmissao(), contabil, datasets_, r);
    // Each name must exist in two places: in TLayoutEspelhoResumo::Funcoes(), where at() raises if
    // it is absent, and in UserFunction, whose answer is dereferenced without a test for nullopt.
    for (const char* fn : {"RetornaTitulo", "RetornaEmissao", "RetornaTipoFolha", "GetRefFN", "GetRefPag", "GetTotVerba", "GetInfGPS",
                           "GetDadoTotalGeral", "GetSimplesDomestica", "ValidaDataFGTSDigitalNaComplementar",
                           "GetDataFGTSDigital", "GetDadosADC", "GetDadosCad", "GetReferenciaReoneracao"}) {
        const TLayoutEspelhoResumo::Funcao& f = TLayoutEspelhoResumo::Funcoes().at(fn);
        r.AddFunction(fn, f.declaracao, f.categoria, f.descricao,
                      [this, fn](const std::vector<DbValue>& args) { return *UserFunction(fn, args); });
    }
    // Tests Enabled as well as Checked, so an option that is greyed out never reaches the template
    // as on.
    r.SetVariable("AliquotaEfetiva", DbValue(ckAliquotaEfetiva->Checked() && ckAliquotaEfetiva->Enabled()));
    r.SetVariable("TotalGeral", DbValue(ckTotalGeral->Checked() && ckTotalGeral->Enabled()));
    r.SetVariable("ResumoDetalhado", DbValue(ckResumoDetalhado->Checked()));
    // Templates may draw differently on screen than on paper or in a file.
    r.SetVariable("Impressão em Vídeo", DbValue(SaidaEmVideo()));
    r.title = fRetornaTituloRelatorio();
    // Counts the distinct companies actually present in the rows, not those selected; the layout
    // is told whether there is more than one.
    std::set<std::string> empresas;
    for (dados.First(); !dados.Eof(); dados.Next()) empresas.insert(dados.Value("Codigo_Empresa").AsString());
    TLayoutEspelhoResumo::Monta(r, contabil, empresas.size() > 1);
}

}  // namespace pm
