#include "calc/individual/TEventosRescisaoCalculo.h"

#include <memory>

#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TApplication.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/vekcontrols2/TevtDesligZorel.h"
#include "platform/vekcontrols2/TevtTSVTerminoZorel.h"

namespace pm {

void TEventosRescisaoCalculo::Gera(Transaction& transacao, DbContext& db, TComponent* owner, IListaProblemas* lista,
                                   int empresa, int colaborador, int competencia, bool mostra) {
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
        evento->ExecuteColCon_Terc(mostra);
    }
}

bool TEventosRescisaoCalculo::FaltaExportacaoInicial(Transaction& transacao, int empresa, int colaborador) {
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
    TListaObj lista;
    lista.Add(edEmpresa);
    lista.Add(edColaborador);
    TComponent* principal = tela.Application() != nullptr && tela.Application()->MainForm() != nullptr
                                ? static_cast<TComponent*>(tela.Application()->MainForm())
                                : static_cast<TComponent*>(&tela);
    TPackages_Padrao_VEK::CarregaFormParamsObj("TfrProcessoExportacaoInicialeSocial", principal, lista);
}

}  // namespace pm
