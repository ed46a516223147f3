#include "platform/vekcontrols2/TSolicitacoesESocial.h"

namespace pm {

int TSolicitacoesESocial::Ouve(Ouvinte ouvinte) {
    ouvintes_.emplace(proximo_, std::move(ouvinte));
    return proximo_++;
}

void TSolicitacoesESocial::Deixa(int handle) { ouvintes_.erase(handle); }

void TSolicitacoesESocial::Avisa(const TEventoSolicitado& evento) const {
    for (const auto& [handle, ouvinte] : ouvintes_) ouvinte(evento);
}

}  // namespace pm
