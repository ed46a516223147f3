/*
 * Links the saving of a calculation to the eSocial side of a termination. The events are generated
 * by a plain pass to GeraEventosRescisao in the caller's transaction. The initial export takes two
 * steps: a query tells whether it is missing, and a separate dialog offers it. The dialog does not
 * repeat the query, so the caller has to ask first and offer only on true.
 */
#include "calc/individual/TEventosRescisaoCalculo.h"

#include <memory>

#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TApplication.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/vekcontrols2/EventosRescisao.h"

namespace pm {

void TEventosRescisaoCalculo::Gera(Transaction& transacao, DbContext& db, TComponent* owner, IListaProblemas* lista,
                                   int empresa, int colaborador, int competencia, bool /*mostra*/) {
    GeraEventosRescisao(transacao, db, owner, lista, empresa, colaborador, competencia);
}

bool TEventosRescisaoCalculo::FaltaExportacaoInicial(Transaction& transacao, int empresa, int colaborador) {
    // One row is enough for a yes. A null export flag on the employee counts as not exported,
    // while the company's flag has to be 'TRUE'. The joins are inner, so a company with no row in
    // KPX_ESOCIAL_TFASEAMENTO answers false.
    return !transacao
                .Query("select first 1 R.BDDATARESCISAO from KPX_EMP_TRESCISAO R join KPX_EMP_TCOLCON C on C.BDCODEMP = "
                       "R.BDCODEMP and C.BDCODCOL = R.BDCODCOL join TEMPRESAS E on E.BDCODEMP = C.BDCODEMP join "
                       "KPX_ESOCIAL_TFASEAMENTO F on F.BDCODEMP = E.BDCODEMP where coalesce(C.BDEXPINIESOCIALNPERIO, "
                       "'FALSE') = 'FALSE' and E.BDEXPINIESOCIAL = 'TRUE' and R.BDCODEMP = ? and R.BDCODCOL = ?",
                       {empresa, colaborador})
                .rows.empty();
}

void TEventosRescisaoCalculo::OfereceExportacaoInicial(TfrSimples_VEK& tela, TObject* edEmpresa, TObject* edColaborador) {
    if (MessageDlgVEK(&tela, "O colaborador está desligado e não foi realizada a sua exportação inicial. Deseja realizar agora?",
                      TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != mrYes)
        return;
    // The edits themselves are passed, not their values, company first and employee second.
    TListaObj lista;
    lista.Add(edEmpresa);
    lista.Add(edColaborador);
    // With no application or no main form, the calling screen takes its place as the component
    // passed on; the casts give both branches one type.
    TComponent* principal = tela.Application() != nullptr && tela.Application()->MainForm() != nullptr
                                ? static_cast<TComponent*>(tela.Application()->MainForm())
                                : static_cast<TComponent*>(&tela);
    TPackages_Padrao_VEK::CarregaFormParamsObj("TfrProcessoExportacaoInicialeSocial", principal, lista);
}

}  // namespace pm
