#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/db/DbRows.h"

namespace pm {

class DbContext;

// The RAIS of a base year: per company its identification and, per employee who had a contract
// with it in the year, the contract, the absences, the termination, the remuneration of every
// month, the 13th salary, overtime and the union contributions, from the stored payrolls and the
// RAIS sheet rows kept by hand (both are added, as the RAIS sheet shows them).
class TExportaRaisMgr {
public:
    // How the employees are declared against the contracting parties' registrations: not at all,
    // or under the taker the employee is allocated to at the year's end.
    enum class TCEIVinculado { Nenhum = 0, TomadorPrincipal = 1, RateadoTomadores = 2 };

    struct TParametros {
        std::vector<int> empresas;       // none: every company
        std::vector<int> colaboradores;  // none: every employee
        int anoBase = 0;
        TCEIVinculado cei = TCEIVinculado::Nenhum;
    };

    // A column of the two datasets: its name, its kind and, for text, its size.
    struct TCampo {
        const char* nome;
        DbValue::Kind tipo;
        unsigned tamanho;
    };
    static const std::vector<TCampo>& CamposEmpresas();
    static const std::vector<TCampo>& CamposColaboradores();

    explicit TExportaRaisMgr(DbContext& db) : db_(db) {}

    // Told what is being read ("Empresa: 1 - ...").
    std::function<void(const std::string&)> OnProgresso;

    // Reads the year; false when no employee had a contract in it. Throws on a database fault.
    bool CarregarDataSets(const TParametros& p);
    const DbRows& Empresas() const { return empresas_; }
    const DbRows& Colaboradores() const { return colaboradores_; }
    // What the declaration lacks (an employee without PIS or CPF, a company without CNPJ).
    const std::vector<std::string>& Inconsistencias() const { return inconsistencias_; }

private:
    DbContext& db_;
    DbRows empresas_, colaboradores_;
    std::vector<std::string> inconsistencias_;
};

}  // namespace pm
