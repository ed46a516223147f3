#pragma once
#include "platform/paycontrols/calculo/TChaveCalculoIndividual.h"
#include "platform/paycontrols/model/TCalculoGravado.h"

namespace pm {

class DbContext;

// The 13th-salary family's stored calculations of one employee.

// The employee's 13th salary of the key's year is stored and paid in the key's competence (its
// payment date's month, or the month it was calculated in when it has none).
bool Existe13SalarioGravado(DbContext& db, const TChaveCalculoIndividual& chave);
// That 13th salary: its verbas with their details, the bases and taxes of its header and its net.
TCalculoGravado Carrega13SalarioGravado(DbContext& db, const TChaveCalculoIndividual& chave);
// The advance of the 13th salary stored for the key's competence.
bool ExisteAd13SalarioGravado(DbContext& db, const TChaveCalculoIndividual& chave);
// That advance: its verbas, its bases (its FGTS is the 13th's), its net, and in `cabecalho` the
// proportionality (BDPROPORC13), the percentage (BDPERCENTUAL) and whether the vacation paid it
// (BDCALCFERA13).
TCalculoGravado CarregaAd13SalarioGravado(DbContext& db, const TChaveCalculoIndividual& chave);
// The complement of the 13th salary stored for the key (every key of it is December of the year).
bool ExisteComp13SalarioGravado(DbContext& db, const TChaveCalculoIndividual& chave);
// That complement: its verbas, its bases, its net, its statement, and in `cabecalho` whether the
// normal payroll paid it (BDPAGOFNC13).
TCalculoGravado CarregaComp13SalarioGravado(DbContext& db, const TChaveCalculoIndividual& chave);

}  // namespace pm
