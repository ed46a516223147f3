#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/db/DbRows.h"
#include "platform/vekcontrols/TSelecaoCodigos.h"

namespace pm {

class DbContext;

// What the SEFIP export screens read of the companies, their accountants and takers. Each read runs
// in a read transaction of its own; those of a competence set it as the session's W_ANOMES first,
// as the views of data in force read it there.
class TConsultaSefip {
public:
    // The companies of a run without movement: the competence (December of the year for the 13th
    // salary) and the companies typed (none: every company).
    struct FiltroEmpresas {
        int competencia = 0;
        bool decimo = false;
        TSelecaoCodigos empresas;
    };

    // The accountant in charge of the company's payroll (its HR accountant, else its accountant); 0
    // when it has none. A competence other than 0 is set as the session's first.
    static int ContadorDaEmpresa(DbContext& db, int empresa, int competencia = 0);
    // The kinds of complementary payroll, "code - description", in code order; without kind 1 when
    // `semTipo1`.
    static std::vector<std::string> TiposFolhaComplementar(DbContext& db, bool semTipo1);
    // Whether any of the companies is a micro-entrepreneur (federal framing 4) in the competence.
    static bool AlgumaEmpresaMEI(DbContext& db, const std::vector<int>& empresas, int competencia);

    // The companies, with their data of the competence (address, FPAS, FAP, RAT, Simples), that
    // have no payroll in it, domestic employers (FPAS 868) left out, in code order.
    static DbRows EmpresasSemMovimento(DbContext& db, const FiltroEmpresas& filtro);
    // The companies typed that such a run leaves out: the domestic employers without movement and
    // the companies with movement, in code order.
    static DbRows EmpresasForaDoSemMovimento(DbContext& db, const FiltroEmpresas& filtro);
    // The accountant's row with the name and state of its city.
    static DbRows Contador(DbContext& db, int contador);
    // The takers of the company's invoices of the competence that no employee worked for, with
    // their address and the retention summed, narrowed to the takers typed.
    static DbRows TomadoresRetencao(DbContext& db, int empresa, int competencia, const TSelecaoCodigos& tomadores);
};

}  // namespace pm
