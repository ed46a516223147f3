#pragma once
#include <memory>
#include <optional>

#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// The Contrato Verde e Amarelo periods of an employee (KPX_EMP_TVERDE_AMARELO): code, start, end
// and length in days, end − start + 1. The questions leave out the period being edited.
class TKPX_EMP_TVERDE_AMARELOMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TVERDE_AMARELO";

    TKPX_EMP_TVERDE_AMARELOMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPX_EMP_TVERDE_AMARELOMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPX_EMP_TVERDE_AMARELOMGR>(db, owner, cad);
    }

    // The start of the stored period `codigo`; none when it does not exist.
    std::optional<TDateTime_VEK> ContratoExiste(int empresa, int colaborador, int codigo) const;
    // The end of the employee's last period (the empty date when none), leaving out `codigo`.
    TDateTime_VEK DataFinalUltimoContrato(int empresa, int colaborador, int codigo = 0) const;
    // The start of the employee's first period (the empty date when none), leaving out `codigo`.
    TDateTime_VEK DataInicialContratos(int empresa, int colaborador, int codigo = 0) const;
    // The days of the employee's other periods.
    int QuantidadeDiasContrato(int empresa, int colaborador, int codigo) const;
    // Another period of the employee overlaps start to end.
    bool ExisteContratoNoPeriodo(int empresa, int colaborador, TDateTime_VEK inicio, TDateTime_VEK fim, int codigo) const;
    // The employee's periods by code.
    void Select_Consulta(int empresa, int colaborador);
    // The period that covers some day of the competence, the latest first; false when none.
    bool Select_Competencia(int empresa, int colaborador, int competencia);
};

}  // namespace pm
