#pragma once
#include "entries/TTextosVale.h"
#include "entries/TfrRelatorioValePadrao.h"

namespace pm {

// "Relatório vale transporte": delivery authorisation and receipt of the transport vouchers.
class TfrRelatorioValeTransporte : public TfrRelatorioValePadrao {
public:
    explicit TfrRelatorioValeTransporte(TComponent* owner) : TfrRelatorioValePadrao(owner, TTextosVale::Transporte()) {}
};

}  // namespace pm
