/*
 * Builds the list that presents the transport and meal voucher screens to the program under the
 * "Lançamentos/Vales" group. Each voucher kind contributes a computation, a consult and a report,
 * in that order, and the two kinds follow the same pattern. Each entry binds a form class to a
 * unit name, a class kind and a caption.
 */
#include "entries/ValesUnits.h"

#include "entries/TfrConsultaProcessoLancValeRefeicao.h"
#include "entries/TfrConsultaProcessoLancValeTransporte.h"
#include "entries/TfrProcessoLancValeRefeicao.h"
#include "entries/TfrProcessoLancValeTransporte.h"
#include "entries/TfrRelatorioValeRefeicao.h"
#include "entries/TfrRelatorioValeTransporte.h"

namespace pm {

std::vector<TPackageUnit> ValesUnits() {
    // Each consult is wrapped in UnderRightOf with its own computation class as the argument, so
    // replacing a computation class means changing it in both entries.
    return InGroup(
        "Lançamentos/Vales",
        std::vector<TPackageUnit>{
            ClassUnit<TfrProcessoLancValeTransporte>("uProcessoLancValeTransporte", TClassKind::Process, "Apuração de vale transporte"),
            UnderRightOf<TfrProcessoLancValeTransporte>(ClassUnit<TfrConsultaProcessoLancValeTransporte>(
                "uConsultaProcessoLancValeTransporte", TClassKind::Consult, "Consulta de lançamentos de vale transporte")),
            ClassUnit<TfrRelatorioValeTransporte>("uRelatorioValeTransporte", TClassKind::Report, "Relatório vale transporte"),
            ClassUnit<TfrProcessoLancValeRefeicao>("uProcessoLancValeRefeicao", TClassKind::Process, "Apuração de vale refeição"),
            UnderRightOf<TfrProcessoLancValeRefeicao>(ClassUnit<TfrConsultaProcessoLancValeRefeicao>(
                "uConsultaProcessoLancValeRefeicao", TClassKind::Consult, "Consulta de lançamentos de vale refeição")),
            ClassUnit<TfrRelatorioValeRefeicao>("uRelatorioValeRefeicao", TClassKind::Report, "Relatório vale refeição"),
        });
}

}  // namespace pm
