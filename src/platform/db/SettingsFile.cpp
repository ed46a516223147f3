/*
 * Reads the settings file into one JSON document and answers typed questions about it. Text,
 * Integer and Names share one lookup, which separates an absent key (no value) from a wrongly
 * shaped one (Error). Warnings walks the document the other way, comparing what the file holds
 * with the table of known keys. Copies of a SettingsFile share the same immutable document.
 */
#include "platform/db/SettingsFile.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/core/Error.h"
#include "platform/core/PosicaoErroJson.h"

namespace pm {

namespace {

using nlohmann::json;

// Every key the program reads from the file, by section (the README lists them for the person).
struct SecaoConhecida {
    std::string_view secao;
    std::initializer_list<std::string_view> chaves;
};
// A key newly read anywhere in the program must be added here too, or Warnings will report it as
// ignored although it takes effect.
const SecaoConhecida kSecoes[] = {
    {"database", {"path", "user", "password", "lock_timeout_seconds"}},
    {"support", {"switches"}},
    {"https", {"proxy", "ca_file", "timeout_seconds"}},
    {"tables", {"url", "site"}},
    {"run", {"key_file"}},
    {"vekreport", {"url", "user", "password_file"}},
    {"secrets", {"key_file"}},
    {"robo", {"programa", "tempo_limite_segundos"}},
    {"programa", {"pasta"}},
};

// Section "database" and key "path" give "database.path", quotes included, for use in messages.
std::string Chave(std::string_view section, std::string_view key) {
    return "\"" + std::string(section) + "." + std::string(key) + "\"";
}

// The key's value in the file's object of sections, or nullptr.
const json* Procura(const json* raiz, const SettingsFile& file, std::string_view section, std::string_view key) {
    // Absence at any level gives nullptr, and so does a root that is not an object. A section that
    // exists with another type throws instead, so its keys are not mistaken for missing ones.
    if (raiz == nullptr || !raiz->is_object()) return nullptr;
    const auto secao = raiz->find(std::string(section));
    if (secao == raiz->end()) return nullptr;
    if (!secao->is_object()) throw Error(file.Problem("\"" + std::string(section) + "\" deve ser um objeto"));
    const auto valor = secao->find(std::string(key));
    return valor == secao->end() ? nullptr : &*valor;
}

}  // namespace

// Defined here so that the header does not need the JSON library; the header's shared_ptr works
// with the incomplete type.
struct SettingsFile::Content {
    json raiz;
};

SettingsFile::SettingsFile(std::string path, std::shared_ptr<const Content> content)
    : path_(std::move(path)), content_(std::move(content)) {}

SettingsFile SettingsFile::Read(const std::string& path) {
    std::error_code error;
    // Null content marks the missing file; the getters then return nullopt and Warnings returns an
    // empty list.
    if (!std::filesystem::exists(path, error)) return SettingsFile(path, nullptr);
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    const std::string texto{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that exists but cannot be opened leaves the stream failed without end-of-file, and
    // must not pass for an empty one.
    if (!in && !in.eof()) throw Error("não foi possível ler o arquivo de configuração " + path);
    try {
        return SettingsFile(path, std::make_shared<const Content>(Content{json::parse(texto)}));
    } catch (const json::exception&) {
        // The parser's own message can quote the text it stopped at, so it is dropped and only the
        // position is kept.
        throw Error("arquivo de configuração " + path + " inválido (" + PosicaoErroJson(texto) +
                    "): o conteúdo não é JSON válido");
    }
}

// Never throws for unknown names, it only collects them; an unknown section gives one message, not
// one for each key inside it.
std::vector<std::string> SettingsFile::Warnings() const {
    std::vector<std::string> avisos;
    if (!content_ || !content_->raiz.is_object()) return avisos;
    for (const auto& [secao, chaves] : content_->raiz.items()) {
        const auto conhecida = std::find_if(std::begin(kSecoes), std::end(kSecoes),
                                            [&](const SecaoConhecida& s) { return s.secao == secao; });
        if (conhecida == std::end(kSecoes)) {
            avisos.push_back(Problem("seção desconhecida \"" + secao + "\" (ignorada)"));
            continue;
        }
        if (!chaves.is_object()) continue;  // reported as an error by the part that reads it
        for (const auto& [chave, valor] : chaves.items()) {
            if (std::find(conhecida->chaves.begin(), conhecida->chaves.end(), chave) == conhecida->chaves.end())
                avisos.push_back(Problem("chave desconhecida " + Chave(secao, chave) + " (ignorada)"));
        }
    }
    return avisos;
}

std::string SettingsFile::Problem(std::string_view what) const {
    return "arquivo de configuração " + path_ + ": " + std::string(what);
}

// A key written as null is present with the wrong type, so it throws rather than counting as
// absent.
std::optional<std::string> SettingsFile::Text(std::string_view section, std::string_view key) const {
    const json* valor = Procura(content_ ? &content_->raiz : nullptr, *this, section, key);
    if (valor == nullptr) return std::nullopt;
    if (!valor->is_string()) throw Error(Problem(Chave(section, key) + " deve ser um texto"));
    return valor->get<std::string>();
}

// Neither 30.0 nor "30" is accepted, since no conversion from a fraction or a text is tried.
std::optional<int64_t> SettingsFile::Integer(std::string_view section, std::string_view key) const {
    const json* valor = Procura(content_ ? &content_->raiz : nullptr, *this, section, key);
    if (valor == nullptr) return std::nullopt;
    if (!valor->is_number_integer()) throw Error(Problem(Chave(section, key) + " deve ser um número inteiro"));
    return valor->get<int64_t>();
}

// An empty list is returned as an empty vector, distinct from nullopt for a missing key. One
// element that is not a text rejects the whole list.
std::optional<std::vector<std::string>> SettingsFile::Names(std::string_view section, std::string_view key) const {
    const json* valor = Procura(content_ ? &content_->raiz : nullptr, *this, section, key);
    if (valor == nullptr) return std::nullopt;
    const std::string forma = Chave(section, key) + " deve ser uma lista de nomes";
    if (!valor->is_array()) throw Error(Problem(forma));
    std::vector<std::string> nomes;
    for (const auto& nome : *valor) {
        if (!nome.is_string()) throw Error(Problem(forma));
        nomes.push_back(nome.get<std::string>());
    }
    return nomes;
}

}  // namespace pm
