#pragma once
#include "calc/individual/abas/TGradeAba.h"

namespace pm {

class DbContext;

// The multiple-links tab of the normal-payroll screen: the employee's other employment links in
// the competence and their INSS base and value: of the month's payroll (`decimoTerceiro` false) or
// of the year's 13th salary.
class TAbaMultiplosVinculos {
public:
    static TGradeAba Carrega(DbContext& db, int empresa, int colaborador, int referencia, bool decimoTerceiro = false);
};

}  // namespace pm
