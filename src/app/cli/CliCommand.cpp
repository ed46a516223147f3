#include "app/cli/CliCommand.h"

#include <iostream>
#include <optional>

#include "module/TPayModulePackage.h"
#include "platform/db/SettingsFile.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/veklink/HostSettings.h"

namespace pm::cli {

const char* const kDatabaseHelp = "arquivo .fdb ou servidor[/porta]:/caminho/arquivo.fdb (padrão: o banco do usuário)";

ConnectionSettings Settings(const std::string& database, THostContext* host) {
    const ConnectionSettings::Environment environment = ConnectionSettings::ProcessEnvironment();
    const SettingsFile file = SettingsFile::Read(environment);
    for (const std::string& warning : file.Warnings()) std::cerr << "paymodule: atenção: " << warning << '\n';
    if (host != nullptr) ApplyHostSettings(*host, file, environment);
    return ConnectionSettings::Load(file, environment, database.empty() ? std::nullopt : std::optional<std::string>(database));
}

void WithModuleClasses(const std::function<void(TClassRegistry&)>& use) {
    TClassRegistry registry;
    TPayModulePackage package;
    package.Initialize(registry);
    try {
        use(registry);
    } catch (...) {
        package.Finalize(registry);
        throw;
    }
    package.Finalize(registry);
}

}  // namespace pm::cli
