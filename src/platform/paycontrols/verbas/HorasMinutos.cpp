#include "platform/paycontrols/verbas/HorasMinutos.h"

#include <charconv>
#include <cstdlib>

#include "platform/core/Texts.h"

namespace pm {

namespace {

constexpr int64_t kRawPorMinuto = Currency::kScale / 100;  // 0,01 of a reference is one minute

bool LeInteiro(std::string_view texto, int64_t& valor) {
    if (texto.empty()) return false;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return erro == std::errc() && fim == texto.data() + texto.size() && valor >= 0;
}

}  // namespace

int64_t MinutosDeHoras(Currency horasMinutos) {
    const int64_t raw = horasMinutos.Raw();
    const int64_t sinal = raw < 0 ? -1 : 1;
    const int64_t absoluto = std::llabs(raw);
    const int64_t horas = absoluto / Currency::kScale;
    // Half up into whole minutes.
    const int64_t minutos = (absoluto % Currency::kScale + kRawPorMinuto / 2) / kRawPorMinuto;
    return sinal * (horas * 60 + minutos);
}

Currency HorasDeMinutos(int64_t minutos) {
    const int64_t sinal = minutos < 0 ? -1 : 1;
    const int64_t absoluto = std::llabs(minutos);
    return Currency::FromRaw(sinal * ((absoluto / 60) * Currency::kScale + (absoluto % 60) * kRawPorMinuto));
}

Currency ValorToHoras(Currency horasDecimais) {
    const int64_t raw = horasDecimais.Raw();
    const int64_t minutos = (std::llabs(raw) / Currency::kScale) * 60 +
                            ((std::llabs(raw) % Currency::kScale) * 60 + Currency::kScale / 2) / Currency::kScale;
    return HorasDeMinutos(raw < 0 ? -minutos : minutos);
}

Currency SomaHorasMinutos(Currency a, Currency b) { return HorasDeMinutos(MinutosDeHoras(a) + MinutosDeHoras(b)); }

bool HorasMinutosValidas(Currency horasMinutos) {
    const int64_t absoluto = std::llabs(horasMinutos.Raw());
    return (absoluto % Currency::kScale + kRawPorMinuto / 2) / kRawPorMinuto < 60;
}

std::string FormataHorasMinutos(Currency horasMinutos) {
    const int64_t minutos = MinutosDeHoras(horasMinutos);
    const int64_t absoluto = std::llabs(minutos);
    std::string horas = std::to_string(absoluto / 60);
    if (horas.size() < 2) horas.insert(0, "0");
    std::string resto = std::to_string(absoluto % 60);
    if (resto.size() < 2) resto.insert(0, "0");
    return (minutos < 0 ? "-" : "") + horas + ":" + resto;
}

std::optional<Currency> LeHorasMinutos(std::string_view texto) {
    texto = Trim(texto);
    const size_t separador = texto.find_first_of(":,");
    int64_t horas = 0, minutos = 0;
    if (!LeInteiro(texto.substr(0, separador), horas)) return std::nullopt;
    if (separador != std::string_view::npos) {
        const std::string_view parte = texto.substr(separador + 1);
        // "7,3" is seven hours and thirty minutes, as the number 7,30 it stands for.
        if (parte.size() > 2 || !LeInteiro(parte, minutos)) return std::nullopt;
        if (parte.size() == 1) minutos *= 10;
    }
    if (minutos >= 60) return std::nullopt;
    return HorasDeMinutos(horas * 60 + minutos);
}

}  // namespace pm
