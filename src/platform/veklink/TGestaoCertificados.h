#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/veklink/SecretText.h"

namespace pm {

// The private certificate store of one run: a folder only the account that runs can enter
// (0700), holding each installed certificate with its key as "<thumbprint>.pem" (0600), where
// the browser robot started by the run finds it. The store is emptied and removed when the object
// ends, whatever happened in the run: no key outlives it. No password or key is ever logged.
class TGestaoCertificados {
public:
    struct TCertificadoInstalado {
        std::string titular;
        std::string documento;  // digits
        std::string impressao;
        TDateTime_VEK validade;
    };

    // The store in `pasta`, created when missing; Error when it exists as something else or
    // others may enter it.
    explicit TGestaoCertificados(std::filesystem::path pasta);
    ~TGestaoCertificados();
    TGestaoCertificados(const TGestaoCertificados&) = delete;
    TGestaoCertificados& operator=(const TGestaoCertificados&) = delete;

    const std::filesystem::path& Pasta() const { return pasta_; }

    std::vector<TCertificadoInstalado> CarregaListaCertificados() const;
    // What a store's folder holds, read by another part of the run (the robot's job).
    static std::vector<TCertificadoInstalado> Lista(const std::filesystem::path& pasta);
    // Installs a PFX given as base64 with its password: the thumbprint, empty when it does not open.
    std::string fInstalaCert_ArqPFXBase64(const std::string& pfxBase64, const SecretText& senha);
    // Removes the certificate of that thumbprint (its key overwritten first); false when it is not there.
    bool fRemoverCert_ArqPFX(const std::string& impressao);
    // Removes every certificate and the store itself.
    void Encerra();

private:
    std::filesystem::path pasta_;
    bool encerrado_ = false;
};

}  // namespace pm
