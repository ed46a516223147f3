#include "platform/staff/contract/TDependente.h"

namespace pm {
namespace {

// A dependant counts from the date he was registered for the employee on.
bool JaConta(const TDependente& dependente, const TDateTime_VEK& data) {
    return dependente.dataEntrada.IsEmpty() || dependente.dataEntrada <= data;
}

}  // namespace

int IdadeEm(const TDateTime_VEK& nascimento, const TDateTime_VEK& data) {
    if (nascimento.IsEmpty() || data.IsEmpty() || data < nascimento) return 0;
    int idade = data.Year() - nascimento.Year();
    if (data.Month() < nascimento.Month() || (data.Month() == nascimento.Month() && data.Day() < nascimento.Day()))
        --idade;
    return idade;
}

bool ContaIRRF(const TDependente& dependente, const TDateTime_VEK& data) {
    return dependente.irrf && JaConta(dependente, data) &&
           (dependente.dataNascimento.IsEmpty() || dependente.dataNascimento <= data);
}

bool ContaSalarioFamilia(const TDependente& dependente, const TDateTime_VEK& data) {
    if (!dependente.salarioFamilia || !JaConta(dependente, data)) return false;
    if (dependente.invalido) return true;
    // Without a birth date the age cannot be proved, so the quota is not owed.
    if (dependente.dataNascimento.IsEmpty() || dependente.dataNascimento > data) return false;
    // The quota ends from the month after the 14th birthday (Decreto 3.048/1999 art. 88 II): the
    // month of the birthday is owed whole, whatever its day.
    const int mesDos14 = (dependente.dataNascimento.Year() + kIdadeLimiteSalarioFamilia) * 12 + dependente.dataNascimento.Month();
    return mesDos14 >= data.Year() * 12 + data.Month();
}

}  // namespace pm
