/*
 * Keeps the income-tax sheet in step with the calculations, inside transactions that the caller
 * begins and ends. One function turns a key into a condition with its parameters, which both the
 * deletion and the batch read use, so they agree on which rows belong to a calculation. Replacing
 * is deleting and then inserting; a caller that has learned from the batch read that an employee
 * has no rows can go straight to the insertion.
 */
#include "platform/paycontrols/verbas/TGravadorFichaIRRF.h"

#include <utility>

#include "platform/core/Error.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

// The condition of the calculation's rows and its parameters, after company and employee (or,
// given, a range of employees).
std::string CondicaoFicha(const TChaveFichaIRRF& c, DbParams& params, const std::pair<int, int>* faixa = nullptr) {
    // Replaces the contents of `params`; each later step adds a marker and its value together.
    // With a range given, the key's own employee is ignored.
    std::string sql = " where BDCODEMP = ? and ";
    params = {c.empresa};
    if (faixa) {
        sql += "BDCODCOL between ? and ?";
        params.insert(params.end(), {faixa->first, faixa->second});
    } else {
        sql += "BDCODCOL = ?";
        params.emplace_back(c.colaborador);
    }
    // Kinds {0, 100, 101} give "in (?, ?, ?)". An empty list would give "in ()", which is not
    // valid SQL, so the callers refuse it first.
    sql += " and BDTIPOCALCFIR in (";
    for (size_t i = 0; i < c.tipos.size(); ++i) {
        sql += i == 0 ? "?" : ", ?";
        params.emplace_back(c.tipos[i]);
    }
    // The contract is compared even when it is 0, and a null in the table counts as 0. A
    // calculation of no call therefore doesn't reach the rows of an intermittent one.
    sql += ") and coalesce(BDCODCONTTI, 0) = ?";
    params.emplace_back(c.contrato);
    if (c.referencia != 0) {
        sql += " and BDREFFIR = ?";
        params.emplace_back(c.referencia);
    }
    // The vacation code narrows the rows only together with its acquisition period.
    if (!c.iniPerAquis.IsEmpty()) {
        sql += " and BDINIPERAQUISFIR = ? and BDCODFERFIR = ?";
        params.emplace_back(c.iniPerAquis);
        params.emplace_back(c.codFerias);
    }
    if (!c.data.IsEmpty()) {
        sql += " and BDDATAFIR = ?";
        params.emplace_back(c.data);
    }
    if (c.codTca != 0) {
        sql += " and BDCODTCA = ?";
        params.emplace_back(c.codTca);
    }
    return sql;
}

}  // namespace

std::vector<SqlCommand> TGravadorFichaIRRF::Exclusao(const TChaveFichaIRRF& chave) {
    if (chave.tipos.empty()) throw Error("TGravadorFichaIRRF: chave sem tipo de cálculo");
    DbParams params;
    const std::string onde = CondicaoFicha(chave, params);
    // The first deletion has two markers before the subquery, which then takes the whole list
    // again. Company 3, employee 40, kinds {0, 100, 101}, contract 0 and competence 202401 bind 3,
    // 40, 3, 40, 0, 100, 101, 0, 202401.
    DbParams pensao{chave.empresa, chave.colaborador};
    pensao.insert(pensao.end(), params.begin(), params.end());
    // The beneficiaries go first because their deletion finds the codes through the sheet's rows,
    // which must still exist.
    return {{"delete from KPXF_EMP_TFIPENSAO_DEP where BDCODEMP = ? and BDCODCOL = ? and BDCODFIR in "
             "(select BDCODFIR from KPXF_EMP_TFICHAIRRF" + onde + ")", pensao},
            {"delete from KPXF_EMP_TFICHAIRRF" + onde, params}};
}

void TGravadorFichaIRRF::Exclui(Transaction& t, const TChaveFichaIRRF& chave) {
    for (const SqlCommand& c : Exclusao(chave)) t.Prepared(c.sql)->Run(c.params);
}

std::vector<int> TGravadorFichaIRRF::ComLinhas(Transaction& t, const TChaveFichaIRRF& chave, int de, int ate) {
    if (chave.tipos.empty()) throw Error("TGravadorFichaIRRF: chave sem tipo de cálculo");
    DbParams params;
    const std::pair faixa(de, ate);
    const std::string onde = CondicaoFicha(chave, params, &faixa);
    std::vector<int> colaboradores;
    // Both ends of the range are included, and an employee with several rows is named once. The
    // query sets no order.
    for (const DbRow& r : t.Prepared("select distinct BDCODCOL from KPXF_EMP_TFICHAIRRF" + onde)->Query(params).rows)
        colaboradores.push_back(r[0].AsInt32());
    return colaboradores;
}

// With `linhas` empty this only deletes.
void TGravadorFichaIRRF::Substitui(Transaction& t, const TChaveFichaIRRF& chave, const std::vector<TLinhaFichaIRRF>& linhas) {
    Exclui(t, chave);
    Insere(t, chave, linhas);
}

// Adds to whatever is stored, without looking for earlier rows of the calculation. The max without
// a group by returns one row even for an employee with none, so the first code is 1; after a
// highest code of 7 comes 8. The casts give a type to the markers of the select list.
void TGravadorFichaIRRF::Insere(Transaction& t, const TChaveFichaIRRF& chave, const std::vector<TLinhaFichaIRRF>& linhas) {
    // The code is the employee's next one, taken in the statement that writes the row.
    const auto insere = t.Prepared(
        "insert into KPXF_EMP_TFICHAIRRF (BDCODEMP, BDCODCOL, BDCODFIR, BDTIPOCALCFIR, BDREFFIR, BDREFIRFIR, "
        "BDDATAFIR, "
        "BDINIPERAQUISFIR, BDCODFERFIR, BDCODTCA, BDCCFIR, BDBASEIRFIR, BDVALINSSFIR, BDVALDEPFIR, BDPENALIMFIR, "
        "BDVALIRFIR, "
        "BDVALORDESCONTOSIMPLIFICADO, BDVALINDFIR, BDVERCALCRRA, BDMESESRRA, BDCODCONTTI) select cast(? as integer), cast(? as "
        "integer), coalesce(max(BDCODFIR), 0) + 1, "
        "cast(? as integer), cast(? as integer), cast(? as integer), cast(? as date), cast(? as date), cast(? as "
        "integer), "
        "cast(? as integer), 0, "
        "cast(? as numeric(18,4)), cast(? as numeric(18,4)), cast(? as numeric(18,4)), cast(? as numeric(18,4)), "
        "cast(? as numeric(18,4)), cast(? as numeric(18,4)), cast(? as numeric(18,4)), cast(? as integer), "
        "cast(? as integer), cast(? as integer) from KPXF_EMP_TFICHAIRRF where BDCODEMP = ? and BDCODCOL = ?");
    // Each insert sees the rows of the previous ones, so the lines take consecutive codes in the
    // order of the list.
    for (const TLinhaFichaIRRF& l : linhas) {
        // The date also supplies the IR competence, so a line can't do without it. Lines before
        // this one are already inserted when it throws; undoing them is up to the caller's
        // transaction.
        if (l.data.IsEmpty()) throw Error("TGravadorFichaIRRF: pagamento sem data");
        // The values follow the markers, not the column list: BDCCFIR is a constant 0 in the SQL
        // and has none here. A January competence paid in February keeps January in BDREFFIR and
        // takes February as its IR competence. The last two values serve the where clause that
        // finds the highest code.
        insere->Run({chave.empresa,
                     chave.colaborador,
                     l.tipo,
                     l.referencia,
                     l.data.GetAnoMes(),
                     l.data,
                     chave.iniPerAquis,
                     chave.codFerias,
                     chave.codTca == 0 ? DbValue() : DbValue(chave.codTca),
                     l.rendimento,
                     l.inss,
                     l.dependentes,
                     l.pensao,
                     l.ir,
                     l.descontoSimplificado,
                     l.indenizacoes,
                     l.mesesRra > 0 ? 1 : 0,
                     l.mesesRra,
                     chave.contrato,
                     chave.empresa,
                     chave.colaborador});
    }
}

}  // namespace pm
