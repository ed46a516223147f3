#pragma once
#include <optional>
#include <string>

#include "platform/core/Currency.h"
#include "platform/ui/TEdit.h"

namespace pm {

// The suite's number edit for money, references and percentages: Brazilian text ("1.234,56"),
// value as Currency (never a double). Digits is the count of integer digits, Decimais the
// decimals shown. Every key typed goes into the text, so that nothing a person typed is dropped
// unseen: left forwards, a text that is not such a number (or empty where AceitaVazio is off) is
// refused with a message that quotes it and shows the format (focus kept, edit marked
// inconsistent); a valid one is shown formatted.
class TEdit_Numerico_Padrao_VEK : public TEdit {
public:
    explicit TEdit_Numerico_Padrao_VEK(TComponent* owner);

    int Digitos() const { return digitos_; }
    void SetDigitos(int digits) { digitos_ = digits; }
    int Decimais() const { return decimais_; }
    // 0 to 4; the text is formatted again.
    void SetDecimais(int decimals);
    bool AceitaNegativo() const { return aceitaNegativo_; }
    void SetAceitaNegativo(bool accept) { aceitaNegativo_ = accept; }
    // Off: an empty edit is refused when left forwards ("Informe o valor.").
    bool AceitaVazio() const { return aceitaVazio_; }
    void SetAceitaVazio(bool accept) { aceitaVazio_ = accept; }

    // 0 when empty; EConvertError naming the edit when the text is not a valid number.
    Currency GetValor() const;
    void SetValor(Currency value);
    bool ValidaValor() const { return Parse().has_value(); }

    void DoExit() override;

protected:
    // Why the text is refused when left forwards; empty when it is accepted.
    virtual std::string Recusa() const;
    std::optional<Currency> Parse() const;

private:
    int digitos_ = 10;
    int decimais_ = 2;
    bool aceitaNegativo_ = false;
    bool aceitaVazio_ = true;
};

}  // namespace pm
