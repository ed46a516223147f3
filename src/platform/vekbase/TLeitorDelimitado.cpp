/*
 * Splits the lines of TLeitorLinhasTexto into the fields of one record per call. Proximo runs each
 * line through a small state machine (start of a field, inside quotes, plain text) and pulls a
 * further line only while a quote is open. It must return true before Campos and Linha describe a
 * record, and each call replaces the fields.
 */
#include "platform/vekbase/TLeitorDelimitado.h"

#include <fmt/format.h>

#include "platform/vekbase/ETextFileLimit.h"
#include "platform/vekbase/ETextoInvalido.h"

namespace pm {

TLeitorDelimitado::TLeitorDelimitado(const std::filesystem::path& arquivo, TFormatoDelimitado formato, TLimitesTexto limites)
    : linhas_(arquivo, formato.codificacao, limites), formato_(formato) {}

TLeitorDelimitado::TLeitorDelimitado(std::istream& origem, std::filesystem::path nome, TFormatoDelimitado formato,
                                     TLimitesTexto limites)
    : linhas_(origem, std::move(nome), formato.codificacao, limites), formato_(formato) {}

bool TLeitorDelimitado::Proximo() {
    campos_.clear();
    if (!linhas_.Proxima()) return false;
    linha_ = linhas_.Linha();
    const char separador = formato_.separador;
    const char aspas = formato_.aspas;
    std::string campo;
    bool inicioDoCampo = true;
    bool entreAspas = false;
    uint64_t linhaDasAspas = 0;
    auto fechaCampo = [&] {
        // Checked before the push, so a record of exactly the limit passes and one field more
        // throws.
        if (campos_.size() == linhas_.Limites().campos)
            throw ETextFileLimit(Arquivo(), fmt::format("{} campos por registro", linhas_.Limites().campos), linha_);
        campos_.push_back(std::move(campo));
        // A moved-from string has no guaranteed content, hence the clear.
        campo.clear();
        inicioDoCampo = true;
    };
    for (;;) {
        const std::string& texto = linhas_.Texto();
        for (size_t i = 0; i < texto.size(); ++i) {
            const char c = texto[i];
            if (entreAspas) {
                if (c != aspas) {
                    campo += c;
                } else if (i + 1 < texto.size() && texto[i + 1] == aspas) {
                    campo += aspas;
                    ++i;
                } else {
                    // inicioDoCampo stays false, so text after the closing quote joins the field
                    // and a later quote is plain text: "ab"x gives abx.
                    entreAspas = false;
                }
            } else if (c == separador) {
                fechaCampo();
            } else if (inicioDoCampo && aspas != '\0' && c == aspas) {
                entreAspas = true;
                inicioDoCampo = false;
                linhaDasAspas = linhas_.Linha();
            } else {
                campo += c;
                inicioDoCampo = false;
            }
        }
        if (!entreAspas) break;
        // the quoted field goes on in the next line
        if (!linhas_.Proxima())
            throw ETextoInvalido(Arquivo(), linhaDasAspas,
                                 fmt::format("termina dentro de um campo entre aspas aberto na linha {}", linhaDasAspas));
        campo += '\n';
    }
    // The last field has no separator after it: with ';' as separator, a; gives "a" and an empty
    // field.
    fechaCampo();
    return true;
}

}  // namespace pm
