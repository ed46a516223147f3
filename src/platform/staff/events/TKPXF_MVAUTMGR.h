#pragma once
#include <memory>
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the organisation of employees' multiple employment links by CPF (KPXF_MVAUT): a row
// holds from BDREFINI to BDREFFIM (0: open-ended) and is marked modified when a link changed after
// it was organised, so that the calculations must have it organised again.
class TKPXF_MVAUTMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_MVAUT";

    TKPXF_MVAUTMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_MVAUTMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TKPXF_MVAUTMGR>(db, owner, cad);
    }

    // The employee's organisation that holds over any part of the range of competences (a final
    // competence of 0: the range is open-ended).
    bool Select_ColCon(int codEmp, int codCol, int refIni, int refFim);
    // The organisation of the self-employed contributor's CPF that holds over any part of the range.
    bool Select_Terc(int codTer, int refIni, int refFim);
    // The organisations of the company's employees that hold at the competence, by employee.
    void Select_Empresa(int codEmp, int referencia);

    int GetCODCOL() const { return FN("BDCODCOL").AsInteger(); }
    std::string GetCPF() const { return FN("BDCPF").IsNull() ? std::string() : FN("BDCPF").AsString(); }
    int GetREFINI() const { return FN("BDREFINI").AsInteger(); }
    // 0 when open-ended.
    int GetREFFIM() const { return FN("BDREFFIM").IsNull() ? 0 : FN("BDREFFIM").AsInteger(); }
    bool GetMODIFICADO_Bool() const { return FN("BDMODIFICADO").AsFlag(); }
};

}  // namespace pm
