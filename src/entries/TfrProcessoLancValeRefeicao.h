#pragma once
#include "entries/TTextosVale.h"
#include "entries/TfrProcessoLancValePadrao.h"

namespace pm {

// "Apuração de vale refeição": the meal vouchers of the month per agreement.
class TfrProcessoLancValeRefeicao : public TfrProcessoLancValePadrao {
public:
    explicit TfrProcessoLancValeRefeicao(TComponent* owner) : TfrProcessoLancValePadrao(owner, TTextosVale::Refeicao()) {}
};

}  // namespace pm
