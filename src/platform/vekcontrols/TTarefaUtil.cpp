/*
 * Records requests in TTAREFA_GPSPARTICIPANTE, one row per company and month; setGPSParticipante
 * runs by itself the statement that ComandoGPSParticipante builds.
 */
#include "platform/vekcontrols/TTarefaUtil.h"

#include "platform/core/Error.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/veklink/THostContext.h"

namespace pm {

SqlCommand TTarefaUtil::ComandoGPSParticipante(int empresa, TDateTime_VEK data) {
    if (data.IsEmpty()) throw Error("pedido da GPS de participantes sem competência");
    // The date goes in as the first of its month, so requests for 10 and 25 March meet in one row,
    // and the second only renews BDSOLICITADO.
    return {"update or insert into TTAREFA_GPSPARTICIPANTE (BDCODEMP, BDDATA, BDSOLICITADO) values (?, ?, CURRENT_TIMESTAMP) "
            "matching (BDCODEMP, BDDATA)",
            {empresa, data.FirstDayOfMonth()}};
}

void TTarefaUtil::setGPSParticipante(const TComponent& owner, int empresa, TDateTime_VEK data) {
    const SqlCommand comando = ComandoGPSParticipante(empresa, data);
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(HostOf(owner).Servico<DbContext>());
    sql->CommandText(comando.sql, CommandMode::Execute, comando.params);
}

}  // namespace pm
