#pragma once

#include "platform/ui/TObject.h"

namespace pm {

// What an inconsistency about an employee's multiple-link entry points to: the entry of the
// employee of the company, by its code.
class TDadosInconsMV : public TObject {
public:
    TDadosInconsMV(int empresa, int colaborador, int codigo) : FCodEmp(empresa), FCodCol(colaborador), FCodMV(codigo) {}

    int FCodEmp = 0;
    int FCodCol = 0;
    int FCodMV = 0;
};

}  // namespace pm
