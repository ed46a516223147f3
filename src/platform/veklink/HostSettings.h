#pragma once
#include "platform/db/ConnectionSettings.h"

namespace pm {

class SettingsFile;
class THostContext;

// The installation's support switches, from the host's settings file
//   {"support": {"switches": ["ManutencaoTabelas"]}}
// and from PM_SUPPORT_SWITCHES (names separated by commas), which adds to the file's. They turn
// on maintenance functions for the support team (the screens still ask for the administrator).
// The HTTPS settings ("https": proxy, ca_file, timeout_seconds) and where the statutory tables
// are published ("tables": url, site), the run key file of the scheduled runs ("run": key_file)
// and the addresses of the CNPJ and postal-code lookups ("consultas": cnpj_url, cep_url; no
// default: unset, the lookups say they are not set up) and where the suite's online manuals are
// ("manuais": url; unset, the screens' guide buttons say so), the report portal ("vekreport": url,
// user, password_file), the browser robot ("robo": programa, tempo_limite_segundos) and the
// folder of the module's working files ("programa": pasta) go to the host's named settings under
// "section.key".
// A malformed section throws Error naming the file.
void ApplyHostSettings(THostContext& host, const ConnectionSettings::Environment& environment);
// The same from the settings file the host has already read.
void ApplyHostSettings(THostContext& host, const SettingsFile& file, const ConnectionSettings::Environment& environment);

}  // namespace pm
