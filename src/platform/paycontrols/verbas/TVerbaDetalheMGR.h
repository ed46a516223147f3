#pragma once
#include <string>

#include "platform/core/Currency.h"

namespace pm {

class Transaction;

// The detail lines of the stored verbas of the four payrolls a detail can belong to, one row of
// a descriptor each: 0 normal (KPXF_EMP_TVERBAFN_DET), 1 normal per service taker
// (KPXF_EMP_TVERBAFT_DET), 2 intermittent (KPXF_EMP_TVERBAINT_DET), 3 intermittent per service
// taker (KPXF_EMP_TVERBATOMINT_DET). Lines are written in the caller's transaction.
class TVerbaDetalheMGR {
public:
    // The lines of the health-plan apportionment per beneficiary.
    static constexpr int kTipoDetalhePlanoSaude = 8;

    // The calculation a line belongs to: the taker's order and the intermittent contract where
    // the payroll has them (ignored otherwise).
    struct TChave {
        int empresa = 0;
        int colaborador = 0;
        int referencia = 0;
        int ordem = 0;
        int contrato = 0;
    };

    static bool TipoValido(int tipo) { return tipo >= 0 && tipo <= 3; }
    static const char* Tabela(int tipo);

    // Deletes the verba's lines of the calculation that carry an auxiliary info: the ones a
    // process generated and replaces; the engine's own lines have none and stay.
    static void ExcluiGerados(Transaction& t, int tipo, const TChave& chave, int verba);
    // One line (item 0, references 0, detail order 0) of `tipoDetalhe`.
    static void Insere(Transaction& t, int tipo, const TChave& chave, int verba, Currency valor, int tipoDetalhe,
                       const std::string& detalhe, const std::string& infAux);
};

}  // namespace pm
