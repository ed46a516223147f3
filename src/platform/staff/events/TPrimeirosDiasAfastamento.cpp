#include "platform/staff/events/TPrimeirosDiasAfastamento.h"

#include <algorithm>

namespace pm {

std::optional<TDiasDoAfastamento> TPrimeirosDiasAfastamento::DoEmpregador(const TAfastamento& a) {
    if (a.inicio.IsEmpty() || a.carencia <= 0) return std::nullopt;
    TDateTime_VEK ultimo = a.inicio.AddDays(a.carencia - 1);
    // a situation without its own start starts on the first day away, as every reading of it takes it
    ultimo = std::min(ultimo, (a.inicioSituacao.IsEmpty() ? a.inicio : a.inicioSituacao).AddDays(-1));
    if (!a.fim.IsEmpty()) ultimo = std::min(ultimo, a.fim);
    if (ultimo < a.inicio) return std::nullopt;
    return TDiasDoAfastamento{a.inicio, ultimo};
}

std::optional<TDiasDoAfastamento> TPrimeirosDiasAfastamento::SemSalario(const TAfastamento& a) {
    if (a.inicio.IsEmpty()) return std::nullopt;
    const std::optional<TDiasDoAfastamento> doEmpregador = DoEmpregador(a);
    const TDateTime_VEK primeiro = doEmpregador ? doEmpregador->fim.AddDays(1) : a.inicio;
    if (!a.fim.IsEmpty() && a.fim < primeiro) return std::nullopt;
    return TDiasDoAfastamento{primeiro, a.fim};
}

TDateTime_VEK TPrimeirosDiasAfastamento::InicioDaSituacao(const TDateTime_VEK& inicio, int carencia,
                                                          const std::vector<TAfastamento>& anteriores) {
    if (inicio.IsEmpty()) return {};
    int restam = std::max(carencia, 0);
    int usados = 0;
    for (const TAfastamento& anterior : anteriores) {
        // the benefit was granted: the new leave extends it (§ 3)
        if (SemSalario(anterior)) return inicio;
        const std::optional<TDiasDoAfastamento> pagos = DoEmpregador(anterior);
        if (!pagos) continue;
        usados += (pagos->fim - pagos->inicio) + 1;
        // what its own start left, the leaves it continued itself counted (§ 5)
        restam = std::min(restam, (anterior.inicioSituacao - anterior.fim) - 1);
    }
    restam = std::max(std::min(restam, carencia - usados), 0);
    return inicio.AddDays(restam);
}

}  // namespace pm
