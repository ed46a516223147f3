/*
 * Looks up a company by CNPJ or an address by CEP with one GET and maps the JSON answer to a
 * struct. Both Consulta methods take the same path: Busca brings the body, or nothing for 404,
 * Resposta checks each field as it is read, and Consulta then applies the rules that are its own.
 * A field that breaks a rule raises EConsultaOnline, so a caller gets a full result, an empty
 * optional or an exception, not a partly filled struct.
 */
#include "platform/veklink/TConsultasCadastroHttps.h"

#include <nlohmann/json.hpp>

#include "platform/core/Texts.h"
#include "platform/veklink/EConsultaOnline.h"
#include "platform/veklink/THttpsClient.h"

namespace pm {

namespace {

// Measured with Utf8Length, not in bytes; it bounds the fields of an answer and the service's own
// error text alike.
constexpr size_t kTextoMaximo = 150;

// Percent-encodes all but the unreserved URL characters, so a key cannot add a path segment or a
// query: '/' (0x2F) becomes "%2F". The loop variable is unsigned because a negative char would
// index outside kHex.
std::string Codifica(std::string_view valor) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string saida;
    for (unsigned char c : valor) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '.' || c == '_' ||
            c == '~') {
            saida += static_cast<char>(c);
        } else {
            saida += '%';
            saida += kHex[c >> 4];
            saida += kHex[c & 15];
        }
    }
    return saida;
}

// Reads the fields of an answer, refusing one that is not what a lookup answers.
class Resposta {
public:
    Resposta(const std::string& corpo, const std::string& onde) : onde_(onde) {
        // With exceptions turned off, malformed JSON yields a discarded value, which is not an
        // object either, so the one check below covers both cases.
        json_ = nlohmann::json::parse(corpo, nullptr, false);
        if (!json_.is_object()) Invalida("não é um objeto JSON");
    }
    // A missing field and a null one both read as empty; whether the field is required is left to
    // the caller. The length is measured after trimming.
    std::string Texto(const char* campo) const {
        if (!json_.contains(campo) || json_[campo].is_null()) return {};
        if (!json_[campo].is_string()) Invalida(std::string("o campo \"") + campo + "\" não é um texto");
        std::string texto(Trim(json_[campo].get<std::string>()));
        if (Utf8Length(texto) > kTextoMaximo) Invalida(std::string("o campo \"") + campo + "\" é longo demais");
        // Read as unsigned, since the bytes of accented UTF-8 letters could be negative as plain
        // char and would be taken for control characters.
        for (unsigned char c : texto)
            if (c < 0x20) Invalida(std::string("o campo \"") + campo + "\" tem caracteres de controle");
        return texto;
    }
    // Punctuation is dropped before counting: with a size of 8, "01310-100" passes as "01310100",
    // while "1310-100" has seven digits and is refused. An empty field passes.
    std::string Digitos(const char* campo, size_t tamanho) const {
        std::string texto = OnlyDigits(Texto(campo));
        if (!texto.empty() && texto.size() != tamanho) Invalida(std::string("o campo \"") + campo + "\" não tem " + std::to_string(tamanho) + " dígitos");
        return texto;
    }
    // 0 means the service gave no code. A value that is not an integer, even the text "3550308",
    // becomes -1 and fails the range check, which also makes the narrowing to int lossless.
    int Municipio() const {
        if (!json_.contains("municipio_ibge") || json_["municipio_ibge"].is_null()) return 0;
        const auto& v = json_["municipio_ibge"];
        const long long codigo = v.is_number_integer() ? v.get<long long>() : -1;
        if (codigo < 1000000 || codigo > 9999999) Invalida("o código do município não tem 7 dígitos");
        return static_cast<int>(codigo);
    }
    [[noreturn]] void Invalida(const std::string& motivo) const {
        throw EConsultaOnline("a resposta de " + onde_ + " não é válida: " + motivo);
    }

private:
    nlohmann::json json_;
    std::string onde_;
};

// GET <url>/<chave>: the answer's body for 200, nothing for 404, EConsultaOnline otherwise.
std::optional<std::string> Busca(THttpsClient& cliente, const std::string& url, const std::string& chave) {
    const std::string endereco = url + "/" + Codifica(chave);
    const HttpsResponse resposta = cliente.Get(endereco, {{"Accept", "application/json"}});
    // Tested before the general status check, because not found is an answer here and not a
    // failure.
    if (resposta.status == 404) return std::nullopt;
    if (resposta.status != 200) {
        std::string erro = "o serviço " + UrlSemSegredos(url) + " respondeu " + std::to_string(resposta.status);
        // The error body is only a help: when it is not JSON or has no "erro" text, the message
        // with the status still goes out.
        const auto corpo = nlohmann::json::parse(resposta.body, nullptr, false);
        if (corpo.is_object() && corpo.contains("erro") && corpo["erro"].is_string()) {
            std::string texto = corpo["erro"].get<std::string>();
            std::erase_if(texto, [](unsigned char c) { return c < 0x20; });
            // A text that is too long is left out whole, not cut.
            if (Utf8Length(texto) <= kTextoMaximo) erro += ": " + texto;
        }
        throw EConsultaOnline(erro);
    }
    return resposta.body;
}

// Busca puts its own '/' before the key, so "cnpj/" and "cnpj//" both have to become "cnpj".
std::string SemBarraFinal(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

class TConsultaCnpjHttps : public IConsultaCnpj {
public:
    TConsultaCnpjHttps(std::string url, HttpsOptions options) : url_(SemBarraFinal(std::move(url))), cliente_(std::move(options)) {}

    std::optional<TDadosCnpjOnline> Consulta(const std::string& cnpj) override {
        const auto corpo = Busca(cliente_, url_, cnpj);
        if (!corpo) return std::nullopt;
        const Resposta r(*corpo, UrlSemSegredos(url_));
        TDadosCnpjOnline d;
        d.cnpj = r.Digitos("cnpj", 14);
        // The answer was reduced to digits, so the argument must be bare digits too, or a right
        // answer would be refused. A service that leaves its number out is accepted, and the line
        // below fills in the one asked.
        if (!d.cnpj.empty() && d.cnpj != cnpj) r.Invalida("é de outro CNPJ");
        d.cnpj = cnpj;
        d.razaoSocial = r.Texto("razao_social");
        if (d.razaoSocial.empty()) r.Invalida("não traz a razão social");
        d.nomeFantasia = r.Texto("nome_fantasia");
        d.tipoLogradouro = r.Texto("tipo_logradouro");
        d.logradouro = r.Texto("logradouro");
        d.numero = r.Texto("numero");
        d.complemento = r.Texto("complemento");
        d.bairro = r.Texto("bairro");
        d.cep = r.Digitos("cep", 8);
        d.municipioIbge = r.Municipio();
        d.municipio = r.Texto("municipio");
        d.uf = r.Texto("uf");
        return d;
    }

private:
    std::string url_;
    THttpsClient cliente_;
};

class TConsultaCepHttps : public IConsultaCep {
public:
    TConsultaCepHttps(std::string url, HttpsOptions options) : url_(SemBarraFinal(std::move(url))), cliente_(std::move(options)) {}

    std::optional<TEnderecoCepOnline> Consulta(const std::string& cep) override {
        const auto corpo = Busca(cliente_, url_, cep);
        if (!corpo) return std::nullopt;
        const Resposta r(*corpo, UrlSemSegredos(url_));
        TEnderecoCepOnline e;
        e.cep = r.Digitos("cep", 8);
        if (!e.cep.empty() && e.cep != cep) r.Invalida("é de outro CEP");
        e.cep = cep;
        e.tipoLogradouro = r.Texto("tipo_logradouro");
        e.logradouro = r.Texto("logradouro");
        e.complemento = r.Texto("complemento");
        e.bairro = r.Texto("bairro");
        e.municipioIbge = r.Municipio();
        e.municipio = r.Texto("municipio");
        e.uf = r.Texto("uf");
        // Either the code or the name is enough: a null code with a city name passes.
        if (e.municipioIbge == 0 && e.municipio.empty()) r.Invalida("não traz o município");
        return e;
    }

private:
    std::string url_;
    THttpsClient cliente_;
};

}  // namespace

std::unique_ptr<IConsultaCnpj> TConsultasCadastroHttps::Cnpj(std::string url, HttpsOptions options) {
    return std::make_unique<TConsultaCnpjHttps>(std::move(url), std::move(options));
}

std::unique_ptr<IConsultaCep> TConsultasCadastroHttps::Cep(std::string url, HttpsOptions options) {
    return std::make_unique<TConsultaCepHttps>(std::move(url), std::move(options));
}

}  // namespace pm
