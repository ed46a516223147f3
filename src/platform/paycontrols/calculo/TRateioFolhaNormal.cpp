/*
 * Turns a payroll's header amounts and verbas into one header row and one set of verba rows per
 * allocation order. Payrolls come either from the stored tables or from calculations still in
 * memory; both paths fill the same Folha records and end in Rateia, which does the splitting and
 * writing. Rateia takes one competence at a time and expects its records sorted by company and
 * employee, because it reads the allocations company by company over a range of employees. The
 * Tabelas chosen at construction decides which tables are used and whether a call's contract is
 * part of the keys. All statements run in the caller's transaction, and nothing here commits.
 */
#include "platform/paycontrols/calculo/TRateioFolhaNormal.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Filter.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/RateioPorPesos.h"
#include "platform/paycontrols/calculo/TCalculo_Intermitente.h"

namespace pm {
namespace {

// The stored header's amounts and the columns of the payroll per order that take their parts.
constexpr std::array<std::pair<const char*, const char*>, 11> kValoresFolha{{
    {"BDLIQUIDO", "BDLIQUIDO"}, {"BDSALBASEFN", "BDSALBASEFT"}, {"BDBINSSFN", "BDBINSSFT"},
    {"BDINSSFN", "BDINSSFT"}, {"BDBFGTSFN", "BDBFGTSFT"}, {"BDFGTSFN", "BDFGTSFT"},
    {"BDBIRRFFN", "BDBIRRFFT"}, {"BDIRRFFN", "BDIRRFFT"}, {"BDSALFAMFN", "BDSALFAMFT"},
    {"BDBRAISFN", "BDBRAISFT"}, {"BDDEPFN", "BDDEPFT"},
}};

// What the writer stores in the header's columns of kValores, in the same order.
std::array<Currency, kValoresFolha.size()> Valores(const TValoresMesCalc& m) {
    // Matched to kValoresFolha by position alone: the compiler checks neither the order nor a
    // missing value, so a swapped or forgotten entry would put an amount in another column without
    // an error.
    return {m.liquido, m.salarioBase, m.baseInss, m.inss, m.baseFgts, m.fgts,
            m.baseIr,  m.ir,          m.salarioFamilia, m.baseRais, m.deducaoDependentes};
}

// The stored header's columns the apportionment reads, in the order CalculaRateio takes them.
std::string ColunasFolha() {
    // Four fixed columns come first, so the amounts start at index 4 of the row. Adding a column
    // before them shifts the indexes CalculaRateio reads by.
    std::string colunas = "X.BDCODEMP, X.BDCODCOL, X.BDDATAPGTOFN, X.BDALIQIRRFFN";
    for (const auto& [origem, destino] : kValoresFolha) colunas += std::string(", X.") + origem;
    return colunas;
}

}  // namespace

// The names are joined into the SQL text as they stand. The contrato flag must agree with the
// tables, since it adds the contract column to the statements and its value to their parameters.
struct TRateioFolhaNormal::Tabelas {
    const char* folha;        // the stored header
    const char* verbasFolha;  // and its verbas
    const char* cabecalho;    // the header per allocation order
    const char* verbas;       // and its verbas
    bool contrato;            // the rows are the intermittent calls' (BDCODCONTTI)

    // " and BDCODCONTTI = ?" for the rows of a call.
    std::string ChaveContrato(std::string_view alias = {}) const {
        // The alias goes directly before the column name, so it has to bring its own dot, as in
        // "X.".
        return contrato ? " and " + std::string(alias) + "BDCODCONTTI = ?" : std::string();
    }
};

const TRateioFolhaNormal::Tabelas& TRateioFolhaNormal::FolhaNormal() {
    // Static because each TRateioFolhaNormal keeps only a reference to its tables, which must
    // outlive it.
    static constexpr Tabelas kTabelas{"KPXF_EMP_TFOLHANORMAL", "KPXF_EMP_TVERBAFN", "KPXF_EMP_TFOLHATOMADOR",
                                      "KPXF_EMP_TVERBATOMADOR", false};
    return kTabelas;
}

const TRateioFolhaNormal::Tabelas& TRateioFolhaNormal::FolhaIntermitente() {
    static constexpr Tabelas kTabelas{"KPXF_EMP_TFOLHAINT", "KPXF_EMP_TVERBAINT", "KPXF_EMP_TFOLHATOMINT", "KPXF_EMP_TVERBATOMINT",
                                      true};
    return kTabelas;
}

// The common form of a payroll, whether read or just calculated. Verba codes and references stay
// DbValue because they are bound again unchanged; only the amounts are needed as Currency for
// splitting.
struct TRateioFolhaNormal::Folha {
    struct Verba {
        DbValue codigo, referencia;
        Currency valor;
    };
    int empresa = 0;
    int colaborador = 0;
    int contrato = 0;  // the intermittent call; 0 for the normal payroll
    DbValue dataPagamento, aliquotaIr;
    // In the order of kValoresFolha.
    std::array<Currency, kValoresFolha.size()> valores;
    std::vector<Verba> verbas;  // by code
};

int TRateioFolhaNormal::CalculaRateio(Transaction& t, const Filter& empresas, const Filter& colaboradores, int referencia) {
    const Filter filtro = Filter(empresas).And(colaboradores);
    const auto onde = filtro.Render(db_.Schema().Table(tabelas_.folha), "X");
    // The competence goes first because its placeholder stands before the filters' in the where
    // clause.
    DbParams params{referencia};
    params.insert(params.end(), onde.params.begin(), onde.params.end());
    // The normal payroll selects a constant 0 here, so that the contract sits at the same index
    // for both kinds.
    const std::string contrato = tabelas_.contrato ? ", X.BDCODCONTTI" : ", 0";
    // Sorted after the read (the "+ 0"): walking the key's index in order would visit every payroll
    // of the company instead of looking the selected employees up.
    const DbRows cabecalhos =
        t.Query("select " + ColunasFolha() + contrato + " from " + tabelas_.folha + " X where X.BDREFFN = ?" +
                    (onde.text.empty() ? "" : " and " + onde.text) + " order by X.BDCODEMP + 0, X.BDCODCOL + 0",
                params);
    // Prepared once and run for each header below; the contract is the last placeholder, matching
    // the key built in the loop.
    const auto verbas = t.Prepared(std::string("select BDCODVER, BDREFVFN, BDVALVFN from ") + tabelas_.verbasFolha +
                                   " where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?" + tabelas_.ChaveContrato() +
                                   " order by BDCODVER");
    std::vector<Folha> folhas;
    for (const DbRow& c : cabecalhos.rows) {
        Folha& folha = folhas.emplace_back();
        folha.empresa = c[0].AsInt32();
        folha.colaborador = c[1].AsInt32();
        folha.dataPagamento = c[2];
        folha.aliquotaIr = c[3];
        for (size_t i = 0; i < kValoresFolha.size(); ++i) folha.valores[i] = c[4 + i].AsCurrency();
        // The column after the amounts: with 11 of them, index 15.
        folha.contrato = c[4 + kValoresFolha.size()].AsInt32();
        DbParams chave{folha.empresa, folha.colaborador, referencia};
        if (tabelas_.contrato) chave.push_back(folha.contrato);
        for (const DbRow& v : verbas->Query(chave).rows) folha.verbas.push_back({v[0], v[1], v[2].AsCurrency()});
    }
    return Rateia(t, folhas, referencia);
}

namespace {

// A calculation as the writer binds it, so that it is what the header and its verbas hold.
template <class Folha>
void Preenche(Folha& folha, const TResultadoFolhaMes& resultado) {
    // A template because Folha is a private type of the class, which this free function cannot
    // name but can deduce from its argument.
    folha.aliquotaIr = DbValue(resultado.valores.aliquotaIr);
    folha.valores = Valores(resultado.valores);
    for (const TVerbaCalc& v : resultado.verbas) folha.verbas.push_back({DbValue(v.codigo), DbValue(v.referencia), v.valor});
    // Gives the verbas the order by code that the query of the stored ones has.
    std::sort(folha.verbas.begin(), folha.verbas.end(),
              [](const auto& a, const auto& b) { return a.codigo.AsInt32() < b.codigo.AsInt32(); });
}

}  // namespace

int TRateioFolhaNormal::CalculaRateio(Transaction& t, const std::vector<TFolhaNormalCalculada>& calculos) {
    // Grouped because Rateia handles a single competence per call: it sets both the rows' key and
    // the month end the allocations are looked up by.
    std::map<int, std::vector<Folha>> porCompetencia;
    for (const TFolhaNormalCalculada& c : calculos) {
        Folha& folha = porCompetencia[c.referencia].emplace_back();
        folha.empresa = c.empresa;
        folha.colaborador = c.colaborador;
        folha.dataPagamento = DbValue(c.dataPagamento);
        // The contract keeps its default 0, the same value under which Rateia files the stored
        // orders of the normal payroll.
        Preenche(folha, c.resultado);
    }
    return RateiaPorCompetencia(t, porCompetencia);
}

int TRateioFolhaNormal::CalculaRateio(Transaction& t, const std::vector<TFolhaIntermitenteCalculada>& calculos) {
    std::map<int, std::vector<Folha>> porCompetencia;
    for (const TFolhaIntermitenteCalculada& c : calculos) {
        Folha& folha = porCompetencia[c.competencia].emplace_back();
        folha.empresa = c.empresa;
        folha.colaborador = c.colaborador;
        // Keeps two calls of one employee in the same competence apart: each has its own key,
        // stored orders and rows.
        folha.contrato = c.contrato;
        folha.dataPagamento = DbValue(c.pagamento);
        Preenche(folha, c.resultado);
    }
    return RateiaPorCompetencia(t, porCompetencia);
}

int TRateioFolhaNormal::RateiaPorCompetencia(Transaction& t, std::map<int, std::vector<Folha>>& porCompetencia) {
    int rateados = 0;
    for (auto& [referencia, folhas] : porCompetencia) {
        // Rateia needs each company's payrolls together and its employees ascending. The sort is
        // stable, so of two calculations with the same key the later one in the batch is written
        // last and replaces the earlier.
        std::stable_sort(folhas.begin(), folhas.end(), [](const Folha& a, const Folha& b) {
            return std::tuple(a.empresa, a.colaborador, a.contrato) < std::tuple(b.empresa, b.colaborador, b.contrato);
        });
        rateados += Rateia(t, folhas, referencia);
    }
    return rateados;
}

// `folhas` in the order of company and employee.
int TRateioFolhaNormal::Rateia(Transaction& t, const std::vector<Folha>& folhas, int referencia) {
    if (folhas.empty()) return 0;
    // The allocations and the orders stored of a company's employees, from the first to the last
    // of the call, read at once: the engine walks their primary keys over that range.
    const std::string faixa = " where BDCODEMP = ? and BDCODCOL between ? and ?";
    // The subquery picks each employee's latest entry date not after the month end, and all his
    // records of that date are in force. A null percentage is read as 0. Sorting by order fixes
    // which one comes last and so takes the rounding remainder.
    const auto ordens = t.Prepared("select P.BDCODCOL, P.BDORDEM, coalesce(P.BDPERCFN, 0) from KPXF_EMP_TPREPFN P where "
                                   "P.BDCODEMP = ? and P.BDCODCOL between ? and ? and P.BDDATAENTRADA = (select "
                                   "max(Y.BDDATAENTRADA) from KPXF_EMP_TPREPFN Y where Y.BDCODEMP = P.BDCODEMP and "
                                   "Y.BDCODCOL = P.BDCODCOL and Y.BDDATAENTRADA <= ?) order by P.BDCODCOL, P.BDORDEM");
    const std::string cabecalhoOrdem = tabelas_.cabecalho, verbasOrdem = tabelas_.verbas;
    // The third column is the contract, or 0 for the normal payroll, and becomes the key of
    // Ordens::gravadas.
    const auto gravadas = t.Prepared(std::string("select BDCODCOL, BDORDEM, ") + (tabelas_.contrato ? "BDCODCONTTI" : "0") +
                                     " from " + cabecalhoOrdem + faixa + " and BDREFTOMADOR = ?");
    // Each employee's rows by his key alone: the engine finds them by the primary keys.
    const std::string chave = " where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ?" + tabelas_.ChaveContrato();
    const std::string contrato = tabelas_.contrato ? ", BDCODCONTTI" : "";
    const std::string marcaContrato = tabelas_.contrato ? ", ?" : "";
    // The column order here must stay that of the values bound when the headers are written: the
    // key from Chave, payment date, rate, then the amounts.
    std::string destino = "BDCODEMP, BDCODCOL, BDORDEM, BDREFTOMADOR" + contrato + ", BDDATAPGTOFT, BDALIQIRRFFT";
    std::string marcadores = "?, ?, ?, ?" + marcaContrato + ", ?, ?";
    for (const auto& [origem, coluna] : kValoresFolha) {
        destino += std::string(", ") + coluna;
        marcadores += ", ?";
    }
    // Matching on the whole key updates an existing row in the listed columns only, and inserts
    // the row when there is none.
    const auto cabecalho = t.Prepared("update or insert into " + cabecalhoOrdem + " (" + destino + ") values (" +
                                      marcadores + ") matching (BDCODEMP, BDCODCOL, BDORDEM, BDREFTOMADOR" + contrato + ")");
    const auto excluiVerbas = t.Prepared("delete from " + verbasOrdem + chave);
    // The order is the last placeholder, so its value is appended after the shared key.
    const auto excluiOrdem = t.Prepared("delete from " + cabecalhoOrdem + chave + " and BDORDEM = ?");
    const auto verba = t.Prepared("insert into " + verbasOrdem + " (BDCODEMP, BDCODCOL, BDORDEM, BDREFTOMADOR" + contrato +
                                  ", BDCODVER, BDREFVFT, BDVALVFT) values (?, ?, ?, ?" + marcaContrato + ", ?, ?, ?)");
    const auto rateios = t.Prepared("select BDCODCOL, BDCODVER, BDORDEM, BDPERCRTV from KPXF_EMP_TRATEIO_VERBAS" + faixa +
                                    " and BDREFRTV = ? and BDORDEM is not null and BDCODVER is not null");
    const auto porHistorico = t.Prepared(
        "select BDCODCOL, BDCODVER, BDORDEM, BDVALVPFN, BDREFVPFN from KPXF_EMP_TVERBAPREPFN" + faixa + " and BDREFERENCIA = ?");
    const TDateTime_VEK fimDoMes = TReferencia_VEK(referencia).GetUltDiaToDate();

    // What is known of one employee for the competence, shared by all his payrolls in the batch.
    // The vectors emVigor and pesos run in parallel: the weight at an index belongs to the order
    // at that index.
    struct Ordens {
        std::vector<int> emVigor;
        std::vector<Currency> pesos;
        std::map<int, std::set<int>> gravadas;  // by call (0 for the normal payroll)
        // per verba, the orders the month's entries name: the apportionment entries' percentages
        // and the verbas entered per history record (value, reference)
        std::map<int, std::vector<std::pair<int, Currency>>> rateios;
        std::map<int, std::vector<std::tuple<int, Currency, Currency>>> porHistorico;
    };
    // A verba entered per history record goes to each record by its own value (by its reference
    // when no value was entered); one with apportionment entries to each named record by its
    // percentage, what the entries leave of 100 % by the orders' own percentages; any other by the
    // orders' percentages.
    const auto pesosDaVerba = [](int codigo, const std::vector<int>& ordens, const std::vector<Currency>& percentuais,
                                 const Ordens& o) {
        // Gives an order's index in the list. An order not in the list would yield an index past
        // the end, so the orders named by the month's entries must have been added by inclui
        // before this runs.
        const auto posicao = [&](int ordem) {
            return static_cast<size_t>(std::find(ordens.begin(), ordens.end(), ordem) - ordens.begin());
        };
        // Entries per history record come before apportionment entries. The values serve only as
        // weights: 300 and 100 entered for two orders split a verba of 800 into 600 and 200. When
        // neither a value nor a reference was entered, the verba falls through to the rules below.
        if (auto h = o.porHistorico.find(codigo); h != o.porHistorico.end()) {
            std::vector<Currency> valores(ordens.size()), referencias(ordens.size());
            bool temValor = false, temReferencia = false;
            for (const auto& [ordem, valor, referencia] : h->second) {
                valores[posicao(ordem)] += valor;
                referencias[posicao(ordem)] += referencia;
                temValor = temValor || !valor.IsZero();
                temReferencia = temReferencia || !referencia.IsZero();
            }
            if (temValor) return valores;
            if (temReferencia) return referencias;
        }
        // With two orders at 50 % each and one entry giving the first 60, the remaining 40 is
        // shared 20 and 20, so the weights become 80 and 20. A named order thus also takes its
        // share of the remainder.
        if (auto r = o.rateios.find(codigo); r != o.rateios.end()) {
            std::vector<Currency> pesos(ordens.size());
            Currency nomeado;
            for (const auto& [ordem, percentual] : r->second) {
                pesos[posicao(ordem)] += percentual;
                nomeado += percentual;
            }
            const Currency cem = Currency::FromInteger(100);
            // When the entries reach 100 or more, nothing is left to share and orders not named
            // get weight 0.
            if (nomeado < cem) {
                const Currency resto = cem - nomeado;
                for (size_t i = 0; i < ordens.size(); ++i)
                    pesos[i] += resto.Prorated(percentuais[i], cem, 4, RoundingRule::HalfUp);
            }
            return pesos;
        }
        return percentuais;
    };
    int rateados = 0;
    // Each pass handles one company; the inner loop moves inicio on to the next one, hence no
    // increment here.
    for (auto inicio = folhas.begin(); inicio != folhas.end();) {
        const int empresa = inicio->empresa;
        const auto fim = std::find_if(inicio, folhas.end(), [&](const Folha& f) { return f.empresa != empresa; });
        // The first and last employee bound the range read below, which is right only because the
        // payrolls are sorted. Employees inside the range but not in the batch are read too, and
        // their entries stay unused.
        const int primeiro = inicio->colaborador, ultimo = std::prev(fim)->colaborador;
        std::map<int, Ordens> porColaborador;
        for (const DbRow& r : ordens->Query({empresa, primeiro, ultimo, fimDoMes}).rows) {
            Ordens& o = porColaborador[r[0].AsInt32()];
            o.emVigor.push_back(r[1].AsInt32());
            o.pesos.push_back(r[2].AsCurrency());
        }
        for (const DbRow& r : gravadas->Query({empresa, primeiro, ultimo, referencia}).rows)
            porColaborador[r[0].AsInt32()].gravadas[r[2].AsInt32()].insert(r[1].AsInt32());
        for (const DbRow& r : rateios->Query({empresa, primeiro, ultimo, referencia}).rows)
            porColaborador[r[0].AsInt32()].rateios[r[1].AsInt32()].emplace_back(r[2].AsInt32(), r[3].AsCurrency());
        for (const DbRow& r : porHistorico->Query({empresa, primeiro, ultimo, referencia}).rows)
            porColaborador[r[0].AsInt32()].porHistorico[r[1].AsInt32()].emplace_back(r[2].AsInt32(), r[3].AsCurrency(), r[4].AsCurrency());

        for (; inicio != fim; ++inicio) {
            const Folha& folha = *inicio;
            const int colaborador = folha.colaborador;
            // In the order of the placeholders in chave: company, employee, competence and, for a
            // call, its contract.
            DbParams k{empresa, colaborador, referencia};
            if (tabelas_.contrato) k.push_back(folha.contrato);
            // Creates an empty entry for an employee with no rows in the four queries, who then
            // has no orders.
            Ordens& o = porColaborador[colaborador];
            const std::set<int>& gravadasDaFolha = o.gravadas[folha.contrato];
            // Checked before anything is deleted, so a skipped payroll keeps its rows, and it is
            // not counted. For calls the test is per contract: one already apportioned does not
            // hold back another.
            if (FVerificaTempo == TTipoControleExiste::tceExecutarSemCalculo && !gravadasDaFolha.empty()) continue;
            // The orders in force, then those only the month's entries name.
            std::vector<int> ordens = o.emVigor;
            // Copies, because the orders added below must not change what the employee's next call
            // starts from.
            std::vector<Currency> pesos = o.pesos;
            // Adds an order once, however many entries name it. The test is on emVigor and not on
            // the growing list, so that with none in force each added order gets weight 1: orders
            // 3 and 7 end up with 50 % each.
            const auto inclui = [&](int ordem) {
                if (std::find(ordens.begin(), ordens.end(), ordem) != ordens.end()) return;
                ordens.push_back(ordem);
                // with none in force, the named orders share evenly what no entry names
                pesos.push_back(o.emVigor.empty() ? Currency::FromInteger(1) : Currency());
            };
            for (const auto& [codigo, partes] : o.rateios)
                for (const auto& [ordem, percentual] : partes) inclui(ordem);
            for (const auto& [codigo, partes] : o.porHistorico)
                for (const auto& [ordem, valor, ref] : partes) inclui(ordem);
            // The verbas are inserted anew below, so the old ones go first. This and the next step
            // come before the check for no orders, so that an employee who no longer has any also
            // loses his earlier rows.
            excluiVerbas->Run(k);
            // Only the headers of orders that have dropped out are deleted; the others stay to be
            // updated in place.
            for (int ordem : gravadasDaFolha)
                if (std::find(ordens.begin(), ordens.end(), ordem) == ordens.end()) {
                    DbParams linha = k;
                    linha.push_back(ordem);
                    excluiOrdem->Run(linha);
                }
            // Nothing to split over, so the payroll is not counted as apportioned.
            if (ordens.empty()) continue;

            // The orders' percentages of 100, then every amount by them.
            const std::vector<Currency> percentuais = RateiaPorPesos(Currency::FromInteger(100), pesos);
            // Indexed by amount first and order second; the header loop reads it the other way
            // round, one part of each amount per order.
            std::vector<std::vector<Currency>> partes;
            for (const Currency& valor : folha.valores) partes.push_back(RateiaPorPesos(valor, percentuais));
            // the row's key: company, employee, order, competence and, for a call, its contract
            const auto Chave = [&](size_t i) {
                // Here the order comes before the competence, as in the column lists of the
                // inserts, unlike in the key k used for the deletes.
                DbParams linha{empresa, colaborador, ordens[i], referencia};
                if (tabelas_.contrato) linha.push_back(folha.contrato);
                return linha;
            };
            for (size_t i = 0; i < ordens.size(); ++i) {
                DbParams linha = Chave(i);
                linha.push_back(folha.dataPagamento);
                linha.push_back(folha.aliquotaIr);
                for (const auto& p : partes) linha.push_back(p[i]);
                cabecalho->Run(linha);
            }
            for (const Folha::Verba& v : folha.verbas) {
                // Weights are worked out per verba, so a verba with its own entries can be split
                // differently from the header amounts.
                const auto valores = RateiaPorPesos(v.valor, pesosDaVerba(v.codigo.AsInt32(), ordens, percentuais, o));
                for (size_t i = 0; i < ordens.size(); ++i) {
                    DbParams linha = Chave(i);
                    // Only the value is split; the reference is repeated whole for each order. An
                    // order whose part is zero still gets its row.
                    linha.insert(linha.end(), {v.codigo, v.referencia, DbValue(valores[i])});
                    verba->Run(linha);
                }
            }
            // Counts payrolls, not orders or employees: an employee with two calls counts twice.
            ++rateados;
        }
    }
    return rateados;
}

}  // namespace pm
