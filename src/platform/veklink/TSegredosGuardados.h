#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/veklink/SecretText.h"

namespace pm {

class THostContext;

// Passwords the installation keeps in its database (an SMTP account's, a certificate's
// passphrase), kept there only encrypted: AES-256-GCM under a key that lives in a file of the
// account that runs, outside the database, readable by it alone. Whoever copies the database
// copies no password. Each secret is bound to its purpose (`finalidade`, such as
// "TSMTP_VEK.BDSENHA"), so a value moved to another column does not decrypt.
//
// The key file is "secrets.key_file" of the host's settings, else
// $XDG_CONFIG_HOME/paymodule/secrets.key (~/.config/...); it is created, with a new random key,
// the first time a secret is kept. Messages never carry a secret.
class TSegredosGuardados {
public:
    explicit TSegredosGuardados(std::filesystem::path arquivoChave);
    static TSegredosGuardados DoHost(const THostContext& host);

    // The text to store: "v1:" and the base64 of nonce, ciphertext and tag.
    std::string Cifra(const SecretText& segredo, std::string_view finalidade) const;
    // The secret of a stored text; Error when it was changed, is of another key or purpose.
    SecretText Decifra(std::string_view guardado, std::string_view finalidade) const;

    const std::filesystem::path& ArquivoChave() const { return arquivo_; }

private:
    // The key of the file; created when `criar` and there is none.
    std::string Chave(bool criar) const;

    std::filesystem::path arquivo_;
};

}  // namespace pm
