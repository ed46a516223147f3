#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Events.h"
#include "platform/ui/TEdit.h"

namespace pm {

// The documents an edit takes, each with its mask: CNPJ "99.999.999/9999-99" (letters too, the
// alphanumeric CNPJ), CPF "999.999.999-99", CEI and CNO "99.999.99999/99", CAEPF
// "999.999.999/999-99", the judicial process number "9999999-99.9999.9.99.9999" and the CCP
// number, fifteen digits.
enum class TTipoDocumento { Cnpj, Cpf, Cei, Caepf, Cno, Processo, Ccp };

// The edit of a document number: digits (and the capital letters of an alphanumeric CNPJ) and the
// mask's own marks; a whole number is shown masked as soon as it is complete. Typing keeps the
// kind chosen; a number set by the program (a record loaded) takes the kind its mask (or, without
// one, its length) shows among the kinds the edit takes, and runs OnMudaTipo when that changes it.
//
// With SetTipos of more than one kind, F5 moves to the next one. With SetMultiSelecao the edit
// takes several numbers separated by ";": F11 offers the list of the source to tick, Ctrl+F11
// takes the selection off.
class TEdit_CpfCnpj : public TEdit {
public:
    explicit TEdit_CpfCnpj(TComponent* owner);

    TTipoDocumento Tipo() const { return tipo_; }
    // The text is shown again in the new kind's mask.
    void SetTipo(TTipoDocumento tipo);
    // "CNPJ", "CPF", "CEI", "CAEPF", "CNO", "Número do processo" or "Número CCP".
    const char* NomeTipo() const;
    static const char* NomeTipo(TTipoDocumento tipo);
    // The kinds the edit takes (CNPJ and CPF unless told), which F5 then goes through in order.
    void SetTipos(std::vector<TTipoDocumento> tipos);
    const std::vector<TTipoDocumento>& Tipos() const { return tipos_; }
    void ProximoTipo();
    std::string Digitos() const;
    // Empty, or a valid number of the edit's kind (every number, when it holds several).
    bool Valido() const;
    // The number in the kind's mask, when it has the kind's length; as given otherwise.
    static std::string Mascara(TTipoDocumento tipo, const std::string& digitos);

    // The numbers a multi-selection edit offers (number and name), and those typed.
    using TFonteDocumentos = std::function<std::vector<std::pair<std::string, std::string>>()>;
    void SetMultiSelecao(TFonteDocumentos fonte);
    bool MultiSelecao() const { return static_cast<bool>(fonte_); }
    std::vector<std::string> Documentos() const;
    // F11: the source's numbers, those typed ticked; OK writes the ticked ones.
    void AbreSelecao();

    TNotifyEvent OnMudaTipo;

    void SetText(std::string text) override;
    void TypeChar(char32_t ch) override;
    bool HandleKey(uint16_t key, TShiftState shift) override;

protected:
    bool AcceptChar(char32_t ch) const override;

private:
    void AplicaTamanho();

    TTipoDocumento tipo_ = TTipoDocumento::Cnpj;
    std::vector<TTipoDocumento> tipos_{TTipoDocumento::Cnpj, TTipoDocumento::Cpf};
    TFonteDocumentos fonte_;
    bool f5_ = false;
    bool mantemTipo_ = false;
};

}  // namespace pm
