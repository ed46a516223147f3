#include "platform/core/PosicaoErroJson.h"

#include <nlohmann/json.hpp>

namespace pm {

namespace {

using nlohmann::json;

// Only where the parser stopped: its own message is English and quotes the text it read last.
class TLocalizaErro : public nlohmann::json_sax<json> {
public:
    size_t lidos = 0;
    bool falhou = false;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t posicao, const std::string&, const json::exception&) override {
        lidos = posicao;
        falhou = true;
        return false;
    }
};

}  // namespace

std::string PosicaoErroJson(const std::string& texto) {
    TLocalizaErro localiza;
    json::sax_parse(texto, &localiza);
    if (!localiza.falhou) return {};
    // The position counts the characters read, the failing one included; a line break belongs to
    // the line it ends.
    size_t linha = 1;
    size_t coluna = 1;
    for (size_t i = 0; i + 1 < localiza.lidos; ++i) {
        if (i < texto.size() && texto[i] == '\n') {
            ++linha;
            coluna = 1;
        } else {
            ++coluna;
        }
    }
    return "linha " + std::to_string(linha) + ", coluna " + std::to_string(coluna);
}

}  // namespace pm
