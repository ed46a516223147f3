#pragma once
#include <array>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

// The month of one employee for his vouchers: the days of the competence he works by his week
// (which weekdays he works), from his admission to his termination, less the days he does not
// come: vacation, leave, whole-day absences and the company's holidays.
struct TMesVale {
    int competencia = 0;  // YYYYMM
    std::array<bool, 7> semana{false, true, true, true, true, true, false};  // Sunday to Saturday
    TDateTime_VEK admissao;  // empty: before the month
    TDateTime_VEK rescisao;  // empty: none
    std::vector<TDateTime_VEK> diasAusente;  // vacation, leave, absences, holidays (any order, repeats allowed)
};

// The days of the month he goes to work.
int DiasTrabalhadosVale(const TMesVale& mes);

// One item of the voucher: an itinerary with its trips per working day at its fare, or a
// meal-voucher agreement with its vouchers per working day at its value.
struct TItemVale {
    int codigo = 0;
    int porDia = 0;
    Currency valorUnitario;
};
struct TQuantidadeVale {
    int codigo = 0;
    int quantidade = 0;
    Currency valor;  // quantity times the unit value, to the cent
};
std::vector<TQuantidadeVale> QuantidadesVale(int diasTrabalhados, const std::vector<TItemVale>& itens);

// The employee's share of his transport vouchers: 6 % of his base salary (Lei 7.418/1985, art. 4,
// sole paragraph; Decreto 10.854/2021, art. 114), rounded half up to the cent, never more than
// what the vouchers cost.
Currency DescontoValeTransporte(Currency valorVales, Currency salarioBase);

}  // namespace pm
