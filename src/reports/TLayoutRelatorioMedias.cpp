/*
 * Fills the datasets behind a report of payroll averages in two shapes: a classic one, with a row
 * per period and month and further rows per verba, and a grouped one, where verbas sit in numbered
 * columns spread over levels. MontaRelatorio and MontaRelatorioNovo choose the periods of one
 * cursor, build their rows in the staging copy preparo_, and end with Transfere, which appends
 * them to the published datasets and empties the staging. Both copies get their fields from the
 * same definition, since rows move across whole. The master-detail links are set on the published
 * datasets by LigaAgrupados and LigaClassicos, and ClearCDS undoes them and empties everything
 * before a new report.
 */
#include "reports/TLayoutRelatorioMedias.h"

#include <algorithm>
#include <map>

#include "platform/core/Error.h"
#include "platform/paycontrols/medias/TCalcRelMedias.h"

namespace pm {
namespace {

using K = DbValue::Kind;
using T = TTipoCalculoPeriodo;

// One column of a dataset definition; tamanho is given for the text columns and stays 0 for the
// other kinds.
struct Campo {
    std::string nome;
    K tipo;
    unsigned tamanho = 0;
};

// The fields go in before the index, because the index names them.
void Define(report::ReportDataset& ds, const std::vector<Campo>& campos, std::string_view indice) {
    for (const Campo& c : campos) ds.AddField(c.nome, c.tipo, c.tamanho);
    ds.SetIndexFieldNames(indice);
}

// Pads the column number to two digits, so base BDVALOR gives BDVALOR03 for column 3 and BDVALOR12
// for column 12.
std::string ColunaMedia(const char* base, int coluna) {
    return std::string(base) + (coluna < 10 ? "0" : "") + std::to_string(coluna);
}

// The order matters: ClassicoPeriodo pairs these fields with its key values by position, and
// kIndiceChave lists the same seven in the same order for FindKey.
const std::vector<Campo> kChavePeriodo = {{"BDCODEMP", K::Integer}, {"BDCODCOL", K::Integer}, {"BDCODMAIORPER", K::Integer},
                                          {"BDCODPERIODO", K::Integer}, {"BDCODSIT", K::Integer}, {"BDCODTIPOMED", K::Integer},
                                          {"BDCODIMS", K::Integer}};
constexpr const char* kIndiceChave = "BDCODEMP;BDCODCOL;BDCODMAIORPER;BDCODPERIODO;BDCODSIT;BDCODTIPOMED;BDCODIMS";
// The key of a group in the grouped shape. chaveGrupo and kCamposGrupo in AgrupadoPeriodo follow
// this order, as do the first nine fields of the totals dataset.
constexpr const char* kChaveGrupo =
    "BDCODEMP;BDCODCOL;BDCODMAIORPER;BDCODPERIODO;BDTMESES;BDTMESESFAIXA;BDTFAIXA;BDTTIPO;BDCODSIT";

// Joins two field lists, keeping those of a first; a is taken by value, so the shared key list
// passed in stays unchanged.
std::vector<Campo> Mais(std::vector<Campo> a, const std::vector<Campo>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Adds tcpFeriasDobro to the kinds that EhPeriodoDeFerias accepts, so that double vacations also
// show their acquisition period.
bool EhFerias(T t) { return EhPeriodoDeFerias(t) || t == T::tcpFeriasDobro; }

// The period's descriptions, classic and grouped, by kind.
struct Descricao {
    // The kinds that share this entry; DescricaoPeriodo uses the first entry that holds the
    // period's kind.
    std::vector<T> tipos;
    // Printed whole, except for tcpSituacao, where it is a prefix to the situation's code and
    // description.
    const char* classica;
    // The grouped shape may add the greatest-average suffix to this text.
    const char* agrupada;
};
const Descricao kDescricoes[] = {
    {{T::tcpFeriasProp, T::tcpProvisaoFerias}, "Férias proporcionais", "Férias "},
    {{T::tcpFeriasProp_Resc}, "Férias proporcionais", "Férias proporcionais"},
    {{T::tcpFeriasDobro, T::tcpFeriasDobro_Resc, T::tcpProvisaoFerias_Dobro}, "Férias dobro", "Férias em dobro"},
    {{T::tcpFeriasVenc_Resc, T::tcpProvisaoFerias_Venc}, "Férias vencidas", "Férias vencidas"},
    {{T::tcpSituacao}, "Situação: ", "Situação"},
    {{T::tcpDecimoTerc, T::tcpCompDecimoTerc, T::tcpDecimoTerc_Resc, T::tcpProvisao13}, "13º salário", "13º salário"},
    {{T::tcpAvisoPrevio}, "Aviso prévio", "Aviso prévio"},
};

// Strips only the space character, not tabs; a text of nothing but spaces comes back empty, which
// also keeps substr away from npos.
std::string AparaEspacos(const std::string& s) {
    const size_t i = s.find_first_not_of(' '), f = s.find_last_not_of(' ');
    return i == std::string::npos ? std::string() : s.substr(i, f - i + 1);
}

// Writes days without idle decimals: 12,5000 becomes 12,5 and 30,0000 becomes 30. The comma stops
// the loop, so the zero that belongs to 30 survives.
std::string Dias(Currency dias) {
    std::string t = dias.ToString(4, false);
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == ',') t.pop_back();
    return t;
}

// Gives for example "Tipo: Faixa     Meses: 12     Faixa: 6"; type 0 reads "Sem faixa", though the
// range number still follows.
std::string LinhaFaixa(const TPeriodo& p) {
    return "Tipo: " + std::string(p.GetTipoFaixaMediaSind() == 0 ? "Sem faixa" : "Faixa") +
           "     Meses: " + std::to_string(p.GetMesesMediaSind()) + "     Faixa: " + std::to_string(p.GetRangeSind());
}

std::string PeriodoAquisitivo(const TPeriodo& p) {
    return p.GetDataInicio().ToString() + " até " + p.GetDataFinal().ToString();
}

}  // namespace

// The fields exist from construction on, so the link and build methods can name them at once.
TLayoutRelatorioMedias::TLayoutRelatorioMedias() { CriaCDS(); }

// A template so that the same definitions serve this object and preparo_. A field added to only
// one of them would break Transfere, which copies whole rows between the two.
template <class C> void TLayoutRelatorioMedias::DefineCampos(C& s) {
    Define(s.cdsPerMedia,
           Mais(kChavePeriodo,
                {{"BDANOMES", K::Integer}, {"BDDATAINI", K::Date}, {"BDDESCMED", K::Text, 50}, {"BDMESES", K::Integer},
                 {"BDRANGE", K::Integer}, {"BDMEDFERIAS", K::Text, 70}, {"BDCODITEM", K::Integer}, {"BDCODPLANO", K::Integer},
                 {"BDDESCPLANO", K::Text, 40}, {"BDSALMESHE", K::Currency}, {"BDSALHORAHE", K::Currency}, {"BDNOMCOL", K::Text, 70},
                 {"BDDATAADMCOL", K::Date}, {"BDPERAQUIS", K::Text, 34}, {"BDCODSIND", K::Integer}, {"BDNOMSIND", K::Text, 60},
                 {"BDINCLUIMES", K::Flag}, {"BDDESCPERIODO", K::Text, 50}, {"BDTIPOFAIXA", K::Text, 50}, {"BDPERINI", K::Date},
                 {"BDPERFIM", K::Date}, {"BDSALMES", K::Currency}, {"BDSALHORA", K::Currency}, {"BDATUDSR", K::Flag}}),
           std::string(kIndiceChave) + ";BDANOMES;BDDATAINI");
    // One row per period key, month and verba, so a classic month line has as many rows here as
    // the period has verbas.
    Define(s.cdsPerMedia_Verbas,
           Mais(kChavePeriodo, {{"BDANOMES", K::Integer}, {"BDDATAINI", K::Date}, {"BDCODVER", K::Integer}, {"BDVALOR", K::Currency}}),
           std::string(kIndiceChave) + ";BDANOMES;BDDATAINI;BDCODVER");
    Define(s.cdsTituloColunas, Mais(kChavePeriodo, {{"BDCODVER", K::Integer}, {"BDTITCOL", K::Text, 50}}),
           std::string(kIndiceChave) + ";BDCODVER");
    // BDTOTAL sums the months shown, BDTOTMED only those that count for the average; the other
    // figures are filled once per verba after the months are done.
    Define(s.cdsTotalColunas,
           Mais(kChavePeriodo, {{"BDCODVER", K::Integer}, {"BDTOTAL", K::Currency}, {"BDTOTMED", K::Currency},
                                {"BDMESES", K::Integer}, {"BDMEDIA", K::Currency}, {"BDVALOR", K::Currency},
                                {"BDSALHORAHE", K::Currency}}),
           std::string(kIndiceChave) + ";BDCODVER");
    Define(s.cdsDadosRodape,
           Mais(kChavePeriodo, {{"BDSOMA", K::Currency}, {"BDINTEGRAL", K::Currency}, {"BDPROPORC", K::Currency},
                                {"BDMENSAGEM", K::Text, 80}}),
           kIndiceChave);
    // Both shapes use the same composition columns, which lets Composicao write to either dataset.
    const std::vector<Campo> baseHE = {{"BDCODEMP", K::Integer}, {"BDCODCOL", K::Integer}, {"BDCODVER", K::Integer},
                                       {"BDSALBASE", K::Flag}, {"BDDESCVER", K::Text, 60}, {"BDVALVER", K::Currency}};
    Define(s.cdsBaseHE, baseHE, "BDCODEMP;BDCODCOL;BDCODVER");

    Define(s.cdsPerMedia_Agr,
           {{"BDCODEMP", K::Integer}, {"BDCODCOL", K::Integer}, {"BDNOMCOL", K::Text, 70}, {"BDDATAADMCOL", K::Date},
            {"BDCODSIND", K::Integer}, {"BDNOMSIND", K::Text, 60}, {"BDSALMES", K::Currency}, {"BDSALHORA", K::Currency},
            {"BDSALMESHE", K::Currency}, {"BDSALHORAHE", K::Currency}, {"BDCODPLANO", K::Integer}, {"BDDESCPLANO", K::Text, 40},
            {"BDATUDSR", K::Flag}},
           "BDCODEMP;BDCODCOL");
    // Titles and values are keyed by level as well, because an employee with more verbas than
    // kColunas continues on a further row of the same numbered columns.
    std::vector<Campo> titulos = {{"BDCODEMP", K::Integer}, {"BDCODCOL", K::Integer}, {"BDNIVEL", K::Integer}};
    std::vector<Campo> valores = {{"BDCODEMP", K::Integer}, {"BDCODCOL", K::Integer}, {"BDNIVEL", K::Integer}, {"BDANOMES", K::Integer}};
    // the group's totals are per level too: a level's columns are other items than the first level's
    std::vector<Campo> totais = {{"BDCODEMP", K::Integer},      {"BDCODCOL", K::Integer}, {"BDCODMAIORPER", K::Integer},
                                 {"BDCODPERIODO", K::Integer},  {"BDTMESES", K::Integer}, {"BDTMESESFAIXA", K::Integer},
                                 {"BDTFAIXA", K::Integer},      {"BDTTIPO", K::Integer},  {"BDCODSIT", K::Integer},
                                 {"BDNIVEL", K::Integer},       {"BDDESCPERIODO", K::Text, 60}, {"BDPERINI", K::Date},
                                 {"BDPERFIM", K::Date},         {"BDCODTIPOMED", K::Integer}, {"BDINFORMACAO01", K::Text, 150},
                                 {"BDINFORMACAO02", K::Text, 150}, {"BDCHAVE", K::Integer}};
    // Creates one set of fields per numbered column; AgrupadoPeriodo builds the same names through
    // ColunaMedia, so the two must agree on the base names.
    for (int c = 1; c <= kColunas; ++c) {
        titulos.push_back({ColunaMedia("BDCODVER", c), K::Integer});
        titulos.push_back({ColunaMedia("BDDESCCOL", c), K::Text, 40});
        valores.push_back({ColunaMedia("BDVALOR", c), K::Currency});
        valores.push_back({ColunaMedia("BDCONSIDERAR", c), K::Flag});
        for (const char* f : {"BDTOTMED", "BDMESES", "BDMEDIA", "BDVALOR", "BDSALHORAHE"})
            totais.push_back({ColunaMedia(f, c), std::string_view(f) == "BDMESES" ? K::Integer : K::Currency});
    }
    Define(s.cdsTituloColunas_Agr, titulos, "BDCODEMP;BDCODCOL;BDNIVEL");
    Define(s.cdsPerMedia_Verbas_Agr, valores, "BDCODEMP;BDCODCOL;BDNIVEL;BDANOMES");
    Define(s.cdsTotalColunas_Agr, totais, std::string(kChaveGrupo) + ";BDNIVEL");
    std::vector<Campo> rodape;
    // Reuses the nine group key fields at the head of totais, so reordering or inserting fields
    // there changes the footer's key too.
    for (size_t i = 0; i < 9; ++i) rodape.push_back(totais[i]);
    for (const Campo& c : std::vector<Campo>{{"BDCODTIPOMED", K::Integer}, {"BDDESCTIPOMED", K::Text, 150}, {"BDSOMA", K::Currency},
                                             {"BDINTEGRAL", K::Currency}, {"BDPROPORC", K::Currency}, {"BDDIASABONO", K::Currency}})
        rodape.push_back(c);
    Define(s.cdsDadosRodape_Agr, rodape, std::string(kChaveGrupo) + ";BDCODTIPOMED");
    Define(s.cdsBaseHE_Agr, baseHE, "BDCODEMP;BDCODCOL;BDCODVER");
}

// Transfere pairs the two lists by index, so both must come from this one order. A dataset left
// out here would be neither transferred nor emptied in the staging.
template <class C> std::vector<report::ReportDataset*> TLayoutRelatorioMedias::Todos(C& s) {
    return {&s.cdsPerMedia,     &s.cdsPerMedia_Verbas,     &s.cdsTituloColunas,     &s.cdsTotalColunas,
            &s.cdsDadosRodape,  &s.cdsBaseHE,              &s.cdsPerMedia_Agr,      &s.cdsTituloColunas_Agr,
            &s.cdsPerMedia_Verbas_Agr, &s.cdsTotalColunas_Agr, &s.cdsDadosRodape_Agr, &s.cdsBaseHE_Agr};
}

void TLayoutRelatorioMedias::CriaCDS() {
    DefineCampos(*this);
    DefineCampos(preparo_);
}

// Appends without clearing the destination, so successive calls gather several employees in the
// published datasets until ClearCDS empties them.
void TLayoutRelatorioMedias::Transfere() {
    const std::vector<report::ReportDataset*> destino = Todos(*this), origem = Todos(preparo_);
    for (size_t i = 0; i < origem.size(); ++i) {
        for (origem[i]->First(); !origem[i]->Eof(); origem[i]->Next()) destino[i]->Append(origem[i]->CurrentRow());
        // Without this the next call would publish the same rows a second time.
        origem[i]->EmptyRows();
    }
}

// Returns the object to its state before a report: links off, both copies empty, indexes as
// defined and the XLSX flag down. The flag is raised by ClassicoPeriodo and stays up across
// employees until this runs.
void TLayoutRelatorioMedias::ClearCDS() {
    // The links go before the rows. The list leaves out cdsPerMedia and cdsPerMedia_Agr, which
    // serve only as masters here.
    for (report::ReportDataset* ds : {&cdsPerMedia_Verbas, &cdsTituloColunas, &cdsTotalColunas, &cdsDadosRodape, &cdsBaseHE,
                                      &cdsTituloColunas_Agr, &cdsPerMedia_Verbas_Agr, &cdsTotalColunas_Agr, &cdsDadosRodape_Agr,
                                      &cdsBaseHE_Agr})
        ds->SetMaster(nullptr, "", "");
    for (report::ReportDataset* ds : {&cdsPerMedia, &cdsPerMedia_Verbas, &cdsTituloColunas, &cdsTotalColunas, &cdsDadosRodape,
                                      &cdsBaseHE, &cdsPerMedia_Agr, &cdsTituloColunas_Agr, &cdsPerMedia_Verbas_Agr,
                                      &cdsTotalColunas_Agr, &cdsDadosRodape_Agr, &cdsBaseHE_Agr})
        ds->EmptyRows();
    for (report::ReportDataset* ds : Todos(preparo_)) ds->EmptyRows();
    // The same index texts as in DefineCampos; a change to either index has to be made in both
    // places.
    cdsPerMedia_Agr.SetIndexFieldNames("BDCODEMP;BDCODCOL");
    cdsPerMedia.SetIndexFieldNames(std::string(kIndiceChave) + ";BDANOMES;BDDATAINI");
    FExportarXLSX = false;
}

// Builds a chain: the employee leads to its title levels, totals and composition, each title level
// to its month values, and each total row to its footers.
void TLayoutRelatorioMedias::LigaAgrupados() {
    cdsPerMedia_Agr.SetIndexFieldNames("BDCODEMP;BDCODCOL");
    for (report::ReportDataset* ds : {&cdsTituloColunas_Agr, &cdsTotalColunas_Agr, &cdsBaseHE_Agr})
        ds->SetMaster(&cdsPerMedia_Agr, "BDCODEMP;BDCODCOL", "BDCODEMP;BDCODCOL");
    // The level is part of this link, so the values shown under a title row are those of its own
    // columns.
    cdsPerMedia_Verbas_Agr.SetMaster(&cdsTituloColunas_Agr, "BDCODEMP;BDCODCOL;BDNIVEL", "BDCODEMP;BDCODCOL;BDNIVEL");
    // The level is not part of this link, since footers have none: the rows of a group that spans
    // two levels lead to the same footers.
    cdsDadosRodape_Agr.SetMaster(&cdsTotalColunas_Agr, kChaveGrupo, kChaveGrupo);
}

// Links or unlinks the column titles, totals and footer by the seven-field period key. The month
// rows of one period share that key, so moving between them keeps the same details.
void TLayoutRelatorioMedias::LigaClassicos(bool ligar) {
    for (report::ReportDataset* ds : {&cdsTituloColunas, &cdsTotalColunas, &cdsDadosRodape})
        if (ligar) ds->SetMaster(&cdsPerMedia, kIndiceChave, kIndiceChave);
        else ds->SetMaster(nullptr, "", "");
}

// A nonzero index goes in front in brackets, and in the grouped shape a mark precedes it: a verba
// "Hora extra" of index 5 gives "(5) Hora extra", or "*(5) Hora extra" when hours are converted.
std::string TLayoutRelatorioMedias::TituloColuna(const TPeriodo& p, const TVerbaMedia& v, bool agrupado) {
    std::string titulo = (p.CodIndice != 0 ? "(" + std::to_string(p.CodIndice) + ") " : std::string()) + v.descricaoReduzida;
    if (agrupado) {
        // rfind from position 0 is a prefix test. A verba of another class falls through to the
        // hour conversion test, so it may still get the single mark.
        if (p.AtuDSRHE && v.classificacao.rfind("0.005.0.2", 0) == 0) titulo = "**" + titulo;
        else if (p.ConvHoras) titulo = "*" + titulo;
    }
    return titulo;
}

// Takes the text for the period's kind from kDescricoes. Situation 7 reads "Situação: 7 - " and
// its trimmed description in the classic shape; a greatest 13th salary period reads "13º salário
// (Maior média)" in the grouped one.
std::string TLayoutRelatorioMedias::DescricaoPeriodo(const TPeriodo& p, bool agrupado, bool maior) {
    for (const Descricao& d : kDescricoes) {
        if (std::find(d.tipos.begin(), d.tipos.end(), p.TipoCalculoPeriodo) == d.tipos.end()) continue;
        if (!agrupado)
            return p.TipoCalculoPeriodo == T::tcpSituacao ? d.classica + std::to_string(p.CodSit) + " - " + AparaEspacos(p.DescSit)
                                                          : d.classica;
        return std::string(d.agrupada) + (maior ? " (Maior média)" : "");
    }
    // A kind that the table does not list gets an empty description, not an error.
    return {};
}

// The ending depends on the days: with direito 30 and dados 0 it reads ". Dias de direito: 30",
// with dados 20 it reads ". Período já pago: 20". Without direito the text stops at the dates,
// whatever dados holds.
std::string TLayoutRelatorioMedias::TextoPeriodoAquisitivo(int codigo, const TDateTime_VEK& inicio, const TDateTime_VEK& fim,
                                                           std::optional<Currency> direito, Currency dados) {
    std::string texto = "Código: " + std::to_string(codigo) + ", de " + inicio.ToString() + " até " + fim.ToString();
    if (!direito) return texto;
    return texto + (dados.Sign() > 0 ? ". Período já pago: " + Dias(dados) : ". Dias de direito: " + Dias(*direito));
}

// Chooses the hourly wage shown for a verba, first by its overtime percentage and then by the
// employee's type. Both shapes call it; only the grouped one can take the wage kept in the period.
Currency TLayoutRelatorioMedias::SalHoraHE(const TCalcRelMedias& cursor, const TPeriodo& p, const TVerbaMedia& v, bool agrupado) {
    const TMedias& m = cursor.FMedias;
    if (v.percentualHE.Sign() > 0) {
        // A period without a positive wage for this verba falls back to the calculation below.
        if (agrupado && p.SalHoraHERelMedias(v.codigo).Sign() > 0) return p.SalHoraHERelMedias(v.codigo);
        return m.SalHoraHE(v);
    }
    // Type 4 has hourly wages per verba; a missing or zero entry falls back to the general wage on
    // a zero base, and the period's own base is not used.
    if (m.GetEntrada().tipoColaborador == 4) {
        const auto e = m.GetEntrada().salarioHoraEspecial.find(v.codigo);
        return e != m.GetEntrada().salarioHoraEspecial.end() && !e->second.IsZero() ? e->second : m.GetSalHoraHEMedias(Currency());
    }
    return m.GetSalHoraHEMedias(p.BaseMediasHE);
}

// A month enters the report when at least one of the period's verbas has a nonzero valor in it.
// With mesesZerados the empty months enter too, provided the period has calculated months.
bool TLayoutRelatorioMedias::MesEntra(const TPeriodo& p, const TVerbasPeriodo& mes, const TOpcoesRelMedias& o) {
    bool temValor = false;
    for (const TVerbaCalc& v : p.VerbasMedias)
        if (const TVerbaCalc* no = mes.GetVerba(v.codigo); no && !no->valor.IsZero()) temValor = true;
    return temValor || (o.mesesZerados && p.TemMesesComCalculo());
}

std::vector<const TPeriodo*> TLayoutRelatorioMedias::PeriodosDoRelatorio(const TCalcRelMedias& cursor,
                                                                         const TOpcoesRelMedias& o) const {
    std::vector<const TPeriodo*> periodos;
    for (const TPeriodo& p : cursor.FMedias.CalcPeriodos)
        if (o.todosOsItens || p.MaiorPeriodo) periodos.push_back(&p);
    // the greatest periods first
    std::stable_sort(periodos.begin(), periodos.end(), [](const TPeriodo* a, const TPeriodo* b) { return a->MaiorPeriodo > b->MaiorPeriodo; });
    return periodos;
}

// Writes the lines that make up the overtime base: the base verbas, then the base salary or the
// special hourly wages according to the employee's type.
void TLayoutRelatorioMedias::Composicao(TCalcRelMedias& cursor, const TPeriodo& p, report::ReportDataset& destino, bool) {
    const TRHCOLAB_CONTR& c = cursor.Contrato();
    const auto linha = [&](int codigo, const std::string& descricao, Currency valor, bool base) {
        // The key is company, employee and code, with no period in it. When several periods of one
        // employee get here, the first line written for a code stays and later ones are dropped.
        if (destino.FindKey({c.GetCodEmp(), c.GetCodCol(), codigo})) return;
        destino.AppendEmpty();
        destino.SetValue("BDCODEMP", c.GetCodEmp());
        destino.SetValue("BDCODCOL", c.GetCodCol());
        destino.SetValue("BDCODVER", codigo);
        destino.SetValue("BDDESCVER", descricao);
        destino.SetValue("BDVALVER", valor);
        destino.SetValue("BDSALBASE", base);
        destino.Post();
    };
    const TMedias& m = cursor.FMedias;
    // Situation periods have a base list of their own.
    for (const TVerbaCalc& v : p.TipoCalculoPeriodo == T::tcpSituacao ? m.VerbasBaseHESit() : m.VerbasBaseHE())
        linha(v.codigo, v.descricao, v.valor, false);
    const int tipo = m.GetEntrada().tipoColaborador;
    // Types 3 and 4 get no base salary line; type 4 gets its wages below instead.
    if (tipo != 3 && tipo != 4) linha(kCodigoSalarioBase, "Salário base:", m.GetEntrada().salarioMensal, true);
    if (tipo == 4) {
        // These lines take consecutive codes from this constant on, one per special wage, so each
        // has its own key and FindKey does not drop the second.
        int codigo = kCodigoSalarioHoraEspecial;
        for (const auto& [verba, salario] : m.GetEntrada().salarioHoraEspecial) {
            const TVerbaMedia* v = m.GetVerba(verba);
            // The hourly wage is shown as a monthly amount rounded half up to cents: 10.3333 times
            // 220 hours is 2273.326, shown as 2273.33. A verba without a record keeps the plain
            // label.
            linha(codigo++, "Salário hora especial" + (v ? " - " + v->descricao : std::string()),
                  salario.MultipliedBy(m.GetEntrada().horasMensais, 2, RoundingRule::HalfUp), true);
        }
    }
}

// Handles one cursor per call; the published rows appear only at the end, so an Error thrown in a
// period leaves them as they were.
void TLayoutRelatorioMedias::MontaRelatorio(TCalcRelMedias& cursor, const TOpcoesRelMedias& o) {
    for (const TPeriodo* p : PeriodosDoRelatorio(cursor, o)) ClassicoPeriodo(cursor, o, *p);
    Transfere();
}

// Works in three steps: the months create the lines and add up the columns, the verbas then give
// titles and final figures to those columns, and the footer closes the period. The order matters,
// because the second step fills total rows that the first has created.
void TLayoutRelatorioMedias::ClassicoPeriodo(TCalcRelMedias& cursor, const TOpcoesRelMedias& o, const TPeriodo& p) {
    const TRHCOLAB_CONTR& c = cursor.Contrato();
    const TMedias& m = cursor.FMedias;
    // The values follow kChavePeriodo position by position. The greatest period gets 0 and others
    // 1, so the index puts it first.
    const std::vector<DbValue> chave = {c.GetCodEmp(), c.GetCodCol(), p.MaiorPeriodo ? 0 : 1, static_cast<int>(p.TipoCalculoPeriodo),
                                        p.CodSit, p.GetCodTipoMediaSind(), p.CodItemSind};
    // Extends the period key with the remaining index fields, for example the verba code for
    // titles and totals.
    const auto comChave = [&](report::ReportDataset&, std::vector<DbValue> mais) {
        std::vector<DbValue> k = chave;
        k.insert(k.end(), mais.begin(), mais.end());
        return k;
    };
    // Opens a new row and fills only its key; the caller sets the other fields and then calls
    // Post.
    const auto poeChave = [&](report::ReportDataset& ds) {
        ds.AppendEmpty();
        for (size_t i = 0; i < kChavePeriodo.size(); ++i) ds.SetValue(kChavePeriodo[i].nome, chave[i]);
    };
    const bool aviso = p.TipoCalculoPeriodo == T::tcpAvisoPrevio;
    // The amount a verba shows in a month, zero when the month lacks it or when a notice period
    // excludes it. The period's setting picks the field: 0 the auxiliary reference, 1 the
    // reference, anything else the value.
    const auto valorNoMes = [&](const TVerbasPeriodo& mes, int codigo) {
        if (aviso && p.GetEhVerbaParaExcluirMedias(codigo)) return Currency();
        const TVerbaCalc* v = mes.GetVerba(codigo);
        if (!v) return Currency();
        return p.GetCampoCalcVerbasMediaSind() == 0 ? v->referenciaAuxiliar : p.GetCampoCalcVerbasMediaSind() == 1 ? v->referencia : v->valor;
    };
    std::string marca;
    // The mark on the description looks only at the period's first verba, and the emptiness test
    // must come before front().
    if (p.AtuDSRHE && !p.VerbasMedias.empty() && p.VerbasMedias.front().classificacao.rfind("0.005.0.2", 0) == 0) marca = "**";
    else if (p.ConvHoras) marca = "*";
    const bool ferias = EhFerias(p.TipoCalculoPeriodo);
    bool temLinhas = false;
    for (const TVerbasPeriodo& mes : p.Meses) {
        if (!MesEntra(p, mes, o)) continue;
        temLinhas = true;
        poeChave(preparo_.cdsPerMedia);
        preparo_.cdsPerMedia.SetValue("BDDESCMED", p.GetDescTipoMediaSind() + marca);
        preparo_.cdsPerMedia.SetValue("BDANOMES", mes.AnoMes);
        preparo_.cdsPerMedia.SetValue("BDDATAINI", p.GetDataInicio());
        preparo_.cdsPerMedia.SetValue("BDPERINI", p.GetDataInicio());
        preparo_.cdsPerMedia.SetValue("BDPERFIM", p.GetDataFinal());
        preparo_.cdsPerMedia.SetValue("BDMESES", p.GetMesesMediaSind());
        preparo_.cdsPerMedia.SetValue("BDRANGE", p.GetRangeSind());
        preparo_.cdsPerMedia.SetValue("BDATUDSR", p.AtuDSRHE);
        // Filled for vacations and 13th salary only; other kinds leave it empty.
        preparo_.cdsPerMedia.SetValue("BDMEDFERIAS", ferias || EhPeriodoDe13(p.TipoCalculoPeriodo) ? p.GetDescTipoMediaSind() : std::string());
        preparo_.cdsPerMedia.SetValue("BDCODITEM", p.CodItemSind);
        preparo_.cdsPerMedia.SetValue("BDCODPLANO", p.GetPlanoMediasSind());
        preparo_.cdsPerMedia.SetValue("BDDESCPLANO", p.GetDescPlanoMediasSind());
        preparo_.cdsPerMedia.SetValue("BDSALMESHE", cursor.GetSalBaseHEMedias());
        preparo_.cdsPerMedia.SetValue("BDSALHORAHE", cursor.GetSalHoraHEMedias(Currency()));
        preparo_.cdsPerMedia.SetValue("BDSALMES", m.GetEntrada().salarioMensal);
        preparo_.cdsPerMedia.SetValue("BDSALHORA", m.GetSalHoraHEMedias(Currency()));
        preparo_.cdsPerMedia.SetValue("BDNOMCOL", cursor.GetNOMCOL());
        preparo_.cdsPerMedia.SetValue("BDDATAADMCOL", c.GetDataAdmissao());
        preparo_.cdsPerMedia.SetValue("BDTIPOFAIXA", p.GetTipoFaixaMediaSind() == 0 ? "Sem faixa" : "Faixa");
        preparo_.cdsPerMedia.SetValue("BDPERAQUIS", ferias ? PeriodoAquisitivo(p) : std::string());
        preparo_.cdsPerMedia.SetValue("BDCODSIND", c.GetCodSindicato());
        preparo_.cdsPerMedia.SetValue("BDNOMSIND", std::string());
        // A month is flagged only when highlighting was asked for and the month itself is
        // included.
        preparo_.cdsPerMedia.SetValue("BDINCLUIMES", o.destacarMeses && mes.IncluiMes);
        preparo_.cdsPerMedia.SetValue("BDDESCPERIODO", DescricaoPeriodo(p, false, p.MaiorPeriodo));
        preparo_.cdsPerMedia.Post();
        for (const TVerbaCalc& v : p.VerbasMedias) {
            const Currency valor = valorNoMes(mes, v.codigo);
            poeChave(preparo_.cdsPerMedia_Verbas);
            preparo_.cdsPerMedia_Verbas.SetValue("BDANOMES", mes.AnoMes);
            preparo_.cdsPerMedia_Verbas.SetValue("BDDATAINI", p.GetDataInicio());
            preparo_.cdsPerMedia_Verbas.SetValue("BDCODVER", v.codigo);
            preparo_.cdsPerMedia_Verbas.SetValue("BDVALOR", valor);
            preparo_.cdsPerMedia_Verbas.Post();
            // Months outside the sum still show and enter BDTOTAL, but add zero to BDTOTMED. With
            // 100, 50 outside the sum and 200, the totals are 350 and 300.
            const Currency media = mes.IncluiMesSoma ? valor : Currency();
            // A successful FindKey makes the found row current, so the values below change that
            // row; the first month takes the other branch and creates it.
            if (preparo_.cdsTotalColunas.FindKey(comChave(preparo_.cdsTotalColunas, {v.codigo}))) {
                preparo_.cdsTotalColunas.SetValue("BDTOTAL", preparo_.cdsTotalColunas.Value("BDTOTAL").AsCurrency() + valor);
                preparo_.cdsTotalColunas.SetValue("BDTOTMED", preparo_.cdsTotalColunas.Value("BDTOTMED").AsCurrency() + media);
            } else {
                poeChave(preparo_.cdsTotalColunas);
                preparo_.cdsTotalColunas.SetValue("BDCODVER", v.codigo);
                preparo_.cdsTotalColunas.SetValue("BDTOTAL", valor);
                preparo_.cdsTotalColunas.SetValue("BDTOTMED", media);
                preparo_.cdsTotalColunas.Post();
            }
        }
    }
    // Runs over the verbas even when no month entered, so a period can have column titles without
    // lines or totals.
    for (size_t k = 0; k < p.VerbasMedias.size(); ++k) {
        const TVerbaCalc& v = p.VerbasMedias[k];
        const TVerbaMedia* cad = m.GetVerba(v.codigo);
        // Titles and wages need the verba's record, so a missing one stops the report with an
        // Error instead of printing a nameless column.
        if (!cad) throw Error("Verba " + std::to_string(v.codigo) + " das médias sem cadastro.");
        if (!preparo_.cdsTituloColunas.FindKey(comChave(preparo_.cdsTituloColunas, {v.codigo}))) {
            poeChave(preparo_.cdsTituloColunas);
            preparo_.cdsTituloColunas.SetValue("BDCODVER", v.codigo);
            preparo_.cdsTituloColunas.SetValue("BDTITCOL", TituloColuna(p, *cad, false));
            preparo_.cdsTituloColunas.Post();
            // a tenth column does not fit the page
            if (k >= 9) FExportarXLSX = true;
        }
        // The total row exists only if some month entered; otherwise there is nothing to complete.
        if (preparo_.cdsTotalColunas.FindKey(comChave(preparo_.cdsTotalColunas, {v.codigo}))) {
            const bool excluida = aviso && p.GetEhVerbaParaExcluirMedias(v.codigo);
            preparo_.cdsTotalColunas.SetValue("BDMESES", p.GetDivisao());
            // The average comes ready from the period's calculation and is not recomputed from
            // BDTOTMED and BDMESES. An excluded verba in a notice period shows zero, as in its
            // months.
            preparo_.cdsTotalColunas.SetValue("BDMEDIA", excluida ? Currency() : v.valor);
            preparo_.cdsTotalColunas.SetValue("BDVALOR", excluida ? Currency() : v.valor);
            preparo_.cdsTotalColunas.SetValue("BDSALHORAHE", SalHoraHE(cursor, p, *cad, false));
        }
    }
    // A period without lines gets neither footer nor composition.
    if (!temLinhas) return;
    if (!preparo_.cdsDadosRodape.FindKey(chave)) {
        // The callback is optional; without it the footer keeps the default figures of
        // TRodapeMedias. The false tells it that the classic shape is asking.
        const TRodapeMedias r = o.rodape ? o.rodape(p, false) : TRodapeMedias{};
        poeChave(preparo_.cdsDadosRodape);
        // Explains the marks, with converted hours tested first when both flags are set.
        preparo_.cdsDadosRodape.SetValue("BDMENSAGEM", p.ConvHoras   ? "*Horas convertidas em centesimal"
                                              : p.AtuDSRHE ? "**DSR sobre horas extras atualizadas conforme salário atual"
                                                           : "");
        preparo_.cdsDadosRodape.SetValue("BDSOMA", r.soma);
        preparo_.cdsDadosRodape.SetValue("BDINTEGRAL", r.integral);
        preparo_.cdsDadosRodape.SetValue("BDPROPORC", r.proporcional);
        preparo_.cdsDadosRodape.Post();
    }
    if (o.composicaoHE) Composicao(cursor, p, preparo_.cdsBaseHE, false);
}

void TLayoutRelatorioMedias::MontaRelatorioNovo(TCalcRelMedias& cursor, const TOpcoesRelMedias& o) {
    // The employee's full verba list fixes the columns, so a verba keeps its level and column in
    // every period.
    const std::vector<int> colunas = cursor.FMedias.GetTodasAsVerbas();
    // Numbers the total rows across the periods of this call, starting again at 1 for the next
    // cursor.
    int grupo = 1;
    bool linhaCriada = false;
    for (const TPeriodo* p : PeriodosDoRelatorio(cursor, o)) AgrupadoPeriodo(cursor, o, *p, colunas, grupo, linhaCriada);
    Transfere();
}

// Spreads one period over the grouped datasets. The employee, title and month rows are shared by
// the employee's periods, while totals and footers belong to the period's group. grupo and
// linhaCriada carry state from one period to the next.
void TLayoutRelatorioMedias::AgrupadoPeriodo(TCalcRelMedias& cursor, const TOpcoesRelMedias& o, const TPeriodo& p,
                                             const std::vector<int>& colunas, int& grupo, bool& linhaCriada) {
    const TRHCOLAB_CONTR& c = cursor.Contrato();
    const TMedias& m = cursor.FMedias;
    const int emp = c.GetCodEmp(), col = c.GetCodCol();
    const bool ferias = EhFerias(p.TipoCalculoPeriodo);
    // Matches kChaveGrupo and kCamposGrupo position by position. The vacation type counts only for
    // vacations; other kinds put 0 there.
    const std::vector<DbValue> chaveGrupo = {emp, col, p.MaiorPeriodo ? 0 : 1, static_cast<int>(p.TipoCalculoPeriodo),
                                             p.GetMesesMediaSind(), p.GetRangeSind(), p.GetTipoFaixaMediaSind(),
                                             ferias ? p.GetTipoMediaFeriasSind() : 0, p.CodSit};
    static const char* const kCamposGrupo[] = {"BDCODEMP", "BDCODCOL", "BDCODMAIORPER", "BDCODPERIODO", "BDTMESES",
                                               "BDTMESESFAIXA", "BDTFAIXA", "BDTTIPO", "BDCODSIT"};
    // Two information lines for the group. The second normally shows the range settings.
    std::string info1, info2 = LinhaFaixa(p);
    if (ferias)
        info1 = (p.TipoCalculoPeriodo == T::tcpFeriasProp || p.TipoCalculoPeriodo == T::tcpProvisaoFerias ||
                         p.TipoCalculoPeriodo == T::tcpFeriasProp_Resc
                     ? "Período aquisitivo: "
                     : "") +
                PeriodoAquisitivo(p) + "               Tipo de média de férias: " + p.GetDescTipoMediaSind();
    else if (p.TipoCalculoPeriodo == T::tcpSituacao)
        info1 = std::to_string(p.CodSit) + " - " + AparaEspacos(p.DescSit);
    else if (EhPeriodoDe13(p.TipoCalculoPeriodo))
        info1 = "Tipo de período: " + p.GetDescTipoMediaSind();
    else {
        // With nothing else to say about the kind, the range line moves up and the second line is
        // cleared, so it does not print twice.
        info1 = LinhaFaixa(p);
        info2.clear();
    }
    // Position of a verba in the employee's list, from 0. A verba outside the list has no column,
    // so the report stops with an Error.
    const auto posicao = [&](int codigo) {
        const auto i = std::find(colunas.begin(), colunas.end(), codigo);
        if (i == colunas.end()) throw Error("Verba " + std::to_string(codigo) + " fora da lista de médias do colaborador.");
        return static_cast<int>(i - colunas.begin());
    };
    for (const TVerbasPeriodo& mes : p.Meses) {
        if (!MesEntra(p, mes, o)) continue;
        if (preparo_.cdsPerMedia_Agr.FindKey({emp, col})) {
            // The flag is only raised here: one period with updated DSR marks the whole employee,
            // and later periods without it do not lower it.
            if (p.AtuDSRHE) preparo_.cdsPerMedia_Agr.SetValue("BDATUDSR", true);
        } else {
            preparo_.cdsPerMedia_Agr.AppendEmpty();
            preparo_.cdsPerMedia_Agr.SetValue("BDCODEMP", emp);
            preparo_.cdsPerMedia_Agr.SetValue("BDCODCOL", col);
            preparo_.cdsPerMedia_Agr.SetValue("BDNOMCOL", cursor.GetNOMCOL());
            preparo_.cdsPerMedia_Agr.SetValue("BDDATAADMCOL", c.GetDataAdmissao());
            preparo_.cdsPerMedia_Agr.SetValue("BDCODSIND", c.GetCodSindicato());
            preparo_.cdsPerMedia_Agr.SetValue("BDNOMSIND", std::string());
            preparo_.cdsPerMedia_Agr.SetValue("BDSALMES", m.GetEntrada().salarioMensal);
            preparo_.cdsPerMedia_Agr.SetValue("BDSALHORA", m.GetSalHoraHEMedias(Currency()));
            preparo_.cdsPerMedia_Agr.SetValue("BDSALMESHE", cursor.GetSalBaseHEMedias());
            preparo_.cdsPerMedia_Agr.SetValue("BDSALHORAHE", cursor.GetSalHoraHEMedias(Currency()));
            // The plan shown is that of the first period with an entering month, since later
            // periods find the row already made.
            preparo_.cdsPerMedia_Agr.SetValue("BDCODPLANO", p.GetPlanoMediasSind());
            preparo_.cdsPerMedia_Agr.SetValue("BDDESCPLANO", p.GetDescPlanoMediasSind());
            preparo_.cdsPerMedia_Agr.SetValue("BDATUDSR", p.AtuDSRHE);
            preparo_.cdsPerMedia_Agr.Post();
            // The composition is written once per call, from the period that creates the
            // employee's row.
            if (o.composicaoHE && !linhaCriada) Composicao(cursor, p, preparo_.cdsBaseHE_Agr, true);
            linhaCriada = true;
        }
        for (const TVerbaCalc& media : p.VerbasMedias) {
            const TVerbaMedia* cad = m.GetVerba(media.codigo);
            // Splits the position into level and column, both from 1. If kColunas were 10,
            // position 12 would fall in level 2, column 3.
            const int pos = posicao(media.codigo), nivel = pos / kColunas + 1, coluna = pos % kColunas + 1;
            const TVerbaCalc* noMes = mes.GetVerba(media.codigo);
            const Currency v = noMes ? noMes->valor : Currency();
            if (!preparo_.cdsTituloColunas_Agr.FindKey({emp, col, nivel})) {
                preparo_.cdsTituloColunas_Agr.AppendEmpty();
                preparo_.cdsTituloColunas_Agr.SetValue("BDCODEMP", emp);
                preparo_.cdsTituloColunas_Agr.SetValue("BDCODCOL", col);
                preparo_.cdsTituloColunas_Agr.SetValue("BDNIVEL", nivel);
                preparo_.cdsTituloColunas_Agr.Post();
                // Looks the row up again after Post, so that the SetValue calls below act on the
                // new row.
                preparo_.cdsTituloColunas_Agr.FindKey({emp, col, nivel});
            }
            preparo_.cdsTituloColunas_Agr.SetValue(ColunaMedia("BDCODVER", coluna), media.codigo);
            // Written again for each entering month, so a verba found in several periods ends with
            // the title and marks of the last one.
            preparo_.cdsTituloColunas_Agr.SetValue(ColunaMedia("BDDESCCOL", coluna), TituloColuna(p, *cad, true));
            // The key has no period, so periods that cover the same month share one value row per
            // level.
            if (!preparo_.cdsPerMedia_Verbas_Agr.FindKey({emp, col, nivel, mes.AnoMes})) {
                preparo_.cdsPerMedia_Verbas_Agr.AppendEmpty();
                preparo_.cdsPerMedia_Verbas_Agr.SetValue("BDCODEMP", emp);
                preparo_.cdsPerMedia_Verbas_Agr.SetValue("BDCODCOL", col);
                preparo_.cdsPerMedia_Verbas_Agr.SetValue("BDNIVEL", nivel);
                preparo_.cdsPerMedia_Verbas_Agr.SetValue("BDANOMES", mes.AnoMes);
                // Columns start at zero and not considered, so those without a verba in this month
                // still hold a value.
                for (int k = 1; k <= kColunas; ++k) {
                    preparo_.cdsPerMedia_Verbas_Agr.SetValue(ColunaMedia("BDVALOR", k), Currency());
                    preparo_.cdsPerMedia_Verbas_Agr.SetValue(ColunaMedia("BDCONSIDERAR", k), false);
                }
                preparo_.cdsPerMedia_Verbas_Agr.Post();
                preparo_.cdsPerMedia_Verbas_Agr.FindKey({emp, col, nivel, mes.AnoMes});
            }
            // A zero is not written, so a period lacking the verba in this month does not wipe an
            // amount that another period put in the shared row.
            if (!v.IsZero()) {
                preparo_.cdsPerMedia_Verbas_Agr.SetValue(ColunaMedia("BDVALOR", coluna), v);
                preparo_.cdsPerMedia_Verbas_Agr.SetValue(ColunaMedia("BDCONSIDERAR", coluna), true);
            }
            std::vector<DbValue> chave = chaveGrupo;
            chave.push_back(nivel);
            // Kept for the sum below, which must not read an earlier total from a row made in this
            // step.
            const bool existe = preparo_.cdsTotalColunas_Agr.FindKey(chave);
            if (!existe) {
                preparo_.cdsTotalColunas_Agr.AppendEmpty();
                for (size_t i = 0; i < chaveGrupo.size(); ++i) preparo_.cdsTotalColunas_Agr.SetValue(kCamposGrupo[i], chaveGrupo[i]);
                preparo_.cdsTotalColunas_Agr.SetValue("BDNIVEL", nivel);
                preparo_.cdsTotalColunas_Agr.SetValue("BDDESCPERIODO", DescricaoPeriodo(p, true, p.MaiorPeriodo));
                preparo_.cdsTotalColunas_Agr.SetValue("BDINFORMACAO01", info1);
                preparo_.cdsTotalColunas_Agr.SetValue("BDINFORMACAO02", info2);
                preparo_.cdsTotalColunas_Agr.SetValue("BDPERINI", p.GetDataInicio());
                preparo_.cdsTotalColunas_Agr.SetValue("BDPERFIM", p.GetDataFinal());
                preparo_.cdsTotalColunas_Agr.SetValue("BDCODTIPOMED", p.GetCodTipoMediaSind());
                // Each new combination of group and level takes the next number, so a group that
                // spans two levels uses two.
                preparo_.cdsTotalColunas_Agr.SetValue("BDCHAVE", grupo++);
                // Clears the figures of each column, because a level's last columns may have no
                // verba in this period.
                for (int k = 1; k <= kColunas; ++k) {
                    for (const char* f : {"BDTOTMED", "BDMEDIA", "BDVALOR", "BDSALHORAHE"}) preparo_.cdsTotalColunas_Agr.SetValue(ColunaMedia(f, k), Currency());
                    preparo_.cdsTotalColunas_Agr.SetValue(ColunaMedia("BDMESES", k), 0);
                }
                preparo_.cdsTotalColunas_Agr.Post();
                preparo_.cdsTotalColunas_Agr.FindKey(chave);
            }
            // A month outside the sum skips this step once the row exists. When it creates the row
            // it still sets the divisor, average and wage, with zero as the total.
            if (!existe || mes.IncluiMesSoma) {
                const Currency total = existe ? preparo_.cdsTotalColunas_Agr.Value(ColunaMedia("BDTOTMED", coluna)).AsCurrency() : Currency();
                // With 80 counted, then 40 outside the sum, then 60 counted, the column ends at
                // 140.
                preparo_.cdsTotalColunas_Agr.SetValue(ColunaMedia("BDTOTMED", coluna), total + (mes.IncluiMesSoma ? v : Currency()));
                preparo_.cdsTotalColunas_Agr.SetValue(ColunaMedia("BDMESES", coluna), p.GetDivisao());
                // The divisor, average and wage belong to the period, not the month, so writing
                // them again gives the same result.
                preparo_.cdsTotalColunas_Agr.SetValue(ColunaMedia("BDMEDIA", coluna), media.valor);
                preparo_.cdsTotalColunas_Agr.SetValue(ColunaMedia("BDVALOR", coluna), media.valor);
                preparo_.cdsTotalColunas_Agr.SetValue(ColunaMedia("BDSALHORAHE", coluna), SalHoraHE(cursor, p, *cad, true));
            }
        }
    }
    // The footer key is the group plus the average type, so periods alike in both share one
    // footer, and the first of them supplies its figures.
    std::vector<DbValue> chaveRodape = chaveGrupo;
    chaveRodape.push_back(p.GetCodTipoMediaSind());
    if (!preparo_.cdsDadosRodape_Agr.FindKey(chaveRodape)) {
        // Here the callback is told that the grouped shape asks; its abono is used only by this
        // footer.
        const TRodapeMedias r = o.rodape ? o.rodape(p, true) : TRodapeMedias{};
        preparo_.cdsDadosRodape_Agr.AppendEmpty();
        for (size_t i = 0; i < chaveGrupo.size(); ++i) preparo_.cdsDadosRodape_Agr.SetValue(kCamposGrupo[i], chaveGrupo[i]);
        preparo_.cdsDadosRodape_Agr.SetValue("BDCODTIPOMED", p.GetCodTipoMediaSind());
        preparo_.cdsDadosRodape_Agr.SetValue("BDDESCTIPOMED", p.GetDescTipoMediaSind());
        preparo_.cdsDadosRodape_Agr.SetValue("BDSOMA", r.soma);
        preparo_.cdsDadosRodape_Agr.SetValue("BDINTEGRAL", r.integral);
        preparo_.cdsDadosRodape_Agr.SetValue("BDPROPORC", r.proporcional);
        preparo_.cdsDadosRodape_Agr.SetValue("BDDIASABONO", r.abono);
        preparo_.cdsDadosRodape_Agr.Post();
    }
}

}  // namespace pm
