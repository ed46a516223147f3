#pragma once
#include <optional>

#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbRows.h"
#include "platform/vekcontrols/TSelecaoCodigos.h"

namespace pm {

class DbContext;

// What the FGTS Digital process reads of the companies and terminations it sends, each in a read
// transaction of its own. The company's data is the row of TEMPRESAS_REF in force at the
// competence: its latest up to it, else its first with a chart of accounts and a history, else
// its first.
class TConsultaFGTSDigital {
public:
    // A run's selection: the competence its company data is read at, the companies and, for the
    // terminations, the employees and the days of termination.
    struct Filtro {
        int competencia = 0;
        TSelecaoCodigos empresas;
        TSelecaoCodigos colaboradores;
        TDateTime_VEK dataInicial;
        TDateTime_VEK dataFinal;
    };

    // The day of the employee's termination; none when it has no termination or no day.
    static std::optional<TDateTime_VEK> DataRescisao(DbContext& db, int empresa, int colaborador);
    // The companies selected (BDCODEMP, BDNOMEMP), in code order.
    static DbRows EmpresasComNome(DbContext& db, int competencia, const TSelecaoCodigos& empresas);
    // One row per company of the monthly guide: BDCODEMP, BDCNPJEMP (its document), BDNOMEMP,
    // BDREFEMP, BDCODMATRIZ, BDCNPJMATRIZ.
    static DbRows EmpresasMensal(DbContext& db, const Filtro& filtro);
    // One row per termination of the days: the company's columns of the monthly guide and the
    // employee's (BDCODCOL, BDMATRICULA, BDCPFCOL, BDNOMCOL, BDREFRESCISAO, BDDATARESCISAO,
    // BDCODMOTESRESC, BDGRRFPRES, BDCALCFGTSMESANT), by company and employee.
    static DbRows Rescisoes(DbContext& db, const Filtro& filtro);
};

}  // namespace pm
