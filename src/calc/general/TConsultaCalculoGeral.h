#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/paycontrols/ferias/LeDadosPeriodoAquisitivo.h"

namespace pm {

class DbContext;

// What the general runs read of the companies and people of a run beside their calculation: the
// dismissed employees whose start was never declared to eSocial, the contributors an organiser
// automates, a rural producer's plan of postings, the company a reopening is declared by and what
// the acquisition periods of a company's employees are built from.
class TConsultaCalculoGeral {
public:
    struct TDemitido {
        int colaborador = 0;
        std::string nome;
    };
    // The company's dismissed employees, by code (one row per termination), whose non-periodic
    // eSocial data were never exported while the company exports its start to eSocial.
    static std::vector<TDemitido> DemitidosSemESocial(DbContext& db, int empresa);
    // The CPFs (as stored, trimmed) of the self-employed contributors an organiser's automation holds.
    static std::set<std::string> CpfsAutomatizados(DbContext& db);
    // The company is a rural producer (a CAEPF of a producer person, or the rural association 3034 of
    // tax class 21) whose calculations are posted through a plan with a write-off configured, at
    // the competence.
    static bool ProdutorRuralComBaixa(DbContext& db, int empresa, int competencia);
    // The company that declares a reopening of the company's period: its head office, else the SCP's
    // owner, else itself; with the company's name at the competence.
    struct TDeclarante {
        int empresa = 0;
        std::string nome;
    };
    static TDeclarante DeclaranteReabertura(DbContext& db, int empresa, int competencia);
    // What the acquisition periods of the company's employees (or only `colaborador`, when not 0)
    // are built from, by employee.
    static std::map<int, TDadosPeriodoAquisitivo> DadosPeriodosAquisitivos(DbContext& db, int empresa, int colaborador);
};

}  // namespace pm
