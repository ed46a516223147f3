#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TDateTime_VEK.h"

namespace pm {

class DbContext;
class TComponent;

// The online posting configuration of a company (TCONF_CONTAS_ONLINE): the debit and credit
// accounts, by the chart's reduced codes, and the standard history that each posting formula takes
// from a competence on.
class TCONF_CONTAS_ONLINEMGR {
public:
    struct TContas {
        int debito = 0;
        int credito = 0;
        int historico = 0;
        bool operator==(const TContas&) const = default;
    };

    TCONF_CONTAS_ONLINEMGR(DbContext& db, TComponent* owner) : db_(db), owner_(owner) {}
    static std::unique_ptr<TCONF_CONTAS_ONLINEMGR> CreateMGR(DbContext& db, TComponent* owner, bool, bool) {
        return std::make_unique<TCONF_CONTAS_ONLINEMGR>(db, owner);
    }

    // Reads the company's configuration of the system in force at the competence (YYYYMM): for each
    // formula, its rows from the latest starting competence not after it.
    void SelectPlanoConfigEmp(int empresa, int sistema, int competencia, bool, int tipoConfig, int, bool);
    // The same for the company's on-line plan (BDCODPLANOONLINE) of the system: the plan the
    // postings are made in, kept with the configuration.
    void SelectPlanoConfig(int empresa, int plano, int sistema, int competencia);
    int Plano() const { return plano_; }
    // The company's on-line accounting plan (BDCODPLANOONLINE of its payroll links) in force at the competence; 0 when
    // it has none.
    static int PlanoOnLine(DbContext& db, int empresa, int competencia);
    // The accounts of a formula for the cost centre (plan) and its accounting code: the row of that
    // centre and code, else of the centre, else the company's general row; 0 and 0 when none.
    TContas getConfiguracao(std::string_view formula, const TDateTime_VEK& data, int tipoConfig, std::string_view,
                            int centro, std::string_view ctalon, bool) const;

    // The classification (BDCTALON) and name of an account of the company's chart at the competence;
    // nothing when the chart lacks it.
    struct TConta {
        std::string classificacao;
        std::string nome;
    };
    static std::optional<TConta> ContaDoPlano(DbContext& db, int empresa, int conta, int competencia);

    // The standard chart (BDCODPLAPADRAO) and history plan (BDCODHIST) of the company at the
    // competence; 0 for one it has not.
    struct TPlanosEmpresa {
        int contas = 0;
        int historicos = 0;
    };
    static TPlanosEmpresa PlanosDaEmpresa(DbContext& db, int empresa, int competencia);

private:
    struct Linha {
        std::string formula;
        std::optional<int> centro;
        std::string ctalon;
        TContas contas;
    };
    DbContext& db_;
    TComponent* owner_;
    std::vector<Linha> linhas_;
    // The lines of each formula, by their position: a run asks once per amount it posts.
    std::multimap<std::string, size_t, std::less<>> porFormula_;
    int plano_ = 0;
};

}  // namespace pm
