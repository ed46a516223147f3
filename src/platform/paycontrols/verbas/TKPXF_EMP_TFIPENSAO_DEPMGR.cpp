/*
 * Reads the alimony rows of a sheet row and keeps that row's total in step with them. The post and
 * delete hooks both end in AtualizaTotal, which takes the keys from the current row and runs the
 * statement built by AtualizaTotalFicha.
 */
#include "platform/paycontrols/verbas/TKPXF_EMP_TFIPENSAO_DEPMGR.h"

#include "platform/core/Error.h"
#include "platform/db/Transaction.h"

namespace pm {

void TKPXF_EMP_TFIPENSAO_DEPMGR::Select_Consulta(int empresa, int colaborador, int competencia, int codFicha) {
    Filter f;
    f.Where("BDCODEMP", empresa).Where("BDCODCOL", colaborador).Where("BDCOMPPEND", competencia).Where("BDCODFIR", codFicha);
    Select(f, {"BDCODBENEF"});
}

void TKPXF_EMP_TFIPENSAO_DEPMGR::SetREFPAGPEND(int referencia) { FN("BDREFPAGPEND").SetAsInteger(referencia); }

// The sum is taken afresh instead of adding a difference: rows of 300 and 200 give 500, and
// deleting the 200 gives 300. With no row left, coalesce writes 0 instead of null.
SqlCommand TKPXF_EMP_TFIPENSAO_DEPMGR::AtualizaTotalFicha(int empresa, int colaborador, int codFicha) {
    return {"update KPXF_EMP_TFICHAIRRF F set F.BDPENALIMFIR = (select coalesce(sum(P.BDVALPEND), 0) from KPXF_EMP_TFIPENSAO_DEP P "
            "where P.BDCODEMP = F.BDCODEMP and P.BDCODCOL = F.BDCODCOL and P.BDCODFIR = F.BDCODFIR) "
            "where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDCODFIR = ?",
            {empresa, colaborador, codFicha}};
}

void TKPXF_EMP_TFIPENSAO_DEPMGR::AtualizaTotal() {
    const int empresa = FN("BDCODEMP").AsInteger(), colaborador = FN("BDCODCOL").AsInteger(), ficha = FN("BDCODFIR").AsInteger();
    WriteWithRow([&](Transaction& t) {
        const SqlCommand c = AtualizaTotalFicha(empresa, colaborador, ficha);
        // A count other than 1 means there was no single sheet row to carry the total, so the
        // write ends in an error.
        if (t.Execute(c.sql, c.params) != 1)
            throw Error("a ficha de IR " + std::to_string(ficha) + " do colaborador " + std::to_string(colaborador) +
                        " da empresa " + std::to_string(empresa) + " não está gravada");
    });
}

}  // namespace pm
