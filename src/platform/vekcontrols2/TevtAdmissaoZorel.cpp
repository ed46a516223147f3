#include "platform/vekcontrols2/TevtAdmissaoZorel.h"

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TContratoESocial.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"
#include "platform/vekcontrols2/ValorPorCompetencia.h"

namespace pm {
namespace {

constexpr int kAdmissao = 1;        // tpAdmissao
constexpr int kAdmissaoNormal = 1;  // indAdmissao
constexpr int kCeletista = 1;       // tpRegTrab
constexpr int kRegimeGeral = 1;     // tpRegPrev

std::optional<int64_t> Codigo(const DbValue& v) {
    return v.IsNull() ? std::nullopt : std::optional<int64_t>(v.AsInt64());
}
const char* SimNao(const DbValue& flag) { return !flag.IsNull() && flag.AsString() == "TRUE" ? "S" : "N"; }

}  // namespace

int TevtAdmissaoZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    const DbRows colcon = t.Query(
        "select C.BDDATAADMCOL, C.BDDATANASCCOL, H.BDCODPAISNAS, H.BDCODPAIS, F.BDDATAININAOPERIOD from KPX_EMP_TCOLCON C "
        "left join KPX_EMP_TCOL_HIST H on H.BDCODEMP = C.BDCODEMP and H.BDCODCOL = C.BDCODCOL left join "
        "KPX_ESOCIAL_TFASEAMENTO F on F.BDCODEMP = C.BDCODEMP where C.BDCODEMP = ? and C.BDCODCOL = ?",
        {FCodigoEmpresa, FCodigoColaborador});
    if (colcon.rows.empty() || colcon.rows[0][0].IsNull())
        throw Error(fmt::format("admissão do eSocial solicitada para o colaborador {} da empresa {}, sem admissão cadastrada",
                                FCodigoColaborador, FCodigoEmpresa));
    const DbRow& c = colcon.rows.front();
    const TDateTime_VEK admissao = c[0].AsDate();
    const int competencia = admissao.GetAnoMes();
    FDataEvento = admissao;
    const TContratoESocial contrato = TContratoESocial::Le(t, FCodigoEmpresa, FCodigoColaborador, admissao);
    const auto vigente = [&](const char* coluna, const char* tabela) {
        return ValorPorCompetencia(t, coluna, tabela, FCodigoEmpresa, FCodigoColaborador, competencia);
    };

    const TEmpregadorESocial empregador = LeEmpregadorESocial(t, FCodigoEmpresa);
    Solicitacao s = pedido;
    s.referencia = competencia;
    s.chave = fmt::format("S2200_{}_{}", FCodigoEmpresa, FCodigoColaborador);
    s.descricao = fmt::format("S-2200 do colaborador {}", FCodigoColaborador);
    auto xml = NovoEventoRetificavel(t, empregador, "evtAdmissao", ReciboAceito(t, kEvtS2200, s.chave));
    TEventoXml::No evento = xml->Evento();

    TEventoXml::No trab = evento.Grupo("trabalhador");
    const DbValue sexo = vigente("BDSEXOCOL", "KPX_EMP_TCOLCON_CAD");
    trab.Texto("cpfTrab", contrato.cpf)
        .Texto("nmTrab", vigente("BDNOMCOL", "KPX_EMP_TCOLCON_CAD"))
        .Texto("sexo", sexo.IsNull() || sexo.AsInt32() < 0 ? "" : sexo.AsInt32() == 0 ? "F" : "M")
        .Inteiro("racaCor", vigente("BDCORCOL", "KPX_EMP_TCOLCON_FIS"))
        .Inteiro("estCiv", vigente("BDESTCIVCOL", "KPX_EMP_TCOLCON_CAD"))
        .Codigo("grauInstr", Codigo(vigente("BDGRAUINSTCOL", "KPX_EMP_TCOLCON_CAD")), 2)
        .Texto("nmSoc", vigente("BDNMSOCIAL", "KPX_EMP_TCOLCON_FIS"));
    trab.Grupo("nascimento")
        .Data("dtNascto", c[1].IsNull() ? TDateTime_VEK() : c[1].AsDate())
        .Codigo("paisNascto", Codigo(c[2]), 3)
        .Codigo("paisNac", Codigo(c[3]), 3);
    // Declared when the record says something of it.
    const DbRows fis = t.Query("select first 1 BDDEFFIS, BDDEFVIS, BDDEFAUD, BDDEFMEN, BDDEFINT, BDREAB from "
                               "KPX_EMP_TCOLCON_FIS where BDCODEMP = ? and BDCODCOL = ? and BDREFCOL <= ? order by BDREFCOL desc",
                               {FCodigoEmpresa, FCodigoColaborador, competencia});
    if (!fis.rows.empty()) {
        const DbRow& f = fis.rows.front();
        bool alguma = false;
        for (const DbValue& v : f) alguma = alguma || (!v.IsNull() && v.AsString() == "TRUE");
        if (alguma)
            trab.Grupo("infoDeficiencia")
                .Texto("defFisica", SimNao(f[0]))
                .Texto("defVisual", SimNao(f[1]))
                .Texto("defAuditiva", SimNao(f[2]))
                .Texto("defMental", SimNao(f[3]))
                .Texto("defIntelectual", SimNao(f[4]))
                .Texto("reabReadap", SimNao(f[5]));
    }
    for (const DbRow& d : t.Query(
             "select T.BDCODESOCIAL, D.BDNOMEDPN, D.BDDATANASCDPN, D.BDCPFDPN, D.BDDEPIRDPN, D.BDSALFAMDPN from "
             "KPX_EMP_TDEP_REF D left join KPX_TTIPO_DEP_ESOCIAL T on T.BDCODTIPODEP = D.BDPARENESCODPN where "
             "D.BDCODEMP = ? and D.BDCODCOL = ? and D.BDREFDPN = (select max(X.BDREFDPN) from KPX_EMP_TDEP_REF X where "
             "X.BDCODEMP = D.BDCODEMP and X.BDCODCOL = D.BDCODCOL and X.BDCODDPN = D.BDCODDPN) order by D.BDCODDPN",
             {FCodigoEmpresa, FCodigoColaborador})
                              .rows)
        trab.Grupo("dependente")
            .Codigo("tpDep", Codigo(d[0]), 2)
            .Texto("nmDep", d[1])
            .Data("dtNascto", d[2].IsNull() ? TDateTime_VEK() : d[2].AsDate())
            .Texto("cpfDep", d[3].IsNull() ? std::string() : OnlyDigits(d[3].AsString()))
            .Texto("depIRRF", SimNao(d[4]))
            .Texto("depSF", SimNao(d[5]));

    TEventoXml::No vinculo = evento.Grupo("vinculo");
    const bool cargaInicial = !c[4].IsNull() && admissao < c[4].AsDate();
    vinculo.Texto("matricula", contrato.matricula)
        .Inteiro("tpRegTrab", kCeletista)
        .Inteiro("tpRegPrev", kRegimeGeral)
        .Texto("cadIni", cargaInicial ? "S" : "N");
    TEventoXml::No celetista = vinculo.Grupo("infoRegimeTrab").Grupo("infoCeletista");
    celetista.Data("dtAdm", admissao).Inteiro("tpAdmissao", kAdmissao).Inteiro("indAdmissao", kAdmissaoNormal);
    contrato.EscreveCeletista(celetista);
    const DbValue opcao = vigente("BDDATAOPCAOFGTSCOL", "KPXF_EMP_TCOLCON_FGTSGPS");
    celetista.Grupo("FGTS").Data("dtOpcFGTS", opcao.IsNull() ? admissao : opcao.AsDate());
    contrato.EscreveInfoContrato(vinculo);
    int codigo = 0;
    GravaEvento(t, s, *xml, &codigo);
    return codigo;
}

}  // namespace pm
