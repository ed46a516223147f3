/*
 * Reads and replaces the whole list of lawyers of one agreement through this manager's own result
 * set. Both methods select the agreement's rows first, so whatever was positioned before is lost.
 */
#include "platform/paycontrols/verbas/TKPX_EMP_TACCONV_ADVMGR.h"

#include "platform/db/Filter.h"

namespace pm {

std::vector<TAdvogadoAcordo> TKPX_EMP_TACCONV_ADVMGR::Advogados(int empresa, int acordo) {
    Select(Filter().Where("BDCODEMP", empresa).Where("BDCODACCONV", acordo), {"BDSEQADV"});
    std::vector<TAdvogadoAcordo> advogados;
    for (First(); !Eof(); Next())
        advogados.push_back({FN("BDNOMEADV").IsNull() ? std::string() : FN("BDNOMEADV").AsString(),
                             FN("BDVALORPAGO").IsNull() ? Currency() : FN("BDVALORPAGO").AsCurrency()});
    First();
    return advogados;
}

void TKPX_EMP_TACCONV_ADVMGR::Grava(int empresa, int acordo, const std::vector<TAdvogadoAcordo>& advogados) {
    Select(Filter().Where("BDCODEMP", empresa).Where("BDCODACCONV", acordo), {"BDSEQADV"});
    // Each Delete shrinks the result set, so the loop goes back to the first row until none is
    // left.
    while (!IsEmpty()) {
        First();
        Delete(true, false);
    }
    int sequencia = 0;
    for (const TAdvogadoAcordo& a : advogados) {
        Append();
        FN("BDCODEMP").SetAsInteger(empresa);
        FN("BDCODACCONV").SetAsInteger(acordo);
        // Numbering restarts at 1, which is why the old rows have to go first.
        FN("BDSEQADV").SetAsInteger(++sequencia);
        FN("BDNOMEADV").SetAsString(a.nome);
        FN("BDVALORPAGO").SetAsCurrency(a.valorPago);
        Post();
    }
}

}  // namespace pm
