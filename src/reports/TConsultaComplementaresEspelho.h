#pragma once
#include <string>

namespace pm {

class DbContext;
class THostContext;

// What the payroll summary reads of the employee's complementary payrolls (normal, intermittent,
// of contracting parties): whether one falls under FGTS Digital, and the agreement they name.
class TConsultaComplementaresEspelho {
public:
    struct TFiltro {
        int empresa = 0;
        int colaborador = 0;   // 0: every employee
        int competencia = 0;   // the payroll complemented
        int pagamento = 0;     // the payment competence, from which on the payments count
    };
    // One of them paid from the payment competence on is under FGTS Digital: by collective agreement
    // when FGTS Digital began by the agreement's date, otherwise when the competence is at or after
    // its start. The statement is kept in the project's files of `host` for support.
    static bool SobFGTSDigital(DbContext& db, const THostContext& host, const TFiltro& filtro);

    // "Código 5 - Tipo 2" of the last agreement the employee's complementary payrolls of the payment
    // day (YYYYMMDD) name for the competence (`contrato`: the intermittent call); empty when none.
    static std::string Acordo(DbContext& db, int empresa, int colaborador, int competencia, int dia, int contrato);
};

}  // namespace pm
