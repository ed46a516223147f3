#pragma once
#include <string>
#include <vector>

#include "calc/individual/abas/TGradeAba.h"

namespace pm {

class TInfoParcelamentoCalculo;
class TStringGrid;

// The worker-credit tab of the normal-payroll screen: the loan instalments of the calculation, a
// TOTAL row, and the largest instalment the pay allowed with how it was reached as its hint.
class TAbaCreditoTrabalhador {
public:
    static constexpr const char* kTotal = "TOTAL";

    struct TPaineis {
        TGradeAba grade{{150, 300, 110, 110}, {"Contrato", "Banco", "Parcela contratada", "Valor descontado"}};
        std::string parcelaMaxima;
        std::string dicaParcelaMaxima;
    };

    static TPaineis Carrega(const TInfoParcelamentoCalculo& parcelas);
    // The instalments as contracted, without what was deducted (the salary advance's and the
    // vacation's tabs), in columns of those widths.
    static TGradeAba Contratadas(const TInfoParcelamentoCalculo& parcelas, std::vector<int> larguras = {180, 350, 110});
    // The grid's look: the amounts from column `primeiroValor` right-aligned, the TOTAL row white
    // and bold on grey.
    static void Desenha(TStringGrid& grade, int primeiroValor);
};

}  // namespace pm
