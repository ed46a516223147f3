#include "platform/vekcontrols2/EventosRescisao.h"

#include <memory>

#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TevtDesligZorel.h"
#include "platform/vekcontrols2/TevtTSVTerminoZorel.h"

namespace pm {

void GeraEventosRescisao(Transaction& transacao, DbContext& db, TComponent* owner, IListaProblemas* lista, int empresa,
                         int colaborador, int competencia) {
    const DbRows rescisao = transacao.Query(
        "select R.BDDATARESCISAO, F.BDDATAININAOPERIOD from KPX_EMP_TRESCISAO R left outer join KPX_ESOCIAL_TFASEAMENTO F "
        "on F.BDCODEMP = R.BDCODEMP where R.BDCODEMP = ? and R.BDCODCOL = ? and R.BDREFRESCISAO = ?",
        {empresa, colaborador, competencia});
    if (rescisao.rows.empty()) return;
    const DbRow& r = rescisao.rows.front();
    // a termination before the employer's non-periodic events began also declares the admission
    const bool antesDoInicio = !r[1].IsNull() && !r[0].IsNull() && r[1].AsDate() > r[0].AsDate();
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<TevtPadraoVEK> evento;
        if (i == 0) evento = std::make_unique<TevtDesligZorel>(db, owner);
        else evento = std::make_unique<TevtTSVTerminoZorel>(db, owner);
        evento->SetTransacao(transacao);
        evento->FCodigoEmpresa = empresa;
        evento->FCodigoColaborador = colaborador;
        evento->FInconformidade = lista;
        evento->FReferencia = competencia;
        evento->SetNaoGerarAdmissao(!antesDoInicio);
        // both are the employee's events: their problems go to the list
        evento->ExecuteColCon_Terc(true);
    }
}

}  // namespace pm
