#include "calc/individual/abas/TAbaReintegracao.h"

#include "calc/individual/abas/TextoDataAba.h"
#include "platform/staff/events/TKPX_EMP_TCOL_REINTEGRACAOMGR.h"

namespace pm {
TAbaReintegracao::TPaineis TAbaReintegracao::Carrega(DbContext& db, int empresa, int colaborador, int referencia) {
    TPaineis paineis;
    if (colaborador <= 0) return paineis;
    TKPX_EMP_TCOL_REINTEGRACAOMGR r(db, nullptr, false);
    if (!r.Select_Calculo2(empresa, colaborador, referencia)) return paineis;
    paineis.codProcesso = std::to_string(r.GetCODPROCESSO());
    paineis.nroProcesso = r.GetNROPROCESSO();
    if (!r.FN("BDLEIANISTIA").IsNull()) paineis.leiAnistia = r.GetDESCLEIANISTIA();
    paineis.dtEfeito = TextoDataAba(r.FN("BDDTEFEITO"));
    paineis.dtEfeitoRet = TextoDataAba(r.FN("BDDTEFEITORET"));
    paineis.dataReintegracao = paineis.dtEfeitoRet;
    paineis.atencao = !r.FN("BDDTEFEITORET").IsNull() && r.GetDTEFEITORET().GetAnoMes() == referencia;
    return paineis;
}

}  // namespace pm
