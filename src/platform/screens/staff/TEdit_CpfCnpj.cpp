/*
 * An edit for Brazilian document numbers that formats them in the mask of the current kind and can
 * work out the kind from the text. SetText is the centre: it detects the kind, adjusts the length
 * limit, tells OnMudaTipo and applies the mask. While `mantemTipo_` is set, detection is off,
 * which typing and SetTipo rely on. With multiple selection the text holds numbers separated by
 * semicolons, all of the current kind, and a text with a semicolon skips detection.
 */
#include "platform/screens/staff/TEdit_CpfCnpj.h"

#include <algorithm>
#include <set>

#include "platform/core/CpfCnpj.h"
#include "platform/core/Texts.h"
#include "platform/vekcontrols/TfrSelecaoCodigos.h"

namespace pm {

namespace {

// Each kind: its name and its mask ('9' a digit, any other character a mark of the mask).
struct TMascaraDocumento {
    TTipoDocumento tipo;
    const char* nome;
    const char* mascara;
};
constexpr TMascaraDocumento kMascaras[] = {
    {TTipoDocumento::Cnpj, "CNPJ", "99.999.999/9999-99"},
    {TTipoDocumento::Cpf, "CPF", "999.999.999-99"},
    {TTipoDocumento::Cei, "CEI", "99.999.99999/99"},
    {TTipoDocumento::Caepf, "CAEPF", "999.999.999/999-99"},
    {TTipoDocumento::Cno, "CNO", "99.999.99999/99"},
    {TTipoDocumento::Processo, "Número do processo", "9999999-99.9999.9.99.9999"},
    {TTipoDocumento::Ccp, "Número CCP", "999999999999999"},
};

const TMascaraDocumento& MascaraDe(TTipoDocumento tipo) {
    for (const TMascaraDocumento& m : kMascaras)
        if (m.tipo == tipo) return m;
    // A kind missing from the table falls back to the first entry, CNPJ, so the order of the table
    // matters here.
    return kMascaras[0];
}

// Counts the digit places only: the CPF mask has 14 characters but gives 11.
size_t Tamanho(TTipoDocumento tipo) {
    const std::string_view m = MascaraDe(tipo).mascara;
    return static_cast<size_t>(std::count(m.begin(), m.end(), '9'));
}

bool SoDigitos(std::string_view texto) {
    return std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The text has the shape of the kind's mask: its marks where the mask has them.
bool TemFormato(TTipoDocumento tipo, std::string_view texto) {
    const std::string_view m = MascaraDe(tipo).mascara;
    if (texto.size() != m.size()) return false;
    for (size_t i = 0; i < m.size(); ++i) {
        // A CNPJ may hold capital letters in any of its places; the other kinds take digits alone.
        const bool digito = (texto[i] >= '0' && texto[i] <= '9') || (tipo == TTipoDocumento::Cnpj && texto[i] >= 'A' && texto[i] <= 'Z');
        if (m[i] == '9' ? !digito : texto[i] != m[i]) return false;
    }
    return true;
}

std::vector<std::string> Partes(const std::string& texto) {
    std::vector<std::string> partes;
    std::string parte;
    // The added semicolon closes the last part, so " 1 ;;2" gives "1" and "2" and blank parts
    // vanish.
    for (char c : texto + ";") {
        if (c == ';') {
            if (!Trim(parte).empty()) partes.emplace_back(Trim(parte));
            parte.clear();
        } else {
            parte += c;
        }
    }
    return partes;
}

}  // namespace

TEdit_CpfCnpj::TEdit_CpfCnpj(TComponent* owner) : TEdit(owner) {
    SetCharCase(TEditCharCase::ecUpperCase);
    AplicaTamanho();
}

void TEdit_CpfCnpj::AplicaTamanho() {
    // Several numbers take as many characters as they need.
    SetMaxLength(MultiSelecao() ? 0 : static_cast<int>(std::string_view(MascaraDe(tipo_).mascara).size()));
}

void TEdit_CpfCnpj::SetTipo(TTipoDocumento tipo) {
    tipo_ = tipo;
    AplicaTamanho();
    // The digits kept, in the new kind's mask when they make one.
    mantemTipo_ = true;
    // A list is written back as it is, without stripping its separators; a single number is
    // reduced to its digits so that the old mask does not get in the way of the new one.
    SetText(MultiSelecao() ? Text() : Digitos());
    mantemTipo_ = false;
}

void TEdit_CpfCnpj::SetTipos(std::vector<TTipoDocumento> tipos) {
    // An empty list is ignored, so the kinds taken stay as they were and `tipos_.front()` remains
    // usable.
    if (tipos.empty()) return;
    tipos_ = std::move(tipos);
    f5_ = tipos_.size() > 1;
    // The current kind is kept if the new list has it; otherwise the first of the list takes over.
    if (std::find(tipos_.begin(), tipos_.end(), tipo_) == tipos_.end()) SetTipo(tipos_.front());
}

void TEdit_CpfCnpj::ProximoTipo() {
    auto atual = std::find(tipos_.begin(), tipos_.end(), tipo_);
    // Wraps from the last kind to the first, and also starts at the first when the current kind is
    // not in the list.
    SetTipo(atual == tipos_.end() || atual + 1 == tipos_.end() ? tipos_.front() : *(atual + 1));
    if (OnMudaTipo) OnMudaTipo(this);
}

const char* TEdit_CpfCnpj::NomeTipo(TTipoDocumento tipo) { return MascaraDe(tipo).nome; }
const char* TEdit_CpfCnpj::NomeTipo() const { return NomeTipo(tipo_); }

std::string TEdit_CpfCnpj::Digitos() const { return StripDocumentMask(Text()); }

std::string TEdit_CpfCnpj::Mascara(TTipoDocumento tipo, const std::string& digitos) {
    // A number that does not fit the kind comes back unchanged, so an incomplete one is not forced
    // into the mask.
    if (digitos.size() != Tamanho(tipo) || (tipo != TTipoDocumento::Cnpj && !SoDigitos(digitos))) return digitos;
    if (tipo == TTipoDocumento::Cnpj) return MaskCnpj(digitos);
    std::string texto;
    size_t d = 0;
    // Each '9' takes the next digit and marks are copied: 123456789012 as CEI gives
    // 12.345.67890/12. The size check above keeps `d` within the digits.
    for (char c : std::string_view(MascaraDe(tipo).mascara)) texto += c == '9' ? digitos[d++] : c;
    return texto;
}

bool TEdit_CpfCnpj::Valido() const {
    auto valido = [this](const std::string& numero) {
        const std::string digitos = StripDocumentMask(numero);
        // Empty counts as valid; a caller that requires a document must test for that separately.
        if (digitos.empty()) return true;
        if (digitos.size() != Tamanho(tipo_)) return false;
        switch (tipo_) {
            case TTipoDocumento::Cnpj: return IsValidCnpj(digitos);
            case TTipoDocumento::Cpf: return IsValidCpf(digitos);
            // The remaining kinds are checked for length and digits only, not for check digits.
            default: return SoDigitos(digitos);
        }
    };
    if (!MultiSelecao()) return valido(Text());
    const std::vector<std::string> partes = Partes(Text());
    return std::all_of(partes.begin(), partes.end(), valido);
}

void TEdit_CpfCnpj::SetText(std::string text) {
    if (MultiSelecao() && text.find(';') != std::string::npos) {
        // Several numbers: each in the kind's mask.
        std::string junto;
        for (const std::string& parte : Partes(text))
            junto += (junto.empty() ? "" : ";") + Mascara(tipo_, StripDocumentMask(parte));
        // The separator just typed stays, for the next number.
        if (Trim(text).ends_with(';') && !junto.empty()) junto += ';';
        TEdit::SetText(std::move(junto));
        return;
    }
    const std::string digitos = StripDocumentMask(text);
    if (!mantemTipo_) {
        // The kind the text shows: its mask's shape, else its length (the first kind of that
        // length the edit takes).
        const TTipoDocumento antes = tipo_;
        const std::string limpo(Trim(text));
        // Shape is tried before length because bare lengths can coincide: CNPJ and CAEPF both have
        // 14 places, but their marks differ.
        auto formato = std::find_if(tipos_.begin(), tipos_.end(), [&](TTipoDocumento t) { return TemFormato(t, limpo); });
        if (formato == tipos_.end())
            formato = std::find_if(tipos_.begin(), tipos_.end(), [&](TTipoDocumento t) {
                return digitos.size() == Tamanho(t) && (t == TTipoDocumento::Cnpj || SoDigitos(digitos));
            });
        // CEI and CNO share the same mask and length, so the text cannot tell them apart and the
        // kind already chosen stays.
        if (formato != tipos_.end() && !(tipo_ == TTipoDocumento::Cei && *formato == TTipoDocumento::Cno) &&
            !(tipo_ == TTipoDocumento::Cno && *formato == TTipoDocumento::Cei))
            tipo_ = *formato;
        if (tipo_ != antes) {
            AplicaTamanho();
            // The handler runs before the new text is stored, so Text() still gives the old one
            // there. In ProximoTipo the text is already updated when it is called.
            if (OnMudaTipo) OnMudaTipo(this);
        }
    }
    // Only a complete number is masked; a partial one is stored as given.
    if (digitos.size() == Tamanho(tipo_)) text = Mascara(tipo_, digitos);
    TEdit::SetText(std::move(text));
}

void TEdit_CpfCnpj::TypeChar(char32_t ch) {
    // Holds the kind during typing. Otherwise a CNPJ in progress would match CPF by length at its
    // eleventh digit, in an edit that takes both.
    mantemTipo_ = true;
    try {
        TEdit::TypeChar(ch);
    } catch (...) {
        // The flag must be cleared on an exception too, or later calls to SetText would no longer
        // detect the kind.
        mantemTipo_ = false;
        throw;
    }
    mantemTipo_ = false;
}

bool TEdit_CpfCnpj::HandleKey(uint16_t key, TShiftState shift) {
    if (key == VK_F5 && shift.Empty() && f5_ && !ReadOnly()) {
        ProximoTipo();
        return true;
    }
    // Ctrl+F11 clears the text and F11 alone opens the selection; with other modifiers the key is
    // consumed without effect.
    if (key == VK_F11 && MultiSelecao() && !ReadOnly()) {
        if (shift.Contains(ssCtrl)) {
            SetText("");
        } else if (shift.Empty()) {
            AbreSelecao();
        }
        return true;
    }
    return TEdit::HandleKey(key, shift);
}

void TEdit_CpfCnpj::SetMultiSelecao(TFonteDocumentos fonte) {
    fonte_ = std::move(fonte);
    // The limit is worked out again because it depends on whether several numbers are allowed.
    AplicaTamanho();
}

std::vector<std::string> TEdit_CpfCnpj::Documentos() const {
    std::vector<std::string> documentos;
    for (const std::string& parte : Partes(Text())) documentos.push_back(Mascara(tipo_, StripDocumentMask(parte)));
    return documentos;
}

void TEdit_CpfCnpj::AbreSelecao() {
    if (!fonte_) return;
    std::set<std::string> digitados;
    for (const std::string& d : Documentos()) digitados.insert(StripDocumentMask(d));
    std::vector<TfrSelecaoCodigos::TItemSelecao> itens;
    // Both sides are compared without their masks, so a typed number is ticked however the source
    // formats it.
    for (const auto& [numero, nome] : fonte_()) itens.push_back({numero, nome, digitados.contains(StripDocumentMask(numero))});
    // The marked numbers replace the whole text, and SetText puts them in the mask. The callback
    // uses this edit, which must still exist when it runs.
    TfrSelecaoCodigos::Seleciona(*this, std::move(itens), [this](const std::vector<std::string>& marcados) {
        std::string texto;
        for (const std::string& m : marcados) texto += (texto.empty() ? "" : ";") + m;
        SetText(texto);
    });
}

bool TEdit_CpfCnpj::AcceptChar(char32_t ch) const {
    if (ch >= '0' && ch <= '9') return true;
    if (ch == '.' || ch == '/' || ch == '-') return true;
    if (ch == ';' && MultiSelecao()) return true;
    // Small letters are let through although the mask test knows only capitals, since the
    // constructor sets the edit to upper case.
    return tipo_ == TTipoDocumento::Cnpj && ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'));
}

}  // namespace pm
