#pragma once
#include "platform/paycontrols/calculo/TTipoControleExiste.h"

namespace pm {

class DbContext;
class Filter;
class Transaction;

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

private:
    DbContext& db_;
};

}  // namespace pm
