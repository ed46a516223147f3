#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the alimony paid per beneficiary on a row of the IR record sheet
// (KPXF_EMP_TFIPENSAO_DEP, keys company, employee, competence, sheet code and beneficiary). Every
// write of a beneficiary's row brings the sheet row's alimony (BDPENALIMFIR) to the sum of its
// beneficiaries in the same transaction, so that the two never disagree.
class TKPXF_EMP_TFIPENSAO_DEPMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFIPENSAO_DEP";

    TKPXF_EMP_TFIPENSAO_DEPMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_EMP_TFIPENSAO_DEPMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TKPXF_EMP_TFIPENSAO_DEPMGR>(db, owner, cad);
    }

    // The beneficiaries of one sheet row, by beneficiary.
    void Select_Consulta(int empresa, int colaborador, int competencia, int codFicha);
    void SetREFPAGPEND(int referencia);

    // The statement that writes the sheet row's alimony as the sum of its beneficiaries.
    static SqlCommand AtualizaTotalFicha(int empresa, int colaborador, int codFicha);

protected:
    void AfterPostRow() override { AtualizaTotal(); }
    void AfterDeleteRow() override { AtualizaTotal(); }

private:
    void AtualizaTotal();
};

}  // namespace pm
