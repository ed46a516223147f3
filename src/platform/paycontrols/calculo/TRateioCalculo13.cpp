/*
 * Splits 13th salaries, header values and verbas alike, over the cost centres of each employee and
 * writes the parts to the two _RAT tables. One CalculaRateio starts from 13ths already stored,
 * chosen by filters, and may skip some according to FVerificaTempo; the other takes calculations
 * handed over in memory and writes them all. Both read the centres in batches per company, turn
 * weights into percentages with Centros and store through Grava. Everything runs in the caller's
 * transaction, which is not committed here.
 */
#include "platform/paycontrols/calculo/TRateioCalculo13.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Filter.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/RateioPorPesos.h"

namespace pm {
namespace {

// The pair of centro and tpcc identifies a share; an employee without centres gets one share of
// 100 under the pair 0, 0.
struct TCentro {
    int centro = 0;
    int64_t tpcc = 0;
    Currency percentual;  // of 100, four decimals
};

// The header values split over the centres, as KPXF_EMP_T13SAL and KPXF_EMP_T13SAL_RAT name them.
constexpr std::array<const char*, 7> kValores13{"BDLIQUIDO", "BDBINSS13", "BDINSS13", "BDBFGTS13",
                                              "BDFGTS13", "BDBIRRF13", "BDIRRF13"};

// The rows of a select over a range of a company's employees (its "?" the company, the range's
// ends and `outro`), by employee, the first column. A sparse selection (employees far apart in
// code) is read employee by employee, so that the read stays within a few times the selection.
std::map<int, std::vector<DbRow>> PorColaborador(Transaction& t, const std::string& sql, int empresa,
                                                 const std::vector<int>& colaboradores, const DbValue& outro) {
    // Codes 10, 12 and 17 span 8, within 4 * 3 = 12, so one range read serves them; codes 10 and
    // 500 span 491, above 8, and are read one by one. The list must come in ascending order, since
    // its first and last codes are taken as the range's ends.
    constexpr int64_t kFolgaDaFaixa = 4;
    std::map<int, std::vector<DbRow>> linhas;
    if (colaboradores.empty()) return linhas;
    // A range read can also bring employees outside the selection. They do no harm, because
    // callers look rows up by employee code. Within an employee the rows keep the order of the
    // select.
    auto le = [&](int de, int ate) {
        for (DbRow& linha : t.Query(sql, {empresa, de, ate, outro}).rows) linhas[linha[0].AsInt32()].push_back(std::move(linha));
    };
    if (int64_t{colaboradores.back()} - colaboradores.front() + 1 <= kFolgaDaFaixa * static_cast<int64_t>(colaboradores.size()))
        le(colaboradores.front(), colaboradores.back());
    else
        for (int colaborador : colaboradores) le(colaborador, colaborador);
    return linhas;
}

// The centres of the employee's apportionment in force at the competence's end (code, centre,
// kind, weight, as PorColaborador reads them): the shares as percentages of 100 to four decimals,
// adding up to 100; without centres, all to none.
std::vector<TCentro> Centros(const std::vector<DbRow>& linhas) {
    std::vector<TCentro> centros;
    std::vector<Currency> pesos;
    for (const DbRow& linha : linhas) {
        centros.push_back({linha[1].AsInt32(), linha[2].AsInt64(), Currency()});
        pesos.push_back(linha[3].AsCurrency());
    }
    // Returning a full share here means the later steps have at least one centre, so the values
    // are still written whole.
    if (centros.empty()) return {TCentro{0, 0, Currency::FromInteger(100)}};
    // The weights need not add up to 100: weights 1 and 3 become 25 and 75. The result is matched
    // to the centres by position, so both lists must be filled together.
    const auto percentuais = RateiaPorPesos(Currency::FromInteger(100), pesos);
    for (size_t i = 0; i < centros.size(); ++i) centros[i].percentual = percentuais[i];
    return centros;
}

// The subselect picks the latest entry date up to the last parameter, and the rows of that date
// form the apportionment. With entries in March and August, a December competence takes August's
// and a June one takes March's. Centros reads the columns by position, so their order matters.
constexpr const char* kCentros =
    "select P.BDCODCOL, P.BDCODCENTRO, coalesce(P.BDCODTPCC, 0) as BDCODTPCC, coalesce(P.BDPERCFN, 0) as BDPERCFN"
    " from KPXF_EMP_TPREPFN P where P.BDCODEMP = ? and P.BDCODCOL between ? and ? and P.BDDATAENTRADA ="
    " (select max(X.BDDATAENTRADA) from KPXF_EMP_TPREPFN X where X.BDCODEMP = P.BDCODEMP"
    " and X.BDCODCOL = P.BDCODCOL and X.BDDATAENTRADA <= ?) order by P.BDCODCOL, P.BDORDEM";
// Armazenado reads these columns by position, and PorColaborador groups by the first one; here the
// last parameter is the 13th's key, not a date.
constexpr const char* kVerbas =
    "select BDCODCOL, BDCODVER, BDREFV13, BDVALV13 from KPXF_EMP_TVERBA13"
    " where BDCODEMP = ? and BDCODCOL between ? and ? and BDREF13 = ? order by BDCODCOL, BDCODVER";

// Splits by the percentages that are stored, not by the original weights, so that the parts agree
// with the BDPERCENTUAL written beside them: 1000.00 over 25 and 75 gives 250.00 and 750.00.
std::vector<Currency> Partes(Currency valor, const std::vector<TCentro>& centros) {
    std::vector<Currency> pesos;
    for (const auto& c : centros) pesos.push_back(c.percentual);
    return RateiaPorPesos(valor, pesos);
}

// Tells whether the stored apportionment has the same centres and percentages. The split amounts
// are not compared, so a changed value alone does not count as a difference.
bool MesmosCentros(Transaction& t, int empresa, int colaborador, int ref13, const std::vector<TCentro>& centros) {
    const DbRows gravados = t.Query("select BDCODCENTRO, BDCODTPCC, BDPERCENTUAL from KPXF_EMP_T13SAL_RAT"
                                    " where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?"
                                    " order by BDCODCENTRO, BDCODTPCC",
                                    {empresa, colaborador, ref13});
    // With nothing stored the count is 0 against at least one centre, so a 13th not yet
    // apportioned counts as different and gets written.
    if (gravados.rows.size() != centros.size()) return false;
    auto ordenados = centros;
    // Centros gives the centres in the order of BDORDEM, while the stored rows come by centre and
    // kind; a sorted copy lets them be compared row by row.
    std::sort(ordenados.begin(), ordenados.end(),
              [](const TCentro& a, const TCentro& b) { return std::pair(a.centro, a.tpcc) < std::pair(b.centro, b.tpcc); });
    for (size_t i = 0; i < ordenados.size(); ++i)
        if (gravados.At(i, "BDCODCENTRO").AsInt32() != ordenados[i].centro ||
            gravados.At(i, "BDCODTPCC").AsInt64() != ordenados[i].tpcc ||
            gravados.At(i, "BDPERCENTUAL").AsCurrency() != ordenados[i].percentual)
            return false;
    return true;
}

// Writes one employee's apportionment of `calculo` (its key `ref13`) over `centros`, first
// deleting the one stored unless `limpo` (its writer has just cleared it in the transaction).
void Grava(Transaction& t, const T13SalarioCalculado& calculo, int ref13, const std::vector<TCentro>& centros, bool limpo) {
    const DbParams chave{calculo.empresa, calculo.colaborador, ref13};
    // Both tables are cleared because the new centres may be fewer or different, and rows of a
    // centre no longer in force would otherwise remain.
    if (!limpo) {
        t.Prepared("delete from KPXF_EMP_TVERBA_13_RAT where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?")->Run(chave);
        t.Prepared("delete from KPXF_EMP_T13SAL_RAT where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?")->Run(chave);
    }
    // Indexed by header value first and centre second: each value is split once over all centres,
    // and the loop below picks one part of every value to form a centre's row.
    std::vector<std::vector<Currency>> valores;
    for (Currency valor : calculo.valores) valores.push_back(Partes(valor, centros));
    std::string colunas;
    // The columns follow kValores13, the order in which Armazenado fills calculo.valores. Six
    // fixed columns and these seven make the 13 placeholders, so a new value needs another
    // placeholder too.
    for (const char* coluna : kValores13) colunas += std::string(", ") + coluna;
    const auto cabecalho = t.Prepared("insert into KPXF_EMP_T13SAL_RAT (BDCODEMP, BDCODCOL, BDREF13, BDCODCENTRO, BDCODTPCC,"
                                      " BDPERCENTUAL" + colunas + ") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (size_t c = 0; c < centros.size(); ++c) {
        DbParams params{calculo.empresa, calculo.colaborador, ref13, centros[c].centro, centros[c].tpcc, centros[c].percentual};
        for (const auto& partes : valores) params.push_back(partes[c]);
        cabecalho->Run(params);
    }

    const auto insereVerba = t.Prepared(
        "insert into KPXF_EMP_TVERBA_13_RAT (BDCODEMP, BDCODCOL, BDREF13, BDCODCENTRO, BDCODTPCC, BDCODVER,"
        " BDPERCENTUAL, BDREFV13, BDVALV13) values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Only the verba's value is divided; its reference is repeated whole on each centre's row, so
    // adding the references over the centres would multiply them.
    for (const T13SalarioCalculado::Verba& verba : calculo.verbas) {
        const auto partes = Partes(verba.valor, centros);
        for (size_t c = 0; c < centros.size(); ++c)
            insereVerba->Run({calculo.empresa, calculo.colaborador, ref13, centros[c].centro, centros[c].tpcc, verba.codigo,
                              centros[c].percentual, verba.referencia, partes[c]});
    }
}

// The stored 13th of row `linha` as the apportionment takes it; `verbas` as PorColaborador reads them.
T13SalarioCalculado Armazenado(const DbRows& cabecalho, size_t linha, int referencia, const std::vector<DbRow>& verbas) {
    T13SalarioCalculado calculo;
    calculo.empresa = cabecalho.At(linha, "BDCODEMP").AsInt32();
    calculo.colaborador = cabecalho.At(linha, "BDCODCOL").AsInt32();
    calculo.referencia = referencia;
    for (size_t i = 0; i < kValores13.size(); ++i) calculo.valores[i] = cabecalho.At(linha, kValores13[i]).AsCurrency();
    for (const DbRow& verba : verbas) calculo.verbas.push_back({verba[1].AsInt32(), verba[2], verba[3].AsCurrency()});
    return calculo;
}

}  // namespace

int TRateioCalculo13::CalculaRateio(Transaction& transacao, const Filter& empresas, const Filter& colaboradores,
                                    int referencia) {
    // The 13th is stored under its own key, derived from the competence; the key selects the 13ths
    // and verbas, while the competence's last day selects the centres.
    const int ref13 = TReferencia_VEK(referencia).GetChave13Salario();
    const auto filtro = Filter(empresas).And(colaboradores).Render(db_.Schema().Table("KPXF_EMP_T13SAL"), "T");
    DbParams params{ref13};
    params.insert(params.end(), filtro.params.begin(), filtro.params.end());
    // Sorted after the read (the "+ 0"): walking the key's index in order would visit every 13th of the
    // company for each batch instead of looking its employees up.
    const DbRows calculos = transacao.Query("select T.* from KPXF_EMP_T13SAL T where T.BDREF13 = ?" +
                                                (filtro.text.empty() ? "" : " and " + filtro.text) +
                                                " order by T.BDCODEMP + 0, T.BDCODCOL + 0",
                                            params);
    // The centres and verbas of the stored 13ths, read company by company (the rows come ordered by it).
    const DbValue ultimoDia(TReferencia_VEK(referencia).GetUltDiaToDate());
    int empresaLida = 0;
    std::map<int, std::vector<DbRow>> centrosLidos, verbasLidas;
    const std::vector<DbRow> nenhuma;
    // Returns a reference, so the empty list for employees without rows has to outlive the call;
    // Centros then gives them the single full share.
    auto doColaborador = [&](const std::map<int, std::vector<DbRow>>& lidas, int colaborador) -> const std::vector<DbRow>& {
        const auto it = lidas.find(colaborador);
        return it == lidas.end() ? nenhuma : it->second;
    };
    int rateados = 0;
    for (size_t i = 0; i < calculos.rows.size(); ++i) {
        const int empresa = calculos.At(i, "BDCODEMP").AsInt32();
        const int colaborador = calculos.At(i, "BDCODCOL").AsInt32();
        // Rows of one company are adjacent, so its employees are gathered from here up to the next
        // company, already in the ascending order PorColaborador needs.
        if (empresa != empresaLida) {
            std::vector<int> colaboradores;
            for (size_t j = i; j < calculos.rows.size() && calculos.At(j, "BDCODEMP").AsInt32() == empresa; ++j)
                colaboradores.push_back(calculos.At(j, "BDCODCOL").AsInt32());
            centrosLidos = PorColaborador(transacao, kCentros, empresa, colaboradores, ultimoDia);
            verbasLidas = PorColaborador(transacao, kVerbas, empresa, colaboradores, DbValue(ref13));
            empresaLida = empresa;
        }
        // In this mode any stored apportionment row is enough to leave the 13th as it is; it is
        // then not counted in the result.
        if (FVerificaTempo == TTipoControleExiste::tceExecutarSemCalculo &&
            transacao.Query("select first 1 1 from KPXF_EMP_T13SAL_RAT where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?",
                            {empresa, colaborador, ref13})
                    .rows.size() > 0)
            continue;
        const auto centros = Centros(doColaborador(centrosLidos, colaborador));
        // Here the 13th is rewritten only if its centres or percentages differ. Any other mode
        // falls through to the write.
        if (FVerificaTempo == TTipoControleExiste::tceExecutarSeMudarProp &&
            MesmosCentros(transacao, empresa, colaborador, ref13, centros))
            continue;
        // The stored apportionment may still exist, so Grava is told to delete it first.
        Grava(transacao, Armazenado(calculos, i, referencia, doColaborador(verbasLidas, colaborador)), ref13, centros, false);
        ++rateados;
    }
    return rateados;
}

// Requires that the caller has already deleted the stored apportionment of these employees in this
// transaction, since Grava is told not to. FVerificaTempo plays no part, and the count returned is
// that of the calculations given.
int TRateioCalculo13::CalculaRateio(Transaction& transacao, const std::vector<T13SalarioCalculado>& calculos) {
    // By competence and company, each in the order of its employees: their centres are read at once.
    std::vector<const T13SalarioCalculado*> ordenados;
    // Pointers spare copying the calculations with their verbas, and stay valid because the vector
    // is not changed here.
    for (const T13SalarioCalculado& c : calculos) ordenados.push_back(&c);
    std::stable_sort(ordenados.begin(), ordenados.end(), [](const T13SalarioCalculado* a, const T13SalarioCalculado* b) {
        return std::tuple(a->referencia, a->empresa, a->colaborador) < std::tuple(b->referencia, b->empresa, b->colaborador);
    });
    // The header does not advance i; the inner write loop does, up to the group's end. With three
    // employees of one company and two of the next, i goes from 0 to 3 to 5.
    for (size_t i = 0; i < ordenados.size();) {
        const int referencia = ordenados[i]->referencia;
        const int empresa = ordenados[i]->empresa;
        size_t fim = i;
        std::vector<int> colaboradores;
        for (; fim < ordenados.size() && ordenados[fim]->referencia == referencia && ordenados[fim]->empresa == empresa; ++fim)
            colaboradores.push_back(ordenados[fim]->colaborador);
        const auto centrosLidos = PorColaborador(transacao, kCentros, empresa, colaboradores,
                                                 DbValue(TReferencia_VEK(referencia).GetUltDiaToDate()));
        const int ref13 = TReferencia_VEK(referencia).GetChave13Salario();
        static const std::vector<DbRow> nenhum;
        for (; i < fim; ++i) {
            const auto lidos = centrosLidos.find(ordenados[i]->colaborador);
            Grava(transacao, *ordenados[i], ref13, Centros(lidos == centrosLidos.end() ? nenhum : lidos->second), true);
        }
    }
    return static_cast<int>(ordenados.size());
}

}  // namespace pm
