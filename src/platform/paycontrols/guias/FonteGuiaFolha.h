#pragma once
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

class Transaction;

// Where a payroll kind keeps, per employee, what the month's guides are made of: its stored
// header table, the competence it is stored under, and its INSS, FGTS, salário-família and
// maternity-pay columns. A kind without a row pays no guide (the advances).
struct FonteGuiaFolha {
    int tipoCalculo;      // report kind (1 normal, 4 13th, 5 13th complement, 7 complementary, 8 loose, 18 eSocial complementary)
    bool previa;          // the termination previews of the normal payroll
    const char* tabela;
    const char* colunaCompetencia;  // the column compared with the competence (the payment one for kind 18)
    bool pagamento;           // compared with the payment competence, not the payroll's
    bool decimo;              // stored under the 13th's key (YYYY12)
    const char* baseInss;     // sums of columns: "BDBINSSFN + BDBINSS13FN"
    const char* inss;
    const char* baseFgts;
    const char* salarioFamilia;
    const char* salarioMaternidade;

    struct Soma {
        bool contribuinte = false;  // individual contributors (eSocial categories 7xx)
        Currency base, inss, baseFgts, salarioFamilia, salarioMaternidade;
    };

    static const FonteGuiaFolha* Busca(int tipoCalculo, bool previa);
    // The company's sums for employees and contributors (at most one Soma each); `colaboradores`
    // empty: all.
    std::vector<Soma> SomaPorCategoria(Transaction& t, int empresa, const std::vector<int>& colaboradores, int competencia,
                                       int pagamento) const;
    // A domestic employer (eSocial group 0) pays the simple domestic guide, not the GPS.
    static bool EmpregadorDomestico(Transaction& t, int empresa);
    // The companies with stored rows of the competence.
    std::vector<int> Empresas(Transaction& t, int competencia, int pagamento) const;
};

}  // namespace pm
