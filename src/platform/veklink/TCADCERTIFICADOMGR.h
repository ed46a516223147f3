#pragma once
#include <optional>
#include <string>

#include "platform/core/TDateTime_VEK.h"
#include "platform/veklink/SecretText.h"

namespace pm {

class DbContext;
class THostContext;

// The digital certificates registered for the companies (KPX_EMP_TCERTIFICADO), by purpose and
// link. The PFX's password is kept only encrypted (TSegredosGuardados, purpose
// "KPX_EMP_TCERTIFICADO.BDSENHA"): a copy of the database carries no usable password.
class TCADCERTIFICADOMGR {
public:
    static constexpr int kFinalidadeESocial = 0;
    static constexpr int kFinalidadeFGTSDigital = 5;

    struct TCertificadoEmpresa {
        int empresa = 0, finalidade = 0, vinculo = 0;
        std::string documento;  // as registered; compare its digits
        std::string titular;
        std::string impressao;
        TDateTime_VEK validade;
        std::string pfxBase64;  // empty: the PFX is not kept
        SecretText senha;
        // Now later than the last day of validity.
        bool Vencido(const TDateTime_VEK& hoje) const { return hoje > validade; }
    };

    TCADCERTIFICADOMGR(DbContext& db, const THostContext& host) : db_(db), host_(host) {}

    std::optional<TCertificadoEmpresa> GetCertificadoPorEmpresa(int empresa, int finalidade, int vinculo) const;
    // Registers a PFX (its bytes) for the company, replacing the one of the same purpose and link:
    // subject, document, validity and thumbprint are read from it, which the password must open.
    TCertificadoEmpresa Grava(int empresa, int finalidade, int vinculo, const std::string& pfx, const SecretText& senha);

private:
    DbContext& db_;
    const THostContext& host_;
};

}  // namespace pm
