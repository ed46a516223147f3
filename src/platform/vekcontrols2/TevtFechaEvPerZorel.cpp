#include "platform/vekcontrols2/TevtFechaEvPerZorel.h"

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {
namespace {

int ChavePeriodo(int competencia, bool anual) { return anual ? competencia / 100 : competencia; }

// How many events of `tipo` of the employer's companies in the period are in the states given.
int Conta(Transaction& t, int empregador, int tipo, int competencia, bool anual, const DbParams& status) {
    std::string marcas;
    for (size_t i = 0; i < status.size(); ++i) marcas += i ? ", ?" : "?";
    DbParams params{empregador, empregador, tipo};
    std::string periodo = anual ? " and A.BDREFARQ between ? and ?" : " and A.BDREFARQ = ?";
    if (anual) {
        params.emplace_back(competencia / 100 * 100 + 1);
        params.emplace_back(competencia / 100 * 100 + 12);
    } else {
        params.emplace_back(competencia);
    }
    params.insert(params.end(), status.begin(), status.end());
    return t.Query("select count(*) from KPX_ESOCIAL_TARQUIVO A join TEMPRESAS E on E.BDCODEMP = A.BDCODEMP where "
                   "(E.BDCODEMP = ? or E.BDCODMATRIZ = ?) and A.BDCODTIPO = ?" + periodo + " and A.BDSTATUS in (" + marcas + ")",
                   params)
        .rows.front()[0]
        .AsInt32();
}

}  // namespace

bool TevtFechaEvPerZorel::EstaFechado(DbContext& db, int empresa, int competencia, bool anual) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    return EstaFechado(t, empresa, competencia, anual);
}

bool TevtFechaEvPerZorel::EstaFechado(Transaction& t, int empresa, int competencia, bool anual) {
    const TEmpregadorESocial empregador = LeEmpregadorESocial(t, empresa);
    const DbRows r = t.Query("select BDFECHADO from KPX_ESOCIAL_TPERIODO where BDCODEMP = ? and BDPERAPUR = ?",
                             {empregador.empresa, ChavePeriodo(competencia, anual)});
    return !r.rows.empty() && r.rows.front()[0].AsString() == "TRUE";
}

void TevtFechaEvPerZorel::MarcaPeriodo(Transaction& t, int empregador, int competencia, bool anual, bool fechado, int codigo) {
    t.Execute("update or insert into KPX_ESOCIAL_TPERIODO (BDCODEMP, BDPERAPUR, BDFECHADO, BDCODARQUIVO) values (?, ?, ?, ?) "
              "matching (BDCODEMP, BDPERAPUR)",
              {empregador, ChavePeriodo(competencia, anual), fechado ? "TRUE" : "FALSE", codigo});
}

int TevtFechaEvPerZorel::Execute() {
    if (FCodigoEmpresa <= 0) throw Error("fechamento do eSocial solicitado sem a empresa");
    const int competencia = Referencia();
    if (competencia == 0) throw Error("fechamento do eSocial solicitado sem a competência");
    return Escreve([&](Transaction& t) {
        const TEmpregadorESocial empregador = LeEmpregadorESocial(t, FCodigoEmpresa);
        if (!forcarInclusao_ && !PeriodoAberto(t, empregador, competencia, FApuracaoAnual, "S-1299")) return 0;
        const std::string periodo = FApuracaoAnual ? std::to_string(competencia / 100)
                                                   : fmt::format("{:02}/{:04}", competencia % 100, competencia / 100);
        // A period closes over what was declared: an event still waiting or invalid would be left out.
        const DbParams pendentes{kStatusEvtSolicitado, kStatusEvtInvalido};
        const DbParams declarados{kStatusEvtGerado, kStatusEvtEnviado, kStatusEvtAceito};
        for (const auto& [tipo, nome] : {std::pair{kEvtS1200, "S-1200"}, std::pair{kEvtS1210, "S-1210"}})
            if (const int n = Conta(t, empregador.empresa, tipo, competencia, FApuracaoAnual, pendentes); n > 0) {
                Inconsistencia(fmt::format("Empresa: {}: o período {} não foi fechado no eSocial: {} evento(s) {} pendente(s) "
                                           "ou inválido(s). Gere-os de novo antes do fechamento.",
                                           FCodigoEmpresa, periodo, n, nome));
                return 0;
            }
        const auto sim = [&](int tipo) {
            return Conta(t, empregador.empresa, tipo, competencia, FApuracaoAnual, declarados) > 0 ? "S" : "N";
        };
        auto xml = NovoEventoPeriodico(t, empregador, "evtFechaEvPer", {competencia, FApuracaoAnual, false, true});
        xml->Evento()
            .Grupo("infoFech")
            .Texto("evtRemun", sim(kEvtS1200))
            .Texto("evtPgtos", sim(kEvtS1210))
            .Texto("evtComProd", "N")
            .Texto("evtContratAvNP", "N")
            .Texto("evtInfoComplPer", "N")
            .Texto("indExcApur1250", FEvtIndExcApur1250 == "S" ? "S" : "")
            .Texto("transDCTFWeb", FEvtTransDCTFWEB == "S" ? "S" : "");
        Solicitacao s;
        s.empresa = empregador.empresa;
        s.tipo = kEvtS1299;
        s.referencia = competencia;
        s.chave = fmt::format("S1299_{}_{}", empregador.empresa, ChavePeriodo(competencia, FApuracaoAnual));
        s.descricao = "S-1299 do período " + periodo;
        if (FcodAgenTolve > 0) s.motivo = "Solicitado pelo agendamento " + std::to_string(FcodAgenTolve) + " do Tolve";
        int codigo = 0;
        if (!GravaEvento(t, s, *xml, &codigo)) return 0;
        MarcaPeriodo(t, empregador.empresa, competencia, FApuracaoAnual, true, codigo);
        return codigo;
    });
}

}  // namespace pm
