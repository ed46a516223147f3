/*
 * Stores and loads a company's digital certificate, one row per company, purpose and link. Grava
 * reads the PFX for its holder, fingerprint and expiry, encrypts the password, and writes
 * everything in one statement. GetCertificadoPorEmpresa takes the same three keys and returns the
 * row with the password decrypted. Both build the cipher from the same host and pass it the same
 * purpose text.
 */
#include "platform/veklink/TCADCERTIFICADOMGR.h"

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/veklink/Base64.h"
#include "platform/veklink/TCertificadoPFX.h"
#include "platform/veklink/TSegredosGuardados.h"

namespace pm {

namespace {
// Goes to both Cifra and Decifra, so the two calls must keep using the same text; changing it
// affects passwords already stored.
constexpr const char* kFinalidadeSenha = "KPX_EMP_TCERTIFICADO.BDSENHA";
}

std::optional<TCADCERTIFICADOMGR::TCertificadoEmpresa> TCADCERTIFICADOMGR::GetCertificadoPorEmpresa(int empresa, int finalidade,
                                                                                                   int vinculo) const {
    Transaction tx(db_.Connection(), DbContext::ReadOptions());
    const DbRows r = tx.Query("select BDDOCUMENTO, BDTITULAR, BDIMPRESSAO, BDVALIDADE, BDPFXBASE64, BDSENHA from "
                              "KPX_EMP_TCERTIFICADO where BDCODEMP = ? and BDFINALIDADE = ? and BDVINCULO = ?",
                              {empresa, finalidade, vinculo});
    tx.Commit();
    // No certificate for these keys is a normal answer, not an error.
    if (r.rows.empty()) return std::nullopt;
    const DbRow& l = r.rows.front();
    TCertificadoEmpresa c;
    c.empresa = empresa;
    c.finalidade = finalidade;
    c.vinculo = vinculo;
    c.documento = l[0].AsString();
    c.titular = l[1].IsNull() ? std::string() : l[1].AsString();
    c.impressao = l[2].IsNull() ? std::string() : l[2].AsString();
    c.validade = l[3].AsDate();
    c.pfxBase64 = l[4].IsNull() ? std::string() : l[4].AsString();
    // A null or empty stored password skips decryption and leaves `senha` empty.
    if (!l[5].IsNull() && !l[5].AsString().empty())
        c.senha = TSegredosGuardados::DoHost(host_).Decifra(l[5].AsString(), kFinalidadeSenha);
    return c;
}

TCADCERTIFICADOMGR::TCertificadoEmpresa TCADCERTIFICADOMGR::Grava(int empresa, int finalidade, int vinculo,
                                                                  const std::string& pfx, const SecretText& senha) {
    // The PFX is opened with the given password before anything is written, and the holder's data
    // comes from it rather than from the caller.
    const TCertificadoPFX lido = TCertificadoPFX::Le(pfx, senha);
    if (lido.documento.empty())
        throw Error("O certificado não informa o CNPJ ou o CPF do titular (" + lido.titular + ").");
    TCertificadoEmpresa c;
    c.empresa = empresa;
    c.finalidade = finalidade;
    c.vinculo = vinculo;
    c.documento = lido.documento;
    c.titular = lido.titular;
    c.impressao = lido.impressao;
    c.validade = lido.validade;
    // The file is kept whole as base64 text, about a third larger than its bytes.
    c.pfxBase64 = Base64(pfx);
    c.senha = senha;
    // Encrypted before the transaction opens, so a failure here leaves the stored row as it was.
    const std::string guardada = TSegredosGuardados::DoHost(host_).Cifra(senha, kFinalidadeSenha);
    Transaction tx(db_.Connection(), db_.WriteOptions());
    // Matching on the three keys replaces an earlier certificate instead of adding a second row.
    tx.Execute("update or insert into KPX_EMP_TCERTIFICADO (BDCODEMP, BDFINALIDADE, BDVINCULO, BDDOCUMENTO, BDTITULAR, "
               "BDIMPRESSAO, BDVALIDADE, BDPFXBASE64, BDSENHA) values (?, ?, ?, ?, ?, ?, ?, ?, ?) matching (BDCODEMP, "
               "BDFINALIDADE, BDVINCULO)",
               {empresa, finalidade, vinculo, c.documento, c.titular, c.impressao, c.validade, c.pfxBase64, guardada});
    tx.Commit();
    // The result carries the password as given, while the row received only the encrypted text.
    return c;
}

}  // namespace pm
