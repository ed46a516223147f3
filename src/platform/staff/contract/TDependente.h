#pragma once
#include <string>

#include "platform/core/TDateTime_VEK.h"

namespace pm {

// A dependant of an employee as in force at a competence.
struct TDependente {
    int codigo = 0;
    std::string nome;
    TDateTime_VEK dataNascimento;
    TDateTime_VEK dataEntrada;  // counts for the employee from this date on; empty: always
    bool irrf = false;          // deducted from the IRRF base
    bool salarioFamilia = false;
    bool invalido = false;      // disabled: no age limit for salário-família
};

// Children count for salário-família through the month they turn 14, disabled ones at any age.
constexpr int kIdadeLimiteSalarioFamilia = 14;

// Whole years of age at a date; 0 without a birth date.
int IdadeEm(const TDateTime_VEK& nascimento, const TDateTime_VEK& data);
bool ContaIRRF(const TDependente& dependente, const TDateTime_VEK& data);
bool ContaSalarioFamilia(const TDependente& dependente, const TDateTime_VEK& data);

}  // namespace pm
