/*
 * Builds a monthly payroll follow-up report for the chosen companies from what is entered on the
 * form. The preview handler reads the payroll totals and the absences, then runs the guide
 * calculations and adds each result into one INSS row per company and month, held in FCDSINSS and
 * found through indiceINSS_. Only then can pCriarCDSDadosRel turn totals and INSS into the printed
 * lines, headings in one list and tax details in another. The base class's preview comes last, and
 * MontaRelatorio binds these lists to linked bands. The lists live in the form between those
 * steps, so every preview must empty them first.
 */
#include "reports/TfrRelAcompanhamentoFolha.h"

#include <algorithm>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/guias/TCalculoGPS.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/screens/staff/TComboBox_TipoCalculos_RH.h"
#include "platform/staff/events/TSitColMGR.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMemo.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TSelecionaFiliais_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "reports/ComumRelatorios.h"
#include "reports/TConsultaEmpresaRelatorio.h"
#include "reports/TRelAcompanhamentoFolhaMgr.h"

namespace pm {
namespace {

// From the competence 01/2020 the 10 % of LC 110/2001 art. 1 is no longer due (Lei 13.932/2019).
constexpr int kFimContribuicaoSocial = 202001;
// Fixes the size of kOutras. A list shorter than this would still compile and leave null names at
// its end, which the summing loop in pCriarCDSDadosRel would look up as columns.
constexpr size_t kOutrasEntidades = 13;

// The columns of a guide run, and so of the INSS aggregate, in their order.
constexpr const char* kColunasINSS[] = {
    "BDTIPOREG",    "BDCODEMP",     "BDCODMATRIZ",  "BDCODEMPCOL",     "BDREFFN",       "BDVALORLIQUIDO", "BDVALSALEDU",
    "BDVALINCRA",   "BDVALSENAI",   "BDVALSESI",    "BDVALSENAC",      "BDVALSESC",     "BDVALSEBRAE",    "BDVALDPC",
    "BDVALFUNAERO", "BDVALSENAR",   "BDVALSEST",    "BDVALSENAT",      "BDVALSESCOOP",  "BDVALORFPAS",    "BDPERCFPAS",
    "BDSEGFUN",     "BDSEGPRO",     "BDSEGAUT",     "BDVALFUNEMP",     "BDVALPROEMP",   "BDVALAUTEMP",    "BDVALORRATAPO",
    "BDVALORRAT",   "BDPERCRAT",    "BDSALFAM",     "BDVALPBMFN",      "BDVALPBMFC",    "BDVALPBMFERFN",  "BDVALPBMFERFC",
    "BDVALPBM13FN", "BDVALPBM13FC", "BDVALPBM13",   "BDVALPBMC13",     "BDDESCNOTAS",   "BDSALMATERNIDADE", "BDTOTCOMPENSACAO"};
// Each name must also stand in kColunasINSS, because the sum looks it up in the aggregate without
// checking that it was found. ResultadoGPS leaves these columns at zero and brings the third-party
// amount whole in BDVALORFPAS.
constexpr const char* kOutras[kOutrasEntidades] = {"BDVALSALEDU", "BDVALINCRA",  "BDVALSENAI", "BDVALSESI",   "BDVALSENAC",
                                                   "BDVALSESC",   "BDVALSEBRAE", "BDVALDPC",   "BDVALFUNAERO", "BDVALSENAR",
                                                   "BDVALSEST",   "BDVALSENAT",  "BDVALSESCOOP"};

// Tells amounts, which are added up over the guide runs, from the rest. Integers are left out on
// purpose: codes and months must be replaced, or 202401 met in two runs would become 404802.
bool Numerico(const DbValue& v) {
    const DbValue::Kind k = v.GetKind();
    return k == DbValue::Kind::Currency || k == DbValue::Kind::Decimal || k == DbValue::Kind::Double;
}


// Sets the names only; the kinds of the columns are settled from their values by ComTipos when the
// report is mounted.
DbRows LinhasComColunas(std::initializer_list<const char*> nomes) {
    DbRows r;
    for (const char* n : nomes) r.columns.emplace_back().name = n;
    return r;
}

// The report reads its fields by their kind: the columns the screen built take the kind of their
// values (an empty column is text).
DbRows ComTipos(DbRows rows) {
    // The rows came by value, so the form's own lists keep their untyped columns and can be
    // refilled by the next preview.
    for (size_t c = 0; c < rows.columns.size(); ++c) {
        DbColumn& coluna = rows.columns[c];
        // A column that already has a type, such as one read from the database, keeps it.
        if (coluna.type != DbType::Other) continue;
        coluna.type = DbType::Varchar;
        for (const DbRow& r : rows.rows) {
            if (r[c].IsNull()) continue;
            switch (r[c].GetKind()) {
                case DbValue::Kind::Integer: coluna.type = DbType::Integer; break;
                // The scale of -4 declares four decimal places on an integer type, so amounts
                // reach the report as numbers that can be formatted and not as text.
                case DbValue::Kind::Currency: coluna.type = DbType::BigInt; coluna.scale = -4; break;
                case DbValue::Kind::Date: coluna.type = DbType::Date; break;
                default: break;
            }
            // Leaves the row loop, since the breaks above only leave the switch: the first value
            // that is not null decides for the whole column.
            break;
        }
    }
    return rows;
}

// Gives the text of the rate column. A zero rate becomes the caller's placeholder, so a line
// without a rate shows "-" instead of a zero percentage.
std::string PercentualTaxa(Currency taxa, int decimais, const char* zero) {
    return taxa.IsZero() ? std::string(zero) : taxa.ToString(decimais) + "%";
}

}  // namespace

// Creates the controls and wires their events. The order matters at the end: the branch selector
// needs the company edit, and SetObrigatoriedades uses labels and edits that must exist by then.
TfrRelAcompanhamentoFolha::TfrRelAcompanhamentoFolha(TComponent* owner) : TfrRelatorio_Empresa_Padrao(owner) {
    SetCaption("Relatório de acompanhamento mensal da folha de pagamento");
    edCODEMP->SetMultiSelecao(true);
    // Leaving the company empty is a valid choice; the preview handler tells it apart from a
    // choice that matched no company.
    edCODEMP->SetAceitaVazio(true);
    edCODEMP->OnEnter = Method(this, &TfrRelAcompanhamentoFolha::edCODEMPEnter);
    lbCOMPETENCIA = Add<TLabel>("lbCOMPETENCIA");
    lbCOMPETENCIA->SetCaption("Competência:");
    edCOMPETENCIA = Add<TEdit_Date_Padrao_VEK>("edCOMPETENCIA");
    edCOMPETENCIA->SetTipo(TTipoData::tdCompetencia);
    edCOMPETENCIA->SetAceitaVazio(false);
    edCOMPETENCIA->OnEnter = Method(this, &TfrRelAcompanhamentoFolha::edCOMPETENCIAEnter);
    ckPuxaFiliais = Add<TCheckBox>("ckPuxaFiliais");
    ckPuxaFiliais->SetCaption("Puxa filiais:");
    ckPuxaFiliais->OnClick = Method(this, &TfrRelAcompanhamentoFolha::ckPuxaFiliaisClick);
    ckAgrupaFiliais = Add<TCheckBox>("ckAgrupaFiliais");
    ckAgrupaFiliais->SetCaption("Agrupar filiais:");
    // Grouping depends on pulling the branches, so it stays off until ckPuxaFiliaisClick finds
    // that box checked.
    ckAgrupaFiliais->SetEnabled(false);
    gbObrigatoriedades = Add<TGroupBox>("gbObrigatoriedades");
    gbObrigatoriedades->SetCaption("Obrigatoriedades");
    auto rotulo = [&](const char* nome, const char* texto) {
        auto* l = Add<TLabel>(nome, gbObrigatoriedades);
        l->SetCaption(texto);
        return l;
    };
    auto campo = [&](const char* nome) {
        auto* e = Add<TEdit>(nome, gbObrigatoriedades);
        // The obligation fields are free text: they are printed as typed and are not read as
        // numbers.
        e->SetMaxLength(100);
        return e;
    };
    lbQuantidadeColaboradores = rotulo("lbQuantidadeColaboradores", "Quantidade de colaboradores");
    lbQuantosPrecisa = rotulo("lbQuantosPrecisa", "Quantos precisa");
    lbQuantosTem = rotulo("lbQuantosTem", "Quantos tem");
    lbMenorAprendiz = rotulo("lbMenorAprendiz", "Menor aprendiz");
    edQUANTOSPRECISAMA = campo("edQUANTOSPRECISAMA");
    edQUANTOSTEMMA = campo("edQUANTOSTEMMA");
    lbPNE = rotulo("lbPNE", "PNE's");
    edQUANTOSPRECISAPNE = campo("edQUANTOSPRECISAPNE");
    edQUANTOSTEMPNE = campo("edQUANTOSTEMPNE");
    lbCIPA = rotulo("lbCIPA", "CIPA / Designado da CIPA");
    edQUANTOSPRECISACIPA = campo("edQUANTOSPRECISACIPA");
    edQUANTOSTEMCIPA = campo("edQUANTOSTEMCIPA");
    lbSESMT = rotulo("lbSESMT", "SESMT");
    edQUANTOSPRECISASESMT = campo("edQUANTOSPRECISASESMT");
    edQUANTOSTEMSESMT = campo("edQUANTOSTEMSESMT");
    lbConsideracoes = Add<TLabel>("lbConsideracoes");
    lbConsideracoes->SetCaption("Considerações adicionais:");
    mmConsideracoes = Add<TMemo>("mmConsideracoes");
    cbTipoCalculos = Add<TComboBox_TipoCalculos_RH>("cbTipoCalculos");
    // Hidden because nobody picks a value here: the preview sets its index to go with the guide
    // calculation being run.
    cbTipoCalculos->SetVisible(false);
    // Tied to the company edit, so that edCODEMPExit can ask whether the company entered there has
    // branches.
    FDAOFil = std::make_unique<TSelecionaFiliais_VEK>(*edCODEMP);
    SetNameFormRel("TfrRelAcompanhamentoFolha");
    SetObrigatoriedades(false);
}

// Defined here because a unique_ptr can only destroy a complete type, and the included headers
// supply those types.
TfrRelAcompanhamentoFolha::~TfrRelAcompanhamentoFolha() = default;

void TfrRelAcompanhamentoFolha::FormCreate() {
    TfrRelatorio_Empresa_Padrao::FormCreate();
    DbContext& db = Servico<DbContext>();
    FDAORel = TRelAcompanhamentoFolhaMgr::CreateMgr(db);
    FDAOSit = TSitColMGR::CreateMgr(db, this, false);
    // pCriarCDSDadosRel pushes its values by position, so the order of these names and of those in
    // the next list must match the order in its dado and imposto helpers.
    CDSDadosRel = LinhasComColunas({"bdCODEMP", "bdTIPODADO", "bdORDEM", "bdDESCRICAO", "bdVALOR", "bdQUANTIDADE"});
    CDSImpostos = LinhasComColunas({"bdCODEMP", "bdTIPODADO", "bdORDEM", "bdDESCRICAO", "bdDESCRICAO1", "bdDESCRICAO2", "bdVALOR"});
}

// These are the rows of the last payroll query, so they mean something only after the preview has
// run its select.
const DbRows& TfrRelAcompanhamentoFolha::Empresas() const { return FDAORel->Dados(); }

std::string TfrRelAcompanhamentoFolha::getTituloRelatorio() const {
    return "Acompanhamento mensal da folha de pagamento - Competência " + edCOMPETENCIA->Text();
}

void TfrRelAcompanhamentoFolha::edCODEMPEnter(TObject*) { SetStateButton(false); }

void TfrRelAcompanhamentoFolha::edCOMPETENCIAEnter(TObject*) { SetStateButton(true); }

// The branches can be pulled only for a head office; the obligations are typed for one company.
void TfrRelAcompanhamentoFolha::edCODEMPExit(TObject* sender) {
    TfrRelatorio_Empresa_Padrao::edCODEMPExit(sender);
    const bool informada = edCODEMP->ValorInformado();
    // The tests run from left to right, so the branches are looked up only when a company was
    // informed and its code is positive.
    const bool matriz = informada && EmpresaInformada() > 0 && FDAOFil->getPossuiFiliais();
    ckPuxaFiliais->SetEnabled(matriz);
    if (!matriz) ckPuxaFiliais->SetChecked(false);
    // Called by hand so that the grouping box follows at once, even when the state of this one did
    // not change: a company without branches ends with both boxes cleared.
    ckPuxaFiliaisClick(ckPuxaFiliais);
    // The obligations depend only on a company being informed, not on its being a head office.
    SetObrigatoriedades(informada);
}

// Keeps the rule that grouping is never checked without pulling: clearing the first box also
// clears and disables the second.
void TfrRelAcompanhamentoFolha::ckPuxaFiliaisClick(TObject*) {
    const bool puxa = ckPuxaFiliais->Checked();
    ckAgrupaFiliais->SetEnabled(puxa);
    if (!puxa) ckAgrupaFiliais->SetChecked(false);
}

// Opens or closes the four pairs of "needs" and "has" fields. Closing also empties them, so text
// typed for an earlier company cannot reach the report or bring out its obligations section.
void TfrRelAcompanhamentoFolha::SetObrigatoriedades(bool habilitado) {
    const std::pair<TLabel*, std::pair<TEdit*, TEdit*>> linhas[] = {
        {lbMenorAprendiz, {edQUANTOSPRECISAMA, edQUANTOSTEMMA}},
        {lbPNE, {edQUANTOSPRECISAPNE, edQUANTOSTEMPNE}},
        {lbCIPA, {edQUANTOSPRECISACIPA, edQUANTOSTEMCIPA}},
        {lbSESMT, {edQUANTOSPRECISASESMT, edQUANTOSTEMSESMT}}};
    for (const auto& [rotulo, edits] : linhas) {
        rotulo->SetEnabled(habilitado);
        for (TEdit* e : {edits.first, edits.second}) {
            e->SetEnabled(habilitado);
            if (!habilitado) e->Clear();
        }
    }
}

// The single test of grouping. It decides whether the INSS rows are keyed by head office or by
// company, and it goes to both queries, so the three results use the same grouping choice.
bool TfrRelAcompanhamentoFolha::Agrupa() const { return ckPuxaFiliais->Checked() && ckAgrupaFiliais->Checked(); }

// Runs one guide calculation and translates its rows into the fixed columns of kColunasINSS, one
// row for each guide, ready for pCriarCDSINSS to add up.
DbRows TfrRelAcompanhamentoFolha::ResultadoGPS(Transaction& t, TCalculoGPS& calculo) {
    const DbRows guias = calculo.ExecutaCalcGps(t);
    // Must follow the calculation, which is given the chance to fill the list. The messages are
    // gathered over all the runs and shown once, after the preview.
    for (const std::string& problema : calculo.FInconsistencias) Inconsistencias_Padrao_Rel->Add_Atencao(problema);
    DbRows r;
    for (const char* c : kColunasINSS) r.columns.emplace_back().name = c;
    for (size_t i = 0; i < guias.rows.size(); ++i) {
        const int empresa = guias.At(i, "Codigo_Empresa").AsInt32();
        const int referencia = guias.At(i, "BDREFPAGTC").AsInt32();
        // Starts each cell as a zero amount, so a column that this calculation does not supply
        // still counts as numeric and adds nothing to the aggregate.
        DbRow row(r.columns.size(), DbValue(Currency()));
        // The position is used unchecked: a name missing from kColunasINSS would write outside the
        // row.
        auto poe = [&](const char* coluna, DbValue valor) { row[static_cast<size_t>(r.IndexOf(coluna))] = std::move(valor); };
        // Zero marks the row as one to be added up; pCriarCDSINSS passes over rows with another
        // value here.
        poe("BDTIPOREG", 0);
        poe("BDCODEMP", empresa);
        // Carried along because the aggregate is keyed by this code when the branches are grouped.
        poe("BDCODMATRIZ", TConsultaEmpresaRelatorio::Matriz(t, empresa));
        poe("BDCODEMPCOL", empresa);
        poe("BDREFFN", referencia);
        poe("BDVALORLIQUIDO", guias.At(i, "Valor_Total"));
        poe("BDVALORFPAS", guias.At(i, "Valor_Terceiros"));
        poe("BDPERCFPAS", guias.At(i, "Aliquota_Terceiros"));
        // The insured's INSS by kind: the employees', the partners' and contributors' pay, the services'.
        const Currency contribuintes = guias.At(i, "Valor_Segurados_Contribuintes").AsCurrency();
        const Currency autonomos = guias.At(i, "Valor_Segurados_Autonomos").AsCurrency();
        // The guide gives one total for all the insured, so the employees' part is what remains.
        // With a total of 1,000, contributors of 150 and self-employed of 50, the employees' part
        // is 800.
        poe("BDSEGFUN", DbValue(guias.At(i, "Valor_Segurados").AsCurrency() - contribuintes - autonomos));
        poe("BDSEGPRO", DbValue(contribuintes));
        poe("BDSEGAUT", DbValue(autonomos));
        poe("BDVALFUNEMP", guias.At(i, "Valor_Empresa"));
        poe("BDVALORRAT", guias.At(i, "Valor_RAT"));
        poe("BDPERCRAT", guias.At(i, "Aliquota_RAT"));
        poe("BDSALFAM", guias.At(i, "Salario_Familia"));
        poe("BDSALMATERNIDADE", guias.At(i, "Salario_Maternidade"));
        // Looked up by company and month, not by guide, so the same amount comes back with each
        // run for that pair.
        poe("BDTOTCOMPENSACAO", DbValue(TConsultaEmpresaRelatorio::Compensacao(t, empresa, referencia)));
        r.rows.push_back(std::move(row));
    }
    return r;
}

// Adds one guide result to the aggregate. It is called once for each run, so the figures of
// several calculations meet in one row for each company, or head office when grouping, and month.
void TfrRelAcompanhamentoFolha::pCriarCDSINSS(const DbRows& resultado) {
    // The first result gives the layout. A new preview empties the rows but keeps the columns, so
    // all the results must share this layout.
    if (FCDSINSS.columns.empty()) FCDSINSS.columns = resultado.columns;
    const int tipoReg = resultado.IndexOf("BDTIPOREG");
    const bool agrupa = Agrupa();
    for (const DbRow& linha : resultado.rows) {
        // Only rows of type zero are taken. A null type, or a result without that column, counts
        // as zero.
        if (tipoReg >= 0 && !linha[static_cast<size_t>(tipoReg)].IsNull() && linha[static_cast<size_t>(tipoReg)].AsInt32() != 0)
            continue;
        auto campo = [&](const char* nome) -> const DbValue& { return linha[static_cast<size_t>(resultado.IndexOf(nome))]; };
        const int empresa = campo("BDCODEMP").AsInt32(), referencia = campo("BDREFFN").AsInt32();
        const int chaveEmpresa = agrupa ? campo("BDCODMATRIZ").AsInt32() : empresa;
        // For a new key this stores the position that the next row will have; for a known key it
        // changes nothing and returns the earlier position. The first key gets 0, the second 1,
        // which holds only because the row is appended straight after.
        auto [onde, nova] = indiceINSS_.try_emplace({chaveEmpresa, referencia}, FCDSINSS.rows.size());
        if (nova) FCDSINSS.rows.emplace_back(FCDSINSS.columns.size());
        // Taken after the append, because growing the list can move its rows and leave an earlier
        // reference dangling.
        DbRow& agregado = FCDSINSS.rows[onde->second];
        for (size_t i = 0; i < resultado.columns.size(); ++i) {
            const std::string& nome = resultado.columns[i].name;
            const int destino = FCDSINSS.IndexOf(nome);
            // A column that the first result did not have has no place in the aggregate and is
            // passed over.
            if (destino < 0) continue;
            DbValue& alvo = agregado[static_cast<size_t>(destino)];
            const DbValue& valor = linha[i];
            // The key uses the row's own company even when grouping, so each branch brings its
            // compensation once. For company 12 in 202401 the first run adds "12.202401" and its
            // amount; a second run finds the key and adds nothing.
            if (nome == "BDTOTCOMPENSACAO") {
                // Every run returns the company's compensation: it counts once.
                if (!FListaEmpComp.insert(std::to_string(empresa) + "." + std::to_string(referencia)).second) continue;
                alvo = DbValue(alvo.AsCurrency() + valor.AsCurrency());
            } else if (Numerico(valor) || (valor.IsNull() && Numerico(alvo))) {
                if (nome == "BDPERCFPAS") {
                    // The third-party rate is kept from the first run where it is not zero. Added
                    // up like an amount, 5.8 in two runs would print as 11.6.
                    if (alvo.AsCurrency().IsZero()) alvo = DbValue(valor.AsCurrency());
                } else {
                    alvo = DbValue(alvo.AsCurrency() + valor.AsCurrency());
                }
            } else {
                // Codes, months and texts are replaced, so the last row added decides them.
                alvo = valor;
            }
        }
        // Must come after the column loop, which has just copied the branch's own codes into the
        // row. Without it a grouped row would carry the code of whichever branch came last.
        if (agrupa) {
            agregado[static_cast<size_t>(FCDSINSS.IndexOf("BDCODEMP"))] = DbValue(chaveEmpresa);
            agregado[static_cast<size_t>(FCDSINSS.IndexOf("BDCODEMPCOL"))] = DbValue(chaveEmpresa);
        }
    }
}

// Turns each payroll row and its INSS row into printed lines. Section types 1 to 10 order the
// page: types 1 and 2 hold their values in CDSDadosRel, while types 3 to 7 put a heading there and
// their lines in CDSImpostos.
void TfrRelAcompanhamentoFolha::pCriarCDSDadosRel() {
    CDSDadosRel.rows.clear();
    CDSImpostos.rows.clear();
    const DbRows& cursor = FDAORel->Dados();
    // One filled field of the eight is enough. The answer is taken once and applies to every
    // company in the run.
    const bool obrigatoriedades = [&] {
        for (const TEdit* e : {edQUANTOSPRECISAMA, edQUANTOSTEMMA, edQUANTOSPRECISAPNE, edQUANTOSTEMPNE, edQUANTOSPRECISACIPA,
                               edQUANTOSTEMCIPA, edQUANTOSPRECISASESMT, edQUANTOSTEMSESMT})
            if (!e->Text().empty()) return true;
        return false;
    }();
    for (size_t i = 0; i < cursor.rows.size(); ++i) {
        const int empresa = cursor.At(i, "BDCODEMP").AsInt32();
        const int competencia = cursor.At(i, "BDCOMPETENCIA").AsInt32();
        auto c = [&](const char* coluna) { return cursor.At(i, coluna).AsCurrency(); };
        // The key must be built as in pCriarCDSINSS. When grouping, it matches only if the payroll
        // row carries the head office's code.
        const auto onde = indiceINSS_.find({empresa, competencia});
        const DbRow* inss = onde != indiceINSS_.end() ? &FCDSINSS.rows[onde->second] : nullptr;
        // Without a guide for this company and month every INSS figure reads as zero, so the lines
        // below drop out by their own tests.
        auto g = [&](const char* coluna) {
            return inss == nullptr ? Currency() : ((*inss)[static_cast<size_t>(FCDSINSS.IndexOf(coluna))]).AsCurrency();
        };
        auto dado = [&](int tipo, DbValue ordem, std::string descricao, DbValue valor, DbValue quantidade) {
            CDSDadosRel.rows.push_back({DbValue(empresa), DbValue(tipo), std::move(ordem), DbValue(std::move(descricao)),
                                        std::move(valor), std::move(quantidade)});
        };
        auto imposto = [&](int tipo, int ordem, std::string descricao, std::string descricao1, std::string descricao2,
                           Currency valor) {
            CDSImpostos.rows.push_back({DbValue(empresa), DbValue(tipo), DbValue(ordem), DbValue(std::move(descricao)),
                                        DbValue(std::move(descricao1)), DbValue(std::move(descricao2)), DbValue(valor)});
        };
        // A heading has no order, which the sort reads as 0, and its quantity is the number of
        // detail lines under it.
        auto cabecalho = [&](int tipo, const char* nome, int quantidade) { dado(tipo, {}, nome, {}, DbValue(quantidade)); };

        // 1: the payroll totals.
        const std::pair<const char*, const char*> totais[] = {
            {"BDTOTSAL", "( + ) Total de salários - Colaboradores"},
            {"BDTOTSALA13", "( + ) Total de salários - Adiantamento 13º salário - Colaboradores"},
            {"BDTOTSAL13", "( + ) Total de salários - 13º salário - Colaboradores"},
            {"BDTOTSALMENOR", "( + ) Total de salários - Menores aprendizes"},
            {"BDTOTSALPRO", "( + ) Total de Pró-labore"},
            {"BDTOTSALSERV", "( + ) Total de serviços - Autônomos"},
            {"BDTOTARRED", "( + ) Total de arredondamentos"},
            {"BDTOTDESC", "( - ) Total de descontos - Colaboradores"},
            {"BDTOTDESCMENOR", "( - ) Total de descontos - Menores aprendizes"},
            {"BDTOTDESCPRO", "( - ) Total de descontos - Pró-labore"},
            {"BDTOTDESCSERV", "( - ) Total de descontos de serviços - Autônomos"},
            {"BDLIQFERIAS", "( = ) Valor líquido de férias (pago)"},
            {"BDLIQRESC", "( = ) Valor líquido de rescisões (pago)"},
            {"BDLIQSERV", "( = ) Valor líquido de serviços - Autônomos (pago)"},
            {"BDLIQUIDO", "( = ) Valor líquido de folha de pagamento (a pagar)"}};
        // Raised only for lines that are written, so the numbers have no gaps: if the first and
        // third totals are positive, they get 1 and 2.
        int ordem = 0;
        for (const auto& [coluna, texto] : totais)
            if (c(coluna) > Currency()) dado(1, DbValue(++ordem), texto, DbValue(c(coluna)), {});

        // The sums the summary and the details share.
        Currency outrasEntidades;
        for (const char* o : kOutras) outrasEntidades += g(o);
        // Also decides whether the INSS line of the summary and the total of section 3 appear.
        const Currency inssLiquido = g("BDVALORLIQUIDO") + outrasEntidades;
        const Currency irrf = c("BDIRRFCOL") + c("BDIRRFPRO") + c("BDIRRFSERV");
        // The 10 % part of the termination fines only while it was due: the line, the total and the
        // summary alike, so that they add up.
        const Currency grrf10 = competencia < kFimContribuicaoSocial ? c("BDGRRF10") : Currency();
        // The months compare as plain year-month numbers: 201912 is below 202001 and keeps the 10
        // % part, while 202001 itself gets zero.
        const Currency grrf = c("BDGRRF") + c("BDGRRF40") + c("BDGRRF20") + grrf10;
        // The termination fines are part of FGTS, so the summary line and the total of section 6
        // share this one figure.
        const Currency fgts = c("BDFGTS") + c("BDFGTSMENOR") + grrf;
        const std::pair<const char*, const char*> sindicato[] = {
            {"BDCONTSIND", "Contribuição sindical"}, {"BDCONTCONF", "Contribuição confederativa"},
            {"BDMENSSALSIND", "Mensalidade sindical"}, {"BDTAXAASSIST", "Taxa assistencial"},
            {"BDREVERSAL", "Reversão salarial"},      {"BDSUBPAT", "Subvenção patronal"},
            {"BDSUBCONJ", "Subsídio cônjuge"}};
        Currency totalSindicato;
        // Added up before any line is written, because the summary in section 2 needs the total
        // ahead of the details in section 7.
        for (const auto& [coluna, texto] : sindicato) totalSindicato += c(coluna);

        // 2: the summary of taxes and contributions.
        ordem = 0;
        if (inssLiquido > Currency())
            dado(2, DbValue(++ordem), "INSS", DbValue(inssLiquido + c("BDVALFUNRURAL") + c("BDVALAGROIND")), {});
        if (irrf > Currency()) dado(2, DbValue(++ordem), "IRRF", DbValue(irrf), {});
        if (c("BDVALORPIS") > Currency()) dado(2, DbValue(++ordem), "PIS", DbValue(c("BDVALORPIS")), {});
        if (fgts > Currency()) dado(2, DbValue(++ordem), "FGTS", DbValue(fgts), {});
        if (totalSindicato > Currency()) dado(2, DbValue(++ordem), "Sindicato", DbValue(totalSindicato), {});

        // 3: INSS.
        struct LinhaINSS {
            const char* descricao;
            // The text of the rate column. It is a string of its own because some rates are
            // formatted from the guide while others are fixed text.
            std::string descricao2;
            Currency valor;
            // 1 adds the amount to the section's total and -1 takes it off; the amount itself is
            // held and printed without a sign.
            int sinal;
        };
        const LinhaINSS linhasINSS[] = {
            {"Descontado dos Colaboradores", "7,5% a 14%", g("BDSEGFUN"), 1},
            {"Descontado Pró-labore", "11%", g("BDSEGPRO"), 1},
            {"Descontado dos serviços - Autônomos", "11% a 20%", g("BDSEGAUT"), 1},
            {"CPP (Contribuição Previdenciária Patronal)", "20%",
             g("BDVALFUNEMP") + g("BDVALPROEMP") + g("BDVALAUTEMP") + g("BDVALORRATAPO"), 1},
            {"RAT X FAP (Risco de Acidente de Trabalho)", PercentualTaxa(g("BDPERCRAT"), 4, "-"), g("BDVALORRAT"), 1},
            {"Outras entidades", PercentualTaxa(g("BDPERCFPAS"), 2, "-"), g("BDVALORFPAS") + outrasEntidades, 1},
            {"Funrural", "-", c("BDVALFUNRURAL"), 1},
            {"Agroindústria", "-", c("BDVALAGROIND"), 1},
            {"Dedução salário-família", "-", g("BDSALFAM"), -1},
            {"Desoneração Plano Brasil Maior (PBM)", "-",
             g("BDVALPBMFN") + g("BDVALPBMFC") + g("BDVALPBMFERFN") + g("BDVALPBMFERFC"), -1},
            {"Desoneração Plano Brasil Maior (PBM 13º Rescisão)", "-",
             g("BDVALPBM13FN") + g("BDVALPBM13FC") + g("BDVALPBM13") + g("BDVALPBMC13"), -1},
            {"Compensação de notas fiscais", "-", g("BDDESCNOTAS"), -1},
            {"Maternidade", "-", g("BDSALMATERNIDADE"), -1},
            {"Compensações", "-", g("BDTOTCOMPENSACAO"), -1}};
        ordem = 0;
        Currency wINSSTotal;
        for (const LinhaINSS& l : linhasINSS) {
            // Zero and negative amounts neither print nor enter the total, so the total agrees
            // with the lines shown.
            if (l.valor <= Currency()) continue;
            imposto(3, ++ordem, l.descricao, "INSS", l.descricao2, l.valor);
            // Lines of 800 and 2,000 with a family allowance of 100 give 2,700, though the 100 is
            // printed as a positive figure.
            wINSSTotal += l.sinal > 0 ? l.valor : -l.valor;
        }
        if (inssLiquido > Currency()) {
            imposto(3, ++ordem, "Total", "INSS", "-", wINSSTotal);
            // Written last because it takes the count, total line included: three lines and the
            // total give 4. It is also the row to which the report attaches the section's details.
            cabecalho(3, "INSS", ordem);
        }
        // 4: IRRF; 5: PIS.
        if (irrf > Currency()) {
            cabecalho(4, "IRRF", 1);
            // A tax with a single line leaves the description empty, since the heading already
            // names it.
            imposto(4, 1, "", "IRRF", "-", irrf);
        }
        if (c("BDVALORPIS") > Currency()) {
            cabecalho(5, "PIS", 1);
            imposto(5, 1, "", "PIS", c("BDPERCPIS").IsZero() ? "" : c("BDPERCPIS").ToString(2) + "%", c("BDVALORPIS"));
        }
        // 6: FGTS.
        ordem = 0;
        // The percentage is a fixed label here; the amount comes ready from the payroll query and
        // is not computed from it.
        if (c("BDFGTS") > Currency()) imposto(6, ++ordem, "Do mês", "FGTS", "8%", c("BDFGTS"));
        if (c("BDFGTSMENOR") > Currency()) imposto(6, ++ordem, "Menores aprendizes", "FGTS", "2%", c("BDFGTSMENOR"));
        if (c("BDGRRF") + c("BDGRRF40") + c("BDGRRF20") > Currency()) imposto(6, ++ordem, "GRRF", "FGTS", "-", grrf);
        if (fgts > Currency()) {
            imposto(6, ++ordem, "Total", "FGTS", "-", fgts);
            cabecalho(6, "FGTS", ordem);
        }
        // 7: union contributions.
        ordem = 0;
        for (const auto& [coluna, texto] : sindicato)
            if (c(coluna) > Currency()) imposto(7, ++ordem, texto, "Sindicato", "-", c(coluna));
        if (totalSindicato > Currency()) {
            imposto(7, ++ordem, "Total", "Sindicato", "-", totalSindicato);
            cabecalho(7, "Sindicato", ordem);
        }
        // 8 to 10: the sections of absences, obligations and remarks.
        dado(8, {}, "", {}, {});
        // Absences and remarks get their section row for every company, even when empty, while the
        // obligations appear only if something was typed.
        if (obrigatoriedades) dado(9, {}, "", {}, {});
        dado(10, {}, "", {}, {});
    }
    // Orders by company, section and line. A heading's missing order counts as 0 and so comes
    // before numbered lines.
    auto chave = [](const DbRow& r) {
        return std::tuple(r[0].AsInt32(), r[1].AsInt32(), r[2].IsNull() ? 0 : r[2].AsInt32());
    };
    // Brings each company's rows together whatever order the payroll query returned. Being stable,
    // it keeps rows with equal keys in the order they were written.
    std::stable_sort(CDSDadosRel.rows.begin(), CDSDadosRel.rows.end(),
                     [&](const DbRow& a, const DbRow& b) { return chave(a) < chave(b); });
}

// Runs the whole report: checks the month, clears the last run, reads payroll and absences, adds
// up the guides, builds the lines and hands over to the base class. Each stage uses what the
// earlier ones left in the form.
void TfrRelAcompanhamentoFolha::spPreviaImpressaoClick(TObject* sender) {
    Inconsistencias_Padrao_Rel->Clear();
    if (edCOMPETENCIA->IsEmpty() || !edCOMPETENCIA->ValidaData()) {
        Avisa("Competência não informada!");
        // In a run without dialogs the focus is left alone.
        if (!FProcessoRoboSemDlg && edCOMPETENCIA->CanFocus()) edCOMPETENCIA->SetFocus();
        return;
    }
    const int competencia = edCOMPETENCIA->GetData_AnoMesBD();
    // All that the last preview added up goes before the new run. Left in place, the amounts would
    // be added on top, and a company already in this list would lose its compensation.
    FListaEmpComp.clear();
    FCDSINSS.rows.clear();
    // Cleared together with the rows, because it holds their positions and would point past the
    // end of the emptied list.
    indiceINSS_.clear();
    CDSDadosRel.rows.clear();
    CDSImpostos.rows.clear();
    frxDBDados_.reset();
    if (FStatus != nullptr) DestroyComponent(FStatus);
    FStatus = FProcessoRoboSemDlg ? nullptr : Create<TfrStatusProcesso>(this);
    // Does nothing without a progress window, so the steps below need no test of their own.
    auto passo = [&](const char* texto, int posicao) {
        if (FStatus == nullptr) return;
        FStatus->SetTexto(0, texto);
        FStatus->SetPosicao(0, posicao);
    };
    {
        // The progress window goes whatever the build met; a build that failed shows nothing of
        // what it had built: the error goes to the person.
        struct Fecha {
            // Borrowed, not owned, and null in a run without dialogs.
            TfrStatusProcesso* status;
            ~Fecha() {
                if (status != nullptr) status->Finaliza();
            }
        } fecha{FStatus};
        if (FStatus != nullptr) {
            FStatus->SetCaption(getTituloRelatorio());
            // The last step reports 6. Steps 4 and 5 belong to the December guides, so in other
            // months the bar goes from 3 straight to 6.
            FStatus->SetMaximo(0, 6);
            FStatus->Inicia();
        }
        const TSelecaoCodigos empresas = edCODEMP->Selecao();
        const bool puxa = ckPuxaFiliais->Checked(), agrupa = Agrupa();
        passo("Montando informações da folha", 1);
        // The month is passed twice, as both ends of a period of one month.
        FDAORel->Select_RelatorioAcompanhamento(empresas, competencia, competencia, puxa, agrupa);
        passo("Montando informações dos afastamentos", 2);
        const std::vector<int> lista = GetListEmpresas();
        FDAOSit->Select_RelAcompanhamento(lista, competencia, competencia, puxa, agrupa);
        afastamentos_ = FDAOSit->RowsHeld();
        passo("Montando informações dos impostos", 3);
        // The companies of the guides: those chosen with their branches when pulled.
        std::vector<int> empresasGPS;
        {
            // One transaction serves the company list, the guide runs and the lookups made for
            // each guide.
            Transaction leitura(Servico<DbContext>().Connection(), DbContext::ReadOptions());
            // With head office 1 chosen and company 2 as its branch, pulling the branches gives 1
            // and 2; otherwise only 1. With nothing chosen the list stays empty.
            if (!empresas.Vazia())
                for (const auto& [e, matriz] : TConsultaEmpresaRelatorio::EmpresasEMatrizes(leitura))
                    if (empresas.Contem(e) || (puxa && matriz && empresas.Contem(*matriz))) empresasGPS.push_back(e);
            const struct {
                int tipo;
                bool soDezembro;  // the 13th salary's guide belongs to December
            } execucoes[] = {{1, false}, {4, true}, {5, true}, {18, false}};
            int posicao = 3;
            for (const auto& e : execucoes) {
                // The remainder by 100 is the month: 202412 gives 12 and runs these guides, 202411
                // gives 11 and passes them over.
                if (e.soDezembro && competencia % 100 != 12) continue;
                TCalculoGPS calculo;
                calculo.FTipoCalculo = e.tipo;
                calculo.FEmpresas = empresasGPS;
                if (e.tipo == 18) {
                    cbTipoCalculos->SetIndexTipo(7);
                    // This type is selected by month of payment, while the others are selected by
                    // the month they refer to.
                    calculo.FAnoMesPag = competencia;
                } else {
                    if (e.tipo != 1) cbTipoCalculos->SetIndexTipo(e.tipo);
                    calculo.FAnoMes = competencia;
                }
                // An empty list may reach the calculation only when no company was chosen. Without
                // this test a choice that matched nothing would look the same as no choice at all.
                if (!empresas.Vazia() && empresasGPS.empty()) continue;
                pCriarCDSINSS(ResultadoGPS(leitura, calculo));
                if (e.tipo == 4 || e.tipo == 5) passo("Montando informações dos impostos", ++posicao);
            }
            leitura.Commit();
        }
        // Needs every guide run finished, since it reads the INSS aggregate as final.
        pCriarCDSDadosRel();
        passo("Montando informações dos impostos", 6);
    }
    // Tested outside the block, so the progress window has already been finished when the message
    // appears.
    if (FDAORel->Dados().rows.empty()) {
        Informa(kSemDados);
        return;
    }
    TfrRelatorio_Empresa_Padrao::spPreviaImpressaoClick(sender);
    // Shows the problems gathered from all the guide runs, after the report itself.
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

// Loads the prepared lists into datasets, links them and lays out the bands. The dataset and
// variable names are repeated inside the band expressions, so renaming one means changing both
// places.
void TfrRelAcompanhamentoFolha::MontaRelatorio(report::Report& r) {
    frxDBDados_ = std::make_unique<report::ReportDataset>("Dados");
    frxDBDados_->Load(ComTipos(FDAORel->Dados()));
    frxDBDadosRel_ = std::make_unique<report::ReportDataset>("DadosRel");
    frxDBDadosRel_->Load(ComTipos(CDSDadosRel));
    frxDBImpostos_ = std::make_unique<report::ReportDataset>("Impostos");
    frxDBImpostos_->Load(ComTipos(CDSImpostos));
    // CDSImpostos was not sorted when it was built. This index puts its lines in order within each
    // company and section.
    frxDBImpostos_->SetIndexFieldNames("BDCODEMP;BDTIPODADO;BDORDEM");
    frxDBINSS_ = std::make_unique<report::ReportDataset>("DadosINSS");
    frxDBINSS_->Load(ComTipos(FCDSINSS));
    frxDBSituacao_ = std::make_unique<report::ReportDataset>("DadosSituacao");
    frxDBSituacao_->Load(ComTipos(afastamentos_));
    frxDBDadosRel_->SetMaster(frxDBDados_.get(), "BDCODEMP", "BDCODEMP");
    // Linked by company and section, so a tax's lines print under its heading. Sections 3 to 7
    // have one heading row for each payroll row; types 1 and 2 have no rows here and print without
    // details.
    frxDBImpostos_->SetMaster(frxDBDadosRel_.get(), "BDCODEMP;BDTIPODADO", "BDCODEMP;BDTIPODADO");
    frxDBSituacao_->SetMaster(frxDBDados_.get(), "BDCODEMP", "BDCODEMP");
    for (report::ReportDataset* d : {frxDBDados_.get(), frxDBDadosRel_.get(), frxDBImpostos_.get(), frxDBINSS_.get(),
                                     frxDBSituacao_.get()})
        r.AddDataset(*d);
    const std::pair<const char*, const TEdit*> obrigacoes[] = {
        {"QuantosPrecisaMA", edQUANTOSPRECISAMA},     {"QuantosTemMA", edQUANTOSTEMMA},
        {"QuantosPrecisaPNE", edQUANTOSPRECISAPNE},   {"QuantosTemPNE", edQUANTOSTEMPNE},
        {"QuantosPrecisaCIPA", edQUANTOSPRECISACIPA}, {"QuantosTemCIPA", edQUANTOSTEMCIPA},
        {"QuantosPrecisaSESMT", edQUANTOSPRECISASESMT}, {"QuantosTemSESMT", edQUANTOSTEMSESMT}};
    // These belong to the whole report, not to a company, so the same text appears under each one.
    for (const auto& [nome, edit] : obrigacoes) r.SetVariable(nome, DbValue(edit->Text()));
    r.SetVariable("Consideracoes", DbValue(mmConsideracoes->Text()));

    // The printable width. The bands place their right-hand columns from it, so they follow a
    // change of page size or margins.
    const double largura = r.page.width - r.page.left - r.page.right;
    const report::ReportFont titulo{"DejaVu Sans", 9, true}, texto{"DejaVu Sans", 8}, negrito{"DejaVu Sans", 8, true};
    r.master.dataset = "Dados";
    r.master.band.height = 8;
    r.master.band.AddText(0, 1, largura, 5, "Empresa: [Dados.BDCODEMP] - Competência [FormatCompetencia(Dados.BDCOMPETENCIA)]",
                          report::ReportAlign::Left, titulo);
    report::ReportDataBand linhas;
    linhas.dataset = "DadosRel";
    linhas.band.height = 4.5;
    // Types 1 and 2: a description and its value; 3 to 7: the tax's heading, its lines under it;
    // 8 to 10: the sections of absences, obligations and remarks.
    linhas.band.AddText(0, 0, largura - 40, 4.5,
                        "[IIF(DadosRel.BDTIPODADO = 8, 'Afastamentos do mês', IIF(DadosRel.BDTIPODADO = 9, "
                        "'Obrigatoriedades: Menor aprendiz ' + QuantosPrecisaMA + ' / ' + QuantosTemMA + ', PNE ' + "
                        "QuantosPrecisaPNE + ' / ' + QuantosTemPNE + ', CIPA ' + QuantosPrecisaCIPA + ' / ' + QuantosTemCIPA + "
                        "', SESMT ' + QuantosPrecisaSESMT + ' / ' + QuantosTemSESMT, IIF(DadosRel.BDTIPODADO = 10, "
                        "'Considerações adicionais: ' + Consideracoes, DadosRel.BDDESCRICAO)))]",
                        report::ReportAlign::Left, texto);
    // Sections from 3 on have no value in this row: tax amounts are printed by the detail lines,
    // so the cell is left blank.
    linhas.band.AddText(largura - 40, 0, 40, 4.5, "[IIF(DadosRel.BDTIPODADO <= 2, FormatNumber(DadosRel.BDVALOR, 2), '')]",
                        report::ReportAlign::Right, texto);
    report::ReportDataBand detalhe;
    detalhe.dataset = "Impostos";
    detalhe.band.height = 4.5;
    detalhe.band.AddText(5, 0, 100, 4.5, "[Impostos.BDDESCRICAO]", report::ReportAlign::Left, texto);
    // This column ends at 135 and the value starts at the width less 40, so a printable width
    // under 175 would make the two overlap.
    detalhe.band.AddText(105, 0, 30, 4.5, "[Impostos.BDDESCRICAO2]", report::ReportAlign::Right, texto);
    detalhe.band.AddText(largura - 40, 0, 40, 4.5, "[FormatNumber(Impostos.BDVALOR, 2)]", report::ReportAlign::Right, negrito);
    // Each band is moved into its parent, so it must be complete by then: later changes to the
    // local variable would not reach the report.
    linhas.details.push_back(std::move(detalhe));
    r.master.details.push_back(std::move(linhas));
    report::ReportDataBand situacoes;
    situacoes.dataset = "DadosSituacao";
    situacoes.band.height = 4.5;
    // Absences are linked to the company's row, not to the heading of section 8, and print one
    // line for each situation with its start and end dates.
    situacoes.band.AddText(5, 0, largura - 5, 4.5,
                           "[DadosSituacao.BDCODCOL] - [DadosSituacao.BDNOMCOL]: [DadosSituacao.BDDESCSIT] de "
                           "[FormatDate(DadosSituacao.BDDATAINISIT)] a [FormatDate(DadosSituacao.BDDATAFIMSIT)]",
                           report::ReportAlign::Left, texto);
    r.master.details.push_back(std::move(situacoes));
}

}  // namespace pm
