#pragma once
#include <string>

namespace pm {

class DbContext;

// The reinstatement tab of the normal-payroll screen.
class TAbaReintegracao {
public:
    struct TPaineis {
        bool atencao = false;  // the return took effect in the competence
        std::string codProcesso, nroProcesso, leiAnistia, dtEfeito, dataReintegracao, dtEfeitoRet;
    };

    // The employee's reinstatement in effect by the competence YYYYMM; empty panels without one.
    static TPaineis Carrega(DbContext& db, int empresa, int colaborador, int referencia);
};

}  // namespace pm
