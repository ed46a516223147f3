#pragma once
#include "entries/TTextosVale.h"
#include "entries/TfrConsultaProcessoLancValePadrao.h"

namespace pm {

// "Consulta de lançamentos de vale transporte".
class TfrConsultaProcessoLancValeTransporte : public TfrConsultaProcessoLancValePadrao {
public:
    explicit TfrConsultaProcessoLancValeTransporte(TComponent* owner) : TfrConsultaProcessoLancValePadrao(owner, TTextosVale::Transporte()) {}
};

}  // namespace pm
