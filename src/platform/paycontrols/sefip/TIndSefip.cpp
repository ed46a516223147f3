/*
 * Walks the selection in runs of rows of one company and, for each run the caller accepts,
 * replaces that company's sheet rows of the competence in a transaction of its own. The selection
 * must have been filled beforehand and be ordered by company.
 */
#include "platform/paycontrols/sefip/TIndSefip.h"

#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/sefip/TIndividualizaFGTSMGR.h"

namespace pm {

std::vector<int> TIndSefip::Individualiza(const std::function<bool(int)>& pode, const std::function<void()>& avanca) {
    std::vector<int> feitas;
    const auto& linhas = selecao_.Linhas();
    size_t i = 0;
    while (i < linhas.size()) {
        const int empresa = linhas[i].empresa;
        // A company split over two runs would lose the rows of the first, since the delete of the
        // second covers the whole company.
        size_t fim = i;
        while (fim < linhas.size() && linhas[fim].empresa == empresa) ++fim;
        if (pode(empresa)) {
            Transaction t(selecao_.Db().Connection(), selecao_.Db().WriteOptions());
            t.Execute("delete from KPXF_EMP_TFICHAFGTS where BDCODEMP = ? and BDREF_FFGTS = ?", {empresa, selecao_.Competencia()});
            for (size_t k = i; k < fim; ++k)
                t.Execute("insert into KPXF_EMP_TFICHAFGTS (BDCODEMP, BDCODCOL, BDREF_FFGTS, BDTIPO_FFGTS, BDBFGTS_FFGTS, BDFGTS_FFGTS) "
                          "values (?, ?, ?, ?, ?, ?)",
                          {empresa, linhas[k].colaborador, selecao_.Competencia(), linhas[k].tipo, linhas[k].base, linhas[k].fgts});
            t.Commit();
            // Reached only after the commit; an error in a later company leaves the earlier ones
            // stored.
            feitas.push_back(empresa);
        }
        // Rows of a refused company advance too, so the calls add up to the row count.
        for (size_t k = i; k < fim; ++k) avanca();
        i = fim;
    }
    return feitas;
}

}  // namespace pm
