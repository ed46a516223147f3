#pragma once
#include <vector>

#include "platform/vekcontrols2/TSolicitacoesESocial.h"

namespace pm {
class DbContext;
}

namespace pm::test {

// The recording fake of the eSocial generators for screen tests: while it lives, every row any
// generator of the connection writes is kept, in order, so that a test asserts what a screen
// asked for without reading the log (or what it asked before its save was rolled back).
class GeradoresEventosGravados {
public:
    explicit GeradoresEventosGravados(DbContext& db);
    ~GeradoresEventosGravados();
    GeradoresEventosGravados(const GeradoresEventosGravados&) = delete;
    GeradoresEventosGravados& operator=(const GeradoresEventosGravados&) = delete;

    const std::vector<TEventoSolicitado>& Eventos() const { return eventos_; }
    std::vector<TEventoSolicitado> DoTipo(int tipo) const;

private:
    TSolicitacoesESocial& solicitacoes_;
    int handle_;
    std::vector<TEventoSolicitado> eventos_;
};

}  // namespace pm::test
