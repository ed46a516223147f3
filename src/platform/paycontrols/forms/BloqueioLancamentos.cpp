/*
 * Answers the lock question with one read-only query: the competence becomes its first day, and a
 * single matching row is enough for yes. A lock starting on 2 March 2024 therefore does not bind
 * 202403, since the day tested is 1 March.
 */
#include "platform/paycontrols/forms/BloqueioLancamentos.h"

#include <string>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

bool TemBloqueioDeLancamentos(DbContext& db, int empresa, int referencia, std::string_view recurso, int usuario) {
    const TDateTime_VEK dia = TReferencia_VEK(referencia).GetPriDiaToDate();
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    // The marks are positional: the resource, the company, the day twice (once against each end of
    // the range), then the user.
    const DbRows linhas = leitura.Query(
        "select first 1 1 from TBLOQLAN B join TBLOQLAN_EMPRESA E on E.BDCODBLQ = B.BDCODBLQ "
        "where upper(B.BDRECURSO) = upper(?) and E.BDCODEMP = ? "
        "and (E.BDDATAINICIAL is null or E.BDDATAINICIAL <= ?) and (E.BDDATAFINAL is null or E.BDDATAFINAL >= ?) "
        "and (not exists (select 1 from TBLOQLAN_USUARIO U where U.BDCODEMP = E.BDCODEMP and U.BDCODBLQ = E.BDCODBLQ "
        "and U.BDCODBLE = E.BDCODBLE) or exists (select 1 from TBLOQLAN_USUARIO U where U.BDCODEMP = E.BDCODEMP "
        "and U.BDCODBLQ = E.BDCODBLQ and U.BDCODBLE = E.BDCODBLE and U.BDCODUSU = ?))",
        {std::string(recurso), empresa, dia, dia, usuario});
    leitura.Commit();
    return !linhas.rows.empty();
}

}  // namespace pm
