/*
 * Holds one consult line's look and its verba lines, and sums them on request. SetTotal only
 * stores the text it is given; GetTotal adds each line's ValorNoTotal.
 */
#include "platform/screens/paycontrols/TBaseConsultaBase.h"

#include "platform/ui/Cores.h"

namespace pm {
void TBaseConsultaBase::SetCabecalho() {
    FFontColor = clBlue;
    FFontStyle = {true, false};
    FBrushColor = Clareia(kCorDestaque, 95);
}

void TBaseConsultaBase::SetTotal(std::string descricao, std::string valor) {
    FCaption = "TOTAL";
    FDescricao = std::move(descricao);
    FValor = std::move(valor);
    FFontColor = clRed;
    FFontStyle = {true, false};
    FBrushColor = Clareia(kCorDestaque, 85);
}

// The deque keeps returned references valid while further lines are added at the end.
TVerbaConsultaBase& TBaseConsultaBase::Add() { return verbas_.emplace_back(); }

TVerbaConsultaBase& TBaseConsultaBase::Add(int codVer) {
    for (TVerbaConsultaBase& v : verbas_)
        if (v.FCodVer == codVer) return v;
    TVerbaConsultaBase& v = verbas_.emplace_back();
    v.FCodVer = codVer;
    return v;
}

// Unlike Add(int), this does not search first: two calls with code 5 give two lines.
TVerbaConsultaBase& TBaseConsultaBase::Add(int codVer, std::string descricao) {
    TVerbaConsultaBase& v = verbas_.emplace_back();
    v.FCodVer = codVer;
    v.FDescVer = std::move(descricao);
    return v;
}

Currency TBaseConsultaBase::GetTotal() const {
    Currency total;
    for (const TVerbaConsultaBase& v : verbas_) total += v.ValorNoTotal();
    return total;
}

}  // namespace pm
