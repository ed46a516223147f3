#include "platform/paycontrols/guias/TCarneGPSEmitidosFolhaMGR.h"

#include <string>

#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/guias/FonteGuiaFolha.h"
#include "platform/paycontrols/guias/TCalculoGPS.h"

namespace pm {

std::vector<TGuiaEmitida> TCarneGPSEmitidosFolhaMGR::GuiasDoCalculo(Transaction& t, TCalculoGPS& calculo, const TFiltroGuia& filtro) {
    const FonteGuiaFolha* fonte = FonteGuiaFolha::Busca(calculo.FTipoCalculo, false);
    if (fonte == nullptr) return {};
    const std::vector<int> empresas = calculo.FEmpresas.empty() ? fonte->Empresas(t, calculo.FAnoMes, calculo.FAnoMesPag) : calculo.FEmpresas;
    std::vector<TGuiaEmitida> guias;
    for (int empresa : empresas) {
        std::vector<int> colaboradores = filtro.colaboradores;
        if (colaboradores.empty())
            for (const DbRow& r : t.Query(std::string("select distinct BDCODCOL from ") + fonte->tabela + " where BDCODEMP = ? and " +
                                              fonte->colunaCompetencia + " = ? order by 1",
                                          {empresa, calculo.FAnoMes})
                                      .rows)
                colaboradores.push_back(r[0].AsInt32());
        for (int colaborador : colaboradores) {
            calculo.FEmpresas = {empresa};
            calculo.FColaboradores = {colaborador};
            calculo.FAutonomos = false;
            const DbRows linhas = calculo.ExecutaCalcGps(t);
            if (linhas.rows.empty()) continue;
            TFiltroGuia doColaborador = filtro;
            doColaborador.colaboradores = {colaborador};
            TGuiaEmitida g = GuiaDaLinha(t, linhas, 0, doColaborador);
            g.tipo = TTipoGuiaEmitida::CarneGPS;
            g.chave = std::to_string(colaborador);
            const DbRows pis = t.Query(
                "select first 1 BDPISCOL from KPX_EMP_TCOLCON_DOCREF where BDCODEMP = ? and BDCODCOL = ? and BDREFCOL <= ? "
                "order by BDREFCOL desc",
                {empresa, colaborador, filtro.referencia});
            g.identificador = pis.rows.empty() || pis.rows[0][0].IsNull() ? std::string() : pis.rows[0][0].AsString();
            guias.push_back(std::move(g));
        }
    }
    return guias;
}

}  // namespace pm
