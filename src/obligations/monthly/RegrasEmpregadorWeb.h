#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm::empregadorweb {

// "1" for a CNPJ (14 digits), "2" for a CEI (12 digits); nullopt for any other count of digits.
std::optional<std::string> TipoInscricao(std::string_view inscricao);

// The BEm band of a reduction agreement (Lei 14.020/2020): "70" from 70 %, "50" from 50 %, "25"
// from 25 %; nullopt below 25 %, which gives no benefit.
std::optional<std::string> FaixaReducao(Currency percentual);

// An amount as the portal takes it: two decimals (half up) and only the digits, 9,75 -> "975".
std::string DigitosValor(Currency valor);

// A field the semicolon file can carry between double quotes: the portal's layout has no escape,
// so a double quote or a line break inside a field would break the line.
bool CampoAceito(std::string_view texto);

// The value between double quotes (FormatPadrao).
std::string FormatPadrao(std::string_view texto);

// The fields between double quotes separated by ";", without line end.
std::string Linha(const std::vector<std::string>& campos);

// The file's lines joined by one carriage return, the last one without.
std::string Conteudo(const std::vector<std::string>& linhas);

// "E" + company left-padded to 6 digits + "_EmpregadorWeb.csv" (or "_2_EmpregadorWeb.csv").
std::string NomeArquivo(int empresa, bool segundo);

// The agreement's day count as the portal asks, at least two digits: both ends counted.
std::string DiasDuracao(const TDateTime_VEK& inicio, const TDateTime_VEK& fim);

// The first `n` characters of a UTF-8 text.
std::string PrimeirosCaracteres(std::string_view texto, size_t n);

// The titles of the two layouts: 0 new agreement, 3 shortened validity.
const std::vector<std::string>& Titulos(int tipoArquivo);

}  // namespace pm::empregadorweb
