#include "calc/general/TConsultaFolhaComplementarGravada.h"

#include <string>

#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaComplementar.h"

namespace pm {

bool TConsultaFolhaComplementarGravada::Gravada(TCalculo_FolhaComplementar& calculo, const TFiltro& f) {
    const std::string pago = f.pagoNaFolhaNormal ? " and BDREFVINCFN = ?" : " and BDREFFC = ?";
    if (!calculo.PodeTerRegistros(f.empresa, f.colaborador,
                                  "select BDCODCOL from KPXF_EMP_TFOLHACOMP where BDCODEMP = ? and BDREFFN between ? and ?" + pago,
                                  {f.empresa, f.refInicial, f.refFinal, f.comoPaga}))
        return false;
    bool gravada = false;
    calculo.Le([&](Transaction& leitura) {
        gravada = !leitura
                       .Query("select first 1 1 from KPXF_EMP_TFOLHACOMP where BDCODEMP = ? and BDCODCOL = ? and BDREFFN "
                              "between ? and ?" + pago,
                              {f.empresa, f.colaborador, f.refInicial, f.refFinal, f.comoPaga})
                       .rows.empty();
    });
    return gravada;
}

}  // namespace pm
