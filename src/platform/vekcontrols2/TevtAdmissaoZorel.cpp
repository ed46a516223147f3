#include "platform/vekcontrols2/TevtAdmissaoZorel.h"

#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TContratoESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"
#include "platform/vekcontrols2/ValorPorCompetencia.h"

namespace pm {
namespace {

constexpr int kAdmissao = 1;        // tpAdmissao
constexpr int kAdmissaoNormal = 1;  // indAdmissao
constexpr int kCeletista = 1;       // tpRegTrab
constexpr int kRegimeGeral = 1;     // tpRegPrev

}  // namespace

int TevtAdmissaoZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    const auto escreve = [&](TEventoXml::No& evento, const TContratoESocial& contrato, const Inicio& inicio) {
        TEventoXml::No vinculo = evento.Grupo("vinculo");
        vinculo.Texto("matricula", contrato.matricula)
            .Inteiro("tpRegTrab", kCeletista)
            .Inteiro("tpRegPrev", kRegimeGeral)
            .Texto("cadIni", inicio.cargaInicial ? "S" : "N");
        TEventoXml::No celetista = vinculo.Grupo("infoRegimeTrab").Grupo("infoCeletista");
        celetista.Data("dtAdm", inicio.data).Inteiro("tpAdmissao", kAdmissao).Inteiro("indAdmissao", kAdmissaoNormal);
        contrato.EscreveCeletista(celetista);
        const DbValue opcao = ValorPorCompetencia(t, "BDDATAOPCAOFGTSCOL", "KPXF_EMP_TCOLCON_FGTSGPS", FCodigoEmpresa,
                                                  FCodigoColaborador, inicio.data.GetAnoMes());
        celetista.Grupo("FGTS").Data("dtOpcFGTS", opcao.IsNull() ? inicio.data : opcao.AsDate());
        contrato.EscreveInfoContrato(vinculo);
    };
    return GeraInicio(t, pedido, "evtAdmissao", escreve);
}

}  // namespace pm
