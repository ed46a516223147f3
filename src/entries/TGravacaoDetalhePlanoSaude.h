#pragma once
#include <set>
#include <vector>

#include "platform/paycontrols/verbas/TVerbaDetalheMGR.h"
#include "platform/staff/managers/TListaVerbasValOpSaudeCalculo.h"

namespace pm {

class DbContext;

// The health plans' detail lines of a calculation: the lines generated earlier for the verbas
// excluded go and the verbas' apportioned lines come, in one write that lands whole or not at all.
class TGravacaoDetalhePlanoSaude {
public:
    // The lines written.
    static int Grava(DbContext& db, int tipo, const TVerbaDetalheMGR::TChave& chave, const std::set<int>& verbasExcluidas,
                     const std::vector<TListaVerbasValOpSaudeCalculo::TVerba>& verbas);
};

}  // namespace pm
