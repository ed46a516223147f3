#include "platform/vekcontrols2/TEmpregadorESocial.h"

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

TEmpregadorESocial LeEmpregadorESocial(Transaction& t, int empresa) {
    const DbRows empresaRow = t.Query(
        "select E.BDCNPJEMP, coalesce(E.BDCODMATRIZ, 0), F.BDOPCAOESOCIAL from TEMPRESAS E "
        "left join KPX_ESOCIAL_TFASEAMENTO F on F.BDCODEMP = E.BDCODEMP where E.BDCODEMP = ?",
        {empresa});
    if (empresaRow.rows.empty()) throw Error("evento do eSocial solicitado para a empresa " + std::to_string(empresa) + ", que não existe");
    const DbRow& r = empresaRow.rows.front();
    const int matriz = r[1].AsInt32();
    if (matriz != 0 && matriz != empresa) return LeEmpregadorESocial(t, matriz);
    TEmpregadorESocial e;
    e.empresa = empresa;
    e.cnpj = OnlyDigits(r[0].AsString());
    e.tpInsc = e.cnpj.size() == 11 ? 2 : 1;
    // A document of another length is kept as it is, so that the schema names it.
    e.nrInsc = e.cnpj.size() == 14 ? e.cnpj.substr(0, 8) : e.cnpj;
    e.tpAmb = r[2].IsNull() || r[2].AsInt32() != 1 ? 2 : 1;
    return e;
}

}  // namespace pm
