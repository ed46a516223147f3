#pragma once
#include <string>

namespace pm {

class DbContext;

// What the vouchers' reports read of the employees, in a read transaction of its own.
class TConsultaVales {
public:
    // The e-mail address the employee's current register keeps; empty when none.
    static std::string EmailColaborador(DbContext& db, int empresa, int colaborador);
};

}  // namespace pm
