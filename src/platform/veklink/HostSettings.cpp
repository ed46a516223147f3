#include "platform/veklink/HostSettings.h"

#include <sstream>

#include "platform/core/Texts.h"
#include "platform/db/SettingsFile.h"
#include "platform/veklink/THostContext.h"

namespace pm {

void ApplyHostSettings(THostContext& host, const ConnectionSettings::Environment& environment) {
    ApplyHostSettings(host, SettingsFile::Read(environment), environment);
}

void ApplyHostSettings(THostContext& host, const SettingsFile& file, const ConnectionSettings::Environment& environment) {
    if (const auto names = file.Names("support", "switches")) {
        for (const std::string& name : *names) host.SetSwitch(name, true);
    }
    if (const auto names = environment("PM_SUPPORT_SWITCHES")) {
        std::stringstream list(*names);
        std::string name;
        while (std::getline(list, name, ',')) {
            const std::string trimmed(Trim(name));
            if (!trimmed.empty()) host.SetSwitch(trimmed, true);
        }
    }
}

}  // namespace pm
