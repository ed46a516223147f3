/*
 * Ranks a certificate against a company by comparing documents: the company's own first, then the
 * responsible partner's, and attorney when neither matches.
 */
#include "platform/veklink/PerfilAcesso.h"

#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

TPerfilAcesso PerfilAcessoCertificado(Transaction& t, int empresa, const std::string& documentoEmpresa,
                                      const std::string& documentoCertificado) {
    // Punctuation is dropped on both sides, so "12.345.678/0001-90" equals "12345678000190".
    const std::string certificado = OnlyDigits(documentoCertificado);
    // Without the empty test, a certificate with no document would match a company with none.
    if (!certificado.empty() && OnlyDigits(documentoEmpresa) == certificado) return opMeuPerfil;
    const DbRows socio = t.Query(
        "SELECT soc.BDCGCCEISOC FROM EMPRESAS_TSOC soc left join EMPRESAS_TSOC_REF SR on  soc.bdcodemp=sr.bdcodemp and "
        "soc.bdcodsoc=sr.bdcodsoc and sr.bdrefsoc=(Select Max(bdrefsoc) from EMPRESAS_TSOC_REF where bdcodemp=soc.bdcodemp and "
        "bdcodsoc=soc.bdcodsoc) where SR.BDRESPONSAVELSOC = 'TRUE' and soc.bdcodemp = ?",
        {empresa});
    // No responsible partner, or one with a null document, falls through to attorney.
    if (!certificado.empty() && !socio.rows.empty() && !socio.rows.front()[0].IsNull() &&
        OnlyDigits(socio.rows.front()[0].AsString()) == certificado)
        return opRepresentante;
    return opProcurador;
}

const char* NomePerfilAcesso(TPerfilAcesso perfil) {
    switch (perfil) {
        case opMeuPerfil: return "opMeuPerfil";
        case opRepresentante: return "opRepresentante";
        default: return "opProcurador";
    }
}

}  // namespace pm
