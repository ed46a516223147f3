#pragma once
#include <optional>
#include <string>

#include "platform/core/TReferencia_VEK.h"

namespace pm {

class Transaction;

struct TDemoOpcoes {
    int colaboradores = 40;
    TReferencia_VEK competencia;  // the demo month
};

// What the demo wrote.
struct TDemoResumo {
    int empresa = 0;
    std::string cnpj;  // digits
    std::string nome;
    int colaboradores = 0;
    int dependentes = 0;
    int aprendiz = 0;       // the apprentice's code
    int admitido = 0;       // admitted in the demo month
    int demitido = 0;       // terminated in the demo month
    int afastado = 0;       // on leave since the demo month
    int contribuinte = 0;   // the partner paid pro-labore
};

// The fewest employees that hold the cases the demo shows (partner, apprentice, termination,
// leave and admission in the month).
constexpr int kMinimoColaboradoresDemo = 5;
// The employee dismissed in the demo month.
constexpr int kColaboradorDemitidoDemo = 3;

// Writes, in the caller's transaction, a demo company (generated, valid CNPJ) with its employees:
// salaries from the minimum wage of the month to above the INSS ceiling, monthly and hourly,
// dependants, an apprentice, a partner, an admission and a termination inside the month and a
// leave. The same options always give the same data. The statutory tables must be loaded (the
// minimum wage of the month is read). A database that already holds the demo company (its CNPJ) is
// refused with Error saying so, and nothing is written.
TDemoResumo GeraDadosDemonstracao(Transaction& transaction, const TDemoOpcoes& opcoes);

// Fills, in the caller's transaction, what the guides and files of the month read of the demo
// company `empresa` and an older demo left out: its address, telephone, CNAE, FPAS, RAT and FAP and
// GPS payment code, the eSocial phase-in, the CBO of its functions and every worker's PIS and work
// card. What is there already is kept as it is.
void CompletaDadosDemonstracao(Transaction& transaction, int empresa);

// The demo company a database holds (found by its CNPJ) and the month it was written for.
struct TDemoEmpresa {
    int empresa = 0;
    TReferencia_VEK competencia;
    int demitido = kColaboradorDemitidoDemo;
};
std::optional<TDemoEmpresa> EmpresaDemonstracao(Transaction& transaction);

}  // namespace pm
