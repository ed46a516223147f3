/*
 * Reads an employee's stored intermittent payrolls in one query and adds them to the totals of the
 * payroll being calculated. The query takes a row for its competence or for its payment date, so a
 * row read may count for just one of the two, and the sum tests each again.
 */
#include "platform/paycontrols/calculo/FolhasIntermitentesGravadas.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

}  // namespace

std::vector<TFolhaIntermitenteGravada> LeFolhasIntermitentesGravadas(Transaction& leitura, int empresa, int colaborador,
                                                                     int competencia, int mesPagamento) {
    const TReferencia_VEK mes(mesPagamento);
    // The twelve columns are in the order of the struct's fields, which the rows below fill by
    // position; a new column needs its place in both.
    const DbRows linhas = leitura.Query(
        "select F.BDCODCONTTI, F.BDREFFN, F.BDDATAPGTOFN, F.BDBINSSFN, F.BDINSSFN, F.BDBINSS13FN, F.BDINSS13FN, "
        "F.BDRENDIRFN, F.BDPENSAOFN, F.BDIRRFFN, F.BDRENDIR13FN, F.BDIRRF13FN from KPXF_EMP_TFOLHAINT F "
        "where F.BDCODEMP = ? and F.BDCODCOL = ? and (F.BDREFFN = ? or F.BDDATAPGTOFN between ? and ?) "
        "order by F.BDREFFN, F.BDCODCONTTI",
        {empresa, colaborador, competencia, mes.GetPriDiaToDate(), mes.GetUltDiaToDate()});
    std::vector<TFolhaIntermitenteGravada> folhas;
    for (const DbRow& r : linhas.rows)
        folhas.push_back({r[0].AsInt32(), r[1].AsInt32(), r[2].AsDate(), r[3].AsCurrency(),
                          r[4].AsCurrency(), r[5].AsCurrency(), r[6].AsCurrency(), r[7].AsCurrency(), r[8].AsCurrency(), r[9].AsCurrency(), r[10].AsCurrency(),
                          r[11].AsCurrency()});
    return folhas;
}

void SomaFolhasIntermitentes(const std::vector<TFolhaIntermitenteGravada>& folhas, int contrato, int competencia,
                             int mesPagamento, TOutrasFolhas& outras) {
    for (const TFolhaIntermitenteGravada& f : folhas) {
        // Tested before both sums, so the stored version of the call being recalculated adds
        // neither INSS nor IRRF. The same call in another competence still counts.
        if (f.contrato == contrato && f.competencia == competencia) continue;
        if (f.competencia == competencia) {
            outras.baseInss += f.baseInss;
            outras.inss += f.inss;
            outras.baseInss13 += f.baseInss13;
            outras.inss13 += f.inss13;
        }
        // A payroll without a payment date adds no IRRF. One of 202401 paid in 202402, summed with
        // both months 202402, adds only here; its INSS goes to inssIr as a deduction and not to
        // inss.
        if (!f.pagamento.IsEmpty() && f.pagamento.GetAnoMes() == mesPagamento) {
            outras.rendimentoIr += f.rendimentoIr;
            outras.inssIr += f.inss;
            outras.pensaoIr += f.pensaoIr;
            outras.ir += f.ir;
            outras.rendimentoIr13 += f.rendimentoIr13;
            outras.inssIr13 += f.inss13;
            outras.ir13 += f.ir13;
        }
    }
}

}  // namespace pm
