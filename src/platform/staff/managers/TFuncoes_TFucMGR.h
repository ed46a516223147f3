#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Job functions of the plans (KPX_FUNCOES_TFUC).
class TFuncoes_TFucMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_FUNCOES_TFUC";

    TFuncoes_TFucMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TFuncoes_TFucMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TFuncoes_TFucMGR>(db, owner, cad);
    }

    // The description of the function the employee held at the end of the competence (YYYYMM), the
    // detailed one when asked and given; empty when he held none. Each answer is kept for the
    // object's life: a report asks it once per row.
    std::string GetDescricaoFuncao(int empresa, int colaborador, int competencia, bool detalhada);

    // Reads at once the functions every employee of the company held, for GetDescricaoFuncao to
    // answer them without a query each; a new load of the company replaces the one kept.
    void CarregaFuncoesEmpresa(int empresa, bool detalhada);

private:
    std::map<std::tuple<int, int, int, bool>, std::string> lidas_;
    // Company and kind of description: each employee's contract days with a function, by day.
    std::map<std::pair<int, bool>, std::map<int, std::vector<std::pair<TDateTime_VEK, std::string>>>> daEmpresa_;
};

}  // namespace pm
