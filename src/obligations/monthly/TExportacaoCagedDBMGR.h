#pragma once
#include <string>
#include <utility>
#include <vector>

#include "obligations/monthly/TiposCaged.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/vekcontrols/TSelecaoCodigos.h"

namespace pm {

class DbContext;
class TInconsistencias_VEK;
class Transaction;

// The CAGED export of a selection of companies: the admissions and dismissals of the competence
// (monthly) or of the day (daily; the first daily export, 12/08/2014, also takes the admissions
// from 01/08/2014). The ministry's record layout is not available to this installation, so no
// file is written and nothing is stored as exported: each company's movements are counted and
// the list tells that the file was not generated.
class TExportacaoCagedDBMGR {
public:
    explicit TExportacaoCagedDBMGR(DbContext& db) : db_(db) {}

    struct TParametros {
        TTipoExportacaoCaged tipo = TTipoExportacaoCaged::tecMovimentacao;
        TFrequenciaExpCAGED frequencia = TFrequenciaExpCAGED::fecMensal;
        TDateTime_VEK data;  // any day of the competence (monthly), the day (daily)
        bool cadAutorizados = false, cadEstabelecimentos = false, semMovimento = false;
        std::string pasta;
    };

    // Whether the companies that declare through eSocial still owe the CAGED: no rule of this
    // installation keeps them obliged.
    bool TemObrigacao() const { return false; }

    // Where the run tells what it found (the screen's second list).
    void SetInconsistencias_VEK(TInconsistencias_VEK* inconsistencias) { inconsistencias_ = inconsistencias; }
    // Counts and tells the movements of each company; false when a file should have been made
    // and was not (always, while the layout is not available).
    bool Exporta(const std::vector<int>& empresas, const TParametros& parametros);
    // How the lists name a company: "Empresa: 2 - Padaria Sol. ", its current name.
    std::string Empresa(int empresa);
    // What the stored exports keep of the last run: nothing was exported.
    void AtualizaExportCaged() {}

    // The companies of the selection (none: every company) in groups 1 to 3 of the eSocial phasing,
    // with their group, by code.
    std::vector<std::pair<int, int>> EmpresasGruposESocial(const TSelecaoCodigos& empresas) const;
    // Every stored company's code, ascending.
    std::vector<int> TodasEmpresas() const;

private:
    static std::string Empresa(Transaction& leitura, int empresa);

    DbContext& db_;
    TInconsistencias_VEK* inconsistencias_ = nullptr;
};

}  // namespace pm
