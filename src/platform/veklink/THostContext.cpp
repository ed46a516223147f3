/*
 * Holds the parts of the host context that do more than read or store a member. Names of switches
 * and settings are folded to upper case on writing and on reading, so the two must keep using the
 * same folding to meet.
 */
#include "platform/veklink/THostContext.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"

namespace pm {

THostContext::THostContext() = default;

// The conversion runs before the assignment, so a value that makes it throw leaves the earlier
// competence in place.
void THostContext::SetWP_REFERENCIA(int yyyymm) { referencia_ = TReferencia_VEK(yyyymm).GetAnoMesDB(); }

void THostContext::SetRefMicro(int yyyymm) { refMicro_ = TReferencia_VEK(yyyymm).GetAnoMesDB(); }

TDateTime_VEK THostContext::Hoje() const {
    if (relogio_) return relogio_();
    return TDateTime_VEK::SystemDate();
}

// Code 0 never counts, even if the list contains it.
bool THostContext::IsCodigoSuporte() const {
    return codigoPersonalizacao_ != 0 &&
           std::find(codigosSuporte_.begin(), codigosSuporte_.end(), codigoPersonalizacao_) != codigosSuporte_.end();
}

bool THostContext::Switch(std::string_view name) const {
    // find() leaves the map as it is; operator[] would add an entry and is not allowed in a const
    // method.
    const auto it = switches_.find(ToUpper(name));
    return it != switches_.end() && it->second;
}

void THostContext::SetSwitch(std::string_view name, bool on) { switches_[ToUpper(name)] = on; }

std::string THostContext::Setting(std::string_view name) const {
    const auto it = settings_.find(ToUpper(name));
    return it == settings_.end() ? std::string() : it->second;
}

void THostContext::SetSetting(std::string_view name, std::string value) { settings_[ToUpper(name)] = std::move(value); }

void THostContext::FaltaServico(const char* nome, std::string_view para) {
    std::string texto = std::string("O host não tem ") + nome;
    if (!para.empty()) texto += " para " + std::string(para);
    throw Error(texto);
}

TPermissoes THostContext::getPermissoes(std::string_view right, int company) const {
    // This test must stay first, or an administrator would get nothing on a host without a rights
    // service.
    if (usuario_.administrador) return TPermissoes::Todas();
    if (rights_ == nullptr) return TPermissoes::Nenhuma();
    return rights_->getPermissoes(usuario_, right, company);
}

}  // namespace pm
