/*
 * Answers queries on one averaging period from the figures that TMedias, its friend, keeps in it;
 * a code that is not there gives zero or null.
 */
#include "platform/paycontrols/medias/TPeriodo.h"

namespace pm {

std::string TPeriodo::GetDescTipoMediaSind() const {
    if (EhPeriodoDeFerias(TipoCalculoPeriodo)) return "Média legal (CLT art. 142)";
    if (EhPeriodoDe13(TipoCalculoPeriodo)) return "Média legal (Decreto 57.155/65 art. 2)";
    if (TipoCalculoPeriodo == TTipoCalculoPeriodo::tcpAvisoPrevio) return "Média legal (CLT art. 487 § 3)";
    // Reached by tcpSituacao and tcpTodos.
    return "Média legal dos últimos 12 meses";
}

bool TPeriodo::TemMesesComCalculo() const {
    for (const TVerbasPeriodo& m : Meses)
        if (m.TemCalculo) return true;
    return false;
}

Currency TPeriodo::SalHoraHERelMedias(int codigo) const {
    const auto r = salHoraHE_.find(codigo);
    return r == salHoraHE_.end() ? Currency() : r->second;
}

// The result points into VerbasMedias, so changing that vector can invalidate it.
const TVerbaCalc* TPeriodo::GetVerbaMedia(int codigo) const {
    for (const TVerbaCalc& v : VerbasMedias)
        if (v.codigo == codigo) return &v;
    return nullptr;
}

}  // namespace pm
