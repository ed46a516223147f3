#pragma once
#include <functional>

namespace pm {

class TCalculo_FolhaNormal;
class TInconsistenciasCalc;
class TListaVerbasGrid;

// The normal-payroll engine (or the preview's) on one employee's month, as the per-employee
// screens run it.
class TMesIndividualFolhaNormal {
public:
    // Positions `motor` on the employee in the competence YYYYMM, runs `posicionado` (what the
    // screen sets from the employee before the run: the payment date ...) and calculates the
    // month from its data (`editadas` null) or from the grid's verbas, a pending calculation the
    // person changed on the grid dropped first. False, with the reason at the end of `lista` (the
    // engine's list, emptied first), when the run does not take him.
    static bool Calcula(TCalculo_FolhaNormal& motor, int empresa, int colaborador, int referencia,
                        TInconsistenciasCalc& lista, const std::function<void()>& posicionado,
                        TListaVerbasGrid* editadas, bool alterado);
};

}  // namespace pm
