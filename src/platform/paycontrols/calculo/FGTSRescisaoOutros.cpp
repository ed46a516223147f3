/*
 * Gathers the FGTS of an employee's other stored calculations that a termination has to take into
 * account. One function reads a single employee through the table managers and, on request, adds
 * the month before: advances, earlier terminations and, in January, December's 13th salaries. The
 * other sums the current month's 13th salaries and advances for a whole company with one grouped
 * query per table, and leaves the fields of the month before at their defaults.
 */
#include "platform/paycontrols/calculo/FGTSRescisaoOutros.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/verbas/T13SalarioMGR.h"
#include "platform/paycontrols/verbas/TAd13SalarioMGR.h"
#include "platform/staff/events/TRescisaoMGR.h"

namespace pm {

TFGTSRescisaoOutros LeFGTSRescisaoOutros(DbContext& db, int empresa, int colaborador, int referencia, bool mesAnterior,
                                         bool intermitente) {
    TFGTSRescisaoOutros outros;
    T13SalarioMGR pago13(db, nullptr, false);
    if (!intermitente) {
        pago13.Select_CalculoIndividualFolhaNormal(empresa, colaborador, referencia);
        for (pago13.First(); !pago13.Eof(); pago13.Next()) outros.decimo13Integral += pago13.GetFGTS13();
    }

    TAd13SalarioMGR ad13(db, nullptr, false);
    ad13.Select_Calculo_FolhaNormal(empresa, colaborador, referencia, mesAnterior);
    for (ad13.First(); !ad13.Eof(); ad13.Next()) {
        if (ad13.GetTIPO() == TAd13SalarioMGR::kPagoNoMes) outros.ad13Mes += ad13.GetFGTS();
        // An intermittent worker's advances of the month before go to a field of their own; other
        // workers' join the single total of that month.
        if (mesAnterior && ad13.GetTIPO() == TAd13SalarioMGR::kPagoNoMesAnterior)
            (intermitente ? outros.ad13MesAnterior : outros.mesAnterior) += ad13.GetFGTS();
    }
    if (!mesAnterior) return outros;

    TRescisaoMGR r(db, nullptr, false);
    r.Select_FGTSMesAnterior(empresa, colaborador, referencia);
    // Both types of termination are looked up, and each one found adds its three FGTS amounts; a
    // missing one adds nothing.
    for (int tipo : {0, 1})
        if (r.SearchKey({"BDCODEMP", "BDCODCOL", "BDTIPO"}, {empresa, colaborador, tipo}))
            outros.mesAnterior +=
                r.FN("BDFGTS").AsCurrency() + r.FN("BDFGTS13").AsCurrency() + r.FN("BDFGTSFEFOL").AsCurrency();
    // In January the month before is December, whose 13th salaries were not deposited yet.
    const TReferencia_VEK mes(referencia);
    // For 202501 this reads the 13th salaries of 2024. `pago13` is selected again here, which is
    // fine only because the loop over its first selection has ended.
    if (!intermitente && mes.Month() == 1 &&
        pago13.SelectCalculo_Ano(Filter().Where("BDCODEMP", empresa).Where("BDCODCOL", colaborador), mes.Year() - 1))
        for (pago13.First(); !pago13.Eof(); pago13.Next()) outros.mesAnterior += pago13.GetFGTS13();
    return outros;
}

std::map<int, TFGTSRescisaoOutros> LeFGTSRescisaoOutrosDaEmpresa(DbContext& db, int empresa, int referencia) {
    // as T13SalarioMGR::Select_CalculoIndividualFolhaNormal and TAd13SalarioMGR::Select_Calculo_FolhaNormal
    // select them, of the month they were paid in
    struct TOrigem {
        const char* tabela;
        const char* fgts;
        const char* pagamento;
        const char* competencia;
        // The field that receives the table's sum, so that one loop can serve both tables.
        Currency TFGTSRescisaoOutros::*destino;
    };
    constexpr TOrigem kOrigens[] = {
        {"KPXF_EMP_T13SAL", "BDFGTS13", "BDDATAPGTO13", "BDREF13", &TFGTSRescisaoOutros::decimo13Integral},
        {"KPXF_EMP_TA13SAL", "BDFGTSA13", "BDDATAPGTOA13", "BDREFA13", &TFGTSRescisaoOutros::ad13Mes}};
    std::map<int, TFGTSRescisaoOutros> outros;
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    // The month is that of the payment date, or the competence column when there is no date: a
    // payment on 20 December 2024 gives 2024 * 100 + 12 = 202412, which is compared with
    // `referencia`. The names joined into the text come from the constants above; the company and
    // the month go as parameters. An employee found in both tables gets one entry with both fields
    // filled, and a null sum creates none.
    for (const TOrigem& o : kOrigens)
        for (const DbRow& r : leitura
                                  .Query(std::string("select BDCODCOL, sum(") + o.fgts + ") from " + o.tabela +
                                             " where BDCODEMP = ? and coalesce(extract(year from " + o.pagamento +
                                             ") * 100 + extract(month from " + o.pagamento + "), " + o.competencia +
                                             ") = ? group by BDCODCOL",
                                         {empresa, referencia})
                                  .rows)
            if (!r[1].IsNull()) outros[r[0].AsInt32()].*o.destino = r[1].AsCurrency();
    leitura.Commit();
    return outros;
}

}  // namespace pm
