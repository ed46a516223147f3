/*
 * Reads the fixed-width INSS file and stores its bands in two separate steps, so a malformed line
 * is reported before any database write. LeArquivoAuxiliarInss gets the text under a size limit,
 * LerAuxiliarInss cuts it into lines and turns each "41" line into a band, and GravaAuxiliarInss
 * writes the bands through two managers. Parsing stops at the first bad line by throwing, so no
 * partial list is returned. Amounts stay as text with a point until the write, where they become
 * Currency.
 */
#include "platform/paycontrols/tables/InssAuxiliarTxt.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>

#include "platform/core/Currency.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/paycontrols/tables/TInssDadosMGR.h"
#include "platform/paycontrols/tables/TInssFaixasMGR.h"
#include "platform/core/EConvertError.h"
#include "platform/vekbase/ETextFileLimit.h"
#include "platform/vekbase/TextFile.h"

namespace pm {

namespace {

constexpr std::string_view kTipoFaixa = "41";
// The last column read: the rate decimals start at column 65 and take 2, so they end at 66. A
// longer line is accepted and its tail ignored.
constexpr size_t kTamanhoRegistro = 66;

// A field of the record: 1-based first column and length, and how the person is told what it is.
struct TCampoAuxiliar {
    size_t coluna;
    size_t tamanho;
    const char* nome;  // "a competência \"X\" não é um número."
    // Picks the verb of the message: "não são" for a plural name, "não é" otherwise.
    bool plural;
};

constexpr TCampoAuxiliar kCompetencia{20, 6, "a competência", false};
constexpr TCampoAuxiliar kLimite{47, 13, "o limite da faixa", false};
constexpr TCampoAuxiliar kCentavosLimite{60, 2, "os centavos do limite da faixa", true};
constexpr TCampoAuxiliar kAliquota{62, 3, "a alíquota", false};
constexpr TCampoAuxiliar kDecimaisAliquota{65, 2, "os decimais da alíquota", true};

std::string PrefixoLinha(int linha) { return "Linha " + std::to_string(linha) + ": "; }

// The record must already be known to reach the field's last column, which LeRegistro checks
// first. Spaces, signs and separators are refused too, so a field padded with blanks throws.
std::string_view Digitos(std::string_view registro, int linha, const TCampoAuxiliar& campo) {
    const std::string_view texto = registro.substr(campo.coluna - 1, campo.tamanho);
    if (!std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw EAuxiliarInss(linha, PrefixoLinha(linha) + campo.nome + " \"" + std::string(texto) + "\" " +
                                       (campo.plural ? "não são um número." : "não é um número."));
    return texto;
}

// The integer part without its leading zeros ("0" when all are zeros), ".", the decimals.
std::string Numero(std::string_view inteiro, std::string_view decimais) {
    // With "0000000001518" and "00" the first nonzero digit is at index 9, giving "1518.00"; "000"
    // and "50" give "0.50".
    const size_t primeiro = inteiro.find_first_not_of('0');
    return std::string(primeiro == std::string_view::npos ? std::string_view("0") : inteiro.substr(primeiro)) + "." +
           std::string(decimais);
}

TFaixaAuxiliarInss LeRegistro(std::string_view registro, int linha) {
    if (registro.size() < kTamanhoRegistro)
        throw EAuxiliarInss(linha, PrefixoLinha(linha) + "a linha tem " + std::to_string(registro.size()) +
                                       " caracteres, mas o registro 41 vai até a coluna " + std::to_string(kTamanhoRegistro) + ".");
    const std::string_view competencia = Digitos(registro, linha, kCompetencia);
    int yyyymm = 0;
    // The result needs no check: six characters already proven to be digits always parse and fit
    // an int.
    std::from_chars(competencia.data(), competencia.data() + competencia.size(), yyyymm);
    // Built only for its validation: its conversion error becomes one that carries the line
    // number.
    try {
        (void)TReferencia_VEK(yyyymm);
    } catch (const EConvertError&) {
        throw EAuxiliarInss(linha, PrefixoLinha(linha) + "a competência \"" + std::string(competencia) + "\" não é um mês válido.");
    }
    TFaixaAuxiliarInss faixa;
    faixa.linha = linha;
    faixa.competencia = yyyymm;
    faixa.limite = Numero(Digitos(registro, linha, kLimite), Digitos(registro, linha, kCentavosLimite));
    faixa.aliquota = Numero(Digitos(registro, linha, kAliquota), Digitos(registro, linha, kDecimaisAliquota));
    return faixa;
}

}  // namespace

std::string LeArquivoAuxiliarInss(const std::string& caminho) {
    // Its records are fixed-width lines: the size bounds how many there are.
    const TextFileLimits limites{kTamanhoMaximoAuxiliarInss, std::numeric_limits<uint64_t>::max()};
    // The size limit has its own handler, ahead of the general one, so that an oversized file is
    // not reported as unreadable.
    try {
        return ReadTextFile(std::filesystem::path(caminho), limites);
    } catch (const ETextFileLimit&) {
        throw Error("O arquivo " + caminho + " tem mais de " + std::to_string(kTamanhoMaximoAuxiliarInss / (1024 * 1024)) +
                    " MB: não é uma tabela AUXILIAR.TXT. Nada foi importado.");
    } catch (const Error&) {
        throw Error("Não foi possível ler o arquivo " + caminho + ".");
    }
}

std::vector<TFaixaAuxiliarInss> LerAuxiliarInss(std::string_view texto) {
    if (texto.starts_with("\xEF\xBB\xBF")) texto.remove_prefix(3);  // a byte-order mark of an editor
    std::vector<TFaixaAuxiliarInss> faixas;
    int linha = 0;
    while (!texto.empty()) {
        // Without a line end find_first_of gives npos, which min turns into the rest of the text,
        // so an unterminated last line is still read.
        const size_t fim = std::min(texto.find_first_of("\r\n"), texto.size());
        const std::string_view registro = texto.substr(0, fim);
        // CR LF counts as one separator of 2 characters, otherwise one line would be numbered as
        // two. A lone CR or LF takes 1 and the end of the text 0.
        const size_t separador = texto.substr(fim).starts_with("\r\n") ? 2 : fim < texto.size() ? 1 : 0;
        texto.remove_prefix(fim + separador);
        // Skipped and blank lines count too, so the number matches the person's text editor.
        ++linha;
        if (registro.starts_with(kTipoFaixa)) faixas.push_back(LeRegistro(registro, linha));
    }
    return faixas;
}

std::vector<TCompetenciaImportadaInss> GravaAuxiliarInss(TInssDadosMGR& dados, TInssFaixasMGR& faixas, int codigo,
                                                         const std::vector<TFaixaAuxiliarInss>& lidas) {
    std::vector<TCompetenciaImportadaInss> competencias;
    for (const TFaixaAuxiliarInss& lida : lidas) {
        // The result list doubles as the record of competences already prepared. A linear search
        // is enough for the few a file holds.
        auto escrita = std::find_if(competencias.begin(), competencias.end(),
                                    [&](const TCompetenciaImportadaInss& c) { return c.competencia == lida.competencia; });
        if (escrita == competencias.end()) {
            // Old bands are removed only when a competence first appears; doing it on each line
            // would delete the bands this import has just written.
            const int substituidas = faixas.ExcluiFaixas(codigo, lida.competencia);
            if (!dados.ExisteDado(codigo, lida.competencia)) dados.InsertDado(codigo, lida.competencia, Currency::Zero());
            // The iterator is taken again from insert, because growing the vector invalidates the
            // earlier one.
            escrita = competencias.insert(competencias.end(), {lida.competencia, 0, substituidas});
        }
        // The incremented count is also the order. Lines for 202501, 202502 and 202501 get orders
        // 1, 1 and 2, and the first competence ends with a count of 2.
        faixas.InsertFaixa(codigo, lida.competencia, ++escrita->faixas, Currency::FromDbText(lida.limite),
                           Currency::FromDbText(lida.aliquota), std::nullopt);
    }
    return competencias;
}

}  // namespace pm
