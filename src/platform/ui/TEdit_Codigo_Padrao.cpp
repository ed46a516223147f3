/*
 * Makes a text edit into a code field. The text is the only store of the code, read afresh by
 * Valor and ValorInteger. F9 hands the edit and its masters to the class opener, while a forward
 * exit checks the code before the base exit runs and aborts when it is refused.
 */
#include "platform/ui/TEdit_Codigo_Padrao.h"

#include <charconv>

#include "platform/core/Texts.h"
#include "platform/ui/IClassOpener.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"

namespace pm {

TEdit_Codigo_Padrao::TEdit_Codigo_Padrao(TComponent* owner) : TEdit(owner) {
    // Nine digits keep a typed code within int: 999999999 is below 2147483647.
    SetMaxLength(9);
    SetAlignment(TAlignment::taRightJustify);
}

std::string TEdit_Codigo_Padrao::Valor() const { return std::string(Trim(Text())); }

int TEdit_Codigo_Padrao::ValorInteger() const {
    const std::string digits = Valor();
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be one number: "12a" stops at the a and gives 0, as do an empty text and
    // one too large for int. A result of 0 therefore does not tell which case it was.
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    return value;
}

bool TEdit_Codigo_Padrao::ValorInformado() const { return ValorInteger() != 0; }

void TEdit_Codigo_Padrao::Vale(int64_t code) { SetText(code == 0 ? std::string() : std::to_string(code)); }

bool TEdit_Codigo_Padrao::AcceptChar(char32_t ch) const { return ch >= U'0' && ch <= U'9'; }

void TEdit_Codigo_Padrao::AddMasterEdit(TEdit_Codigo_Padrao* master) {
    // Null is skipped, so SetMasterEdit(nullptr) just empties the list.
    if (master != nullptr && master != this) masters_.emplace_back(master);
}

void TEdit_Codigo_Padrao::SetMasterEdit(TEdit_Codigo_Padrao* master) {
    masters_.clear();
    AddMasterEdit(master);
}

std::vector<TEdit_Codigo_Padrao*> TEdit_Codigo_Padrao::MasterEdits() const {
    std::vector<TEdit_Codigo_Padrao*> masters;
    for (const auto& ref : masters_) {
        // The references are weak: a master destroyed since it was added is left out of the
        // result.
        if (TEdit_Codigo_Padrao* master = ref.Get()) masters.push_back(master);
    }
    return masters;
}

bool TEdit_Codigo_Padrao::AbreConsulta() {
    if (consulta_.empty()) return false;
    IClassOpener* opener = TApplication::For(*this).ClassOpener();
    if (opener == nullptr) throw Error("Não há carregador de telas para abrir a consulta " + consulta_);
    // The edit itself comes first, then its masters in the order they were added.
    std::vector<TObject*> objects{this};
    for (TEdit_Codigo_Padrao* master : MasterEdits()) objects.push_back(master);
    return opener->OpenConsult(consulta_, this, objects);
}

bool TEdit_Codigo_Padrao::HandleKey(uint16_t key, TShiftState shift) {
    if (key == VK_F9 && shift.Empty()) {
        if (consulta_.empty())
            DlgInfOk(this, kSemConsulta);
        else
            AbreConsulta();
        return true;
    }
    return TEdit::HandleKey(key, shift);
}

void TEdit_Codigo_Padrao::DoExit() {
    // Leaving upwards skips the checks and keeps the inconsistency mark as it was.
    if (!GetExitAcima()) {
        const char* refusal = nullptr;
        if (Valor().empty()) {
            if (!aceitaVazio_) refusal = "Informe o código.";
        } else if (ValorInteger() == 0 && !aceitaZero_) {
            refusal = "O código não pode ser zero.";
        }
        if (refusal != nullptr) {
            SetInconsistente(true);
            DlgWarOk(this, refusal);
            // Ends the exit before the base DoExit; TForm::MoveFocus catches the EAbort and keeps
            // the focus here.
            Abort();
        }
        SetInconsistente(false);
    }
    TEdit::DoExit();
}

}  // namespace pm
