#pragma once
#include <memory>
#include <vector>

#include "platform/staff/contract/TDependente.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// How many dependants count at a date.
struct TNroDependentes {
    int irrf = 0;
    int salarioFamilia = 0;
};

// Dependants of employees (KPX_EMP_TDEP) with their data in force at a competence (KPX_EMP_TDEP_REF).
class TDependentesColMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TDEP";

    TDependentesColMGR(DbContext& db, TComponent* owner, bool cad, bool /*consulta*/ = false)
        : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TDependentesColMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad,
                                                         bool consulta = false) {
        return std::make_unique<TDependentesColMGR>(db, owner, cad, consulta);
    }

    // The employee's dependants as in force at the competence, by code.
    void SelectCalculo_Ind(int empresa, int colaborador, int competencia);
    // The dependants of every employee of the company at the competence, by employee and code.
    void SelectCalculo_Empresa(int empresa, int competencia);

    // The current row.
    TDependente GetDependente() const;
    // Every row selected.
    std::vector<TDependente> GetDependentes();
    // The selected dependants that count at the date, for IRRF and for salário-família.
    TNroDependentes NroDep(const TDateTime_VEK& data);
    static TNroDependentes Conta(const std::vector<TDependente>& dependentes, const TDateTime_VEK& data);

private:
    void Seleciona(const char* chave, const DbParams& params);
};

}  // namespace pm
