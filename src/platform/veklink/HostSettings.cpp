#include "platform/veklink/HostSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Errors.h"
#include "platform/core/Texts.h"
#include "platform/veklink/HostContext.h"

namespace pm {

namespace {

void ApplyFileSwitches(THostContext& host, const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return;
    std::ifstream in(file);
    if (!in) throw Error("não foi possível ler o arquivo de configuração " + file.string());
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw Error("arquivo de configuração " + file.string() + " inválido: " + e.what());
    }
    if (!json.is_object() || !json.contains("support")) return;
    const auto& support = json["support"];
    const char* shape = "\"support.switches\" deve ser uma lista de nomes";
    if (!support.is_object()) throw Error("arquivo de configuração " + file.string() + ": \"support\" deve ser um objeto");
    if (!support.contains("switches")) return;
    if (!support["switches"].is_array()) throw Error("arquivo de configuração " + file.string() + ": " + shape);
    for (const auto& name : support["switches"]) {
        if (!name.is_string()) throw Error("arquivo de configuração " + file.string() + ": " + shape);
        host.SetSwitch(name.get<std::string>(), true);
    }
}

}  // namespace

void ApplyHostSettings(THostContext& host, const ConnectionSettings::Environment& environment) {
    ApplyFileSwitches(host, ConnectionSettings::SettingsFilePath(environment));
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
