#pragma once
#include <memory>
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the worksheet of verbas of an intermittent call (KPX_BASE_TPLA_TCONTRATO): one entry
// per company, employee, call BDCODCONTTI and verba, with its reference and value.
class TKPX_BASE_TPLA_TCONTRATOMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_BASE_TPLA_TCONTRATO";

    TKPX_BASE_TPLA_TCONTRATOMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPX_BASE_TPLA_TCONTRATOMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TKPX_BASE_TPLA_TCONTRATOMGR>(db, owner, cad);
    }

    // The entries of the calls (0 for a key not given) with the verba's description and kind and the
    // name of the entry type.
    void Select_Consulta(int empresa, int colaborador, int contrato, int verba);
    // What the information group of a call shows; empty texts when there is no such call.
    struct TPainelContrato {
        std::string convocacao, hora, descricao, inicio, fim;
    };
    TPainelContrato SetDadosPanel(int empresa, int colaborador, int contrato) const;
    // Entry type of the rows typed on the contract's worksheet.
    static constexpr int kTipoDigitado = 201;

    // Deletes the call's entry of the verba, committed at once; false when there was none.
    static bool DeleteLanc(DbContext& db, int codEmp, int codCol, int codContTi, int codVer);
};

}  // namespace pm
