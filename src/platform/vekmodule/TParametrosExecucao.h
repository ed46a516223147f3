#pragma once
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TReferencia_VEK.h"
#include "platform/vekmodule/TParametroExecucao.h"

namespace pm {

// The named values a class takes unattended, in the order they are applied (the screen's tab order
// after the run's own values), and the check of a run's values against them before anything runs.
class TParametrosExecucao {
public:
    TParametrosExecucao() = default;
    explicit TParametrosExecucao(std::vector<TParametroExecucao> declarados);

    const std::vector<TParametroExecucao>& Declarados() const { return declarados_; }
    const TParametroExecucao* Procura(std::string_view nome) const;
    void Adiciona(TParametroExecucao parametro);
    // The names it does not declare go on to the screen `tela`, which checks them when it opens.
    void RepassaOutrosPara(std::string tela) { repassa_ = std::move(tela); }

    // Every mistake of `valores`, each naming its value: a name the class does not take, a value
    // it requires missing, a value not of its kind, an item it does not offer. Empty: all good.
    std::vector<std::string> Problemas(const nlohmann::ordered_json& valores) const;
    // Error listing the mistakes, nothing run, when there are any.
    void Valida(const nlohmann::ordered_json& valores, std::string_view classe) const;

    // Why `valor` is no value of `parametro`'s kind (the item not offered included), or nothing.
    static std::optional<std::string> Recusa(const TParametroExecucao& parametro, const nlohmann::ordered_json& valor);
    // A competence as a run gives it: AAAAMM, as a number or a text, or "MM/AAAA"; `comoDigitado`,
    // also the digits typed into a field (MMAAAA); nothing when it is none (202613, "13/2026").
    static std::optional<TReferencia_VEK> Competencia(const nlohmann::ordered_json& valor, bool comoDigitado = true);

    // The help of the class: each value with its kind, meaning, default and items.
    void EscreveAjuda(std::ostream& out) const;

private:
    std::vector<TParametroExecucao> declarados_;
    std::string repassa_;
};

}  // namespace pm
