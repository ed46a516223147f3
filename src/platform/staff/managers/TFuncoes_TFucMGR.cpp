/*
 * Answers which job function an employee held at the end of a competence, from the contract-day
 * rows joined to the function table. A caller that needs many employees loads the company first,
 * and lookups for that company and kind of description are then searched in memory. Otherwise each
 * new question runs one query, and its answer is kept in a second map. Both paths must give the
 * same answer.
 */
#include "platform/staff/managers/TFuncoes_TFucMGR.h"

#include <algorithm>
#include <iterator>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace {

// A detailed text that is null, empty or only blanks falls back to the plain description.
std::string Descricao(bool detalhada) {
    return detalhada ? "coalesce(nullif(trim(FUC.BDDESCFUNCDET), ''), FUC.BDDESCTFUC)" : "FUC.BDDESCTFUC";
}

}  // namespace

// The order by day is required: rows are appended as read, and the lookup's binary search needs
// each employee's list ascending.
void TFuncoes_TFucMGR::CarregaFuncoesEmpresa(int empresa, bool detalhada) {
    Transaction t(Db().Connection(), DbContext::ReadOptions());
    const DbRows r = t.Query("select VD.BDCODCOL, VD.BDDATACOL, " + Descricao(detalhada) +
                                 " from KPX_EMP_TCOL_VINCDIA VD join KPX_FUNCOES_TFUC FUC on FUC.BDCODPLAFUC = VD.BDCODPLAFUC and "
                                 "FUC.BDCODTFUC = VD.BDCODTFUC where VD.BDCODEMP = ? order by VD.BDCODCOL, VD.BDDATACOL",
                             {empresa});
    t.Commit();
    auto& funcoes = daEmpresa_[{empresa, detalhada}];
    funcoes.clear();
    for (const DbRow& l : r.rows)
        funcoes[l[0].AsInt32()].emplace_back(l[1].AsDate(), l[2].IsNull() ? std::string() : l[2].AsString());
}

std::string TFuncoes_TFucMGR::GetDescricaoFuncao(int empresa, int colaborador, int competencia, bool detalhada) {
    // Once the company is loaded, an employee missing from the map held no function, so no query
    // follows.
    if (const auto carregada = daEmpresa_.find({empresa, detalhada}); carregada != daEmpresa_.end()) {
        // The latest contract day with a function up to the competence's end, as the query below reads it.
        if (competencia <= 0) return {};
        const auto dele = carregada->second.find(colaborador);
        if (dele == carregada->second.end()) return {};
        const TDateTime_VEK fim = TReferencia_VEK(competencia).GetUltDiaToDate();
        // Finds the first day after the month's end; the entry before it is the one in force. With
        // days 10/01/2024 and 05/03/2024, competence 202402 stops at March and yields January's
        // function.
        const auto depois = std::upper_bound(dele->second.begin(), dele->second.end(), fim,
                                             [](const TDateTime_VEK& d, const auto& x) { return d < x.first; });
        return depois == dele->second.begin() ? std::string() : std::prev(depois)->second;
    }
    const auto chave = std::make_tuple(empresa, colaborador, competencia, detalhada);
    if (const auto lida = lidas_.find(chave); lida != lidas_.end()) return lida->second;
    std::string descricao;
    if (competencia > 0) {
        Transaction t(Db().Connection(), DbContext::ReadOptions());
        const DbRows r = t.Query("select first 1 " + Descricao(detalhada) +
                                     " from KPX_EMP_TCOL_VINCDIA VD join KPX_FUNCOES_TFUC FUC on FUC.BDCODPLAFUC = VD.BDCODPLAFUC and "
                                     "FUC.BDCODTFUC = VD.BDCODTFUC where VD.BDCODEMP = ? and VD.BDCODCOL = ? and VD.BDDATACOL <= ? "
                                     "order by VD.BDDATACOL desc",
                                 {empresa, colaborador, TReferencia_VEK(competencia).GetUltDiaToDate()});
        t.Commit();
        if (!r.rows.empty() && !r.rows.front()[0].IsNull()) descricao = r.rows.front()[0].AsString();
    }
    // Empty answers are kept too, so an employee without a function is queried only once.
    lidas_.emplace(chave, descricao);
    return descricao;
}

}  // namespace pm
