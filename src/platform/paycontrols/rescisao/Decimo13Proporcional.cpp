#include "platform/paycontrols/rescisao/Decimo13Proporcional.h"

#include <algorithm>

namespace pm {
namespace {

constexpr int kDiasFracaoMes = 15;

}  // namespace

int Avos13Proporcional(const TDateTime_VEK& admissao, const TDateTime_VEK& fim) {
    if (admissao.IsEmpty() || fim.IsEmpty() || fim < admissao) return 0;
    int avos = 0;
    for (int mes = 1; mes <= fim.Month(); ++mes) {
        const TDateTime_VEK primeiro = TDateTime_VEK::FromYmd(fim.Year(), mes, 1);
        const TDateTime_VEK inicio = std::max(primeiro, admissao);
        const TDateTime_VEK termino = std::min(primeiro.LastDayOfMonth(), fim);
        if (termino < inicio) continue;
        if (TDateTime_VEK::DaysBetween_VEK(inicio, termino, true) >= kDiasFracaoMes) ++avos;
    }
    return avos;
}

Currency Decimo13Proporcional(Currency remuneracao, int avos, int divisor) {
    return remuneracao.Prorated(avos, 12 * static_cast<int64_t>(divisor), 2, RoundingRule::HalfUp);
}

}  // namespace pm
