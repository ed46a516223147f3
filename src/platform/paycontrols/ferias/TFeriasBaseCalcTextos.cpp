/*
 * Writes and reads the text rows of a vacation's calculation base, the two directions having to
 * agree on separators and number format.
 */
#include "platform/paycontrols/ferias/TFeriasBaseCalcTextos.h"

#include <charconv>

#include "platform/core/EConvertError.h"

namespace pm {

std::string TFeriasBaseCalcTextos::Texto(int codigo, std::string_view descricao, Currency valor) {
    return std::to_string(codigo) + "_" + std::string(descricao) + "_" + valor.ToString(4, false);
}

TFeriasBaseCalcTextos::TLinha TFeriasBaseCalcTextos::Le(std::string_view texto) {
    TLinha l;
    // The outer underscores delimit the fields, so "12_Hora_Extra_2500,0000" gives code 12,
    // description "Hora_Extra" and value 2500.
    const size_t primeiro = texto.find('_');
    if (primeiro == std::string_view::npos) return l;
    const std::string_view codigo = texto.substr(0, primeiro);
    // The conversion result is not looked at: a code that does not start with digits stays 0.
    std::from_chars(codigo.data(), codigo.data() + codigo.size(), l.codigo);
    const size_t ultimo = texto.rfind('_');
    // With a single underscore the rest is all description and the value keeps its default.
    if (ultimo == primeiro) {
        l.descricao = std::string(texto.substr(primeiro + 1));
        return l;
    }
    l.descricao = std::string(texto.substr(primeiro + 1, ultimo - primeiro - 1));
    const std::string_view valor = texto.substr(ultimo + 1);
    if (valor.empty()) return l;
    try {
        l.valor = Currency::Parse(valor);
    } catch (const std::exception&) {
        throw EConvertError("Valor inválido na base de cálculo de férias: " + std::string(texto));
    }
    return l;
}

}  // namespace pm
