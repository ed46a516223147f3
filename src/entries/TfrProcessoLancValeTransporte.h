#pragma once
#include "entries/TTextosVale.h"
#include "entries/TfrProcessoLancValePadrao.h"

namespace pm {

// "Apuração de vale transporte": the transport vouchers of the month per itinerary.
class TfrProcessoLancValeTransporte : public TfrProcessoLancValePadrao {
public:
    explicit TfrProcessoLancValeTransporte(TComponent* owner) : TfrProcessoLancValePadrao(owner, TTextosVale::Transporte()) {}
};

}  // namespace pm
