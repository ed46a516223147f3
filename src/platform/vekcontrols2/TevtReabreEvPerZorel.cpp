#include "platform/vekcontrols2/TevtReabreEvPerZorel.h"

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"
#include "platform/vekcontrols2/TevtFechaEvPerZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

int TevtReabreEvPerZorel::Execute() {
    if (FCodigoEmpresa <= 0) throw Error("reabertura do eSocial solicitada sem a empresa");
    const int competencia = Referencia();
    if (competencia == 0) throw Error("reabertura do eSocial solicitada sem a data do evento");
    return Escreve([&](Transaction& t) {
        if (!forcarInclusao_ && !TevtFechaEvPerZorel::EstaFechado(t, FCodigoEmpresa, competencia, FApuracaoAnual)) return 0;
        const TEmpregadorESocial empregador = LeEmpregadorESocial(t, FCodigoEmpresa);
        auto xml = NovoEventoPeriodico(t, empregador, "evtReabreEvPer", {competencia, FApuracaoAnual, false, true});
        const int periodo = FApuracaoAnual ? competencia / 100 : competencia;
        Solicitacao s;
        s.empresa = empregador.empresa;
        s.tipo = kEvtS1298;
        s.referencia = competencia;
        s.chave = fmt::format("S1298_{}_{}", empregador.empresa, periodo);
        s.descricao = FApuracaoAnual ? fmt::format("S-1298 do período {}", periodo)
                                     : fmt::format("S-1298 do período {:02}/{:04}", competencia % 100, competencia / 100);
        if (FcodAgenTolve > 0) s.motivo = "Solicitado pelo agendamento " + std::to_string(FcodAgenTolve) + " do Tolve";
        int codigo = 0;
        if (!GravaEvento(t, s, *xml, &codigo)) return 0;
        TevtFechaEvPerZorel::MarcaPeriodo(t, empregador.empresa, competencia, FApuracaoAnual, false, codigo);
        return codigo;
    });
}

}  // namespace pm
