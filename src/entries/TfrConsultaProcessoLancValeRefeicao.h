#pragma once
#include "entries/TTextosVale.h"
#include "entries/TfrConsultaProcessoLancValePadrao.h"

namespace pm {

// "Consulta de lançamentos de vale refeição".
class TfrConsultaProcessoLancValeRefeicao : public TfrConsultaProcessoLancValePadrao {
public:
    explicit TfrConsultaProcessoLancValeRefeicao(TComponent* owner) : TfrConsultaProcessoLancValePadrao(owner, TTextosVale::Refeicao()) {}
};

}  // namespace pm
