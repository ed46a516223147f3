#pragma once
#include <map>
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

    // The columns of a record in the order PostEmpregadorWeb takes their values: company, employee,
    // registration kind, adhesion kind, duration, account type, export date, admission, birth and
    // agreement start, export time, registration, CNO, CPF, PIS, name, mother's name, bank, agency
    // and its check digit, account and its check digit, main file, reduction percentage, the three
    // salaries, anticipation date and file kind.
    static const std::vector<std::string>& Colunas();

    // The export of that agreement, current when found.
    bool Select_Exportacao(int empresa, int colaborador, const TDateTime_VEK& inicioAcordo);
    // Every export of the company's agreements started in the period, kept for Exportacao.
    void Select_ExportacoesPeriodo(int empresa, const TDateTime_VEK& inicio, const TDateTime_VEK& fim);
    struct TExportado {
        std::string data, hora;  // "dd/mm/yyyy", "HH:MM:SS"
    };
    // When that agreement of the company selected was exported; nullopt when it never was.
    std::optional<TExportado> Exportacao(int colaborador, const TDateTime_VEK& inicioAcordo) const;
    // When it was exported, "dd/mm/yyyy" and "HH:MM:SS" (of the current row).
    std::string DataExportacao() const;
    std::string HoraExportacao() const;

    // Holds a record (the values of Colunas, in order) for the next commit.
    void PostEmpregadorWeb(DbParams valores);
    size_t Pendentes() const { return pendentes_.size(); }
    // Writes the records held in one transaction of its own, each replacing the export of the same
    // agreement: all of them or, on a failure, none and the old ones as they were.
    void CommitEmpregadorWeb();
    void DescartaPendentes() { pendentes_.clear(); }

private:
    std::vector<DbParams> pendentes_;
    std::map<std::pair<int, int32_t>, TExportado> exportados_;
};

}  // namespace pm
