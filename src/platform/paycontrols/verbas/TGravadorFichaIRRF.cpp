#include "platform/paycontrols/verbas/TGravadorFichaIRRF.h"

#include <map>
#include <set>
#include <tuple>

#include "platform/core/Error.h"
#include "platform/db/KeyList.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

// The condition of the calculation's rows past company and employee (" and ..."), its columns
// named through `alias`, and its parameters.
std::string Condicao(const TChaveFichaIRRF& c, DbParams& params, const std::string& alias = {}) {
    if (c.tipos.empty()) throw Error("TGravadorFichaIRRF: chave sem tipo de cálculo");
    params.clear();
    std::string sql = " and " + alias + "BDTIPOCALCFIR in (";
    for (size_t i = 0; i < c.tipos.size(); ++i) {
        sql += i == 0 ? "?" : ", ?";
        params.emplace_back(c.tipos[i]);
    }
    sql += ") and coalesce(" + alias + "BDCODCONTTI, 0) = ?";
    params.emplace_back(c.contrato);
    if (c.referencia != 0) {
        sql += " and " + alias + "BDREFFIR = ?";
        params.emplace_back(c.referencia);
    }
    if (!c.iniPerAquis.IsEmpty()) {
        sql += " and " + alias + "BDINIPERAQUISFIR = ? and " + alias + "BDCODFERFIR = ?";
        params.emplace_back(c.iniPerAquis);
        params.emplace_back(c.codFerias);
    }
    if (!c.data.IsEmpty()) {
        sql += " and " + alias + "BDDATAFIR = ?";
        params.emplace_back(c.data);
    }
    if (c.codTca != 0) {
        sql += " and " + alias + "BDCODTCA = ?";
        params.emplace_back(c.codTca);
    }
    return sql;
}

// What a key selects apart from its company and employee: keys equal in it are deleted together.
auto Selecao(const TChaveFichaIRRF& c) {
    return std::tie(c.tipos, c.contrato, c.referencia, c.iniPerAquis, c.codFerias, c.data, c.codTca);
}

}  // namespace

std::vector<SqlCommand> TGravadorFichaIRRF::Exclusao(const TChaveFichaIRRF& chave) {
    DbParams condicao;
    const std::string resto = Condicao(chave, condicao);
    DbParams params{chave.empresa, chave.colaborador};
    params.insert(params.end(), condicao.begin(), condicao.end());
    const std::string onde = " where BDCODEMP = ? and BDCODCOL = ?" + resto;
    DbParams pensao{chave.empresa, chave.colaborador};
    pensao.insert(pensao.end(), params.begin(), params.end());
    return {{"delete from KPXF_EMP_TFIPENSAO_DEP where BDCODEMP = ? and BDCODCOL = ? and BDCODFIR in "
             "(select BDCODFIR from KPXF_EMP_TFICHAIRRF" + onde + ")", pensao},
            {"delete from KPXF_EMP_TFICHAIRRF" + onde, params}};
}

void TGravadorFichaIRRF::Exclui(Transaction& t, const TChaveFichaIRRF& chave) {
    for (const SqlCommand& c : Exclusao(chave)) t.Prepared(c.sql)->Run(c.params);
}

void TGravadorFichaIRRF::Exclui(Transaction& t, const std::vector<TChaveFichaIRRF>& chaves) {
    // Two statements per few employees of a kind rather than two per employee.
    std::map<decltype(Selecao(chaves.front())), KeyList> grupos;
    for (const TChaveFichaIRRF& c : chaves)
        grupos.try_emplace(Selecao(c), std::vector<std::string>{"BDCODEMP", "BDCODCOL"}).first->second.Add({c.empresa, c.colaborador});
    for (const TChaveFichaIRRF& c : chaves) {
        auto grupo = grupos.find(Selecao(c));
        if (grupo == grupos.end()) continue;  // deleted with an earlier key of its kind
        DbParams condicao;
        const std::string resto = Condicao(c, condicao, "F.");
        grupo->second.Execute(t,
                              "delete from KPXF_EMP_TFIPENSAO_DEP P where {keys} and exists (select 1 from "
                              "KPXF_EMP_TFICHAIRRF F where F.BDCODEMP = P.BDCODEMP and F.BDCODCOL = P.BDCODCOL and "
                              "F.BDCODFIR = P.BDCODFIR" + resto + ")",
                              {}, condicao);
        grupo->second.Execute(t, "delete from KPXF_EMP_TFICHAIRRF where {keys}" + Condicao(c, condicao), {}, condicao);
        grupos.erase(grupo);
    }
}

void TGravadorFichaIRRF::Substitui(Transaction& t, const TChaveFichaIRRF& chave, const std::vector<TLinhaFichaIRRF>& linhas) {
    Exclui(t, chave);
    Insere(t, chave, linhas);
}

void TGravadorFichaIRRF::Substitui(Transaction& t, const std::vector<TCalculoFichaIRRF>& calculos) {
    std::vector<TChaveFichaIRRF> chaves;
    std::set<std::pair<int, int>> colaboradores;
    for (const TCalculoFichaIRRF& c : calculos) {
        // An employee's later calculation may take his earlier one's rows: one by one, in order.
        if (!colaboradores.emplace(c.chave.empresa, c.chave.colaborador).second) {
            for (const TCalculoFichaIRRF& um : calculos) Substitui(t, um.chave, um.linhas);
            return;
        }
        chaves.push_back(c.chave);
    }
    Exclui(t, chaves);
    for (const TCalculoFichaIRRF& c : calculos) Insere(t, c.chave, c.linhas);
}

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
    for (const TLinhaFichaIRRF& l : linhas) {
        if (l.data.IsEmpty()) throw Error("TGravadorFichaIRRF: pagamento sem data");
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
