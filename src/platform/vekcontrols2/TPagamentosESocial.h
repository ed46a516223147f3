#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/vekcontrols2/TRemuneracaoESocial.h"

namespace pm {

class Transaction;

// One statement paid to the worker, as the payments event (S-1210) declares it.
struct TPagamentoESocial {
    TDateTime_VEK data;
    int tipo = 1;     // tpPgto: 1 remuneration (S-1200), 2 termination (S-2299)
    int periodo = 0;  // perRef: the competence of the event that declared the statement (YYYYMM)
    std::string idDemonstrativo;
    Currency liquido;
    Currency deducaoDependentes;
    // Income of earlier years paid now (an agreement's or a complement's competences of a year
    // before the payment's): the income tax withholds it apart.
    bool rra = false;
    int tipoCalculo = 0;  // the payroll kind's code of the statement (1 normal, 7 complementary)
};

// What the worker paid in the month to one health-plan operator (a collective plan of the company),
// for himself and for each of his dependants: the monthly fees and co-participations the
// health-plan apportionment wrote per beneficiary into the verba details of his normal payrolls.
struct TPlanoSaudeESocial {
    struct Dependente {
        int codigo = 0;
        std::string cpf, nome;
        TDateTime_VEK nascimento;
        Currency valor;
    };
    int operadora = 0;
    std::string nome, cnpj, registroAns;
    Currency titular;
    std::vector<Dependente> dependentes;  // by code
};

// Every statement of one worker paid in one month (YYYYMM): the normal payrolls whose payment date
// falls in it (a termination's as the termination event declared it), the complements of a
// competence paid in it, and the agreements' complements paid in it (declared in that month's own
// remuneration), in order of payment. Read in the caller's transaction.
class TPagamentosESocial {
public:
    // Error when the worker does not exist.
    static TPagamentosESocial Le(Transaction& t, int empresa, int colaborador, int mes);

    int mes = 0;
    std::string cpf;
    std::vector<TPagamentoESocial> pagamentos;
    std::vector<TDependenteIRESocial> dependentesIR;
    std::vector<TPlanoSaudeESocial> planosSaude;  // by operator
};

}  // namespace pm
