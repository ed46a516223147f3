/*
 * Reads and writes the JSON documents of the statutory tables. Both directions share a frame of
 * format number, table name and list of competences; an overload of Le and Escreve per kind
 * handles the fields inside each competence. Reading goes through Lugar, which pairs a JSON node
 * with its path, so a wrong value raises ETabelasJson naming where it stands. Money and indices
 * travel as decimal text, not as JSON numbers.
 */
#include "platform/paycontrols/tables/TabelasJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/paycontrols/tables/TTabelaCargaINSS.h"
#include "platform/paycontrols/tables/TTabelaCargaIR.h"
#include "platform/paycontrols/tables/TTabelaCargaIRRedutor.h"
#include "platform/paycontrols/tables/TTabelaCargaSF.h"
#include "platform/paycontrols/tables/TTabelaCargaSalarioMinimo.h"
#include "platform/paycontrols/tables/TTabelaCargaSelic.h"

namespace pm {

namespace {

using json = nlohmann::ordered_json;
// Written into every document and required on reading: a document with another number is refused
// before its competences are read.
constexpr int kFormato = 1;

// Where in the document a value is read, for the message of a value out of form.
class Lugar {
public:
    // Keeps a reference to the node, not a copy, so the document must outlive every Lugar taken
    // from it.
    Lugar(const json& valor, std::string caminho) : valor_(valor), caminho_(std::move(caminho)) {}

    [[noreturn]] void Falha(const std::string& problema) const { throw ETabelasJson(caminho_ + ": " + problema); }
    Lugar Campo(const char* nome) const {
        if (!valor_.is_object()) Falha("esperado um objeto");
        const auto achado = valor_.find(nome);
        // The root has an empty path, so its fields carry no leading dot: "formato", then
        // "competencias[0].faixas".
        const std::string caminho = caminho_.empty() ? nome : caminho_ + "." + nome;
        if (achado == valor_.end()) throw ETabelasJson(caminho + ": ausente");
        return Lugar(*achado, caminho);
    }
    std::vector<Lugar> Itens() const {
        if (!valor_.is_array()) Falha("esperada uma lista");
        std::vector<Lugar> itens;
        // The index joins the path from 0, so the third band's limit in the first competence is
        // reported as "competencias[0].faixas[2].ate".
        for (size_t i = 0; i < valor_.size(); ++i) itens.emplace_back(valor_[i], caminho_ + "[" + std::to_string(i) + "]");
        return itens;
    }
    int Inteiro() const {
        // A number written with a fraction, even 1.0, is a float to the parser and is refused.
        if (!valor_.is_number_integer()) Falha("esperado um número inteiro");
        return valor_.get<int>();
    }
    std::string Texto() const {
        if (!valor_.is_string()) Falha("esperado um texto");
        return valor_.get<std::string>();
    }
    // A JSON number such as 1621.00 is refused; the value must come in quotes. Whatever FromDbText
    // throws is turned into a failure that carries the path.
    Currency Valor() const {
        const std::string texto = valor_.is_string() ? valor_.get<std::string>() : std::string();
        if (!valor_.is_string() || texto.empty()) Falha("esperado um valor decimal em texto (\"1621.00\")");
        try {
            return Currency::FromDbText(texto);
        } catch (const std::exception&) {
            Falha("\"" + texto + "\" não é um valor decimal com até 4 casas (\"1621.00\")");
        }
    }
    // Parses the digits itself because an index has six decimals, two more than Valor admits. A
    // value that is not text becomes an empty string and fails the check on the integer part.
    DbDecimal Indice() const {
        const std::string texto = valor_.is_string() ? valor_.get<std::string>() : std::string();
        const size_t ponto = texto.find('.');
        const std::string inteiro = texto.substr(0, ponto);
        const std::string casas = ponto == std::string::npos ? std::string() : texto.substr(ponto + 1);
        auto digitos = [](const std::string& s) {
            return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        // The digit test passes on an empty string, so "5." needs its own condition. Signs are
        // refused as non-digits. The limit of six decimals also keeps the padding count below from
        // wrapping around.
        if (inteiro.empty() || inteiro.size() > 6 || casas.size() > 6 || !digitos(inteiro) || !digitos(casas) ||
            (ponto != std::string::npos && casas.empty()))
            Falha("esperado um índice decimal em texto com até 6 casas (\"0.133145\")");
        // Pads the decimals to six and reads all digits as one integer: "0.133145" gives 133145
        // and "1.5" gives 1500000. At most twelve digits reach stoll, which a long long holds.
        return DbDecimal{std::stoll(inteiro + casas + std::string(6 - casas.size(), '0')), -6};
    }

private:
    const json& valor_;
    std::string caminho_;
};

std::string Texto(Currency valor) { return valor.ToDbText(); }

std::string Texto(DbDecimal indice) {
    int64_t raw = indice.raw;
    // Only one of the two loops runs: raw 1331 at scale -4 becomes 133100, while scales finer than
    // six decimals lose their last digits by truncation.
    for (int s = indice.scale; s > -6; --s) raw *= 10;  // to six decimals
    for (int s = indice.scale; s < -6; ++s) raw /= 10;
    std::string digitos = std::to_string(raw);
    // Seven digits guarantee one before the point: 133145 becomes "0133145" and then "0.133145".
    if (digitos.size() < 7) digitos.insert(0, 7 - digitos.size(), '0');
    return digitos.substr(0, digitos.size() - 6) + "." + digitos.substr(digitos.size() - 6);
}

// Per kind: how a competence reads and writes, besides its "competencia".
void Le(const Lugar& c, TTabelaCargaINSS& t) {
    t.minimoGps = c.Campo("minimo_gps").Valor();
    // Itens returns its own list, whose items refer to the document and not to the temporary that
    // Campo returns, so the loop may outlive that temporary.
    for (const Lugar& f : c.Campo("faixas").Itens())
        t.faixas.push_back({f.Campo("ate").Valor(), f.Campo("aliquota").Valor(), f.Campo("deduzir").Valor()});
}
void Escreve(json& c, const TTabelaCargaINSS& t) {
    // Created even when there are no bands, because Le refuses a missing "faixas" but accepts an
    // empty list. The ordered JSON type writes fields in the order they are set here.
    c["faixas"] = json::array();
    c["minimo_gps"] = Texto(t.minimoGps);
    for (const auto& f : t.faixas)
        c["faixas"].push_back({{"ate", Texto(f.limite)}, {"aliquota", Texto(f.aliquota)}, {"deduzir", Texto(f.parcela)}});
}

void Le(const Lugar& c, TTabelaCargaIR& t) {
    t.valorDependente = c.Campo("valor_dependente").Valor();
    t.descontoSimplificado = c.Campo("desconto_simplificado").Valor();
    // Here a band is keyed by "de", its lower limit, whereas the other banded kinds use "ate", the
    // upper one.
    for (const Lugar& f : c.Campo("faixas").Itens())
        t.faixas.push_back({f.Campo("de").Valor(), f.Campo("aliquota").Valor(), f.Campo("deduzir").Valor()});
}
void Escreve(json& c, const TTabelaCargaIR& t) {
    c["faixas"] = json::array();
    c["valor_dependente"] = Texto(t.valorDependente);
    c["desconto_simplificado"] = Texto(t.descontoSimplificado);
    for (const auto& f : t.faixas)
        c["faixas"].push_back({{"de", Texto(f.faixaInicial)}, {"aliquota", Texto(f.aliquota)}, {"deduzir", Texto(f.parcela)}});
}

void Le(const Lugar& c, TTabelaCargaIRRedutor& t) {
    // The index is read by Indice and written by the DbDecimal overload of Texto, keeping its six
    // decimals; the amounts go through Currency.
    for (const Lugar& f : c.Campo("faixas").Itens())
        t.faixas.push_back({f.Campo("ate").Valor(), f.Campo("reducao").Valor(), f.Campo("indice").Indice()});
}
void Escreve(json& c, const TTabelaCargaIRRedutor& t) {
    c["faixas"] = json::array();
    for (const auto& f : t.faixas)
        c["faixas"].push_back({{"ate", Texto(f.valorAte)}, {"reducao", Texto(f.valorRedutor)}, {"indice", Texto(f.indice)}});
}

void Le(const Lugar& c, TTabelaCargaSF& t) {
    for (const Lugar& f : c.Campo("faixas").Itens()) t.faixas.push_back({f.Campo("ate").Valor(), f.Campo("valor").Valor()});
}
void Escreve(json& c, const TTabelaCargaSF& t) {
    c["faixas"] = json::array();
    for (const auto& f : t.faixas) c["faixas"].push_back({{"ate", Texto(f.base)}, {"valor", Texto(f.valor)}});
}

void Le(const Lugar& c, TTabelaCargaSalarioMinimo& t) { t.valor = c.Campo("valor").Valor(); }
void Escreve(json& c, const TTabelaCargaSalarioMinimo& t) { c["valor"] = Texto(t.valor); }

void Le(const Lugar& c, TTabelaCargaSelic& t) { t.taxa = c.Campo("taxa").Valor(); }
void Escreve(json& c, const TTabelaCargaSelic& t) { c["taxa"] = Texto(t.taxa); }

}  // namespace

// These names are both the "tabela" value checked on reading and the file name
// TServicosTabelas.cpp requests, so changing one calls for the published document to change too.
template <> const char* NomeDocumentoTabelas<TTabelaCargaINSS>() { return "inss"; }
template <> const char* NomeDocumentoTabelas<TTabelaCargaIR>() { return "irrf"; }
template <> const char* NomeDocumentoTabelas<TTabelaCargaIRRedutor>() { return "irrf_reducao"; }
template <> const char* NomeDocumentoTabelas<TTabelaCargaSF>() { return "salario_familia"; }
template <> const char* NomeDocumentoTabelas<TTabelaCargaSalarioMinimo>() { return "salario_minimo"; }
template <> const char* NomeDocumentoTabelas<TTabelaCargaSelic>() { return "selic"; }

// All or nothing: the first value out of form throws and no competence is returned. Otherwise the
// competences keep the document's order, repeated ones included.
template <class Tabela>
std::vector<Tabela> LeTabelasJson(std::string_view texto) {
    json documento;
    try {
        documento = json::parse(texto);
    } catch (const json::parse_error& e) {
        // The parser's own words name the byte where the text stops being JSON.
        const std::string motivo = e.what();
        // Drops the library's bracketed exception tag, which ends at the first space, and keeps
        // the description after it.
        throw ETabelasJson("não é um JSON válido (" + motivo.substr(motivo.find(' ') + 1) + ")");
    }
    const Lugar raiz(documento, "");
    // Format and table name are checked before the rows, so a document of another kind is reported
    // as such and not as a missing field.
    if (raiz.Campo("formato").Inteiro() != kFormato)
        raiz.Campo("formato").Falha("formato " + std::to_string(raiz.Campo("formato").Inteiro()) + " desconhecido");
    if (raiz.Campo("tabela").Texto() != NomeDocumentoTabelas<Tabela>())
        raiz.Campo("tabela").Falha("esperada a tabela \"" + std::string(NomeDocumentoTabelas<Tabela>()) + "\"");
    std::vector<Tabela> tabelas;
    for (const Lugar& c : raiz.Campo("competencias").Itens()) {
        Tabela tabela;
        tabela.referencia = c.Campo("competencia").Inteiro();
        Le(c, tabela);
        tabelas.push_back(std::move(tabela));
    }
    return tabelas;
}

template <class Tabela>
std::string EscreveTabelasJson(const std::vector<Tabela>& tabelas) {
    json documento = {{"formato", kFormato}, {"tabela", NomeDocumentoTabelas<Tabela>()}, {"competencias", json::array()}};
    for (const Tabela& t : tabelas) {
        json c = {{"competencia", t.referencia}};
        Escreve(c, t);
        documento["competencias"].push_back(std::move(c));
    }
    // Indented by two spaces and ended with a line break.
    return documento.dump(2) + "\n";
}

// The template bodies live in this source file, so other files can link only to the kinds
// instantiated here. A new kind needs its line below, its Le and Escreve, and its document name.
#define PM_TABELAS_JSON(T)                                                  \
    template std::vector<T> LeTabelasJson<T>(std::string_view);            \
    template std::string EscreveTabelasJson<T>(const std::vector<T>&);
PM_TABELAS_JSON(TTabelaCargaINSS)
PM_TABELAS_JSON(TTabelaCargaIR)
PM_TABELAS_JSON(TTabelaCargaIRRedutor)
PM_TABELAS_JSON(TTabelaCargaSF)
PM_TABELAS_JSON(TTabelaCargaSalarioMinimo)
PM_TABELAS_JSON(TTabelaCargaSelic)
#undef PM_TABELAS_JSON

}  // namespace pm
