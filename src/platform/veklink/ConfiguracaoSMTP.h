#pragma once
#include <optional>

#include "platform/veklink/TDadosSMTP.h"

namespace pm {

class DbContext;
class THostContext;

// The SMTP accounts of TSMTP_VEK, one per system. The payroll sends through its own account, else
// through the suite's general one.
namespace ConfiguracaoSMTP {

constexpr int kSistemaGeral = 0;
constexpr int kSistemaFolha = 2;
// The purpose the stored passwords are bound to.
constexpr const char* kFinalidadeSenha = "TSMTP_VEK.BDSENHA";

// The account the payroll sends through: its own (system 2) when kept, else the general one
// (system 0); none when neither is. The password is decrypted with the host's key; the trust
// anchors are those of the host's HTTPS settings ("https.ca_file").
std::optional<TDadosSMTP> Le(DbContext& db, const THostContext& host);
// The account of one system as kept, with its password; none when not kept.
std::optional<TDadosSMTP> LeSistema(DbContext& db, const THostContext& host, int sistema);
// Whether the payroll has an account to send through, without reading its password.
bool ExisteConfiguracaoSMTP(DbContext& db);
// Keeps the account of a system, its password encrypted; an empty password keeps the one stored.
// Error for a server, port or sender that cannot be used.
void Grava(DbContext& db, const THostContext& host, int sistema, const TDadosSMTP& dados);
void Exclui(DbContext& db, int sistema);

}  // namespace ConfiguracaoSMTP

}  // namespace pm
