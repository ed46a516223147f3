#include "platform/paycontrols/rescisao/RegrasRescisao.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/paycontrols/rescisao/TEntradaRescisao.h"
#include "platform/paycontrols/rescisao/TRegrasMotivoRescisao.h"
#include "platform/staff/managers/DataPagamentoFolha.h"

namespace pm {
namespace {


constexpr int kDiasAvisoPorAno = 3;
constexpr int kDiasAvisoMaximo = 90;

}  // namespace

int DiasAvisoPrevio(const TDateTime_VEK& admissao, const TDateTime_VEK& dataAviso) {
    if (admissao.IsEmpty() || dataAviso.IsEmpty()) throw Error("DiasAvisoPrevio: data vazia");
    int anos = 0;
    // the 3 days of a year count once the contract passes that year: from the admission's
    // anniversary on (Lei 12.506/2011; MTE Circular 10/2012)
    while (admissao.AddYears(anos + 1) <= dataAviso) ++anos;
    return std::min(kDiasAvisoMinimo + kDiasAvisoPorAno * anos, kDiasAvisoMaximo);
}

TDiasAviso PropoeDiasAviso(const TRegrasMotivoRescisao& regras, TAvPResc tipo, int diasDireito) {
    TDiasAviso dias;
    if (regras.avisoDoEmpregado) {
        if (tipo == TAvPResc::aprTrabalhado) dias.trabalhados = kDiasAvisoEmpregado;
        return dias;
    }
    if (!regras.avisoDoEmpregador) return dias;
    int indenizados = 0;
    if (tipo == TAvPResc::aprIndenizado) {
        indenizados = diasDireito;
    } else if (tipo == TAvPResc::aprTrabalhado) {
        dias.trabalhados = std::min(diasDireito, kDiasAvisoMinimo);
        indenizados = diasDireito - dias.trabalhados;
    }
    dias.indenizados = Currency::FromInteger(indenizados);
    if (regras.metadeAviso) dias.indenizados = dias.indenizados.DividedBy(2, 4, RoundingRule::HalfUp);
    return dias;
}

TDateTime_VEK ProjecaoAvisoPrevio(const TDateTime_VEK& dataRescisao, Currency diasIndenizados) {
    return dataRescisao.AddDays(static_cast<int>(diasIndenizados.RoundTo(0, RoundingRule::Truncate).IntegerPart()));
}

TDateTime_VEK FimContratoProjetado(const TEntradaRescisao& e) {
    const TRegrasMotivoRescisao* regras = RegrasMotivoRescisao(e.codMotESocial);
    const bool projeta = regras && regras->avisoDoEmpregador && e.diasAvisoIndenizado.Sign() > 0;
    return projeta ? ProjecaoAvisoPrevio(e.dataRescisao, e.diasAvisoIndenizado) : e.dataRescisao;
}

TDateTime_VEK DataPagamentoRescisao(const TDateTime_VEK& dataRescisao, const std::vector<TDateTime_VEK>& feriados) {
    if (dataRescisao.IsEmpty()) throw Error("DataPagamentoRescisao: data vazia");
    return UltimoDiaUtilBancario(dataRescisao.AddDays(kPrazoPagamentoRescisao), feriados);
}

}  // namespace pm
