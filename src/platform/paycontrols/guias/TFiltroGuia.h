#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"

namespace pm {

// What a guide screen hands its guide manager.
struct TFiltroGuia {
    std::vector<int> empresas;      // none: every company with data of the competence
    int referencia = 0;             // YYYYMM (DARF IRRF: the payment month)
    int codigoImposto = 0;          // the tax code typed (TIMPOSTO)
    int tipoCalculo = 1;            // calculation-type code of the type combos (0 all)
    std::vector<int> colaboradores; // none: all
    int referenciaFinal = 0;        // complementary payroll: last competence
    int referenciaPagamento = 0;    // complementary payroll: payment competence
    int sindicato = 0;              // GRCS: 0 every union
    std::string notaFiscal;         // FunRural: one invoice; "" all
    int emissao = 0;                // FunRural: 0 one guide for the invoices, 1 one per invoice
    int tipoNFContratante = 0;      // contractors: 0 by participant, 1 by cost centre
    std::vector<int> terceiros;     // contractors: the participants typed (by participant only); none all
    std::vector<int64_t> centrosCusto;  // contractors: the cost centres typed (by cost centre only); none all
    int tipoFolhaAvulsa = 0;        // DARF IRRF: loose-payroll type (0 any)
    bool prorrogacaoPIS = false;    // DARF PIS: the 2020 postponement was accepted
    TDateTime_VEK pagamento;        // the day the guide is paid (empty: by its due date)
    TDateTime_VEK vencimento;       // a due date typed (empty: the guide's own rule)
};

}  // namespace pm
