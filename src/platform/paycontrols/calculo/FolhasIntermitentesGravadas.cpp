#include "platform/paycontrols/calculo/FolhasIntermitentesGravadas.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

Currency ValorFolhaIntermitente(const DbValue& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }

}  // namespace

std::vector<TFolhaIntermitenteGravada> LeFolhasIntermitentesGravadas(Transaction& leitura, int empresa, int colaborador,
                                                                     int competencia, int mesPagamento) {
    const TReferencia_VEK mes(mesPagamento);
    const DbRows linhas = leitura.Query(
        "select F.BDCODCONTTI, F.BDREFFN, F.BDDATAPGTOFN, F.BDBINSSFN, F.BDINSSFN, F.BDBINSS13FN, F.BDINSS13FN, "
        "F.BDRENDIRFN, F.BDPENSAOFN, F.BDIRRFFN, F.BDRENDIR13FN, F.BDIRRF13FN from KPXF_EMP_TFOLHAINT F "
        "where F.BDCODEMP = ? and F.BDCODCOL = ? and (F.BDREFFN = ? or F.BDDATAPGTOFN between ? and ?) "
        "order by F.BDREFFN, F.BDCODCONTTI",
        {empresa, colaborador, competencia, mes.GetPriDiaToDate(), mes.GetUltDiaToDate()});
    std::vector<TFolhaIntermitenteGravada> folhas;
    for (const DbRow& r : linhas.rows)
        folhas.push_back({r[0].AsInt32(), r[1].AsInt32(), r[2].IsNull() ? TDateTime_VEK() : r[2].AsDate(), ValorFolhaIntermitente(r[3]),
                          ValorFolhaIntermitente(r[4]), ValorFolhaIntermitente(r[5]), ValorFolhaIntermitente(r[6]), ValorFolhaIntermitente(r[7]), ValorFolhaIntermitente(r[8]), ValorFolhaIntermitente(r[9]), ValorFolhaIntermitente(r[10]),
                          ValorFolhaIntermitente(r[11])});
    return folhas;
}

void SomaFolhasIntermitentes(const std::vector<TFolhaIntermitenteGravada>& folhas, int contrato, int competencia,
                             int mesPagamento, TOutrasFolhas& outras) {
    for (const TFolhaIntermitenteGravada& f : folhas) {
        if (f.contrato == contrato && f.competencia == competencia) continue;
        if (f.competencia == competencia) {
            outras.baseInss += f.baseInss;
            outras.inss += f.inss;
            outras.baseInss13 += f.baseInss13;
            outras.inss13 += f.inss13;
        }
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
