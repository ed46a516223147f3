#pragma once
#include <vector>

#include "platform/core/Currency.h"
#include "platform/db/DbRows.h"

namespace pm {

class Transaction;

// The month's stored payroll of a domestic employer, as its simple guide takes it.
struct TEntradaDomestica {
    Currency inssEmpregado;  // withheld from the domestic employees
    Currency baseInss;       // their remuneration for the INSS (maternity pay left out of the employer's)
    Currency baseFgts;
    Currency salarioFamilia, salarioMaternidade;
};

// The shares of the simple domestic guide (LC 150/2015 art. 34), each rounded once to cents half
// up: 8 % employer INSS, 0,8 % GILRAT, 8 % FGTS and 3,2 % compensatory FGTS for the dismissal.
struct TGuiaDomestica {
    Currency inssEmpregado, inssPatronal, gilrat, fgts, fgtsCompensatorio, deducoes;
    Currency total;      // never below zero
    Currency compensar;  // deductions beyond the INSS due
};

TGuiaDomestica CalculaSimplesDomestica(const TEntradaDomestica& e);

// The guide of each domestic employer (eSocial group 0) among the run's companies.
class TCalculoSimplesDomesticaVEK {
public:
    bool FImpRelPrevResc = false;  // the termination previews instead of the payroll
    int FTipoCalculo = 1;
    std::vector<int> FEmpresas;
    std::vector<int> FColaboradores;
    int FAnoMes = 0;
    int FAnoMesPag = 0;

    DbRows ExecutaCalcSimplesDomestica(Transaction& leitura);
};

}  // namespace pm
