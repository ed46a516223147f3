#pragma once
#include <string>

#include "platform/ui/Events.h"
#include "platform/ui/TEdit.h"

namespace pm {

enum class TTipoDocumento { Cnpj, Cpf };

// The edit of a CNPJ or CPF: digits (and the capital letters of an alphanumeric CNPJ) and the
// mask's own marks; a whole number is shown masked as soon as it is complete. Typing keeps the
// kind chosen; a number set by the program (a record loaded) sets the kind by its length and
// runs OnMudaTipo when that changes it.
class TEdit_CpfCnpj : public TEdit {
public:
    explicit TEdit_CpfCnpj(TComponent* owner);

    TTipoDocumento Tipo() const { return tipo_; }
    // The text is shown again in the new kind's mask.
    void SetTipo(TTipoDocumento tipo);
    // "CNPJ" or "CPF".
    const char* NomeTipo() const;
    std::string Digitos() const;
    // Empty, or a valid number of the edit's kind.
    bool Valido() const;

    TNotifyEvent OnMudaTipo;

    void SetText(std::string text) override;
    void TypeChar(char32_t ch) override;

protected:
    bool AcceptChar(char32_t ch) const override;

private:
    TTipoDocumento tipo_ = TTipoDocumento::Cnpj;
    bool mantemTipo_ = false;
};

}  // namespace pm
