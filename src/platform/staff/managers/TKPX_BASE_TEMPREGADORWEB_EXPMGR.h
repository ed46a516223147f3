#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The emergency-programme agreements exported to the employer portal (KPX_BASE_TEMPREGADORWEB_EXP),
// one per company, employee and agreement start.
class TKPX_BASE_TEMPREGADORWEB_EXPMGR : public TDAOFactory {
public:
    explicit TKPX_BASE_TEMPREGADORWEB_EXPMGR(DbContext& db, TComponent* owner = nullptr);

    using TRegistro = std::vector<std::pair<std::string, DbValue>>;

    // The export of that agreement, current when found.
    bool Select_Exportacao(int empresa, int colaborador, const TDateTime_VEK& inicioAcordo);
    // When it was exported, "dd/mm/yyyy" and "HH:MM:SS" (of the current row).
    std::string DataExportacao() const;
    std::string HoraExportacao() const;

    // Holds a record (its columns and values, key included) for the next commit.
    void PostEmpregadorWeb(TRegistro registro);
    size_t Pendentes() const { return pendentes_.size(); }
    // Writes the records held in one transaction, each replacing the export of the same
    // agreement: all of them or, on a failure, none and the old ones as they were.
    void CommitEmpregadorWeb();
    void DescartaPendentes() { pendentes_.clear(); }

private:
    std::vector<TRegistro> pendentes_;
};

}  // namespace pm
