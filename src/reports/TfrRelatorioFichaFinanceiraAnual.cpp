/*
 * Builds a yearly pay sheet: one master record per person and year, with detail blocks whose lines
 * hold twelve months and a total. The preview click validates the period and the chosen kinds of
 * data, runs one query for pay items and one for bases, and gives both results to CarregaDadosCDS.
 * That method spreads the amounts over the FCDSRel datasets, which share the key of company,
 * person type, person code and year. MontaRelatorio then links the detail datasets to the master
 * by that key. The columns are defined once, in the constructor, and each run clears only the
 * rows.
 */
#include "reports/TfrRelatorioFichaFinanceiraAnual.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/screens/paycontrols/TEdit_ColCon.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "reports/TRelEstruturaBases.h"
#include "reports/TRelFichaFinanceiraAnualMgr.h"

namespace pm {
namespace {

// Serves both as the suffix of the month columns and as their printed titles; the position, 0 to
// 11, is the month index AnoMesDaReferencia returns.
constexpr const char* kMeses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Copied from the pay item query in this order, right after the four key columns. BDNOMCOLUPPER
// therefore sits at position 5 of a person's row, where the sort by name in CarregaDadosCDS reads
// it; reordering the list breaks that sort.
constexpr const char* kColunasPessoa[] = {"BDNOMCOL", "BDNOMCOLUPPER", "BDDATAADMCOL", "BDPISCOL", "BDSALBASECOL", "BDDESCTFUC",
                                          "BDCTPSCOL", "BDSERIECTPSCOL", "BDDSERIECTPSCOL", "BDSIGLAUF"};
// The key columns every dataset begins with, then the line key and its text, the months and the
// year total.
constexpr size_t kChave = 4, kMes0 = 6, kTotal = kMes0 + 12;
// The line keys in this block are 1 to 3, one more than the position of the text here.
constexpr const char* kTotaisPD[] = {"Total de proventos (A)", "Total de descontos (B)", "Líquido (A - B)"};
constexpr const char* kTotaisGeral[] = {"TOTAL (A)", "TOTAL (B)", "TOTAL (C)", "LÍQUIDO (A - B + C)"};

using Chave = std::tuple<int, int, int, int, int>;

// A BigInt column here holds money, and scale -4 gives it four decimal places.
DbColumn ColunaFicha(std::string nome, DbType tipo) {
    DbColumn c;
    c.name = std::move(nome);
    c.type = tipo;
    if (tipo == DbType::BigInt) c.scale = -4;
    return c;
}

// Gives a block its 19 columns: four keys at 0 to 3, the line key at 4, its text at 5, the months
// at 6 to 17 and the total at 18. Bloco addresses rows by these positions, so a change of order
// here must be matched in kChave, kMes0, kTotal and Linha.
void DefineBloco(DbRows& rows, const char* chave, const char* descricao) {
    rows = {};
    for (const char* c : {"BDCODEMP", "BDTIPOCOL", "BDCODCOL", "BDANO"}) rows.columns.push_back(ColunaFicha(c, DbType::Integer));
    rows.columns.push_back(ColunaFicha(chave, DbType::Integer));
    rows.columns.push_back(ColunaFicha(descricao, DbType::Varchar));
    for (const char* m : kMeses) rows.columns.push_back(ColunaFicha(std::string("BDVALVFN") + m, DbType::BigInt));
    rows.columns.push_back(ColunaFicha("BDTOTAL", DbType::BigInt));
}

// One block of the sheet while it is built: its rows and where each line is.
struct Bloco {
    // Refers to the form's own dataset, so whatever is added here is already in the data that gets
    // printed.
    DbRows& rows;
    // Maps a full key to a position in rows; the positions hold only until Ordena moves the rows.
    std::map<Chave, size_t> indice;
    // Finds the line of a key or appends it, and returns its position. A position stays good when
    // the vector grows, where a pointer or reference to a row would not. The description comes
    // from the first call for a key; later ones are ignored.
    size_t Linha(const Chave& k, const std::string& descricao) {
        auto [it, novo] = indice.try_emplace(k, rows.rows.size());
        if (novo) {
            DbRow r{DbValue(std::get<0>(k)), DbValue(std::get<1>(k)), DbValue(std::get<2>(k)), DbValue(std::get<3>(k)),
                    DbValue(std::get<4>(k)), DbValue(descricao)};
            // Months and total start at zero, not null, so Soma can add to them without a test.
            for (size_t i = kMes0; i <= kTotal; ++i) r.push_back(DbValue(Currency()));
            rows.rows.push_back(std::move(r));
        }
        return it->second;
    }
    // Adds an amount to a month and to the year total together, which keeps the total equal to the
    // sum of the twelve months. For March, mes is 2, so the amount goes to columns 8 and 18. There
    // is no range check: mes must be 0 to 11.
    void Soma(const Chave& k, const std::string& descricao, size_t mes, Currency valor) {
        DbRow& r = rows.rows[Linha(k, descricao)];
        r[kMes0 + mes] = DbValue(r[kMes0 + mes].AsCurrency() + valor);
        r[kTotal] = DbValue(r[kTotal].AsCurrency() + valor);
    }
    // Orders the lines by the whole key, the line key last. Call it once the block is complete,
    // because indice no longer matches the rows afterwards.
    void Ordena() {
        std::sort(rows.rows.begin(), rows.rows.end(), [](const DbRow& a, const DbRow& b) {
            auto k = [](const DbRow& r) {
                return std::tuple(r[0].AsInt32(), r[1].AsInt32(), r[2].AsInt32(), r[3].AsInt32(), r[kChave].AsInt32());
            };
            return k(a) < k(b);
        });
    }
};

// The year and the month (0 to 11) of a competence text YYYYMM.
std::pair<int, size_t> AnoMesDaReferencia(const DbValue& ref) {
    // A null competence becomes an empty text and ends in the error below, like any other text
    // without a month.
    const std::string texto = ref.IsNull() ? std::string() : std::string(Trim(ref.AsString()));
    int ano = 0, mes = 0;
    try {
        ano = std::stoi(texto.substr(0, 4));
        // A text shorter than four characters makes substr throw, and one without digits makes
        // stoi throw; either way mes stays 0 and the range test refuses it.
        mes = std::stoi(texto.substr(4, 2));
    } catch (const std::exception&) {
        ano = 0;
    }
    // Stops the run instead of returning a bad month, since Soma uses the result as a column
    // offset. "202603" gives 2026 and 2.
    if (mes < 1 || mes > 12) throw Error("TfrRelatorioFichaFinanceiraAnual: competence '" + texto + "' has no month");
    return {ano, static_cast<size_t>(mes - 1)};
}

}  // namespace

TfrRelatorioFichaFinanceiraAnual::TfrRelatorioFichaFinanceiraAnual(TComponent* owner)
    : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {
    SetCaption("Relatório de ficha financeira anual");
    SetBounds(0, 0, 636, 298);
    // Lets the user switch employees off altogether; spPreviaImpressaoClick reads that state
    // through Nenhum(), as it does for edCodAut.
    EdColCon()->SetPermiteNenhum(true);
    edCODCOLCON->SetHint("F5 para habilitar/desabilitar colaboradores|F11 - Selecionar, Ctrl + F11 - Tira seleção");
    lbCodAut = Add<TLabel>("lbCodAut");
    lbCodAut->SetCaption("Autônomo:");
    edCodAut = Add<TEdit_ColCon>("edCodAut");
    edCodAut->SetPesquisa("TTERCEIROS", "BDCODTER", "BDNOMTER");
    edCodAut->SetMaxLength(9);
    edCodAut->SetMultiSelecao(true);
    edCodAut->SetPermiteNenhum(true);
    edCodAut->SetHint("F5 para habilitar/desabilitar autônomos|F11 - Selecionar, Ctrl + F11 - Tira seleção");
    lbCOMPINI = Add<TLabel>("lbCOMPINI");
    lbCOMPINI->SetCaption("Competência inicial:");
    edCOMPINI = Add<TEdit_Date_Padrao_VEK>("edCOMPINI");
    edCOMPINI->SetTipo(TTipoData::tdCompetencia);
    edCOMPINI->OnExit = Method(this, &TfrRelatorioFichaFinanceiraAnual::edCOMPINIExit);
    lbCOMPFIM = Add<TLabel>("lbCOMPFIM");
    lbCOMPFIM->SetCaption("Competência final:");
    edCOMPFIM = Add<TEdit_Date_Padrao_VEK>("edCOMPFIM");
    edCOMPFIM->SetTipo(TTipoData::tdCompetencia);
    clbOpcoes = Add<TGroupBox>("clbOpcoes");
    clbOpcoes->SetCaption("Tipo de dados:");
    // Creates each option inside the group box and ticked, so a new screen starts with all kinds
    // of data selected.
    auto opcao = [&](const char* nome, const char* texto) {
        auto* c = Add<TCheckBox>(nome, clbOpcoes);
        c->SetCaption(texto);
        c->SetChecked(true);
        return c;
    };
    ckProventos = opcao("ckProventos", "Proventos");
    ckDescontos = opcao("ckDescontos", "Descontos");
    ckBases = opcao("ckBases", "Bases");
    ckImpostos = opcao("ckImpostos", "Impostos");
    ckTotalProvDesc = opcao("ckTotalProvDesc", "Total proventos e descontos");
    ckTotal = opcao("ckTotal", "Total");
    // Connected only after all the boxes exist, because ckProventosClick reads ckDescontos and
    // changes ckTotalProvDesc.
    ckProventos->OnClick = Method(this, &TfrRelatorioFichaFinanceiraAnual::ckProventosClick);
    ckDescontos->OnClick = Method(this, &TfrRelatorioFichaFinanceiraAnual::ckDescontosClick);
    edCODSINTRAB->SetMaxLength(6);
    lbDEFFISICOCOL->SetVisible(false);
    cbSitFunc->SetVisible(false);
    SetNameFormRel("TfrRelatorioFichaFinanceiraAnual");
    // The columns must exist before the first run, which clears rows but does not define columns
    // again.
    MontaCDS();
}

TfrRelatorioFichaFinanceiraAnual::~TfrRelatorioFichaFinanceiraAnual() = default;

void TfrRelatorioFichaFinanceiraAnual::FormCreate() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormCreate();
    // The preview click queries through FDAORel without testing it, so FormCreate has to run
    // before it.
    FDAORel = TRelFichaFinanceiraAnualMgr::CreateMgr(Servico<DbContext>());
}

// Defines the person dataset and the five blocks. All six begin with the same four key columns,
// which MontaRelatorio needs to link them.
void TfrRelatorioFichaFinanceiraAnual::MontaCDS() {
    FCDSRelCol = {};
    for (const char* c : {"BDCODEMP", "BDTIPOCOL", "BDCODCOL", "BDANO"}) FCDSRelCol.columns.push_back(ColunaFicha(c, DbType::Integer));
    for (const char* c : kColunasPessoa) {
        const std::string n = c;
        // The admission date and the base salary keep their own types; the remaining personal
        // columns are text.
        FCDSRelCol.columns.push_back(ColunaFicha(c, n == "BDDATAADMCOL" ? DbType::Date : n == "BDSALBASECOL" ? DbType::BigInt : DbType::Varchar));
    }
    DefineBloco(FCDSRelProv, "BDCODVER", "BDDESCVER");
    DefineBloco(FCDSRelDesc, "BDCODVER", "BDDESCVER");
    DefineBloco(FCDSRelBases, "BDCODBASE", "BDDESCVER");
    // The two blocks of totals have no pay item code; their line key is the fixed number
    // CarregaDadosCDS gives each total.
    DefineBloco(FCDSRelTotPD, "BDTIPOPD", "BDDESCRICAO");
    DefineBloco(FCDSRelTotGeral, "BDTIPOPD", "BDDESCRICAO");
}

std::string TfrRelatorioFichaFinanceiraAnual::getTituloRelatorio() const {
    return "Ficha financeira anual - Período " + edCOMPINI->Text() + " até " + edCOMPFIM->Text();
}

void TfrRelatorioFichaFinanceiraAnual::edCOMPINIExit(TObject*) {
    // A period typed from January runs to December of that year.
    if (edCOMPINI->IsEmpty() || !edCOMPINI->ValidaData()) return;
    const int competencia = edCOMPINI->GetData_AnoMesBD();
    // Replaces whatever final competence was there: 202601 gives 202601 / 100 * 100 + 12 = 202612.
    // Any other starting month leaves the final one alone.
    if (competencia % 100 == 1) edCOMPFIM->SetData_AnoMesBD(competencia / 100 * 100 + 12);
}

// The total of earnings and deductions can be chosen only while one of the two is ticked. Losing
// both also unticks it, and ticking one again enables the box without restoring its tick.
void TfrRelatorioFichaFinanceiraAnual::ckProventosClick(TObject*) {
    const bool algum = ckProventos->Checked() || ckDescontos->Checked();
    ckTotalProvDesc->SetEnabled(algum);
    if (!algum) ckTotalProvDesc->SetChecked(false);
}

void TfrRelatorioFichaFinanceiraAnual::spPreviaImpressaoClick(TObject* sender) {
    Inconsistencias_Padrao_Rel->Clear();
    // Rows only: the column definitions from MontaCDS have to survive from run to run.
    for (DbRows* d : {&FCDSRelCol, &FCDSRelProv, &FCDSRelDesc, &FCDSRelBases, &FCDSRelTotPD, &FCDSRelTotGeral}) d->rows.clear();
    frxDBDados_.reset();
    // Reports why the run is refused, as a warning or as information, and moves the focus only
    // when a person is at the screen. It returns nothing, so each check can leave the handler with
    // a single return.
    auto recusa = [&](const std::string& texto, TWinControl* foco, bool aviso) {
        aviso ? Avisa(texto) : Informa(texto);
        if (!FProcessoRoboSemDlg && foco->CanFocus()) foco->SetFocus();
    };
    if (edCOMPINI->IsEmpty() || !edCOMPINI->ValidaData()) return recusa("Competência inicial não informada!", edCOMPINI, true);
    if (edCOMPFIM->IsEmpty() || !edCOMPFIM->ValidaData()) return recusa("Competência final não informada!", edCOMPFIM, true);
    const int inicial = edCOMPINI->GetData_AnoMesBD(), final = edCOMPFIM->GetData_AnoMesBD();
    // Competences are whole numbers in the form YYYYMM, so comparing them follows the calendar
    // even across years: 202512 is less than 202601.
    if (final < inicial) return recusa("Competência inicial não pode ser maior que a competência final!", edCOMPINI, false);
    // The two total options do not count here, because totals are accumulated from these four
    // kinds.
    if (!ckProventos->Checked() && !ckDescontos->Checked() && !ckBases->Checked() && !ckImpostos->Checked())
        return recusa("Não foi selecionado nenhum tipo de dados!", ckProventos, false);

    TfrStatusProcesso* status = FProcessoRoboSemDlg ? nullptr : Create<TfrStatusProcesso>(this);
    {
        struct Fecha {
            TfrStatusProcesso* status;
            // Finishes the progress window when the block ends, before the no-data message or the
            // preview, and also when a query or a competence without a month throws.
            ~Fecha() {
                if (status != nullptr) status->Finaliza();
            }
        } fecha{status};
        if (status != nullptr) {
            status->SetCaption(getTituloRelatorio());
            status->Inicia();
        }
        TFiltrosColaborador f;
        f.empresas = edCODEMP->Selecao();
        f.colaboradores = edCODCOLCON->Selecao();
        f.sindicatos = Filtro(edCODSINTRAB);
        f.classes = Filtro(edCODCLA);
        f.funcoes = Filtro(edCODTFUC);
        f.centrosCusto = Filtro(edCODTPCC);
        // The filter carries the last competence of the period; the first goes to the queries as a
        // separate argument.
        f.competencia = final;
        TRelFichaFinanceiraAnualMgr::Pessoas pessoas;
        // A group switched off with F5 is left out of both queries through these flags, whatever
        // codes its field selects.
        pessoas.colaboradores = !EdColCon()->Nenhum();
        pessoas.autonomos = !edCodAut->Nenhum();
        pessoas.codigosAutonomos = edCodAut->Selecao();
        // Runs even when only bases or taxes are ticked, because CarregaDadosCDS takes the people
        // from these rows and creates none from the bases.
        const DbRows verbas = FDAORel->Select_RelatorioFichaFinanceiraAnual_Verbas(f, inicial, pessoas);
        // The third argument is true when neither bases nor taxes are ticked.
        const DbRows bases = FDAORel->Select_RelatorioFichaFinanceiraAnual_Bases(
            f, inicial, !ckBases->Checked() && !ckImpostos->Checked(), pessoas);
        if (status != nullptr) {
            status->SetTexto(0, "Apurando competências...");
            status->SetMaximo(0, static_cast<int>(verbas.rows.size() + bases.rows.size()));
        }
        CarregaDadosCDS(verbas, bases);
    }
    // Tests the people, not the blocks: the master record is what carries a sheet, so without one
    // there is nothing to print.
    if (FCDSRelCol.rows.empty()) {
        Informa("Não há dados a serem impressos!");
        return;
    }
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

// Adds up the query rows into the blocks, one line per person, year and item, then sorts them. It
// expects the datasets to be empty and their columns defined. Both totals grow along with the
// lines: with earnings of 3000, deductions of 400 and bases of 500 in a month, the Totais block
// ends at 2600 and the general net at 3000 - 400 + 500 = 3100.
void TfrRelatorioFichaFinanceiraAnual::CarregaDadosCDS(const DbRows& verbas, const DbRows& bases) {
    Bloco prov{FCDSRelProv, {}}, desc{FCDSRelDesc, {}}, base{FCDSRelBases, {}}, totPD{FCDSRelTotPD, {}}, totGeral{FCDSRelTotGeral, {}};
    std::map<std::tuple<int, int, int, int>, size_t> pessoas;
    auto chave = [](int e, int t, int c, int ano, int linha) { return Chave{e, t, c, ano, linha}; };
    const bool proventos = ckProventos->Checked(), descontos = ckDescontos->Checked();
    for (size_t i = 0; i < verbas.rows.size(); ++i) {
        const int e = verbas.At(i, "BDCODEMP").AsInt32(), t = verbas.At(i, "BDTIPOCOL").AsInt32(), c = verbas.At(i, "BDCODCOL").AsInt32();
        const auto [ano, mes] = AnoMesDaReferencia(verbas.At(i, "BDREFFN"));
        // The year is part of the key, so a period from 202511 to 202602 gives a person two
        // sheets, 2025 and 2026. The personal data comes from the first row met for that year.
        // This happens before the kind is tested, so someone whose items are all left out still
        // gets a master record.
        if (pessoas.try_emplace({e, t, c, ano}, FCDSRelCol.rows.size()).second) {
            DbRow r{DbValue(e), DbValue(t), DbValue(c), DbValue(ano)};
            for (const char* col : kColunasPessoa) r.push_back(verbas.At(i, col));
            FCDSRelCol.rows.push_back(std::move(r));
        }
        // A null kind becomes -1 and enters neither branch; 0 would count it as an earning.
        const int tipo = verbas.At(i, "BDTIPOCODVER").IsNull() ? -1 : verbas.At(i, "BDTIPOCODVER").AsInt32();
        const Currency valor = verbas.At(i, "BDVALVFN").IsNull() ? Currency() : verbas.At(i, "BDVALVFN").AsCurrency();
        const int verba = verbas.At(i, "BDCODVER").AsInt32();
        const std::string descricao = verbas.At(i, "BDDESCVER").IsNull() ? std::string() : verbas.At(i, "BDDESCVER").AsString();
        if (tipo == 0 && proventos) {
            prov.Soma(chave(e, t, c, ano, verba), descricao, mes, valor);
            totPD.Soma(chave(e, t, c, ano, 1), kTotaisPD[0], mes, valor);
            // The net line receives earnings as they are and deductions with the sign reversed, so
            // it needs no later pass over the totals.
            totPD.Soma(chave(e, t, c, ano, 3), kTotaisPD[2], mes, valor);
            totGeral.Soma(chave(e, t, c, ano, 1), kTotaisGeral[0], mes, valor);
            totGeral.Soma(chave(e, t, c, ano, 4), kTotaisGeral[3], mes, valor);
        } else if (tipo == 1 && descontos) {
            desc.Soma(chave(e, t, c, ano, verba), descricao, mes, valor);
            totPD.Soma(chave(e, t, c, ano, 2), kTotaisPD[1], mes, valor);
            totPD.Soma(chave(e, t, c, ano, 3), kTotaisPD[2], mes, -valor);
            totGeral.Soma(chave(e, t, c, ano, 2), kTotaisGeral[1], mes, valor);
            totGeral.Soma(chave(e, t, c, ano, 4), kTotaisGeral[3], mes, -valor);
        }
    }
    // The structure of bases is built only when there are rows to read with it.
    if (!bases.rows.empty()) {
        const TRelEstruturaBases estrutura;
        for (size_t i = 0; i < bases.rows.size(); ++i) {
            const int e = bases.At(i, "BDCODEMP").AsInt32(), t = bases.At(i, "BDTIPOCOL").AsInt32(), c = bases.At(i, "BDCODCOL").AsInt32();
            const auto [ano, mes] = AnoMesDaReferencia(bases.At(i, "BDREFFN"));
            // One row of bases holds many amounts, each in the column its item names in FCampo, so
            // a single row can feed several lines.
            for (const TItemRelEstruturaBases& item : estrutura.Items()) {
                // Bases and taxes share the structure and the block; the item's kind decides which
                // check box governs it.
                const bool participa = (item.FBaseOuImp == TRelEstruturaBases::kImposto && ckImpostos->Checked()) ||
                                       (item.FBaseOuImp == TRelEstruturaBases::kBase && ckBases->Checked());
                if (!participa) continue;
                const DbValue& v = bases.At(i, item.FCampo);
                const Currency valor = v.IsNull() ? Currency() : v.AsCurrency();
                // Skips zeros so that bases a person never had do not appear as empty lines. Pay
                // items are not filtered this way: one with a zero amount still gets its line.
                if (valor.IsZero()) continue;
                base.Soma(chave(e, t, c, ano, item.FCodBase), item.FDescricao, mes, valor);
                totGeral.Soma(chave(e, t, c, ano, 3), kTotaisGeral[2], mes, valor);
                totGeral.Soma(chave(e, t, c, ano, 4), kTotaisGeral[3], mes, valor);
            }
        }
    }
    // Done only now, when no more amounts will be added through the indexes.
    for (Bloco* b : {&prov, &desc, &base, &totPD, &totGeral}) b->Ordena();
    const bool porNome = OrdemAlfabetica();
    std::stable_sort(FCDSRelCol.rows.begin(), FCDSRelCol.rows.end(), [&](const DbRow& a, const DbRow& b) {
        auto k = [&](const DbRow& r) {
            // Company and person type come first in either order. Without the alphabetical option
            // the name is the same empty text for everyone, so the person code decides, then the
            // year. A null name counts as empty and comes first within its group.
            return std::tuple(r[0].AsInt32(), r[1].AsInt32(), porNome ? (r[5].IsNull() ? std::string() : r[5].AsString()) : std::string(),
                              r[2].AsInt32(), r[3].AsInt32());
        };
        return k(a) < k(b);
    });
}

void TfrRelatorioFichaFinanceiraAnual::MontaRelatorio(report::Report& r) {
    // Turns the page before largura is measured, so the thirteen value columns are spread over the
    // longer side.
    std::swap(r.page.width, r.page.height);
    frxDBDados_ = std::make_unique<report::ReportDataset>("Dados");
    frxDBDados_->Load(FCDSRelCol);
    const struct {
        // A reference to the form's member: the loop below creates each dataset in the form
        // itself, where it outlives this method as the report requires.
        std::unique_ptr<report::ReportDataset>& dataset;
        const char* nome;
        const DbRows& rows;
        const char* titulo;
        // The column with the line's text, which must be the name DefineBloco received for that
        // block.
        const char* descricao;
    } blocos[] = {{frxDBProventos_, "Dados_Proventos", FCDSRelProv, "Proventos", "BDDESCVER"},
                  {frxDBDescontos_, "Dados_Descontos", FCDSRelDesc, "Descontos", "BDDESCVER"},
                  {frxDBBases_, "Dados_Bases", FCDSRelBases, "Bases e impostos", "BDDESCVER"},
                  {frxDBTotPD_, "Dados_Total_PD", FCDSRelTotPD, "Totais", "BDDESCRICAO"},
                  {frxDBTotal_, "Dados_Total", FCDSRelTotGeral, "Total geral", "BDDESCRICAO"}};
    r.AddDataset(*frxDBDados_);
    const double largura = r.page.width - r.page.left - r.page.right;
    const report::ReportFont titulo{"DejaVu Sans", 9, true}, texto{"DejaVu Sans", 6.5}, negrito{"DejaVu Sans", 6.5, true};
    r.master.dataset = "Dados";
    r.master.band.height = 10;
    r.master.band.AddText(0, 0, largura, 5, "[Dados.BDCODCOL] - [Dados.BDNOMCOL]   Ano: [Dados.BDANO]   Empresa: [Dados.BDCODEMP]",
                          report::ReportAlign::Left, titulo);
    r.master.band.AddText(0, 5, largura, 4.5,
                          "Admissão: [Dados.BDDATAADMCOL]   PIS: [Dados.BDPISCOL]   CTPS: [Dados.BDCTPSCOL] [Dados.BDSERIECTPSCOL] "
                          "[Dados.BDSIGLAUF]   Função: [Dados.BDDESCTFUC]   Salário: [Dados.BDSALBASECOL]",
                          report::ReportAlign::Left, texto);
    // Thirteen equal columns, the months and the total, share what the description leaves: a
    // usable width of 277 gives (277 - 50) / 13, about 17.46 each.
    const double descricao = 50, w = (largura - descricao) / 13;
    for (const auto& b : blocos) {
        b.dataset = std::make_unique<report::ReportDataset>(b.nome);
        b.dataset->Load(b.rows);
        // Restricts each block to the lines of the person and year being printed; without the
        // link, each sheet would list everyone's lines.
        b.dataset->SetMaster(frxDBDados_.get(), "BDCODEMP;BDTIPOCOL;BDCODCOL;BDANO", "BDCODEMP;BDTIPOCOL;BDCODCOL;BDANO");
        r.AddDataset(*b.dataset);
        report::ReportDataBand banda;
        banda.dataset = b.nome;
        banda.header.height = 4;
        banda.band.height = 3.5;
        banda.header.AddText(0, 0, descricao, 4, b.titulo, report::ReportAlign::Left, negrito);
        banda.band.AddText(0, 0, descricao, 3.5, std::string("[") + b.nome + "." + b.descricao + "]", report::ReportAlign::Left, texto);
        // Position 12 is the year total. Both conditions on m keep kMeses from being read past
        // December.
        for (size_t m = 0; m <= 12; ++m) {
            const std::string campo = m < 12 ? std::string("BDVALVFN") + kMeses[m] : "BDTOTAL";
            banda.header.AddText(descricao + w * static_cast<double>(m), 0, w, 4, m < 12 ? kMeses[m] : "Total",
                                 report::ReportAlign::Right, negrito);
            banda.band.AddText(descricao + w * static_cast<double>(m), 0, w, 3.5, "[" + std::string(b.nome) + "." + campo + "]",
                               report::ReportAlign::Right, texto);
        }
        // The blocks are added in the order of the table above, so the totals come after the lines
        // they sum.
        r.master.details.push_back(std::move(banda));
    }
}

}  // namespace pm
