#pragma once
#include <memory>

#include "platform/db/DbRows.h"
#include "platform/vekcontrols/TSelecaoCodigos.h"

namespace pm {

class DbContext;
class Transaction;

// The company cursor of the payroll follow-up: one row per company (per head office when the
// branches are grouped) and competence of the range, with the month's totals as the stored
// payrolls give them. Employees, apprentices (eSocial category 103), partners (721, 722) and the
// other contributors (7xx) are totalled apart; a contract terminated in the month gives its net
// pay and its FGTS to the termination lines, with the fine of its reason (40 % or 20 %) and the
// social contribution of LC 110/2001 art. 1 (10 %). The union lines sum the deduction verbas that
// withhold each contribution (KPX_BASE_TVERBAS.BDTIPOSINDVER); PIS is 1 % of the month's
// payroll for the companies that pay it on the payroll (non-profit entities, MP 2.158-35 art. 13).
class TRelAcompanhamentoFolhaMgr {
public:
    explicit TRelAcompanhamentoFolhaMgr(DbContext& db) : db_(db) {}
    static std::unique_ptr<TRelAcompanhamentoFolhaMgr> CreateMgr(DbContext& db) {
        return std::make_unique<TRelAcompanhamentoFolhaMgr>(db);
    }

    // `empresas` empty: every company with a stored normal payroll in the range.
    void Select_RelatorioAcompanhamento(const TSelecaoCodigos& empresas, int referenciaInicial, int referenciaFinal,
                                        bool puxaFiliais, bool agrupaFiliais);

    // The columns: BDCODEMP, BDCOMPETENCIA, then the totals (see the follow-up report).
    const DbRows& Dados() const { return dados_; }

private:
    DbContext& db_;
    DbRows dados_;
};

}  // namespace pm
