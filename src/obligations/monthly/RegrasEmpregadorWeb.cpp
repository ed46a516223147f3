#include "obligations/monthly/RegrasEmpregadorWeb.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Error.h"

namespace pm::empregadorweb {

namespace {

size_t Digitos(std::string_view texto) {
    return static_cast<size_t>(std::count_if(texto.begin(), texto.end(), [](unsigned char c) { return std::isdigit(c) != 0; }));
}

}  // namespace

std::optional<std::string> TipoInscricao(std::string_view inscricao) {
    switch (Digitos(inscricao)) {
        case 14: return "1";
        case 12: return "2";
        default: return std::nullopt;
    }
}

std::optional<std::string> FaixaReducao(Currency percentual) {
    if (percentual >= Currency::FromInteger(70)) return "70";
    if (percentual >= Currency::FromInteger(50)) return "50";
    if (percentual >= Currency::FromInteger(25)) return "25";
    return std::nullopt;
}

std::string DigitosValor(Currency valor) {
    const std::string texto = valor.RoundTo(2, RoundingRule::HalfUp).ToString(2, true);
    std::string digitos;
    for (char c : texto)
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) digitos += c;
    return digitos;
}

bool CampoAceito(std::string_view texto) { return texto.find_first_of("\"\r\n") == std::string_view::npos; }

std::string FormatPadrao(std::string_view texto) {
    if (!CampoAceito(texto)) throw Error("campo com aspas ou quebra de linha no arquivo do Empregador Web");
    return "\"" + std::string(texto) + "\"";
}

std::string Linha(const std::vector<std::string>& campos) {
    std::string linha;
    for (const std::string& campo : campos) linha += (linha.empty() ? "" : ";") + FormatPadrao(campo);
    return linha;
}

std::string Conteudo(const std::vector<std::string>& linhas) {
    std::string texto;
    for (size_t i = 0; i < linhas.size(); ++i) texto += (i == 0 ? "" : "\r") + linhas[i];
    return texto;
}

std::string NomeArquivo(int empresa, bool segundo) {
    std::string codigo = std::to_string(empresa);
    if (codigo.size() < 6) codigo.insert(0, 6 - codigo.size(), '0');
    return "E" + codigo + (segundo ? "_2_EmpregadorWeb.csv" : "_EmpregadorWeb.csv");
}

std::string DiasDuracao(const TDateTime_VEK& inicio, const TDateTime_VEK& fim) {
    if (inicio.IsEmpty() || fim.IsEmpty()) return "00";
    std::string dias = std::to_string(TDateTime_VEK::DaysBetween_VEK(inicio, fim, true));
    if (dias.size() < 2) dias.insert(0, 2 - dias.size(), '0');
    return dias;
}

std::string PrimeirosCaracteres(std::string_view texto, size_t n) {
    size_t caracteres = 0, fim = 0;
    for (; fim < texto.size(); ++fim)
        if ((static_cast<unsigned char>(texto[fim]) & 0xC0) != 0x80 && caracteres++ == n) break;
    return std::string(texto.substr(0, fim));
}

const std::vector<std::string>& Titulos(int tipoArquivo) {
    static const std::vector<std::string> novo{"Tipo Inscricao",
                                               "CNPJ/CEI",
                                               "CNO",
                                               "Data Admissao",
                                               "CPF Trabalhador",
                                               "PIS/PASEP Trabalhador",
                                               "Nome Trabalhador",
                                               "Nome Mae Trabalhador",
                                               "Data Nascimento Trabalhador",
                                               "Tipo Adesao",
                                               "Data Acordo",
                                               "Percentual Reducao Carga Horaria",
                                               "Dias Duracao",
                                               "Codigo Banco",
                                               "Agencia Bancaria",
                                               "DV Agencia Bancaria",
                                               "Conta Bancaria",
                                               "DV Conta Bancaria",
                                               "Tipo Conta",
                                               "Ultimo Salario",
                                               "Penultimo Salario",
                                               "Antepenultimo Salario"};
    static const std::vector<std::string> reduzir{"Tipo Inscricao", "CNPJ/CEI",    "CNO",          "Data Admissao",
                                                  "CPF Trabalhador", "Data Acordo", "Data Antecipacao"};
    return tipoArquivo == 3 ? reduzir : novo;
}

}  // namespace pm::empregadorweb
