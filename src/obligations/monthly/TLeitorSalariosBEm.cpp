/*
 * Gathers what the last three salaries before an agreement depend on and leaves the choice itself
 * to UltimosTresSalarios. Carrega reads one company and month into maps by employee, and Salarios
 * then answers from them, going back to the database only when the last month has no salary.
 * Carrega must therefore run first, and again for each other company or month.
 */
#include "obligations/monthly/TLeitorSalariosBEm.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

void TLeitorSalariosBEm::Carrega(int empresa, int referenciaAcordo) {
    empresa_ = empresa;
    referencia_ = referenciaAcordo;
    impedimentos_.clear();
    bases_.clear();
    const TDateTime_VEK inicioMes = TReferencia_VEK(referenciaAcordo).GetPriDiaToDate();
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    // Situations and reductions share one list per employee, since either kind can affect a month.
    // Only periods begun before the first day of the agreement's month count: for 202105, those
    // begun by 30 April 2021.
    const DbRows periodos = leitura.Query(
        "select S.BDCODCOL, S.BDDATAINISIT, S.BDDATAFIMSIT from KPX_EMP_TSITCOL S "
        "where S.BDCODEMP = ? and S.BDDATAINISIT < ? "
        "union all "
        "select R.BDCODCOL, R.BDDATAINIREDSAL, R.BDDATAFIMREDSAL from KPX_EMP_TREDUCAOCOL R "
        "where R.BDCODEMP = ? and R.BDDATAINIREDSAL < ? and R.BDPERCREDSAL >= 25",
        {empresa, inicioMes, empresa, inicioMes});
    // An open period, whose end is null, is kept with an empty end date.
    for (const DbRow& p : periodos.rows)
        impedimentos_[p[0].AsInt32()].emplace_back(p[1].AsDate(), p[2].IsNull() ? TDateTime_VEK() : p[2].AsDate());
    const DbRows bases = leitura.Query(
        "select F.BDCODCOL, F.BDREFFINSS, F.BDBINSSMES from VW_KPXF_EMP_TFICHAINSS_MES F "
        "where F.BDCODEMP = ? and F.BDREFFINSS < ?",
        {empresa, referenciaAcordo});
    // the sheet keeps one row per employee and month
    for (const DbRow& b : bases.rows)
        if (!b[2].IsNull()) bases_[b[0].AsInt32()][b[1].AsInt32()] = b[2].AsCurrency();
    leitura.Commit();
}

TSalariosBEm TLeitorSalariosBEm::Salarios(int colaborador, const TDateTime_VEK& admissao) {
    TDadosSalariosBEm dados;
    // 0 stands for an unknown admission.
    dados.referenciaAdmissao = admissao.IsEmpty() ? 0 : admissao.GetAnoMes();
    // An employee missing from a map simply keeps an empty list here.
    if (auto i = impedimentos_.find(colaborador); i != impedimentos_.end()) dados.impedimentos = i->second;
    if (auto b = bases_.find(colaborador); b != bases_.end()) dados.basesInss = b->second;
    TSalariosBEm salarios = UltimosTresSalarios(dados, referencia_);
    if (salarios.referenciaUltimo != 0 && !salarios.ultimo) {
        // a last month without INSS base: the highest remuneration of the months before the agreement
        Transaction leitura(db_.Connection(), DbContext::ReadOptions());
        // The descending order with "first 1" takes the row of the latest BDREFFN alone.
        const DbRows maior = leitura.Query(
            "select first 1 BDMAIORREMUNERACAO from SP_KPXF_SEGDESEMPREGO3MESES(?, ?, ?, 1) order by BDREFFN desc",
            {empresa_, colaborador, referencia_});
        leitura.Commit();
        if (!maior.rows.empty() && !maior.rows[0][0].IsNull()) {
            dados.maiorRemuneracao = maior.rows[0][0].AsCurrency();
            // The choice is made again from the same data, now with the highest remuneration
            // filled in; without one, the first result stands.
            salarios = UltimosTresSalarios(dados, referencia_);
        }
    }
    return salarios;
}

}  // namespace pm
