/*
 * Copies the installation's settings file into the host: texts and whole numbers become named
 * settings, and the listed support switches are turned on. The short overload reads the file and
 * hands it to the long one with the same environment. A key the file lacks leaves the host's
 * setting as it was.
 */
#include "platform/veklink/HostSettings.h"

#include <sstream>
#include <utility>

#include "platform/core/Texts.h"
#include "platform/db/SettingsFile.h"
#include "platform/veklink/THostContext.h"

namespace pm {

void ApplyHostSettings(THostContext& host, const ConnectionSettings::Environment& environment) {
    ApplyHostSettings(host, SettingsFile::Read(environment), environment);
}

void ApplyHostSettings(THostContext& host, const SettingsFile& file, const ConnectionSettings::Environment& environment) {
    // Texts the host keeps under "section.key" for the services that read them.
    static constexpr std::pair<const char*, const char*> kTextos[] = {
        {"https", "proxy"}, {"https", "ca_file"}, {"tables", "url"}, {"tables", "site"}, {"run", "key_file"}, {"secrets", "key_file"},
        {"consultas", "cnpj_url"}, {"consultas", "cep_url"}, {"manuais", "url"},
        {"vekreport", "url"}, {"vekreport", "user"}, {"vekreport", "password_file"},
        {"robo", "programa"}, {"programa", "pasta"}};
    // The pair "https" and "proxy" is stored as "https.proxy", the name HttpsOptionsFromHost asks
    // for.
    for (const auto& [section, key] : kTextos) {
        if (const auto value = file.Text(section, key)) host.SetSetting(std::string(section) + "." + key, *value);
    }
    // Settings are held as text, so 90 goes in as "90"; no range is checked here.
    for (const auto& [section, key] : {std::pair{"https", "timeout_seconds"}, std::pair{"robo", "tempo_limite_segundos"}}) {
        if (const auto seconds = file.Integer(section, key)) host.SetSetting(std::string(section) + "." + key, std::to_string(*seconds));
    }
    if (const auto names = file.Names("support", "switches")) {
        for (const std::string& name : *names) host.SetSwitch(name, true);
    }
    // This only turns switches on, so the variable cannot undo one named in the file.
    if (const auto names = environment("PM_SUPPORT_SWITCHES")) {
        std::stringstream list(*names);
        std::string name;
        // "A, ,B" turns on A and B: blank pieces are dropped.
        while (std::getline(list, name, ',')) {
            const std::string trimmed(Trim(name));
            if (!trimmed.empty()) host.SetSwitch(trimmed, true);
        }
    }
}

}  // namespace pm
