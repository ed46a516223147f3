#pragma once

namespace pm {

// Where a 13th advance of the year was paid before the employee was transferred in.
struct TOrigemAd13 {
    int empresa = 0;     // the origin company with the advance (0: none found)
    int referencia = 0;  // the advance's competence
    // The chain of transfers leads back to a link already visited: the first such link.
    int empresaCiclo = 0;
    int colaboradorCiclo = 0;

    bool Encontrado() const { return empresa != 0; }
    bool Ciclo() const { return empresaCiclo != 0; }
};

}  // namespace pm
