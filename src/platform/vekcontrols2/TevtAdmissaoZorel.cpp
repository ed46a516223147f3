#include "platform/vekcontrols2/TevtAdmissaoZorel.h"

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TContratoESocial.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"
#include "platform/vekcontrols2/TTrabalhadorESocial.h"
#include "platform/vekcontrols2/ValorPorCompetencia.h"

namespace pm {
namespace {

constexpr int kAdmissao = 1;        // tpAdmissao
constexpr int kAdmissaoNormal = 1;  // indAdmissao
constexpr int kCeletista = 1;       // tpRegTrab
constexpr int kRegimeGeral = 1;     // tpRegPrev

}  // namespace

int TevtAdmissaoZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    const DbRows colcon = t.Query(
        "select C.BDDATAADMCOL, F.BDDATAININAOPERIOD from KPX_EMP_TCOLCON C left join KPX_ESOCIAL_TFASEAMENTO F on "
        "F.BDCODEMP = C.BDCODEMP where C.BDCODEMP = ? and C.BDCODCOL = ?",
        {FCodigoEmpresa, FCodigoColaborador});
    if (colcon.rows.empty() || colcon.rows[0][0].IsNull())
        throw Error(fmt::format("admissão do eSocial solicitada para o colaborador {} da empresa {}, sem admissão cadastrada",
                                FCodigoColaborador, FCodigoEmpresa));
    const DbRow& c = colcon.rows.front();
    const TDateTime_VEK admissao = c[0].AsDate();
    const int competencia = admissao.GetAnoMes();
    FDataEvento = admissao;
    const TContratoESocial contrato = TContratoESocial::Le(t, FCodigoEmpresa, FCodigoColaborador, admissao);

    const TEmpregadorESocial empregador = LeEmpregadorESocial(t, FCodigoEmpresa);
    Solicitacao s = pedido;
    s.referencia = competencia;
    s.chave = fmt::format("S2200_{}_{}", FCodigoEmpresa, FCodigoColaborador);
    s.descricao = fmt::format("S-2200 do colaborador {}", FCodigoColaborador);
    auto xml = NovoEventoRetificavel(t, empregador, "evtAdmissao", ReciboAceito(t, kEvtS2200, s.chave));
    TEventoXml::No evento = xml->Evento();

    TEventoXml::No trab = evento.Grupo("trabalhador");
    TTrabalhadorESocial::Le(t, FCodigoEmpresa, FCodigoColaborador, competencia).Escreve(trab, true, true);

    TEventoXml::No vinculo = evento.Grupo("vinculo");
    const bool cargaInicial = !c[1].IsNull() && admissao < c[1].AsDate();
    vinculo.Texto("matricula", contrato.matricula)
        .Inteiro("tpRegTrab", kCeletista)
        .Inteiro("tpRegPrev", kRegimeGeral)
        .Texto("cadIni", cargaInicial ? "S" : "N");
    TEventoXml::No celetista = vinculo.Grupo("infoRegimeTrab").Grupo("infoCeletista");
    celetista.Data("dtAdm", admissao).Inteiro("tpAdmissao", kAdmissao).Inteiro("indAdmissao", kAdmissaoNormal);
    contrato.EscreveCeletista(celetista);
    const DbValue opcao = ValorPorCompetencia(t, "BDDATAOPCAOFGTSCOL", "KPXF_EMP_TCOLCON_FGTSGPS", FCodigoEmpresa,
                                              FCodigoColaborador, competencia);
    celetista.Grupo("FGTS").Data("dtOpcFGTS", opcao.IsNull() ? admissao : opcao.AsDate());
    contrato.EscreveInfoContrato(vinculo);
    int codigo = 0;
    GravaEvento(t, s, *xml, &codigo);
    return codigo;
}

}  // namespace pm
