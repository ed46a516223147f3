#pragma once
#include <string>

#include "platform/core/TDateTime_VEK.h"
#include "platform/veklink/SecretText.h"

namespace pm {

// A PFX (PKCS#12) opened with its password: the certificate's subject, the holder's document
// (the CNPJ or CPF that ICP-Brasil puts after the last ':' of the common name), last day of
// validity and SHA-1 thumbprint, and the certificate and key as PEM for a private store. The key
// is a secret like the password that opened it.
struct TCertificadoPFX {
    std::string titular;
    std::string documento;   // digits only; empty when the certificate names none
    TDateTime_VEK validade;  // last day of validity (UTC)
    std::string impressao;   // SHA-1 of the DER, hexadecimal capitals
    std::string certificadoPem;
    SecretText chavePem;

    // Error "O arquivo PFX não pôde ser aberto: a senha não confere ou o arquivo não é um PFX."
    // when it does not open.
    static TCertificadoPFX Le(const std::string& pfx, const SecretText& senha);
    // The certificate part of a PEM text (the key, when there is one, is not read); Error when the
    // text holds no certificate.
    static TCertificadoPFX DoPem(const std::string& pem);
};

}  // namespace pm
