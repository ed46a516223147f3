#include "platform/vekcontrols2/TevtAltContratualZorel.h"

#include <array>

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"
#include "platform/vekcontrols2/ValorPorCompetencia.h"

namespace pm {
namespace {

// undSalFixo of the kind of salary (BDTIPOCOL: monthly, daily, hourly, commission, special hourly).
constexpr std::array<int, 5> kUnidadeSalario{5, 2, 1, 7, 1};
constexpr int kRegimeGeral = 1;        // tpRegPrev: RGPS
constexpr int kJornadaSemanal = 1;     // tpRegJor: subject to working-time control
constexpr int kAtividadeUrbana = 1;    // natAtividade
constexpr int kPrazoIndeterminado = 1; // tpContr
constexpr int kDemaisJornadas = 9;     // tpJornada
constexpr int kSemTempoParcial = 0;    // tmpParc

std::string Texto(const DbValue& v) { return v.IsNull() ? std::string() : std::string(Trim(v.AsString())); }

}  // namespace

int TevtAltContratualZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    if (FDataEvento.IsEmpty()) throw Error("alteração contratual do eSocial solicitada sem a data da alteração");
    const int competencia = FDataEvento.GetAnoMes();
    const DbRows colcon = t.Query(
        "select C.BDCPFCOL, C.BDMATRICULA, E.BDCNPJEMP from KPX_EMP_TCOLCON C join TEMPRESAS E on E.BDCODEMP = "
        "C.BDCODEMP where C.BDCODEMP = ? and C.BDCODCOL = ?",
        {FCodigoEmpresa, FCodigoColaborador});
    if (colcon.rows.empty())
        throw Error(fmt::format("o colaborador {} da empresa {} não existe", FCodigoColaborador, FCodigoEmpresa));
    const DbRow& c = colcon.rows.front();
    const auto vigente = [&](const char* coluna, const char* tabela) {
        return ValorPorCompetencia(t, coluna, tabela, FCodigoEmpresa, FCodigoColaborador, competencia);
    };
    const DbValue categoria = vigente("BDCATEGORIAESOCIAL", "KPXF_EMP_TCOLCON_FGTSGPS");
    const DbValue tipoSalario = vigente("BDTIPOCOL", "KPXF_EMP_TCOL_CALC");
    const DbValue horasSemanais = vigente("BDHORASSEMANAISCOL", "KPXF_EMP_TCOL_CALC");
    const DbValue sindicato = vigente("BDCODSINTRAB", "KPX_EMP_TCOL_VINC");
    const DbRows cnpjSindicato =
        t.Query("select BDCNPJSINTRAB from KPX_BASE_TSINDTRAB where BDCODSINTRAB = ?", {sindicato.IsNull() ? DbValue(0) : sindicato});
    // The salary of the change: the latest dated salary on the day, else the admission's.
    DbRows salario = t.Query("select first 1 BDSALBASECOL from KPX_EMP_TCOLCON_CALCDIA where BDCODEMP = ? and BDCODCOL = ? "
                             "and BDDATACOL <= ? order by BDDATACOL desc",
                             {FCodigoEmpresa, FCodigoColaborador, FDataEvento});
    if (salario.rows.empty())
        salario = t.Query("select BDSALINICOL from KPX_EMP_TCOL_ADM where BDCODEMP = ? and BDCODCOL = ?",
                          {FCodigoEmpresa, FCodigoColaborador});

    const TEmpregadorESocial empregador = LeEmpregadorESocial(t, FCodigoEmpresa);
    Solicitacao s = pedido;
    s.descricao = fmt::format("S-2206 do colaborador {} de {}", FCodigoColaborador, FDataEvento.GetParseToStr(FmtDate));
    auto xml = NovoEventoRetificavel(t, empregador, "evtAltContratual", ReciboAceito(t, kEvtS2206, s.chave));
    TEventoXml::No evento = xml->Evento();
    const std::string matricula = Texto(c[1]);
    evento.Grupo("ideVinculo")
        .Texto("cpfTrab", OnlyDigits(Texto(c[0])))
        .Texto("matricula", matricula.empty() ? std::to_string(FCodigoColaborador) : matricula);
    TEventoXml::No alt = evento.Grupo("altContratual");
    alt.Data("dtAlteracao", FDataEvento);
    TEventoXml::No vinculo = alt.Grupo("vinculo");
    vinculo.Inteiro("tpRegPrev", kRegimeGeral);
    vinculo.Grupo("infoRegimeTrab")
        .Grupo("infoCeletista")
        .Inteiro("tpRegJor", kJornadaSemanal)
        .Inteiro("natAtividade", kAtividadeUrbana)
        .Texto("cnpjSindCategProf", cnpjSindicato.rows.empty() ? std::string() : OnlyDigits(Texto(cnpjSindicato.rows[0][0])));
    TEventoXml::No contrato = vinculo.Grupo("infoContrato");
    contrato.Inteiro("codCateg", categoria);
    const int tipo = tipoSalario.IsNull() ? 0 : tipoSalario.AsInt32();
    contrato.Grupo("remuneracao")
        .Valor("vrSalFx", salario.rows.empty() || salario.rows[0][0].IsNull() ? Currency() : salario.rows[0][0].AsCurrency())
        .Inteiro("undSalFixo", kUnidadeSalario.at(static_cast<size_t>(tipo >= 0 && tipo < 5 ? tipo : 0)));
    contrato.Grupo("duracao").Inteiro("tpContr", kPrazoIndeterminado);
    contrato.Grupo("localTrabalho").Grupo("localTrabGeral").Inteiro("tpInsc", 1).Texto("nrInsc", OnlyDigits(Texto(c[2])));
    TEventoXml::No horario = contrato.Grupo("horContratual");
    if (!horasSemanais.IsNull()) horario.Decimal("qtdHrsSem", horasSemanais.AsCurrency(), 2);
    horario.Inteiro("tpJornada", kDemaisJornadas).Inteiro("tmpParc", kSemTempoParcial);
    if (!horasSemanais.IsNull())
        horario.Texto("dscJorn", fmt::format("{} horas semanais", std::string(Trim(horasSemanais.AsCurrency().ToString(0)))));
    int codigo = 0;
    GravaEvento(t, s, *xml, &codigo);
    return codigo;
}

}  // namespace pm
