#include "platform/vekcontrols2/TContratoESocial.h"

#include <array>

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/ValorPorCompetencia.h"
#include "platform/vekcontrols2/ValoresLidos.h"

namespace pm {
namespace {

// undSalFixo of the kind of salary (BDTIPOCOL: monthly, daily, hourly, commission, special hourly).
constexpr std::array<int, 5> kUnidadeSalario{5, 2, 1, 7, 1};
constexpr int kJornadaControlada = 1;   // tpRegJor
constexpr int kAtividadeUrbana = 1;     // natAtividade
constexpr int kPrazoIndeterminado = 1;  // tpContr
constexpr int kDemaisJornadas = 9;      // tpJornada
constexpr int kSemTempoParcial = 0;     // tmpParc

}  // namespace

TContratoESocial TContratoESocial::Le(Transaction& t, int empresa, int colaborador, const TDateTime_VEK& data) {
    const DbRows colcon = t.Query(
        "select C.BDCPFCOL, C.BDMATRICULA, E.BDCNPJEMP from KPX_EMP_TCOLCON C join TEMPRESAS E on E.BDCODEMP = "
        "C.BDCODEMP where C.BDCODEMP = ? and C.BDCODCOL = ?",
        {empresa, colaborador});
    if (colcon.rows.empty()) throw Error(fmt::format("o colaborador {} da empresa {} não existe", colaborador, empresa));
    const DbRow& c = colcon.rows.front();
    TContratoESocial k;
    k.cpf = OnlyDigits(TextoLido(c[0]));
    k.matricula = TextoLido(c[1]).empty() ? std::to_string(colaborador) : TextoLido(c[1]);
    k.cnpjEstabelecimento = OnlyDigits(TextoLido(c[2]));
    const int competencia = data.GetAnoMes();
    const auto vigente = [&](const char* coluna, const char* tabela) {
        return ValorPorCompetencia(t, coluna, tabela, empresa, colaborador, competencia);
    };
    k.categoria = vigente("BDCATEGORIAESOCIAL", "KPXF_EMP_TCOLCON_FGTSGPS");
    k.horasSemanais = vigente("BDHORASSEMANAISCOL", "KPXF_EMP_TCOL_CALC");
    const DbValue tipo = vigente("BDTIPOCOL", "KPXF_EMP_TCOL_CALC");
    k.tipoSalario = tipo.IsNull() ? 0 : tipo.AsInt32();
    const DbValue sindicato = vigente("BDCODSINTRAB", "KPX_EMP_TCOL_VINC");
    if (!sindicato.IsNull()) {
        const DbRows s = t.Query("select BDCNPJSINTRAB from KPX_BASE_TSINDTRAB where BDCODSINTRAB = ?", {sindicato});
        if (!s.rows.empty()) k.cnpjSindicato = OnlyDigits(TextoLido(s.rows[0][0]));
    }
    // The latest dated salary on the day, else the admission's.
    DbRows salario = t.Query("select first 1 BDSALBASECOL from KPX_EMP_TCOLCON_CALCDIA where BDCODEMP = ? and BDCODCOL = ? "
                             "and BDDATACOL <= ? order by BDDATACOL desc",
                             {empresa, colaborador, data});
    if (salario.rows.empty())
        salario = t.Query("select BDSALINICOL from KPX_EMP_TCOL_ADM where BDCODEMP = ? and BDCODCOL = ?", {empresa, colaborador});
    if (!salario.rows.empty() && !salario.rows[0][0].IsNull()) k.salario = salario.rows[0][0].AsCurrency();
    return k;
}

void TContratoESocial::EscreveCeletista(TEventoXml::No& celetista) const {
    celetista.Inteiro("tpRegJor", kJornadaControlada).Inteiro("natAtividade", kAtividadeUrbana).Texto("cnpjSindCategProf", cnpjSindicato);
}

void TContratoESocial::EscreveInfoContrato(TEventoXml::No& vinculo) const {
    TEventoXml::No contrato = vinculo.Grupo("infoContrato");
    contrato.Inteiro("codCateg", categoria);
    contrato.Grupo("remuneracao")
        .Valor("vrSalFx", salario)
        .Inteiro("undSalFixo", kUnidadeSalario.at(static_cast<size_t>(tipoSalario >= 0 && tipoSalario < 5 ? tipoSalario : 0)));
    contrato.Grupo("duracao").Inteiro("tpContr", kPrazoIndeterminado);
    contrato.Grupo("localTrabalho").Grupo("localTrabGeral").Inteiro("tpInsc", 1).Texto("nrInsc", cnpjEstabelecimento);
    TEventoXml::No horario = contrato.Grupo("horContratual");
    if (!horasSemanais.IsNull()) horario.Decimal("qtdHrsSem", horasSemanais.AsCurrency(), 2);
    horario.Inteiro("tpJornada", kDemaisJornadas).Inteiro("tmpParc", kSemTempoParcial);
    if (!horasSemanais.IsNull())
        horario.Texto("dscJorn", fmt::format("{} horas semanais", std::string(Trim(horasSemanais.AsCurrency().ToString(0)))));
}

}  // namespace pm
