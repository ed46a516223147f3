/*
 * Screen and report for company payroll totals, in two models chosen by cbModeloResumo. Model 0
 * hands the preview to the base class, and MontaRelatorio then strips the employee's part from
 * what the base laid out. Model 1 validates a period, queries one row per company with twelve sets
 * of monthly columns, loads them into qtdFolhas_ and only then runs the base preview;
 * MontaQtdFolhas dereferences that dataset, so the query has to come first. Most handlers wrap a
 * base handler and put the model's field states back afterwards, through
 * ComportamentoCamposQtdFolhas.
 */
#include "reports/TfrRelatorioTotalizadorFolha.h"

#include <cstdio>

#include "platform/core/Texts.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TComboReportSelect_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "reports/TLayoutEspelhoResumo.h"
#include "reports/ComumRelatorios.h"

namespace pm {
namespace {

constexpr const char* kTitulo = "Totalizador da folha";
constexpr const char* kTituloQtd = "Totais de folhas de pagamento";
// The position in this list is the value ParametrosQtdFolhas sends as the situation, so inserting
// or reordering an entry changes what the procedure is asked for.
constexpr const char* kSituacoes[] = {"Somente os ativos",        "Todos", "Somente os demitidos", "Somente admitidos no mês",
                                      "Somente demitidos no mês", "Ativos sem demitidos no mês", "Afastados o mês inteiro"};
// The kinds of model 1 are the mirror's first eight (normal to loose payroll).
constexpr size_t kTiposQtdFolhas = 8;

// Ties a calculation kind to its name in the title and to its code in the quantity query. The two
// numberings are independent.
struct TipoTotalizador {
    int tipo;
    const char* nome;  // in the title
    int codigo;        // of the quantity query; -1 not counted there
};
// Rows are found by kind, not by position, so their order is free. The codes do not follow it: the
// 13th salary sends 3, while its advance, listed before it, sends 4.
constexpr TipoTotalizador kTipos[] = {
    {ccFolhaNormal, "Normal", 0},
    {ccFerias, "Férias", 2},
    {ccAd13Salario, "Adiantamento de 13º salário", 4},
    {cc13Salario, "13º salário", 3},
    {ccComp13Salario, "Complemento de 13º salário", 5},
    {ccAdSalario, "Adiantamento Salarial", 6},
    {ccFolhaComplementar, "Complementar", 1},
    {ccPLR, "Avulsa", 7},
    {ccCompetenciaeSocial, "Complementar eSocial", -1},
};
// Null for a kind the table does not list; both callers test for that before reading the row.
const TipoTotalizador* DoTipo(int tipo) {
    for (const TipoTotalizador& t : kTipos)
        if (t.tipo == tipo) return &t;
    return nullptr;
}

// The codes as the procedure reads them: between commas; empty for none.
std::string Lista(const std::vector<int>& codigos) {
    // Codes 3 and 12 give ",3,12,". With a comma on both sides of each code, a search for ",1,"
    // cannot match inside ",12,".
    if (codigos.empty()) return {};
    std::string s = ",";
    for (int c : codigos) s += std::to_string(c) + ",";
    return s;
}
// A blank edit gives the empty list without its selection being read; otherwise the codes come
// from SelecaoCadastrada, not from the raw text.
std::string Lista(const TEdit_Codigo_Search_VEK& edit) { return edit.IsEmpty() ? std::string() : Lista(edit.SelecaoCadastrada()); }

// Whole months from one competence to another (the edits hold competences, so the days do not count).
int MesesEntre(const TEdit_Date_Padrao_VEK& de, const TEdit_Date_Padrao_VEK& ate) {
    // The difference excludes the first month: January to December of one year is 11, the same
    // month twice is 0. Callers that want a count of months add 1.
    return de.GetReferencia().MonthsUntil(ate.GetReferencia());
}

// Gives empty text for a blank or invalid date, so a title can be asked for before the dates are
// filled in.
std::string MesAno(const TEdit_Date_Padrao_VEK& e) {
    return e.IsEmpty() || !e.ValidaData() ? std::string() : e.GetReferencia().GetParseToStr(FmtMonthYear);
}

// The two digits of a month in a column's name ("BD%02d" and 3: "BD03").
std::string MesDaColuna(const char* formato, int mes) {
    // snprintf cuts the text at the buffer's size; the longest name made here, such as "BDREF12",
    // takes seven characters.
    char texto[24];
    std::snprintf(texto, sizeof texto, formato, mes);
    return texto;
}

}  // namespace

// Adapts the inherited mirror screen: adds the two options of model 1, replaces the lists of
// situations and models, and redirects the handlers to this class.
TfrRelatorioTotalizadorFolha::TfrRelatorioTotalizadorFolha(TComponent* owner) : TfrRelatorioEspelhoResumoFolha(owner) {
    SetCaption(kTitulo);
    SetNameFormRel("frRelatorioTotalizadorFolha");
    SetWidth(666);
    ckEmiteEmpresaSemCalculo = Add<TCheckBox>("ckEmiteEmpresaSemCalculo");
    ckEmiteEmpresaSemCalculo->SetCaption("Emitir empresa sem folha calculada");
    ckEmitirTotaisClasse = Add<TCheckBox>("ckEmitirTotaisClasse");
    ckEmitirTotaisClasse->SetCaption("Emitir totais por classe");
    cbSitFunc->Items().Clear();
    for (const char* s : kSituacoes) cbSitFunc->Items().Add(s);
    cbSitFunc->SetItemIndex(0);
    // The full list of kinds has to be saved before the first ComportamentoCamposQtdFolhas,
    // because OfereceTipos clears the combo and refills it from this copy.
    for (int i = 0; i < cbTipoFolha->Items().Count(); ++i) tipos_.push_back(cbTipoFolha->Items()[i]);
    // ModeloTotalizador reads the model from the item's position, so the totalizer must stay first
    // and the quantities second.
    cbModeloResumo->LimpaReports();
    cbModeloResumo->AddReport("TOTALIZADOR DA FOLHA", kTitulo);
    cbModeloResumo->AddReport("TOTAIS DE FOLHAS DE PAGAMENTO", kTituloQtd);
    cbModeloResumo->SetItemIndex(0);
    // From here on the events reach this class's versions, which call the base ones where they
    // still apply. The kind's handler also runs on leaving the combo, not just on a change.
    cbModeloResumo->OnChange = Method(this, &TfrRelatorioTotalizadorFolha::cbModeloResumoChange);
    cbTipoFolha->OnChange = Method(this, &TfrRelatorioTotalizadorFolha::cbTipoFolhaChange);
    cbTipoFolha->OnExit = Method(this, &TfrRelatorioTotalizadorFolha::cbTipoFolhaChange);
    edRefPagamento->OnExit = Method(this, &TfrRelatorioTotalizadorFolha::edRefPagamentoExit);
    FDaoConsultaQtdFolhas = TSQLMGR::CreateMgr(Servico<DbContext>(), this);
    ComportamentoCamposQtdFolhas();
}

// Defined here because the header only forward-declares TSQLMGR, and unique_ptr needs the complete
// type to delete it.
TfrRelatorioTotalizadorFolha::~TfrRelatorioTotalizadorFolha() = default;

// Anything but the second item counts as model 0, including -1 when no item is selected.
int TfrRelatorioTotalizadorFolha::ModeloTotalizador() const { return cbModeloResumo->ItemIndex() == 1 ? 1 : 0; }

// The base goes first, so that what is hidden or disabled for this screen is not undone by its own
// set-up.
void TfrRelatorioTotalizadorFolha::FormShow() {
    TfrRelatorioEspelhoResumoFolha::FormShow();
    ScreenControlReport();
    ComportamentoCamposQtdFolhas();
}

// The totals of companies have no person, order, end competence or printing options.
void TfrRelatorioTotalizadorFolha::ScreenControlReport() {
    for (TControl* c : std::initializer_list<TControl*>{lbCODCOLCON, edCODCOLCON, lbCodAut, edCodAut, lbOrdemImpressao,
                                                        cbOrdemImpressao, ckResumoDetalhado, ckColabMaiusc, ckCTPS_CBO,
                                                        ckRescZerada, ckINSSSefip, lbA, edREFFNFim, Image_Info_VEK1,
                                                        spExportaPDFCol})
        c->SetVisible(false);
    for (TControl* c : std::initializer_list<TControl*>{cbModeloResumo, lbModelo, gbcFiltrosRelatorios}) c->SetVisible(true);
    // The box is hidden above, so a tick left in it would act without the person seeing it.
    ckResumoDetalhado->SetChecked(false);
}

// Leaves the first `quantos` kinds in the combo and keeps the selection when its position still
// exists. With position 8 selected and 8 kinds offered (0 to 7), the selection falls back to 0;
// position 3 stays.
void TfrRelatorioTotalizadorFolha::OfereceTipos(size_t quantos) {
    const int anterior = cbTipoFolha->ItemIndex();
    // Nothing is rebuilt when the count already matches, which lets the callers run this on every
    // refresh without disturbing the selection.
    if (static_cast<size_t>(cbTipoFolha->Items().Count()) == quantos) return;
    cbTipoFolha->Items().Clear();
    for (size_t i = 0; i < quantos && i < tipos_.size(); ++i) cbTipoFolha->Items().Add(tipos_[i]);
    cbTipoFolha->SetItemIndex(anterior >= 0 && anterior < static_cast<int>(quantos) ? anterior : 0);
}

// Sets the fields to suit the model. It runs from the constructor, on show and after several
// handlers, so it must give the same result however often it is repeated.
void TfrRelatorioTotalizadorFolha::ComportamentoCamposQtdFolhas() {
    const bool quantidades = ModeloTotalizador() == 1;
    for (TCheckBox* ck : {ckEmiteEmpresaSemCalculo, ckEmitirTotaisClasse}) {
        ck->SetEnabled(quantidades);
        // Model 0 has no use for these two options, so they are cleared as well as disabled.
        if (!quantidades) ck->SetChecked(false);
    }
    if (!quantidades) {
        ckPuxaFiliais->SetEnabled(true);
        OfereceTipos(tipos_.size());
        return;
    }
    // Only the leading kinds are counted by the query; the others would have no usable code there.
    OfereceTipos(kTiposQtdFolhas);
    lbEmissao->SetEnabled(false);
    cbEmissao->SetEnabled(false);
    lbReferencia->SetCaption("Referência inicial:");
    lbRefPagamento->SetCaption("Referência final:");
    lbRefPagamento->SetEnabled(true);
    edRefPagamento->SetEnabled(true);
    for (TEdit_Date_Padrao_VEK* e : {edREFFN, edRefPagamento})
        if (e->Tipo() != TTipoData::tdCompetencia) {
            // The date is read before the edit changes type and written back afterwards, so what
            // was typed survives the switch to a competence. A blank edit stays blank.
            const TDateTime_VEK data = e->GetData();
            e->SetTipo(TTipoData::tdCompetencia);
            if (!data.IsEmpty()) e->SetData(data);
        }
    // A blank end takes the start's date, giving a period of one month; an end already typed is
    // left alone.
    if (edRefPagamento->IsEmpty() && !edREFFN->IsEmpty()) edRefPagamento->SetData(edREFFN->GetData());
    edREFFN->SetEnabled(true);
    lbReferencia->SetEnabled(true);
    // The companies of model 1 are those selected, so the option to pull in branches is switched
    // off and locked.
    ckPuxaFiliais->SetChecked(false);
    ckPuxaFiliais->SetEnabled(false);
    // The cost centres and functions are a company's.
    const bool empresa = EmpresaInformada() > 0;
    for (TControl* c : std::initializer_list<TControl*>{lbCODTPCC, edCODTPCC, lbCODTFUC, edCODTFUC}) c->SetEnabled(empresa);
}

// The base handler may change field states for the new company, so the model's own rules are
// applied after it. They also depend on the company: in model 1 cost centres and functions open
// only when one is given.
void TfrRelatorioTotalizadorFolha::edCODEMPExit(TObject* sender) {
    TfrRelatorioEspelhoResumoFolha::edCODEMPExit(sender);
    ComportamentoCamposQtdFolhas();
    if (!ckPuxaFiliais->Enabled()) ckPuxaFiliais->SetChecked(false);
}

// The fields are set on both sides of the base handlers: before, so that these find the kinds of
// the new model in the combo, and after, so that model 1 has the last word on what they enabled.
void TfrRelatorioTotalizadorFolha::cbModeloResumoChange(TObject* sender) {
    ComportamentoCamposQtdFolhas();
    TfrRelatorioEspelhoResumoFolha::cbModeloResumoChange(sender);
    cbTipoFolhaChange(sender);
    ComportamentoCamposQtdFolhas();
}

// Model 0 follows the base and adds a rule for the salary advance; model 1 skips the base and only
// decides whether the loose-payroll types can be typed.
void TfrRelatorioTotalizadorFolha::cbTipoFolhaChange(TObject* sender) {
    if (ModeloTotalizador() == 0) {
        TfrRelatorioEspelhoResumoFolha::cbTipoFolhaChange(sender);
        if (getTipoCalculo() == ccAdSalario) {
            // The same condition as in cbEmissaoChange, applied here too because choosing the kind
            // does not pass through that handler.
            const bool total = cbEmissao->ItemIndex() == 1 || cbEmissao->ItemIndex() == 2;
            ckTotalGeral->SetEnabled(total);
            if (!total) ckTotalGeral->SetChecked(false);
        }
        return;
    }
    const bool avulsa = getTipoCalculo() == ccPLR;
    lbCODTCA->SetEnabled(avulsa);
    edCODTCA->SetEnabled(avulsa);
    // Clearing the edit makes ParametrosQtdFolhas send "-1", so types typed for a loose payroll do
    // not filter another kind.
    if (!avulsa) edCODTCA->Clear();
}

// "Total geral" adds up the service takers or cost centres of a company.
void TfrRelatorioTotalizadorFolha::cbEmissaoChange(TObject* sender) {
    TfrRelatorioEspelhoResumoFolha::cbEmissaoChange(sender);
    const bool total = cbEmissao->ItemIndex() == 1 || cbEmissao->ItemIndex() == 2;
    ckTotalGeral->SetEnabled(total);
    if (!total) ckTotalGeral->SetChecked(false);
}

// In model 1 the base is not called, so the emission fields stay disabled as
// ComportamentoCamposQtdFolhas left them.
void TfrRelatorioTotalizadorFolha::pAtivaEmissao() {
    if (ModeloTotalizador() == 0) TfrRelatorioEspelhoResumoFolha::pAtivaEmissao();
}

void TfrRelatorioTotalizadorFolha::edRefPagamentoExit(TObject* sender) {
    TfrRelatorioEspelhoResumoFolha::edRefPagamentoExit(sender);
    // The check below may put the focus back on this edit, so it is skipped when GetExitAcima
    // reports true.
    if (edRefPagamento->GetExitAcima()) return;
    ValidacaoIntervaloEntreDatas();
}

// Limits the period of model 1 to twelve months, the number of month columns in the query. True
// also means "nothing to judge": model 0, or a date blank or invalid, which the preview tests for
// itself.
bool TfrRelatorioTotalizadorFolha::ValidacaoIntervaloEntreDatas() {
    if (ModeloTotalizador() != 1) return true;
    if (edREFFN->IsEmpty() || !edREFFN->ValidaData() || edRefPagamento->IsEmpty() || !edRefPagamento->ValidaData()) return true;
    // January to December of one year differ by 11 and pass; January to the next January differ by
    // 12 and are refused.
    if (MesesEntre(*edREFFN, *edRefPagamento) <= 11) return true;
    Avisa(kIntervaloMaximo);
    // In a robot run the message is also recorded in the list of inconsistencies, and no focus is
    // moved.
    if (FProcessoRoboSemDlg) Inconsistencias_Padrao_Rel->Add_Atencao(kIntervaloMaximo);
    if (!FProcessoRoboSemDlg && edRefPagamento->CanFocus()) edRefPagamento->SetFocus();
    return false;
}

// The "\r" parts the title into two lines. The salary advance shows a period and the complementary
// payroll a competence with its payment month; the other kinds show a single month in capitals.
std::string TfrRelatorioTotalizadorFolha::fRetornaTituloRelatorio() const {
    if (ModeloTotalizador() == 1) return kTituloQtd;
    const int tipo = getTipoCalculo();
    const TipoTotalizador* t = DoTipo(tipo);
    const std::string nome = t != nullptr ? t->nome : "";
    if (tipo == ccAdSalario)
        return std::string(kTitulo) + ".\rTipo de folha : " + nome + " de " + MesAno(*edREFFN) + " até " + MesAno(*edRefPagamento);
    if (tipo == ccFolhaComplementar)
        return std::string(kTitulo) + "\rTipo de folha : " + nome + " de " + MesAno(*edREFFN) + " paga em " + MesAno(*edRefPagamento);
    // The eSocial complement takes its month from the payment edit, the remaining kinds from the
    // reference edit.
    const std::string mes = ToUpper(MesAno(tipo == ccCompetenciaeSocial ? *edRefPagamento : *edREFFN));
    return std::string(kTitulo) + " referente ao mês " + mes + "\rTipo de folha : " + nome;
}

// Splits a competence written as year and month in one number: 202403 gives the name of month 3
// when `retorno` is true and "2024" when it is false. Zero or less gives empty text.
std::string TfrRelatorioTotalizadorFolha::TratamentoDatas(int referencia, bool retorno) const {
    if (referencia <= 0) return {};
    return retorno ? GetMesExtenso(referencia % 100, 1) : std::to_string(referencia / 100);
}

// Both ends count, so January to March is 2 + 1 = 3 months. Zero means a date is blank or invalid.
int TfrRelatorioTotalizadorFolha::RetornaQuantidadeMesesMedia() const {
    if (edREFFN->IsEmpty() || edRefPagamento->IsEmpty() || !edREFFN->ValidaData() || !edRefPagamento->ValidaData()) return 0;
    return MesesEntre(*edREFFN, *edRefPagamento) + 1;
}

// Answers the report's calls by name, ignoring case, and passes unknown names to the base. Absent
// or null arguments become 0 and false, so TratamentoDatas without a competence prints nothing.
std::optional<DbValue> TfrRelatorioTotalizadorFolha::UserFunction(std::string_view nome, const std::vector<DbValue>& p) {
    const std::string n = ToUpper(nome);
    if (n == "TRATAMENTODATAS") {
        const int referencia = !p.empty() && !p[0].IsNull() ? p[0].AsInt32() : 0;
        const bool retorno = p.size() > 1 && !p[1].IsNull() && p[1].AsFlag();
        return DbValue(TratamentoDatas(referencia, retorno));
    }
    if (n == "RETORNAQUANTIDADEMESESMEDIA") return DbValue(RetornaQuantidadeMesesMedia());
    return TfrRelatorioEspelhoResumoFolha::UserFunction(nome, p);
}

// Gathers the screen's filters for the query. Both dates must be valid already: they are read here
// without a test, and spPreviaImpressaoClick checks them first.
TfrRelatorioTotalizadorFolha::TParametrosQtdFolhas TfrRelatorioTotalizadorFolha::ParametrosQtdFolhas() const {
    TParametrosQtdFolhas p;
    p.empresas = Lista(GetListEmpresas());
    // The competences widen to whole months: January to March is sent as 1 January to 31 March.
    p.inicio = edREFFN->GetReferencia().GetPriDiaToDate();
    p.fim = edRefPagamento->GetReferencia().GetUltDiaToDate();
    p.semCalculo = ckEmiteEmpresaSemCalculo->Checked() ? 1 : 0;
    const TipoTotalizador* t = DoTipo(getTipoCalculo());
    p.tipo = t != nullptr ? t->codigo : 0;
    // The loose-payroll types typed, as codes; none typed: every type.
    const std::string avulsas = Lista(*edCODTCA);
    // For this parameter "no filter" is "-1", unlike the other lists, which go empty.
    p.tiposAvulsa = avulsas.empty() ? "-1" : avulsas;
    // With no situation selected the index is -1, raised here to 0, the first entry.
    p.situacao = std::max(cbSitFunc->ItemIndex(), 0);
    p.centros = Lista(*edCODTPCC);
    p.classes = Lista(*edCODCLA);
    p.sindicatos = Lista(*edCODSINTRAB);
    p.funcoes = Lista(*edCODTFUC);
    return p;
}

// Replaced only once a query has been read; a run refused because of its dates leaves the previous
// rows here.
const DbRows& TfrRelatorioTotalizadorFolha::DadosQtdFolhas() const {
    return qtdRows_;
}

// For model 1 the order is fixed: check the dates, query, fill qtdFolhas_, and only then start the
// base preview, which needs the dataset ready.
void TfrRelatorioTotalizadorFolha::spPreviaImpressaoClick(TObject* sender) {
    if (ModeloTotalizador() == 0) {
        TfrRelatorioEspelhoResumoFolha::spPreviaImpressaoClick(sender);
        TResourceCountVEK::Increment(*this, kRecursoTotalizador, 2);
        return;
    }
    if (edREFFN->IsEmpty() || !edREFFN->ValidaData() || edRefPagamento->IsEmpty() || !edRefPagamento->ValidaData()) {
        Avisa("Data inválida!");
        return;
    }
    if (!ValidacaoIntervaloEntreDatas()) return;
    const TParametrosQtdFolhas p = ParametrosQtdFolhas();
    LimpaDataSets();
    // Together 76 columns: 4 of the company, 12 totals (BD01), 12 competences (BDREF01) and 48
    // partial counts (BD01COL, BD01INTER, BD01CONTR, BD01TER). MontaQtdFolhas builds the same
    // names, so a change has to be made in both places.
    std::string colunas = "BDCODEMPRESA as Codigo_Empresa, BDCODEMPRESA, BDNOMEEMPRESA, BDCNPJEMPRESA";
    for (int m = 1; m <= 12; ++m) colunas += ", " + MesDaColuna("BD%02d", m);
    for (int m = 1; m <= 12; ++m) colunas += ", " + MesDaColuna("BDREF%02d", m);
    for (int m = 1; m <= 12; ++m)
        for (const char* parte : {"COL", "INTER", "CONTR", "TER"}) colunas += ", " + MesDaColuna("BD%02d", m) + parte;
    // The eleven values are matched to the procedure's parameters by position alone, so the list
    // must keep its order.
    FDaoConsultaQtdFolhas->CommandText("select " + colunas +
                                           " from SP_DADOS_REL_QTDFOLHAS(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) order by BDCODEMPRESA",
                                       CommandMode::Open,
                                       {p.empresas, p.inicio, p.fim, p.semCalculo, p.tipo, p.tiposAvulsa, p.situacao, p.centros,
                                        p.classes, p.sindicatos, p.funcoes});
    DbRows rows;
    // The columns are collected first and each row is then read in their order, which keeps value
    // i of a row under column i.
    for (int c = 0; c < FDaoConsultaQtdFolhas->FieldCount(); ++c) rows.columns.push_back(FDaoConsultaQtdFolhas->Column(c));
    for (FDaoConsultaQtdFolhas->First(); !FDaoConsultaQtdFolhas->Eof(); FDaoConsultaQtdFolhas->Next()) {
        DbRow r;
        for (const DbColumn& c : rows.columns) r.push_back(FDaoConsultaQtdFolhas->FN(c.name).Value());
        rows.rows.push_back(std::move(r));
    }
    // A new dataset for each run, so fields and rows of the previous one are not carried over. All
    // columns are integers but the company's name and CNPJ.
    qtdFolhas_ = std::make_unique<report::ReportDataset>("Dados");
    for (const DbColumn& c : rows.columns)
        qtdFolhas_->AddField(c.name, c.name == "BDNOMEEMPRESA" || c.name == "BDCNPJEMPRESA" ? DbValue::Kind::Text : DbValue::Kind::Integer);
    // Emptiness is noted and the copy for DadosQtdFolhas made before Load, since the move there
    // leaves `rows` without dependable contents.
    const bool vazio = rows.rows.empty();
    qtdRows_ = rows;
    qtdFolhas_->Load(std::move(rows));
    if (vazio) {
        Informa(kSemDados);
        if (FProcessoRoboSemDlg) Inconsistencias_Padrao_Rel->Add_Informativo(kSemDados);
        return;
    }
    SetAtivaPDFDivideArquivos(false);
    TfrRelatorioEspelhoResumoFolha::spPreviaImpressaoClick(sender);
    MostraResultadoSaida(*Inconsistencias);
}

// Registers the two functions the month lines may call, then lays out the report according to the
// model.
void TfrRelatorioTotalizadorFolha::MontaRelatorio(report::Report& r) {
    for (const auto& [nome, declaracao, descricao] :
         {std::tuple{"TratamentoDatas", "function TratamentoDatas(prReferencia : Integer = 0; prRetorno : Boolean) : TString;",
                     "Rotina para retornar o mês da data por extenso para a apresentação no relatório."},
          std::tuple{"RetornaQuantidadeMesesMedia", "function RetornaQuantidadeMesesMedia : Integer;",
                     "Retorna a quantidade de meses infomada pelo usuário para a conta da média."}}) {
        // The lambda needs its own copy of the name, because it is called after this loop has
        // ended.
        const std::string n = nome;
        // The optional is dereferenced without a test, which holds because UserFunction has a
        // branch for both names; a name added to this list needs one there too.
        r.AddFunction(n, declaracao, "FOLHA", descricao, [this, n](const std::vector<DbValue>& args) { return *UserFunction(n, args); });
    }
    if (ModeloTotalizador() == 1) {
        MontaQtdFolhas(r);
        return;
    }
    TfrRelatorioEspelhoResumoFolha::MontaRelatorio(r);
    // Company totals only: no employee's block, no verbas of his.
    r.master.band.items.clear();
    // With its items gone the band must also lose its height, or each record would leave a blank
    // strip.
    r.master.band.height = 0;
    // The verbas block is removed only if it is the first detail; the company's other details
    // remain.
    if (!r.master.details.empty() && r.master.details.front().dataset == "DadosVerbasColaborador")
        r.master.details.erase(r.master.details.begin());
}

// Per company, a line per month of the period: all payrolls, then employees, intermittent
// contracts, contributors and third parties.
void TfrRelatorioTotalizadorFolha::MontaQtdFolhas(report::Report& r) {
    using report::ReportAlign;
    const report::ReportFont negrito{"DejaVu Sans", 7.5, true}, normal{"DejaVu Sans", 7.5};
    constexpr double kLinha = 4, kLargura = 190;
    // The report works on the dataset owned by the form, so the form and qtdFolhas_ must last as
    // long as the report is in use.
    r.AddDataset(*qtdFolhas_);
    r.master.dataset = "Dados";
    report::ReportBand& b = r.master.band;
    b.AddText(0, 1, kLargura, kLinha, "Empresa: [Dados.BDCODEMPRESA] - [Dados.BDNOMEEMPRESA]    CNPJ: [Dados.BDCNPJEMPRESA]",
              ReportAlign::Left, negrito);
    const char* colunas[] = {"Mês", "Total", "Colaboradores", "Intermitentes", "Contribuintes", "Terceiros"};
    // The month column starts at 2 and is 36 wide; the five counts start at 40, 70, 100, 130 and
    // 160, each 28 wide, so the last ends at 188 of the 190 available.
    for (int c = 0; c < 6; ++c)
        b.AddText(c == 0 ? 2 : 40 + (c - 1) * 30, 2 + kLinha, c == 0 ? 36 : 28, kLinha, colunas[c],
                  c == 0 ? ReportAlign::Left : ReportAlign::Right, negrito);
    b.AddLine(0, 2 + 2 * kLinha, kLargura, 2 + 2 * kLinha);
    // Month 1 is placed at 3 + 2 * 4 = 11, just under the rule at 10, and month 12 at 55.
    for (int m = 1; m <= 12; ++m) {
        const std::string mm = MesDaColuna("%02d", m);
        const double y = 3 + (m + 1) * kLinha;
        // A month is printed only if the query gave it a competence, so periods shorter than a
        // year show no lines of zeros.
        const std::string quando = "Dados.BDREF" + mm + " > 0";
        const std::string campos[] = {"[TratamentoDatas(Dados.BDREF" + mm + ", True)]/[TratamentoDatas(Dados.BDREF" + mm + ", False)]",
                                      "[Dados.BD" + mm + "]", "[Dados.BD" + mm + "COL]", "[Dados.BD" + mm + "INTER]",
                                      "[Dados.BD" + mm + "CONTR]", "[Dados.BD" + mm + "TER]"};
        for (int c = 0; c < 6; ++c)
            b.AddText(c == 0 ? 2 : 40 + (c - 1) * 30, y, c == 0 ? 36 : 28, kLinha, campos[c],
                      c == 0 ? ReportAlign::Left : ReportAlign::Right, c == 1 ? negrito : normal)
                .printIf = quando;
    }
    // 4 + 14 * 4 = 60, enough for the twelfth month, which ends at 59. Changing the line height or
    // adding rows means checking this sum.
    b.height = 4 + 14 * kLinha;
    r.title = kTituloQtd;
}

}  // namespace pm
