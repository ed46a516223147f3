/*
 * Checks the JSON values given to an unattended run against a declared list and writes that list
 * as help. Valida is the gate: it calls Problemas, which finds each value's declaration with
 * Procura and asks Recusa whether the value suits its kind, then throws one error holding
 * everything found. Competencia serves both the check and callers that need the period itself, so
 * both accept the same spellings. Nothing here changes the values; a value that passes still has
 * the form it was given in.
 */
#include "platform/vekmodule/TParametrosExecucao.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/core/Error.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/Texts.h"

namespace pm {

namespace {

using nlohmann::ordered_json;

std::string Aspas(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The test for empty is needed because an empty text equals its own digits and would otherwise
// pass as a number.
bool SoDigitos(std::string_view text) { return !text.empty() && OnlyDigits(text) == text; }

// A number as typed: digits, the thousands' dots, one decimal comma.
bool NumeroDigitado(std::string_view text) {
    // One leading minus is dropped, so "-12,5" passes and "--1" stops at the second sign.
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty()) return false;
    int virgulas = 0;
    bool digito = false;
    for (char c : text) {
        if (c == ',') {
            ++virgulas;
        } else if (c >= '0' && c <= '9') {
            digito = true;
        } else if (c != '.') {
            return false;
        }
    }
    // At least one digit is asked for so that "-.", "," and "..." fail; "1.234,56" passes and
    // "1,2,3" does not. The places of the dots are not checked.
    return digito && virgulas <= 1;
}

std::string Opcoes(const std::vector<std::string>& opcoes) {
    std::string lista;
    for (const std::string& opcao : opcoes) lista += (lista.empty() ? "" : ", ") + Aspas(opcao);
    return lista;
}

}  // namespace

std::string_view TextoDoTipo(TTipoParametro tipo) {
    switch (tipo) {
        case TTipoParametro::Texto: return "texto";
        case TTipoParametro::Inteiro: return "inteiro";
        case TTipoParametro::Decimal: return "número";
        case TTipoParametro::Data: return "data";
        case TTipoParametro::Competencia: return "competência";
        case TTipoParametro::DataOuCompetencia: return "data/competência";
        case TTipoParametro::Ano: return "ano";
        case TTipoParametro::Marcacao: return "marcação";
        case TTipoParametro::Escolha: return "escolha";
        case TTipoParametro::Pasta: return "pasta";
        case TTipoParametro::Respostas: return "respostas";
        case TTipoParametro::ValoresDeJanela: return "valores da janela";
    }
    // Reached by a value with no case above; a new kind needs its own case or the help calls it
    // "texto".
    return "texto";
}

TParametrosExecucao::TParametrosExecucao(std::vector<TParametroExecucao> declarados) : declarados_(std::move(declarados)) {}

// The pointer leads into declarados_, so it must not be kept across a call to Adiciona, which may
// move the elements.
const TParametroExecucao* TParametrosExecucao::Procura(std::string_view nome) const {
    for (const TParametroExecucao& parametro : declarados_)
        if (parametro.nome == nome) return &parametro;
    return nullptr;
}

void TParametrosExecucao::Adiciona(TParametroExecucao parametro) {
    // The first declaration of a name wins; a later one is dropped without an error, even when its
    // kind differs.
    if (Procura(parametro.nome) != nullptr) return;
    declarados_.push_back(std::move(parametro));
}

std::optional<TReferencia_VEK> TParametrosExecucao::Competencia(const ordered_json& valor, bool comoDigitado) {
    std::string texto;
    // A number follows the same path as text, without its leading zeros: 202612 is read as
    // "202612", but 012026 can only arrive as 12026, five digits, and is refused.
    if (valor.is_number_integer()) {
        texto = std::to_string(valor.get<long long>());
    } else if (valor.is_string()) {
        texto = std::string(Trim(valor.get<std::string>()));
    } else {
        return std::nullopt;
    }
    std::optional<TReferencia_VEK> lida;
    // TryParse takes the month first, so the parts are swapped: "202612" becomes "12" + "2026".
    // For "122026" the swap gives "261220", whose month 26 fails, and only with comoDigitado is
    // the text then tried as it stands, giving December 2026.
    if (texto.size() == 6 && SoDigitos(texto)) {
        // AAAAMM, or the digits a person types into the field (MMAAAA): no six digits are both,
        // a year starting at 1900 and a month at most 12
        lida = TReferencia_VEK::TryParse(texto.substr(4) + texto.substr(0, 4));
        if ((!lida || lida->IsEmpty()) && comoDigitado) lida = TReferencia_VEK::TryParse(texto);
    } else if (texto.size() == 7 && texto[2] == '/' && SoDigitos(texto.substr(0, 2)) && SoDigitos(texto.substr(3))) {
        // The slash form is already month first, as in "12/2026", and needs no swap.
        lida = TReferencia_VEK::TryParse(texto);
    }
    // A period that parses but is empty counts as unread, so callers have one case to test.
    if (!lida || lida->IsEmpty()) return std::nullopt;
    return lida;
}

// Answers no value when the declared kind accepts valor, or the sentence that says why not. It
// tests the form only; whether a value is required is left to Problemas, which is why many kinds
// accept a blank text here.
std::optional<std::string> TParametrosExecucao::Recusa(const TParametroExecucao& p, const ordered_json& valor) {
    const std::string quem = Aspas(p.nome) + (p.significado.empty() ? "" : " (" + p.significado + ")");
    const auto espera = [&](std::string_view oQue) { return quem + " espera " + std::string(oQue) + ", não " + valor.dump(); };
    // A value that is not a string leaves this empty, so an empty texto alone does not mean blank;
    // vazio tells the two apart and keeps null from passing as blank.
    const std::string texto = valor.is_string() ? std::string(Trim(valor.get<std::string>())) : std::string();
    // A blank text leaves a field empty, as a person may: the screen says whether it takes that.
    const bool vazio = valor.is_string() && texto.empty();
    switch (p.tipo) {
        case TTipoParametro::Texto:
            if (valor.is_string() || valor.is_number_integer()) return std::nullopt;
            return espera("um texto");
        case TTipoParametro::Pasta:
            if (valor.is_string() && !texto.empty()) return std::nullopt;
            return espera("o caminho de uma pasta");
        case TTipoParametro::Inteiro:
            // A negative number passes as JSON, -5, but not as text, "-5", since SoDigitos takes
            // no sign.
            if (valor.is_number_integer() || vazio || SoDigitos(texto)) return std::nullopt;
            return espera("um número inteiro");
        case TTipoParametro::Decimal:
            if (valor.is_number() || vazio || NumeroDigitado(texto)) return std::nullopt;
            return espera("um número (\"12,5\")");
        case TTipoParametro::Data: {
            if (vazio) return std::nullopt;
            // The length and slashes are tested before TryParse so that other spellings it might
            // take are refused; "1/2/2026" fails with 8 characters.
            const bool forma = texto.size() == 10 && texto[2] == '/' && texto[5] == '/';
            if (valor.is_string() && forma && TDateTime_VEK::TryParse(texto)) return std::nullopt;
            return espera("uma data DD/MM/AAAA");
        }
        case TTipoParametro::Competencia:
            if (vazio || Competencia(valor, p.comoDigitado)) return std::nullopt;
            return espera("uma competência AAAAMM ou \"MM/AAAA\"");
        case TTipoParametro::DataOuCompetencia: {
            // Called without comoDigitado, so "122026" is refused here while "202612" and
            // "12/2026" pass.
            if (vazio || Competencia(valor)) return std::nullopt;
            const bool dia = texto.size() == 10 && texto[2] == '/' && texto[5] == '/' && TDateTime_VEK::TryParse(texto);
            const bool ano = texto.size() == 4 && SoDigitos(texto);
            if (valor.is_string() && (dia || ano)) return std::nullopt;
            return espera("uma data DD/MM/AAAA, uma competência \"MM/AAAA\" ou um ano AAAA");
        }
        case TTipoParametro::Ano: {
            const std::string ano = valor.is_number_integer() ? std::to_string(valor.get<long long>()) : texto;
            // Comparing as text is right only because both sides have four digits by then: "1899"
            // is below "1900" and "2026" above it.
            if (vazio || (ano.size() == 4 && SoDigitos(ano) && ano >= "1900")) return std::nullopt;
            return espera("um ano AAAA");
        }
        case TTipoParametro::Marcacao:
            if (valor.is_boolean()) return std::nullopt;
            // Either case is taken, but a blank text is refused: a flag has no empty state.
            if (valor.is_string() && (ToUpper(texto) == "TRUE" || ToUpper(texto) == "FALSE")) return std::nullopt;
            return espera("true ou false");
        case TTipoParametro::Escolha: {
            // Items a screen fills later (after the company is known) are checked as they are picked.
            if (p.opcoes.empty()) {
                // With no items to compare, only the type can be checked here.
                if (valor.is_string() || valor.is_number_integer()) return std::nullopt;
                return espera("o texto de um item ou sua posição a partir de 0");
            }
            if (valor.is_number_integer()) {
                const long long posicao = valor.get<long long>();
                // With three items the positions 0, 1 and 2 pass; 3 and -1 are refused, with the
                // list in the message.
                if (posicao >= 0 && posicao < static_cast<long long>(p.opcoes.size())) return std::nullopt;
                return quem + " não tem o item " + std::to_string(posicao) + " (tem " + std::to_string(p.opcoes.size()) +
                       ", contados de 0: " + Opcoes(p.opcoes) + ")";
            }
            if (valor.is_string()) {
                // The comparison ignores case and the blanks around the given text. A text of
                // digits such as "1" is compared as an item's text, not used as a position.
                const bool oferecido = std::any_of(p.opcoes.begin(), p.opcoes.end(),
                                                   [&](const std::string& opcao) { return ToUpper(opcao) == ToUpper(texto); });
                if (oferecido) return std::nullopt;
                return quem + " não tem o item " + valor.dump() + " (itens: " + Opcoes(p.opcoes) + ")";
            }
            return espera("o texto de um item ou sua posição a partir de 0");
        }
        case TTipoParametro::ValoresDeJanela:
            if (valor.is_object()) return std::nullopt;
            return espera("um objeto {\"controle da janela\": valor}");
        case TTipoParametro::Respostas:
            // An empty object passes, because all_of is true when there is nothing to test.
            if (valor.is_object() &&
                std::all_of(valor.begin(), valor.end(), [](const ordered_json& resposta) { return resposta.is_string(); }))
                return std::nullopt;
            return espera("um objeto {\"pergunta como aparece\": \"botão\"}");
    }
    return std::nullopt;
}

// Gathers every problem instead of stopping at the first, so one attempt shows all that has to be
// corrected.
std::vector<std::string> TParametrosExecucao::Problemas(const ordered_json& valores) const {
    std::vector<std::string> problemas;
    if (!valores.is_object()) return {"os parâmetros devem ser um objeto JSON ({\"nome\": valor, ...})"};
    for (const auto& [nome, valor] : valores.items()) {
        const TParametroExecucao* parametro = Procura(nome);
        // With repassa_ set, an unknown name may belong to the screen it names, so it is let
        // through unchecked; without it, an unknown name is a problem.
        if (parametro == nullptr && !repassa_.empty()) continue;
        if (parametro == nullptr) {
            problemas.push_back(Aspas(nome) + " não é um valor desta classe");
            continue;
        }
        if (auto porque = Recusa(*parametro, valor)) problemas.push_back(std::move(*porque));
    }
    // A second pass over the declarations is needed because a missing name never shows up in the
    // loop over the given values. It also catches a required value given as blank text, which
    // Recusa accepts for most kinds.
    for (const TParametroExecucao& parametro : declarados_) {
        const auto dado = valores.find(parametro.nome);
        if (parametro.obrigatorio && (dado == valores.end() || dado->is_null() || (dado->is_string() && Trim(dado->get<std::string>()).empty())))
            problemas.push_back(Aspas(parametro.nome) + (parametro.significado.empty() ? "" : " (" + parametro.significado + ")") +
                                " é obrigatório");
    }
    return problemas;
}

// Throws before anything runs, so callers need no clean-up of a half-done task; an empty list of
// problems is the only way through.
void TParametrosExecucao::Valida(const ordered_json& valores, std::string_view classe) const {
    const std::vector<std::string> problemas = Problemas(valores);
    if (problemas.empty()) return;
    std::string texto = "Os valores de " + std::string(classe) + " foram recusados; nada foi executado:";
    for (const std::string& problema : problemas) texto += "\n  - " + problema;
    texto += "\n(veja \"paymodule run " + std::string(classe) + " --help\")";
    throw Error(texto);
}

// A first pass measures the widest name and kind so the second can line the columns up. Both skip
// hidden entries, or an unseen name would widen the column. Widths count characters, not bytes:
// "número" is 6 wide though UTF-8 stores it in 7 bytes.
void TParametrosExecucao::EscreveAjuda(std::ostream& out) const {
    size_t largura = 0, larguraTipo = 0;
    for (const TParametroExecucao& p : declarados_) {
        if (p.oculto) continue;
        largura = std::max(largura, Utf8Length(p.nome));
        larguraTipo = std::max(larguraTipo, Utf8Length(TextoDoTipo(p.tipo)));
    }
    for (const TParametroExecucao& p : declarados_) {
        if (p.oculto) continue;
        std::string linha = "  " + PadRight(p.nome, largura) + "  " + PadRight(TextoDoTipo(p.tipo), larguraTipo) + "  " +
                            (p.significado.empty() ? "-" : p.significado);
        if (p.obrigatorio) linha += " (obrigatório)";
        if (!p.padrao.empty()) linha += " [padrão: " + p.padrao + "]";
        out << linha << '\n';
        if (!p.opcoes.empty()) {
            // The 4 covers the two gaps of two blanks after the name and the kind, so the items
            // start under the meaning: widths 10 and 7 give 2 + 21 blanks, the same 23 columns
            // that precede the meaning above.
            out << "  " << std::string(largura + larguraTipo + 4, ' ') << "itens: " << Opcoes(p.opcoes) << '\n';
        }
    }
    if (!repassa_.empty()) out << "  e os valores da tela " << repassa_ << " (paymodule run " << repassa_ << " --help)\n";
}

}  // namespace pm
