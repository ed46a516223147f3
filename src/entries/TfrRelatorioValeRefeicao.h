#pragma once
#include "entries/TTextosVale.h"
#include "entries/TfrRelatorioValePadrao.h"

namespace pm {

// "Relatório vale refeição": delivery authorisation and receipt of the meal vouchers.
class TfrRelatorioValeRefeicao : public TfrRelatorioValePadrao {
public:
    explicit TfrRelatorioValeRefeicao(TComponent* owner) : TfrRelatorioValePadrao(owner, TTextosVale::Refeicao()) {}
};

}  // namespace pm
