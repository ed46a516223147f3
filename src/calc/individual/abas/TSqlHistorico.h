#pragma once
#include "platform/dao/TDAOFactory.h"

namespace pm {

// The history tab of the normal-payroll screen: the cost-centre allocations of the employee that
// apply to the competence, with each centre's code and name, by the time they were entered.
class TSqlHistorico {
public:
    static SqlCommand GetSqlHistorico(int empresa, int colaborador, int referencia);
};

}  // namespace pm
