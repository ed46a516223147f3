#pragma once
#include <map>
#include <utility>

#include "platform/paycontrols/provisao/TTaxasEmpresa.h"

namespace pm {

class DbContext;
class TInconsistenciasCalc;

// The rates of the companies an accrual run meets, read once per company and competence. A
// company with a rate missing is named once in the run's list as an error: its employees get no
// accrual rather than one with charges of zero.
class TTaxasEmpresaProvisao {
public:
    const TTaxasEmpresa& Le(DbContext& db, int empresa, int referencia, TInconsistenciasCalc& inconsistencias);
    void Limpa() { taxas_.clear(); }

private:
    std::map<std::pair<int, int>, TTaxasEmpresa> taxas_;
};

}  // namespace pm
