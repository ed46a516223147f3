#pragma once
#include "calc/individual/abas/TGradeAba.h"

namespace pm {

class DbContext;

// The multiple-links tab of the normal-payroll screen: the employee's other employment links in
// the competence and their INSS base and value.
class TAbaMultiplosVinculos {
public:
    static TGradeAba Carrega(DbContext& db, int empresa, int colaborador, int referencia);
};

}  // namespace pm
