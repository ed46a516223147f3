#pragma once
#include <string>

namespace pm {

class DbContext;

// The contract tab of the normal-payroll screen: the employee's SEFIP and eSocial categories and,
// for the categories with a contract of their own (apprentice, Verde e Amarelo, intermittent,
// internship), the contract in force in the competence.
class TAbaContrato {
public:
    struct TPaineis {
        std::string categoriaCol;       // "code - description", also the panel's hint
        std::string categoriaESocial;
        std::string tipoContrato;       // the label; empty for a category without its contract
        std::string inicioContrato, finalContrato;
    };

    static TPaineis Carrega(DbContext& db, int empresa, int colaborador, int referencia);
};

}  // namespace pm
