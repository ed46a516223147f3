/*
 * Ties a database column to the screen control that edits it and moves values between the two.
 * Carrega puts a stored value into the control, Valor reads it back typed, Texto gives it as
 * shown, and Vazio tells whether it counts as unfilled. These four pick their path by the
 * control's class, testing the special edits before falling back to plain text, so a new kind of
 * control must be considered in each. The setters return the container so that they can be
 * chained, and a fixed value takes precedence over the control in Valor and Vazio.
 */
#include "platform/vekcontrols/TCampoContainer.h"

#include <charconv>

#include "platform/core/EConvertError.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/Filter.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TRadioGroup.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

namespace {

int64_t ParseCodigo(const std::string& digits) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be consumed: "12a" stops at the "a" and throws, as do an empty text and
    // a number too large for 64 bits.
    if (error != std::errc() || end != digits.data() + digits.size())
        throw EConvertError("\"" + digits + "\" não é um código válido");
    return value;
}

// The position of a stored value among the items' values (or the item's own position).
int IndiceDoValor(const DbValue& valor, const std::vector<DbValue>& valores, const TStrings& items) {
    if (valor.IsNull()) return -1;
    // With a list of values, only that list decides: for values 10 and 20, a stored 20 gives
    // position 1 and a stored 30 gives -1.
    if (!valores.empty()) {
        for (size_t i = 0; i < valores.size(); ++i)
            if (valores[i].SameAs(valor)) return static_cast<int>(i);
        return -1;
    }
    for (int i = 0; i < items.Count(); ++i) {
        if (auto* boxed = dynamic_cast<const TInteger_VEK*>(items.Objects(i)); boxed && boxed->GetValor() == valor.AsInt64())
            return i;
    }
    // The value itself serves as the position: with three items, 2 picks the last and 3 gives -1.
    const int64_t index = valor.AsInt64();
    return index >= 0 && index < items.Count() ? static_cast<int>(index) : -1;
}

// The way back from IndiceDoValor, with the same precedence: the list of values, then the number
// boxed with the item, then the position itself. No selection gives null.
DbValue ValorDoIndice(int index, const std::vector<DbValue>& valores, const TStrings& items) {
    if (index < 0) return {};
    if (!valores.empty()) {
        // Reached when the control has more items than values were given; throwing keeps a wrong
        // value from being stored.
        if (index >= static_cast<int>(valores.size())) throw Error("o item " + std::to_string(index) + " não tem valor");
        return valores[static_cast<size_t>(index)];
    }
    if (auto* boxed = dynamic_cast<const TInteger_VEK*>(items.Objects(index))) return boxed->GetValor();
    return index;
}

}  // namespace

TCampoContainer::TCampoContainer(std::string coluna, TControl* controle, TLabel* label)
    : coluna_(CheckedIdentifier(coluna)), controle_(controle), label_(label) {}

// Null when there is no control, or when it is not a windowed one.
TWinControl* TCampoContainer::Editor() const { return dynamic_cast<TWinControl*>(controle_); }

std::string TCampoContainer::Caption() const {
    if (!titulo_.empty()) return titulo_;
    if (label_ != nullptr) {
        std::string caption;
        // Strips the label's marks to leave a plain name: "*^Nome :" loses the "^", then the
        // leading "*", then the trailing colon and space, giving "Nome". A label with nothing left
        // falls back to the column name.
        for (char c : label_->Caption())
            if (c != '^') caption += c;
        std::string_view text = Trim(caption);
        if (!text.empty() && text.front() == '*') text = Trim(text.substr(1));
        while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.remove_suffix(1);
        if (!text.empty()) return std::string(text);
    }
    return coluna_;
}

TCampoContainer& TCampoContainer::SetTitulo(std::string titulo) {
    titulo_ = std::move(titulo);
    return *this;
}
TCampoContainer& TCampoContainer::SetChave(bool chave) {
    chave_ = chave;
    return *this;
}
TCampoContainer& TCampoContainer::SetObrigatorio(bool obrigatorio) {
    obrigatorio_ = obrigatorio;
    return *this;
}
TCampoContainer& TCampoContainer::SetValorTexto(bool valorTexto) {
    valorTexto_ = valorTexto;
    return *this;
}

TCampoContainer& TCampoContainer::SetNovoCodigo(bool novo) {
    novoCodigo_ = novo;
    // A new code is part of the key. Turning the option off again leaves the key flag as it is.
    if (novo) chave_ = true;
    return *this;
}
TCampoContainer& TCampoContainer::SetSomenteLeitura(bool somenteLeitura) {
    somenteLeitura_ = somenteLeitura;
    return *this;
}
TCampoContainer& TCampoContainer::SetValorFixo(DbValue valor) {
    valorFixo_ = std::move(valor);
    // Kept apart from the value, so that a fixed null differs from having no fixed value.
    temValorFixo_ = true;
    return *this;
}
TCampoContainer& TCampoContainer::SetValores(std::vector<DbValue> valores) {
    valores_ = std::move(valores);
    return *this;
}
TCampoContainer& TCampoContainer::SetConsulta(std::string className) {
    consulta_ = std::move(className);
    // A code edit is told at once; for other controls the name is only kept here.
    if (auto* code = dynamic_cast<TEdit_Codigo_Padrao*>(controle_)) code->SetConsulta(consulta_);
    return *this;
}
TCampoContainer& TCampoContainer::SetDecimais(int decimais) {
    decimais_ = decimais;
    return *this;
}
TCampoContainer& TCampoContainer::SetCompetencia(bool competencia) {
    competencia_ = competencia;
    return *this;
}
TCampoContainer& TCampoContainer::SetVisivel(bool visivel) {
    visivel_ = visivel;
    return *this;
}

TCampoContainer& TCampoContainer::SetZeroVazio(bool zeroVazio) {
    zeroVazio_ = zeroVazio;
    return *this;
}

// The caption is worked out at this call, so a title set later does not reach a column already
// made.
TColunaGrid TCampoContainer::ColunaGrid() const { return TColunaGrid{coluna_, Caption(), decimais_, competencia_, visivel_}; }

// Gives null for an unfilled field and throws EConvertError for text that its edit cannot convert,
// so callers must be ready for both.
DbValue TCampoContainer::Valor() const {
    if (temValorFixo_) return valorFixo_;
    if (controle_ == nullptr) return {};
    if (auto* code = dynamic_cast<const TEdit_Codigo_Padrao*>(controle_)) {
        const std::string digits = code->Valor();
        // A blank code is null, or 0 when zeroVazio_ is set; Carrega does the reverse and shows 0
        // as blank.
        if (digits.empty()) return zeroVazio_ ? DbValue(int64_t{0}) : DbValue();
        return DbValue(ParseCodigo(digits));
    }
    if (auto* date = dynamic_cast<const TEdit_Date_Padrao_VEK*>(controle_)) {
        if (date->IsEmpty()) return {};
        if (!date->ValidaData()) throw EConvertError("\"" + date->Text() + "\" não é uma data válida");
        // The edit's type decides the form of the value, and Carrega has a matching branch for
        // each.
        switch (date->Tipo()) {
            case TTipoData::tdData: return date->GetData();
            case TTipoData::tdCompetencia: return date->GetData_AnoMesBD();
            case TTipoData::tdAno: return date->GetData_Ano();
        }
    }
    if (auto* number = dynamic_cast<const TEdit_Numerico_Padrao_VEK*>(controle_)) {
        // A number edit always holds a value: an empty one is zero, as it shows once left.
        if (!number->ValidaValor()) throw EConvertError("\"" + number->Text() + "\" não é um valor válido");
        return number->GetValor();
    }
    if (auto* check = dynamic_cast<const TCheckBox*>(controle_)) return check->Checked();
    // A combo box with valorTexto_ set skips this and is read as text at the end.
    if (auto* combo = dynamic_cast<const TComboBox*>(controle_); combo != nullptr && !valorTexto_)
        return ValorDoIndice(combo->ItemIndex(), valores_, combo->Items());
    if (auto* radio = dynamic_cast<const TRadioGroup*>(controle_)) return ValorDoIndice(radio->ItemIndex(), valores_, radio->Items());
    if (dynamic_cast<const TMemo*>(controle_) != nullptr) {
        // A memo of blanks only is null; otherwise its text is kept untrimmed, unlike that of a
        // plain edit below.
        return Trim(controle_->Text()).empty() ? DbValue() : DbValue(controle_->Text());
    }
    const std::string_view text = Trim(controle_->Text());
    return text.empty() ? DbValue() : DbValue(text);
}

std::string TCampoContainer::Texto() const {
    // The fixed value is shown only when there is no control. With one, the control's content is
    // shown even though Valor returns the fixed value.
    if (controle_ == nullptr) return temValorFixo_ ? valorFixo_.AsString() : std::string();
    if (auto* check = dynamic_cast<const TCheckBox*>(controle_)) return check->Checked() ? "Sim" : "Não";
    if (auto* combo = dynamic_cast<const TComboBox*>(controle_); combo != nullptr && !valorTexto_)
        return combo->ItemIndex() >= 0 ? combo->Items()[combo->ItemIndex()] : std::string();
    if (auto* radio = dynamic_cast<const TRadioGroup*>(controle_))
        return radio->ItemIndex() >= 0 ? radio->Items()[radio->ItemIndex()] : std::string();
    if (dynamic_cast<const TMemo*>(controle_) != nullptr) return controle_->Text();
    if (auto* date = dynamic_cast<const TEdit_Date_Padrao_VEK*>(controle_); date != nullptr && date->IsEmpty()) return {};
    // Numbers as the edit shows them once left, whatever was typed ("7,5" is "7,50").
    if (auto* number = dynamic_cast<const TEdit_Numerico_Padrao_VEK*>(controle_); number != nullptr && number->ValidaValor())
        return number->GetValor().ToString(number->Decimais());
    if (auto* code = dynamic_cast<const TEdit_Codigo_Padrao*>(controle_); code != nullptr && !code->Valor().empty()) {
        try {
            // Going through the number drops leading zeros: "007" is shown as "7".
            return std::to_string(ParseCodigo(code->Valor()));
        } catch (const EConvertError&) {
            // Text that is no valid code is shown as typed, where Valor would throw.
            return code->Valor();
        }
    }
    return std::string(Trim(controle_->Text()));
}

bool TCampoContainer::Vazio() const {
    if (temValorFixo_) return valorFixo_.IsNull();
    if (auto* combo = dynamic_cast<const TComboBox*>(controle_); combo != nullptr && !valorTexto_) return combo->ItemIndex() < 0;
    if (auto* radio = dynamic_cast<const TRadioGroup*>(controle_)) return radio->ItemIndex() < 0;
    // Ticked or not, a check box has an answer.
    if (dynamic_cast<const TCheckBox*>(controle_) != nullptr) return false;
    // A blank code stands for 0 here, as in Valor, so it counts as filled.
    if (zeroVazio_ && dynamic_cast<const TEdit_Codigo_Padrao*>(controle_) != nullptr) return false;
    if (auto* date = dynamic_cast<const TEdit_Date_Padrao_VEK*>(controle_)) return date->IsEmpty();
    // An amount of zero counts as empty although Valor returns it. Text that is not a valid number
    // counts as filled.
    if (auto* number = dynamic_cast<const TEdit_Numerico_Padrao_VEK*>(controle_))
        return number->ValidaValor() && number->GetValor().IsZero();
    return controle_ == nullptr || Trim(controle_->Text()).empty();
}

void TCampoContainer::Carrega(const DbValue& valor) {
    if (controle_ == nullptr) return;
    if (auto* code = dynamic_cast<TEdit_Codigo_Padrao*>(controle_)) {
        // Null is tested first, so the number is read only from a real value. With zeroVazio_, a
        // stored 0 leaves the edit blank.
        const bool vazio = valor.IsNull() || (zeroVazio_ && valor.AsInt64() == 0);
        code->SetText(vazio ? std::string() : std::to_string(valor.AsInt64()));
        // A code loaded shows its description as a typed one does; keys are resolved by their exit.
        if (auto* search = dynamic_cast<TEdit_Codigo_Search_VEK*>(code); search != nullptr && !Chave()) search->AtualizaDescricao();
    } else if (auto* date = dynamic_cast<TEdit_Date_Padrao_VEK*>(controle_)) {
        if (valor.IsNull()) {
            date->SetText("");
        } else if (valor.GetKind() == DbValue::Kind::Date || valor.GetKind() == DbValue::Kind::Timestamp) {
            // A real date goes in whole, whatever the edit's type; the branches after it take
            // numbers and read them by that type.
            date->SetData(valor.AsDate());
        } else if (date->Tipo() == TTipoData::tdData) {
            date->SetData(TDateTime_VEK::FromInt(valor.AsInt64()));
        } else if (date->Tipo() == TTipoData::tdCompetencia) {
            date->SetData_AnoMesBD(valor.AsInt32());
        } else {
            date->SetData_Ano(std::to_string(valor.AsInt64()));
        }
    } else if (auto* number = dynamic_cast<TEdit_Numerico_Padrao_VEK*>(controle_)) {
        // Null becomes zero, so reading the field back no longer tells the two apart.
        number->SetValor(valor.IsNull() ? Currency::Zero() : valor.AsCurrency());
    } else if (auto* check = dynamic_cast<TCheckBox*>(controle_)) {
        check->SetChecked(!valor.IsNull() && valor.AsFlag());
    } else if (auto* combo = dynamic_cast<TComboBox*>(controle_); combo != nullptr && !valorTexto_) {
        // A null or a value not found gives -1, no item selected, which Valor reads as null.
        combo->SetItemIndex(IndiceDoValor(valor, valores_, combo->Items()));
    } else if (auto* radio = dynamic_cast<TRadioGroup*>(controle_)) {
        radio->SetItemIndex(IndiceDoValor(valor, valores_, radio->Items()));
    } else {
        // Memos, plain edits and combo boxes with valorTexto_ end here.
        controle_->SetText(valor.IsNull() ? std::string() : valor.AsString());
    }
    // The mark belonged to the content just replaced, so it is cleared after every load into an
    // edit.
    if (auto* edit = dynamic_cast<TEdit*>(controle_)) edit->SetInconsistente(false);
}

// Loading null lets each kind of control clear in its own way: check box unticked, number zero,
// lists without a selection, the rest blank. A fixed value stays.
void TCampoContainer::Limpa() { Carrega(DbValue()); }

}  // namespace pm
