/*
 * Reads records of fixed-width text through one TLeitorLinhasTexto and cuts fields out of the
 * current line by character position. Proximo loads a line, maps each character to its first byte
 * and checks the width; after that the typed getters work on that line until the next call. Each
 * getter goes through Campo, which finds the field in the layout and checks its kind, and bad text
 * is handed to Recusa. The layout is held as a span, so its table has to outlive the reader.
 */
#include "platform/vekbase/TLeitorLarguraFixa.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "platform/core/Error.h"
#include "platform/vekbase/ETextoInvalido.h"

namespace pm {

namespace {

bool SoBrancosLarguraFixa(std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c == ' '; });
}

// The digits of a field as a number; nothing when it is not only digits or does not fit.
std::optional<int64_t> DigitosLarguraFixa(std::string_view t) {
    // The digit test comes first because from_chars alone would accept a leading minus sign.
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    int64_t valor = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), valor);
    // Twenty nines are all digits but overflow int64_t; from_chars then reports an error and the
    // field counts as unreadable.
    if (erro != std::errc() || fim != t.data() + t.size()) return std::nullopt;
    return valor;
}

}  // namespace

TLeitorLarguraFixa::TLeitorLarguraFixa(const std::filesystem::path& arquivo, std::span<const TCampoFixo> layout,
                                       std::optional<TCodificacaoTexto> codificacao, TLimitesTexto limites)
    : linhas_(arquivo, codificacao, limites), layout_(layout), largura_(TLinhaLarguraFixa::Tamanho(layout)) {}

bool TLeitorLarguraFixa::Proximo() {
    // Cleared before the read so that after the end of the file Campo finds no line and throws
    // instead of cutting the previous one.
    inicios_.clear();
    if (!linhas_.Proxima()) return false;
    const std::string& texto = linhas_.Texto();
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped. "Aço" has bytes 0 to
    // 3 and gives the starts 0, 1 and 3, so its width is 3.
    for (size_t i = 0; i < texto.size(); ++i)
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) inicios_.push_back(i);
    const size_t largura = inicios_.size();
    // The line's end is stored as one more start, so the last field can take its end from the same
    // table.
    inicios_.push_back(texto.size());
    if (largura != largura_)
        throw ETextoInvalido(Arquivo(), Linha(),
                             fmt::format("tem na linha {} {} posições; o leiaute tem {}", Linha(), largura, largura_));
    return true;
}

std::string_view TLeitorLarguraFixa::Campo(std::string_view campo, std::optional<TTipoCampoFixo> tipo) const {
    if (inicios_.empty()) throw Error(fmt::format("campo {} lido sem uma linha", campo));
    size_t inicio = 0;
    for (const TCampoFixo& c : layout_) {
        const auto tamanho = static_cast<size_t>(c.tamanho);
        if (c.nome == campo) {
            if (tipo && c.tipo != *tipo) throw Error(fmt::format("campo {} não é do tipo pedido", campo));
            // Positions count characters and are turned into bytes here: in "Aço" a first field of
            // width 2 runs from byte 0 to byte 3. The width check in Proximo keeps both indexes
            // inside the table. The view points into the current line and ends with the next
            // Proximo.
            const size_t de = inicios_[inicio], ate = inicios_[inicio + tamanho];
            return std::string_view(linhas_.Texto()).substr(de, ate - de);
        }
        inicio += tamanho;
    }
    throw Error(fmt::format("campo {} não existe no registro", campo));
}

void TLeitorLarguraFixa::Recusa(std::string_view campo, std::string_view texto, std::string_view tipo) const {
    throw ETextoInvalido(Arquivo(), Linha(),
                         fmt::format("tem na linha {}, no campo {}, \"{}\", que não é {}", Linha(), campo, texto, tipo));
}

std::string_view TLeitorLarguraFixa::Texto(std::string_view campo) const { return Campo(campo, std::nullopt); }

std::optional<int64_t> TLeitorLarguraFixa::Numero(std::string_view campo) const {
    const std::string_view t = Campo(campo, TTipoCampoFixo::Numerico);
    // Only a field blank from end to end is absent. "00042" gives 42, while " 42" mixes blanks
    // with digits and is refused.
    if (SoBrancosLarguraFixa(t)) return std::nullopt;
    const auto n = DigitosLarguraFixa(t);
    if (!n) Recusa(campo, t, "um número");
    return n;
}

std::optional<Currency> TLeitorLarguraFixa::Valor(std::string_view campo) const {
    const std::string_view t = Campo(campo, TTipoCampoFixo::Valor);
    if (SoBrancosLarguraFixa(t)) return std::nullopt;
    const auto centavos = DigitosLarguraFixa(t);
    // Currency holds 4 decimals in an int64: cents past a hundredth of its range do not fit
    if (!centavos || *centavos > Currency::kMaxRaw / 100) Recusa(campo, t, "um valor");
    // The last two digits are the cents: "0012345" becomes 123.45.
    return Currency::FromCents(*centavos);
}

TDateTime_VEK TLeitorLarguraFixa::Data(std::string_view campo) const {
    const std::string_view t = Campo(campo, TTipoCampoFixo::Data);
    if (SoBrancosLarguraFixa(t)) return {};
    const auto n = DigitosLarguraFixa(t);
    std::optional<TDateTime_VEK> data;
    if (n && t.size() == 8)
        data = TDateTime_VEK::TryFromYmd(static_cast<int>(*n % 10000), static_cast<int>(*n / 10000 % 100),
                                         static_cast<int>(*n / 1000000));
    if (!data) Recusa(campo, t, "uma data (DDMMAAAA)");
    return *data;
}

int TLeitorLarguraFixa::Competencia(std::string_view campo) const {
    const std::string_view t = Campo(campo, TTipoCampoFixo::Competencia);
    if (SoBrancosLarguraFixa(t)) return 0;
    const auto n = DigitosLarguraFixa(t);
    // the writer's range: a year of four digits and months 1 to 13
    if (!n || t.size() != 6 || *n < 100001 || *n % 100 == 0 || *n % 100 > 13) Recusa(campo, t, "uma competência (AAAAMM)");
    // 202413 passes as month 13 of 2024; 202400 and 202414 were refused above.
    return static_cast<int>(*n);
}

}  // namespace pm
