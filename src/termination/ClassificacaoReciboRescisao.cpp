/*
 * Turns receipt field numbers such as "95.1" into texts and Currency keys that sort. The part
 * after the point is read in two ways: GetMontaClassificacao and GetMontaClassificacaoCurr take it
 * as a line number and fill it on the left, while OrdemClassificacao takes it as decimals and
 * fills it on the right. Both numeric readings build the raw value from the whole part times
 * Currency::kScale plus four digits, and answer zero for text they cannot read.
 */
#include "termination/ClassificacaoReciboRescisao.h"

#include <cctype>

#include "platform/core/Texts.h"

namespace pm {

namespace {

std::string Preenche4(std::string s) {
    if (s.size() < 4) s.insert(0, 4 - s.size(), '0');
    return s;
}

bool SoDigitos(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::string GetMontaClassificacao(std::string_view c) {
    const size_t ponto = c.find('.');
    if (ponto == std::string_view::npos) return std::string(Trim(c)) + ".0000";
    return std::string(Trim(c.substr(0, ponto))) + "." + Preenche4(std::string(Trim(c.substr(ponto + 1))));
}

std::string IncChaveAtu(std::string_view c) {
    const size_t ponto = c.find('.');
    if (ponto == std::string_view::npos) return std::string(Trim(c)) + ".0001";
    const std::string_view fracao = Trim(c.substr(ponto + 1));
    const long long seguinte = (SoDigitos(fracao) ? std::stoll(std::string(fracao)) : 0) + 1;
    return std::string(Trim(c.substr(0, ponto))) + "." + Preenche4(std::to_string(seguinte));
}

Currency GetMontaClassificacaoCurr(std::string_view c) {
    const size_t ponto = c.find('.');
    if (ponto == std::string_view::npos) return OrdemClassificacao(c);
    const std::string montada = GetMontaClassificacao(c);
    const size_t p = montada.find('.');
    const std::string inteira = montada.substr(0, p), fracao = montada.substr(p + 1, 4);
    // Twelve digits at most for the whole part keep the scaled product below within a long long.
    if (!SoDigitos(inteira) || !SoDigitos(fracao) || inteira.size() > 12) return Currency();
    return Currency::FromRaw(std::stoll(inteira) * Currency::kScale + std::stoll(fracao));
}

Currency OrdemClassificacao(std::string_view c) {
    const std::string_view texto = Trim(c);
    const size_t ponto = texto.find('.');
    const std::string_view inteira = texto.substr(0, ponto);
    std::string fracao = ponto == std::string_view::npos ? std::string() : std::string(texto.substr(ponto + 1));
    if (!SoDigitos(inteira) || (!fracao.empty() && !SoDigitos(fracao)) || inteira.size() > 12) return Currency();
    fracao = fracao.substr(0, 4);
    // "95.1" becomes "1000" here and raw 951000, where GetMontaClassificacaoCurr gives raw 950001.
    fracao.append(4 - fracao.size(), '0');
    return Currency::FromRaw(std::stoll(std::string(inteira)) * Currency::kScale + std::stoll(fracao));
}

}  // namespace pm
