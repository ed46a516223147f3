#include "platform/vekcontrols2/TevtTSVInicioZorel.h"

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TContratoESocial.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"
#include "platform/vekcontrols2/TTrabalhadorESocial.h"

namespace pm {

int TevtTSVInicioZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    const DbRows colcon = t.Query(
        "select C.BDDATAADMCOL, F.BDDATAININAOPERIOD from KPX_EMP_TCOLCON C left join KPX_ESOCIAL_TFASEAMENTO F on "
        "F.BDCODEMP = C.BDCODEMP where C.BDCODEMP = ? and C.BDCODCOL = ?",
        {FCodigoEmpresa, FCodigoColaborador});
    if (colcon.rows.empty() || colcon.rows[0][0].IsNull())
        throw Error(fmt::format("início de trabalhador sem vínculo solicitado para o colaborador {} da empresa {}, sem "
                                "início cadastrado",
                                FCodigoColaborador, FCodigoEmpresa));
    const TDateTime_VEK inicio = colcon.rows[0][0].AsDate();
    FDataEvento = inicio;
    const TContratoESocial contrato = TContratoESocial::Le(t, FCodigoEmpresa, FCodigoColaborador, inicio);
    const TEmpregadorESocial empregador = LeEmpregadorESocial(t, FCodigoEmpresa);
    Solicitacao s = pedido;
    s.referencia = inicio.GetAnoMes();
    s.chave = fmt::format("S2300_{}_{}", FCodigoEmpresa, FCodigoColaborador);
    s.descricao = fmt::format("S-2300 do colaborador {}", FCodigoColaborador);
    auto xml = NovoEventoRetificavel(t, empregador, "evtTSVInicio", ReciboAceito(t, kEvtS2300, s.chave));
    TEventoXml::No evento = xml->Evento();
    TEventoXml::No trab = evento.Grupo("trabalhador");
    TTrabalhadorESocial::Le(t, FCodigoEmpresa, FCodigoColaborador, s.referencia).Escreve(trab, true, true);
    const bool cargaInicial = !colcon.rows[0][1].IsNull() && inicio < colcon.rows[0][1].AsDate();
    evento.Grupo("infoTSVInicio")
        .Texto("cadIni", cargaInicial ? "S" : "N")
        .Texto("matricula", contrato.matricula)
        .Inteiro("codCateg", contrato.categoria)
        .Data("dtInicio", inicio);
    int codigo = 0;
    GravaEvento(t, s, *xml, &codigo);
    return codigo;
}

}  // namespace pm
