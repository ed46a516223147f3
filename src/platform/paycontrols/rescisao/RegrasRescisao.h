#pragma once
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/rescisao/TAvPResc.h"

namespace pm {

struct TEntradaRescisao;
struct TRegrasMotivoRescisao;

// The notice every contract of more than a year's service starts from (CLT art. 487, II).
inline constexpr int kDiasAvisoMinimo = 30;

// The notice the employer owes (Lei 12.506): 30 days and 3 more per full year of service from
// the admission to `dataAviso`, at most 90.
int DiasAvisoPrevio(const TDateTime_VEK& admissao, const TDateTime_VEK& dataAviso);

// The notice the employee gives on resigning: 30 days, whatever the length of service.
inline constexpr int kDiasAvisoEmpregado = 30;

// Days of the notice that the termination entry proposes: worked (paid as salary within the
// contract) and indemnified (Currency days, a half day possible), from the reason's rules, its
// notice kind and the days the law gives (`diasDireito`). A worked notice of the employer is 30
// days, the days beyond them are indemnified; the half of art. 484-A and of reciprocal fault
// falls on the indemnified days.
struct TDiasAviso {
    int trabalhados = 0;
    Currency indenizados;
    bool operator==(const TDiasAviso&) const = default;
};
TDiasAviso PropoeDiasAviso(const TRegrasMotivoRescisao& regras, TAvPResc tipo, int diasDireito);

// The end of the contract with the indemnified notice projected (art. 487, § 1): the
// termination date plus its whole days; the date itself without indemnified days.
TDateTime_VEK ProjecaoAvisoPrevio(const TDateTime_VEK& dataRescisao, Currency diasIndenizados);

// The end of the contract that 13th and vacation count to: the indemnified notice of the
// employer projected, the termination date otherwise.
TDateTime_VEK FimContratoProjetado(const TEntradaRescisao& entrada);

// Days after the end of the contract within which the termination is paid (CLT art. 477, § 6).
constexpr int kPrazoPagamentoRescisao = 10;
// Payment of the termination (CLT art. 477, § 6): up to ten days counted from the end of the
// contract, the last day not a Saturday, Sunday or one of `feriados`; the payment moves back to
// the working day before, since paying later owes the fine of § 8.
TDateTime_VEK DataPagamentoRescisao(const TDateTime_VEK& dataRescisao, const std::vector<TDateTime_VEK>& feriados = {});

}  // namespace pm
