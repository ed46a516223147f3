#include "platform/staff/screens/TEdit_CpfCnpj.h"

#include "platform/core/CpfCnpj.h"

namespace pm {

namespace {

constexpr size_t kDigitosCnpj = 14;
constexpr size_t kDigitosCpf = 11;

}  // namespace

TEdit_CpfCnpj::TEdit_CpfCnpj(TComponent* owner) : TEdit(owner) {
    SetCharCase(TEditCharCase::ecUpperCase);
    SetMaxLength(18);
}

void TEdit_CpfCnpj::SetTipo(TTipoDocumento tipo) {
    tipo_ = tipo;
    SetMaxLength(tipo_ == TTipoDocumento::Cnpj ? 18 : 14);
    // The digits kept, in the new kind's mask when they make one.
    mantemTipo_ = true;
    SetText(Digitos());
    mantemTipo_ = false;
}

const char* TEdit_CpfCnpj::NomeTipo() const { return tipo_ == TTipoDocumento::Cnpj ? "CNPJ" : "CPF"; }

std::string TEdit_CpfCnpj::Digitos() const { return StripDocumentMask(Text()); }

bool TEdit_CpfCnpj::Valido() const {
    const std::string digitos = Digitos();
    if (digitos.empty()) return true;
    return tipo_ == TTipoDocumento::Cnpj ? digitos.size() == kDigitosCnpj && IsValidCnpj(digitos)
                                         : digitos.size() == kDigitosCpf && IsValidCpf(digitos);
}

void TEdit_CpfCnpj::SetText(std::string text) {
    const std::string digitos = StripDocumentMask(text);
    const bool soDigitos = digitos.find_first_not_of("0123456789") == std::string::npos;
    if (!mantemTipo_) {
        const TTipoDocumento antes = tipo_;
        if (digitos.size() == kDigitosCpf && soDigitos) tipo_ = TTipoDocumento::Cpf;
        if (digitos.size() == kDigitosCnpj) tipo_ = TTipoDocumento::Cnpj;
        if (tipo_ != antes) {
            SetMaxLength(tipo_ == TTipoDocumento::Cnpj ? 18 : 14);
            if (OnMudaTipo) OnMudaTipo(this);
        }
    }
    if (tipo_ == TTipoDocumento::Cnpj && digitos.size() == kDigitosCnpj) {
        text = MaskCnpj(digitos);
    } else if (tipo_ == TTipoDocumento::Cpf && digitos.size() == kDigitosCpf && soDigitos) {
        text = MaskCpf(digitos);
    }
    TEdit::SetText(std::move(text));
}

void TEdit_CpfCnpj::TypeChar(char32_t ch) {
    mantemTipo_ = true;
    try {
        TEdit::TypeChar(ch);
    } catch (...) {
        mantemTipo_ = false;
        throw;
    }
    mantemTipo_ = false;
}

bool TEdit_CpfCnpj::AcceptChar(char32_t ch) const {
    if (ch >= '0' && ch <= '9') return true;
    if (ch == '.' || ch == '/' || ch == '-') return true;
    return tipo_ == TTipoDocumento::Cnpj && ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'));
}

}  // namespace pm
