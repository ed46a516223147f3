#include "platform/vekcontrols2/DeclaraInicioTrabalhador.h"

#include <memory>

#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/CategoriaESocial.h"
#include "platform/vekcontrols2/TContratoESocial.h"
#include "platform/vekcontrols2/TevtAdmissaoZorel.h"
#include "platform/vekcontrols2/TevtTSVInicioZorel.h"

namespace pm {

void DeclaraInicioTrabalhador(Transaction& t, DbContext& db, TComponent* owner, IListaProblemas& problemas, int empresa,
                              int colaborador, const TDateTime_VEK& inicio, const TDateTime_VEK& fim) {
    if (inicio.IsEmpty()) return;
    const DbRows dentro = t.Query(
        "select count(*) from KPX_EMP_TCOLCON C join KPX_ESOCIAL_TFASEAMENTO F on F.BDCODEMP = C.BDCODEMP "
        "where C.BDCODEMP = ? and C.BDCODCOL = ? and F.BDDATAININAOPERIOD between ? and ? "
        "and C.BDDATAADMCOL <= F.BDDATAININAOPERIOD",
        {empresa, colaborador, inicio, fim.IsEmpty() ? inicio : fim});
    if (dentro.rows.front()[0].AsInt32() == 0) return;
    const DbValue categoria = TContratoESocial::Le(t, empresa, colaborador, inicio).categoria;
    std::unique_ptr<TevtPadraoVEK> evento;
    if (CategoriaComVinculo(categoria.IsNull() ? 0 : categoria.AsInt32()))
        evento = std::make_unique<TevtAdmissaoZorel>(db, owner);
    else
        evento = std::make_unique<TevtTSVInicioZorel>(db, owner);
    evento->SetTransacao(t);
    evento->SetInconsistencia(problemas);
    evento->SetCodigoEmpresa(empresa);
    evento->SetCodigoColaborador(colaborador);
    evento->FDataEvento = inicio;
    evento->ExecuteColCon_Terc(true);
}

}  // namespace pm
