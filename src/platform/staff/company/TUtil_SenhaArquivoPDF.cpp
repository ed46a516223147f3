/*
 * Decides per company whether the employees' PDFs take a password, and forms that password on
 * request. Prepara must run first: it stores one yes or no per company, which the other methods
 * consult. Only the CPF is read later, one query per employee asked about.
 */
#include "platform/staff/company/TUtil_SenhaArquivoPDF.h"

#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbRows.h"
#include "platform/staff/managers/TKPXF_EmpParMGR.h"

namespace pm {

// Reduces the rows to their company codes, skipping nulls. A field name not among the columns
// gives no companies, hence no protection.
void TUtil_SenhaArquivoPDF::Prepara(const DbRows& linhas, const std::string& campoEmpresa, const std::string&,
                                    int competencia, bool enviandoEmail) {
    std::vector<int> empresas;
    const int coluna = linhas.IndexOf(campoEmpresa);
    if (coluna >= 0)
        for (const DbRow& row : linhas.rows)
            if (const DbValue& v = row[static_cast<size_t>(coluna)]; !v.IsNull()) empresas.push_back(v.AsInt32());
    Prepara(empresas, competencia, enviandoEmail);
}

// Replaces the answers of an earlier run; a company absent from the new list counts as
// unprotected.
void TUtil_SenhaArquivoPDF::Prepara(const std::vector<int>& empresas, int competencia, bool enviandoEmail) {
    empresas_.clear();
    enviandoEmail_ = enviandoEmail;
    TKPXF_EmpParMGR parametros(db_, nullptr, false);
    for (const int empresa : empresas) {
        if (empresas_.contains(empresa)) continue;
        // The order matters: the fields are read only once a parameter row was found, and a null
        // setting counts as off.
        empresas_[empresa] = parametros.Select_Provisao(empresa, competencia) && !parametros.FN("BDSENHAARQEMP").IsNull() &&
                             parametros.GetSENHAARQEMP() > 0;
    }
}

bool TUtil_SenhaArquivoPDF::PossuiSenha() const {
    for (const auto& [empresa, protege] : empresas_)
        if (protege) return true;
    return false;
}

bool TUtil_SenhaArquivoPDF::PossuiSenha(int empresa) const {
    const auto e = empresas_.find(empresa);
    return e != empresas_.end() && e->second;
}

// Callers must tell the results apart: nullopt means no password applies, while an empty string
// means one is required but the contract is not found or has no CPF.
std::optional<std::string> TUtil_SenhaArquivoPDF::Senha(int empresa, int colaborador) const {
    if (!PossuiSenha(empresa)) return std::nullopt;
    TSQLMGR q(db_);
    q.CommandText("select BDCPFCOL from KPX_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?", CommandMode::Open,
                  {empresa, colaborador});
    if (q.Eof() || q.FN("BDCPFCOL").IsNull()) return std::string();
    return OnlyDigits(q.FN("BDCPFCOL").AsString());
}

// The wording follows the `enviandoEmail` given to Prepara, not whether a password exists; that is
// for the caller to ask.
std::string TUtil_SenhaArquivoPDF::TextoEmail() const {
    return enviandoEmail_ ? "O arquivo anexo está protegido por senha: os números do seu CPF, sem pontos nem traço."
                          : "Os arquivos estão protegidos por senha: os números do CPF do colaborador.";
}

}  // namespace pm
