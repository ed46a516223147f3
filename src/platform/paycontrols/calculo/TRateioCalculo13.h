#pragma once
#include <array>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/db/DbValue.h"
#include "platform/paycontrols/calculo/TTipoControleExiste.h"

namespace pm {

class DbContext;
class Filter;
class Transaction;

// A 13th salary as the engine has just written it: the header's amounts in the order of
// KPXF_EMP_T13SAL's BDLIQUIDO, BDBINSS13, BDINSS13, BDBFGTS13, BDFGTS13, BDBIRRF13, BDIRRF13, and its
// verbas (code, reference, value).
struct T13SalarioCalculado {
    struct Verba {
        int codigo = 0;
        DbValue referencia;
        Currency valor;
    };
    int empresa = 0;
    int colaborador = 0;
    int referencia = 0;  // the competence it is paid in
    std::array<Currency, 7> valores{};
    std::vector<Verba> verbas;
};

// Apportions the stored 13th salaries (KPXF_EMP_T13SAL and its verbas) over the cost centres or
// service takers the employees work for, into KPXF_EMP_T13SAL_RAT and KPXF_EMP_TVERBA_13_RAT.
// An employee's centres are his allocation records (KPXF_EMP_TPREPFN) of the latest entry date up
// to the end of the competence, each by its percentage (records without one share evenly); an
// employee without allocations is charged whole to his company (centre 0). Every amount is split
// to the cent and the last centre takes what is left, so the parts add up to the stored values.
class TRateioCalculo13 {
public:
    explicit TRateioCalculo13(DbContext& db) : db_(db) {}

    TTipoControleExiste FVerificaTempo = TTipoControleExiste::tceExecutarRateio;

    // The 13th salaries of the competence's year of the employees the filters (over the company
    // and employee columns) select, in the caller's transaction; answers how many it apportioned.
    int CalculaRateio(Transaction& transacao, const Filter& empresas, const Filter& colaboradores, int referencia);
    // The 13ths the engine has just written in the caller's transaction (a run's batch), from what
    // they hold, without reading them back. The writer cleared their apportionment with them, so
    // each is apportioned whatever FVerificaTempo says.
    int CalculaRateio(Transaction& transacao, const std::vector<T13SalarioCalculado>& calculos);

private:
    DbContext& db_;
};

}  // namespace pm
