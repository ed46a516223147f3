#pragma once

namespace pm {

class DbContext;
struct TContextoTolve;

// A task's report that printed nothing leaves no row in the checking centre: the row of its
// context is removed in a unit of work of its own.
class TApagaConferenciaRelatorio {
public:
    static void Apaga(DbContext& db, const TContextoTolve& contexto);
};

}  // namespace pm
