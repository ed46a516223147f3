#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/TEdit.h"
#include "platform/ui/TWeakRef.h"

namespace pm {

// The suite's code edit: digits only; the code as text (Valor), as a number (ValorInteger) and
// whether one was typed (ValorInformado: not empty, not zero). F9 opens its consult, named by
// class, through the application's class opener, handing it this edit and its master edits
// (the company edit of an employee edit), so the consult can filter and write the chosen code
// back.
class TEdit_Codigo_Padrao : public TEdit {
public:
    // What F9 says on a code field that has no consult (none named, or not built yet).
    static constexpr const char* kSemConsulta = "Não há consulta disponível para este campo.";

    explicit TEdit_Codigo_Padrao(TComponent* owner);

    std::string Valor() const;
    // 0 when empty.
    int ValorInteger() const;
    bool ValorInformado() const;
    // Shows the code; 0 empties the edit.
    void Vale(int64_t code);

    // Forward exits refuse an empty edit unless AceitaVazio, and a zero code unless AceitaZero.
    bool AceitaVazio() const { return aceitaVazio_; }
    void SetAceitaVazio(bool accept) { aceitaVazio_ = accept; }
    bool AceitaZero() const { return aceitaZero_; }
    void SetAceitaZero(bool accept) { aceitaZero_ = accept; }

    const std::string& Consulta() const { return consulta_; }
    void SetConsulta(std::string className) { consulta_ = std::move(className); }
    // The column of the consult's rows whose value this edit takes back (BDCODCOL for an
    // employee edit, whatever the consult's first key): a search edit's code column by default.
    virtual std::string ColunaRetorno() const { return colunaRetorno_; }
    void SetColunaRetorno(std::string coluna) { colunaRetorno_ = std::move(coluna); }
    void AddMasterEdit(TEdit_Codigo_Padrao* master);
    void SetMasterEdit(TEdit_Codigo_Padrao* master);
    std::vector<TEdit_Codigo_Padrao*> MasterEdits() const;
    // Opens the consult as F9 does; false when there is none or it did not open. F9 without a
    // consult tells so (kSemConsulta).
    bool AbreConsulta();

    bool HandleKey(uint16_t key, TShiftState shift) override;
    void DoExit() override;

protected:
    bool AcceptChar(char32_t ch) const override;

private:
    std::string consulta_;
    std::string colunaRetorno_;
    std::vector<TWeakRef<TEdit_Codigo_Padrao>> masters_;
    bool aceitaVazio_ = true;
    bool aceitaZero_ = true;
};

}  // namespace pm
