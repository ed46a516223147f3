#include "obligations/monthly/RegistroTrabalhadorFGTSDigital.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <vector>

#include "platform/core/EConvertError.h"
#include "platform/core/Texts.h"
#include "platform/vekbase/FileAmount.h"

namespace pm {

namespace {

constexpr int kTotalCampos = 18;

int LerInteiro(std::string_view texto) {
    texto = Trim(texto);
    if (texto.empty()) return 0;
    int valor = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    if (erro != std::errc() || fim != texto.data() + texto.size())
        throw EConvertError(fmt::format("\"{}\" não é um número inteiro válido", texto));
    return valor;
}

TDateTime_VEK LerData(std::string_view texto) {
    texto = Trim(texto);
    if (texto.empty()) return {};
    return TDateTime_VEK::Parse(texto);
}

}  // namespace

int LerCompetenciaFGTSDigital(std::string_view texto) {
    texto = Trim(texto);
    if (texto.empty()) return 0;
    const size_t barra = texto.find('/');
    const bool anual = texto.starts_with("13o");
    if (barra == std::string_view::npos || (!anual && barra != 2) || texto.size() != barra + 5)
        throw EConvertError(fmt::format("\"{}\" não é uma competência válida (MM/AAAA)", texto));
    const int ano = LerInteiro(texto.substr(barra + 1));
    const int mes = anual ? 12 : LerInteiro(texto.substr(0, 2));
    if (ano < 1900 || mes < 1 || mes > 12)
        throw EConvertError(fmt::format("\"{}\" não é uma competência válida (MM/AAAA)", texto));
    return ano * 100 + mes;
}

RegistroTrabalhadorFGTSDigital LerRegistroTrabalhadorFGTSDigital(const std::vector<std::string>& lidos) {
    // A record may come short of its last fields (the last one without its closing ";" is read
    // all the same): those missing are empty, so that no value of the record is lost.
    const auto usados = static_cast<std::ptrdiff_t>(std::min<size_t>(lidos.size(), kTotalCampos));
    std::vector<std::string_view> campos(lidos.begin(), lidos.begin() + usados);
    campos.resize(kTotalCampos);
    RegistroTrabalhadorFGTSDigital r;
    int campo = 0;
    try {
        campo = 1;
        r.cpf = std::string(Trim(campos[0]));
        campo = 2;
        r.nome = std::string(Trim(campos[1]));
        campo = 3;
        r.matricula = std::string(Trim(campos[2]));
        campo = 4;
        r.categoria = LerInteiro(campos[3]);
        campo = 5;
        r.admissao = LerData(campos[4]);
        campo = 6;
        r.documentoEmpregador = std::string(Trim(campos[5]));
        campo = 7;
        r.tomador = !Trim(campos[6]).empty() && Trim(campos[6]) != "Sem Tomador";
        campo = 8;
        r.competencia = LerCompetenciaFGTSDigital(campos[7]);
        r.anual = Trim(campos[7]).starts_with("13o");
        campo = 9;
        r.competenciaReferencia = LerCompetenciaFGTSDigital(campos[8]);
        campo = 10;
        r.vencimento = LerData(campos[9]);
        campo = 11;
        r.tipoDeposito = std::string(Trim(campos[10]));
        Currency* valores[] = {&r.base, &r.valor, &r.juros, &r.atualizacao, &r.multa, &r.total};
        for (int i = 0; i < 6; ++i) {
            campo = 12 + i;
            *valores[i] = ReadFileAmount(campos[static_cast<size_t>(11 + i)]);
        }
        campo = 18;
        r.origem = std::string(Trim(campos[17]));
    } catch (const Error& e) {
        throw ECampoTrabalhadorFGTSDigital(campo, e.what());
    }
    return r;
}

}  // namespace pm
