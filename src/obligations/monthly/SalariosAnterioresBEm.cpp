/*
 * Walks back month by month from the agreement's month and fills up to three salaries from months
 * that no impediment touches. One month cursor serves all three rounds, so a skipped month pushes
 * the later salaries further back. With an agreement in 202005, admission in 202001 and March
 * impeded, the months used are 202004, 202002 and 202001.
 */
#include "obligations/monthly/SalariosAnterioresBEm.h"

#include "platform/core/TReferencia_VEK.h"

namespace pm {

namespace {

bool Impedido(const TDadosSalariosBEm& dados, int referencia) {
    const TReferencia_VEK mes(referencia);
    const TDateTime_VEK primeiro = mes.GetPriDiaToDate();
    const TDateTime_VEK ultimo = mes.GetUltDiaToDate();
    // One shared day is enough: 31/03 to 05/04 blocks both March and April.
    for (const auto& [inicio, fim] : dados.impedimentos)
        if (!inicio.IsEmpty() && inicio <= ultimo && (fim.IsEmpty() || fim >= primeiro)) return true;
    return false;
}

int MesAnterior(int referencia) { return TReferencia_VEK(referencia).AddMonths(-1).GetAnoMesDB(); }

}  // namespace

TSalariosBEm UltimosTresSalarios(const TDadosSalariosBEm& dados, int referenciaAcordo) {
    TSalariosBEm salarios;
    std::optional<Currency>* alvos[] = {&salarios.ultimo, &salarios.penultimo, &salarios.antepenultimo};
    int referencia = referenciaAcordo;
    for (size_t i = 0; i < 3; ++i) {
        referencia = MesAnterior(referencia);
        while (referencia >= dados.referenciaAdmissao && Impedido(dados, referencia)) referencia = MesAnterior(referencia);
        if (referencia < dados.referenciaAdmissao) break;  // nothing worked before the admission
        if (i == 0) salarios.referenciaUltimo = referencia;
        // A month without a positive base still uses up its slot, which then stays empty.
        const auto base = dados.basesInss.find(referencia);
        if (base != dados.basesInss.end() && base->second.Sign() > 0) *alvos[i] = base->second;
        else if (i == 0 && dados.maiorRemuneracao && dados.maiorRemuneracao->Sign() > 0) *alvos[i] = *dados.maiorRemuneracao;
    }
    return salarios;
}

}  // namespace pm
