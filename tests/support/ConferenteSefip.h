#pragma once
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "platform/core/CpfCnpj.h"

namespace pm::test {

// A checker of the file "sefip.re" as the SEFIP 8.4 manual lays it out, written from the manual's
// tables and not from the exporter: every line 360 positions ending in "*", each field in its
// position and filling (numbers right-aligned with zeros, texts in capitals without accents,
// left-aligned with blanks, dates DDMMAAAA), the inscriptions, PIS/NIT and their check digits,
// the order of the records and the trailer. Confere answers one sentence per fault, naming the
// line (first line 1), the record and the field; an empty answer is a file the program accepts.
class ConferenteSefip {
public:
    enum class Tipo { N, A, V, D, C, B, Z, F };  // number, text, value, date, competence, blanks, zeros, constant
    struct Campo {
        const char* nome;
        int inicio;  // first position 1
        int tamanho;
        Tipo tipo;
        const char* fixo = "";
    };

    static const std::map<std::string, std::vector<Campo>>& Leiaute() {
        using T = Tipo;
        static const std::map<std::string, std::vector<Campo>> m = {
            {"00",
             {{"tipo", 1, 2, T::F, "00"}, {"brancos1", 3, 51, T::B}, {"remessa", 54, 1, T::F, "1"}, {"tipoInscricao", 55, 1, T::N},
              {"inscricao", 56, 14, T::N}, {"nome", 70, 30, T::A}, {"contato", 100, 20, T::A}, {"logradouro", 120, 50, T::A},
              {"bairro", 170, 20, T::A}, {"cep", 190, 8, T::N}, {"cidade", 198, 20, T::A}, {"uf", 218, 2, T::A},
              {"telefone", 220, 12, T::N}, {"email", 232, 60, T::A}, {"competencia", 292, 6, T::C}, {"codRec", 298, 3, T::N},
              {"indFGTS", 301, 1, T::A}, {"modalidade", 302, 1, T::A}, {"dataFGTS", 303, 8, T::D}, {"indINSS", 311, 1, T::N},
              {"dataINSS", 312, 8, T::D}, {"indiceAtraso", 320, 7, T::B}, {"tipoFornecedor", 327, 1, T::N},
              {"fornecedor", 328, 14, T::N}, {"brancos2", 342, 18, T::B}, {"fim", 360, 1, T::F, "*"}}},
            {"10",
             {{"tipo", 1, 2, T::F, "10"}, {"tipoInscricao", 3, 1, T::N}, {"inscricao", 4, 14, T::N}, {"zeros1", 18, 36, T::Z},
              {"nome", 54, 40, T::A}, {"logradouro", 94, 50, T::A}, {"bairro", 144, 20, T::A}, {"cep", 164, 8, T::N},
              {"cidade", 172, 20, T::A}, {"uf", 192, 2, T::A}, {"telefone", 194, 12, T::N}, {"alteraEndereco", 206, 1, T::A},
              {"cnae", 207, 7, T::N}, {"alteraCnae", 214, 1, T::A}, {"rat", 215, 2, T::N}, {"centralizacao", 217, 1, T::N},
              {"simples", 218, 1, T::N}, {"fpas", 219, 3, T::N}, {"outras", 222, 4, T::N}, {"gps", 226, 4, T::N},
              {"filantropia", 230, 5, T::N}, {"salFam", 235, 15, T::V}, {"salMat", 250, 15, T::V}, {"contrib13", 265, 15, T::V},
              {"indValor", 280, 1, T::N}, {"devido13", 281, 14, T::V}, {"banco", 295, 3, T::N}, {"agencia", 298, 4, T::N},
              {"conta", 302, 9, T::N}, {"zeros2", 311, 45, T::Z}, {"brancos", 356, 4, T::B}, {"fim", 360, 1, T::F, "*"}}},
            {"12",
             {{"tipo", 1, 2, T::F, "12"}, {"tipoInscricao", 3, 1, T::N}, {"inscricao", 4, 14, T::N}, {"zeros1", 18, 36, T::Z},
              {"processo", 115, 11, T::N}, {"ano", 126, 4, T::N}, {"vara", 130, 5, T::N}, {"futuro", 309, 45, T::Z},
              {"brancos", 354, 6, T::B}, {"fim", 360, 1, T::F, "*"}}},
            {"30",
             {{"tipo", 1, 2, T::F, "30"}, {"tipoInscricao", 3, 1, T::N}, {"inscricao", 4, 14, T::N}, {"tipoTomador", 18, 1, T::A},
              {"tomador", 19, 14, T::A}, {"pis", 33, 11, T::N}, {"admissao", 44, 8, T::D}, {"categoria", 52, 2, T::N},
              {"nome", 54, 70, T::A}, {"matricula", 124, 11, T::A}, {"ctps", 135, 7, T::A}, {"serie", 142, 5, T::A},
              {"opcao", 147, 8, T::D}, {"nascimento", 155, 8, T::D}, {"cbo", 163, 5, T::A}, {"remSem13", 168, 15, T::V},
              {"rem13", 183, 15, T::V}, {"classe", 198, 2, T::B}, {"ocorrencia", 200, 2, T::A}, {"desconto", 202, 15, T::V},
              {"baseINSS", 217, 15, T::V}, {"base13Mov", 232, 15, T::V}, {"base13GPS", 247, 15, T::V},
              {"brancos", 262, 98, T::B}, {"fim", 360, 1, T::F, "*"}}},
            {"32",
             {{"tipo", 1, 2, T::F, "32"}, {"tipoInscricao", 3, 1, T::N}, {"inscricao", 4, 14, T::N}, {"tipoTomador", 18, 1, T::A},
              {"tomador", 19, 14, T::A}, {"pis", 33, 11, T::N}, {"admissao", 44, 8, T::D}, {"categoria", 52, 2, T::N},
              {"nome", 54, 70, T::A}, {"codigo", 124, 2, T::A}, {"data", 126, 8, T::D}, {"indFGTS", 134, 1, T::A},
              {"brancos", 135, 225, T::B}, {"fim", 360, 1, T::F, "*"}}},
            {"90",
             {{"tipo", 1, 2, T::F, "90"}, {"marca", 3, 51, T::F, "999999999999999999999999999999999999999999999999999"},
              {"brancos", 54, 306, T::B}, {"fim", 360, 1, T::F, "*"}}},
        };
        return m;
    }

    // The text of a field of a line by its name in the table above.
    static std::string Campo_(const std::string& linha, const char* nome) {
        const auto it = Leiaute().find(linha.substr(0, 2));
        if (it == Leiaute().end()) return "";
        for (const Campo& c : it->second)
            if (std::string(c.nome) == nome) return linha.substr(static_cast<size_t>(c.inicio - 1), static_cast<size_t>(c.tamanho));
        return "";
    }

    std::vector<std::string> Confere(const std::vector<std::string>& linhas) {
        faltas_.clear();
        if (linhas.empty()) {
            faltas_.push_back("arquivo vazio");
            return faltas_;
        }
        std::string anterior;
        std::string inscricaoEmpresa, ultimaEmpresa;
        std::tuple<std::string, std::string, std::string, std::string> ultimoTrabalhador;
        std::string linha30;
        for (size_t i = 0; i < linhas.size(); ++i) {
            n_ = i + 1;
            const std::string& l = linhas[i];
            tipo_ = l.substr(0, 2);
            if (l.size() != 360) Falta("", fmt::format("tem {} posições, não 360", l.size()));
            if (l.empty() || l.back() != '*') Falta("fim", "não termina em \"*\"");
            const auto it = Leiaute().find(tipo_);
            if (it == Leiaute().end()) {
                if (!std::set<std::string>{"13", "14", "20", "21"}.count(tipo_)) Falta("tipo", "registro desconhecido");
            } else if (l.size() == 360) {
                for (const Campo& c : it->second) ConfereCampo(l, c);
            }
            // Order: 00 first, 90 last, a company (10) opens its records, a movement follows its worker.
            static const std::map<std::string, std::set<std::string>> antes = {
                {"10", {"00", "10", "12", "13", "14", "20", "21", "30", "32"}},
                {"12", {"10"}},
                {"13", {"10", "12", "13"}},
                {"14", {"10", "12", "13", "14"}},
                {"20", {"10", "12", "13", "14", "20", "21", "30", "32"}},
                {"21", {"20", "21"}},
                {"30", {"10", "12", "13", "14", "20", "21", "30", "32"}},
                {"32", {"30", "32"}},
                {"90", {"10", "12", "30", "32"}},
            };
            if (i == 0) {
                if (tipo_ != "00") Falta("tipo", "o arquivo não começa pelo registro 00");
            } else if (tipo_ == "00") {
                Falta("tipo", "registro 00 fora da primeira linha");
            } else if (antes.count(tipo_) && !antes.at(tipo_).count(anterior)) {
                Falta("tipo", "registro depois de um " + anterior);
            }
            if (i + 1 == linhas.size() && tipo_ != "90") Falta("tipo", "o arquivo não termina pelo registro 90");
            if (tipo_ == "90" && i + 1 != linhas.size()) Falta("tipo", "registro 90 antes do fim");
            if (l.size() == 360) {
                if (tipo_ == "10") {
                    const std::string insc = l.substr(2, 15);
                    if (!ultimaEmpresa.empty() && insc <= ultimaEmpresa) Falta("inscricao", "empresas fora da ordem das inscrições");
                    ultimaEmpresa = insc;
                    inscricaoEmpresa = insc;
                    ultimoTrabalhador = {};
                } else if (tipo_ == "12" || tipo_ == "30" || tipo_ == "32") {
                    if (l.substr(2, 15) != inscricaoEmpresa) Falta("inscricao", "não é a da empresa do registro 10");
                }
                if (tipo_ == "30") {
                    // By taker, PIS, admission (as year, month, day) and category.
                    const std::string adm = l.substr(43, 8);
                    auto chave = std::make_tuple(l.substr(17, 15), l.substr(32, 11), adm.substr(4, 4) + adm.substr(2, 2) + adm.substr(0, 2),
                                                 l.substr(51, 2));
                    if (anterior == "30" || anterior == "32")
                        if (chave <= ultimoTrabalhador) Falta("pis", "trabalhadores fora da ordem de tomador, PIS, admissão e categoria");
                    ultimoTrabalhador = chave;
                    linha30 = l;
                }
                if (tipo_ == "32" && !linha30.empty() && l.substr(17, 36) != linha30.substr(17, 36))
                    Falta("pis", "movimentação de outro trabalhador que o do registro 30 anterior");
            }
            anterior = tipo_;
        }
        return faltas_;
    }

private:
    void Falta(const std::string& campo, const std::string& texto) {
        faltas_.push_back(fmt::format("linha {} (registro {}){}: {}", n_, tipo_, campo.empty() ? "" : " campo " + campo, texto));
    }
    static bool Digitos(const std::string& s) { return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }); }
    static bool Brancos(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }
    static bool Zeros(const std::string& s) { return s.find_first_not_of('0') == std::string::npos; }
    static bool DataValida(const std::string& s) {
        if (!Digitos(s)) return false;
        const int d = std::stoi(s.substr(0, 2)), m = std::stoi(s.substr(2, 2)), a = std::stoi(s.substr(4, 4));
        static const int dias[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool bissexto = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
        return a >= 1900 && m >= 1 && m <= 12 && d >= 1 && d <= (m == 2 && !bissexto ? 28 : dias[m - 1]);
    }
    static bool Contribuinte(int c) { return c == 11 || (c >= 13 && c <= 18) || c == 24 || c == 25; }

    void ConfereCampo(const std::string& l, const Campo& c) {
        const std::string v = l.substr(static_cast<size_t>(c.inicio - 1), static_cast<size_t>(c.tamanho));
        switch (c.tipo) {
        case Tipo::F:
            if (v != c.fixo) Falta(c.nome, fmt::format("\"{}\" em vez de \"{}\"", v, c.fixo));
            break;
        case Tipo::B:
            if (!Brancos(v)) Falta(c.nome, "não está em branco");
            break;
        case Tipo::Z:
            if (!Zeros(v)) Falta(c.nome, "não está zerado");
            break;
        case Tipo::N:
        case Tipo::V:
            if (!Digitos(v)) Falta(c.nome, fmt::format("\"{}\" não é um número preenchido com zeros à esquerda", v));
            break;
        case Tipo::C:
            if (!Brancos(v) && !(Digitos(v) && std::stoi(v.substr(4, 2)) >= 1 && std::stoi(v.substr(4, 2)) <= 13))
                Falta(c.nome, fmt::format("\"{}\" não é uma competência AAAAMM", v));
            break;
        case Tipo::D:
            if (!Brancos(v) && !DataValida(v)) Falta(c.nome, fmt::format("\"{}\" não é uma data DDMMAAAA", v));
            break;
        case Tipo::A:
            for (unsigned char ch : v)
                if (ch < 0x20 || ch > 0x7E || (ch >= 'a' && ch <= 'z')) {
                    Falta(c.nome, fmt::format("\"{}\" tem minúsculas, acentos ou caracteres de controle", v));
                    break;
                }
            if (!Brancos(v) && v.front() == ' ') Falta(c.nome, "texto não alinhado à esquerda");
            break;
        }
        Regra(l, c.nome, v);
    }

    // The manual's rules on the contents of a field.
    void Regra(const std::string& l, const std::string& nome, const std::string& v) {
        auto obrigatorio = [&](bool zerosContam) {
            if (Brancos(v) || (zerosContam && Zeros(v))) Falta(nome, "obrigatório e não informado");
        };
        const std::string tipoInsc = tipo_ == "00" ? l.substr(54, 1) : l.substr(2, 1);
        if (nome == "inscricao" || nome == "fornecedor") {
            const std::string t = nome == "fornecedor" ? l.substr(326, 1) : tipoInsc;
            if (t == "1" && !IsValidCnpj(v)) Falta(nome, "CNPJ " + v + " com dígitos verificadores errados");
            if (t == "3" && !IsValidCpf(v.substr(3))) Falta(nome, "CPF " + v + " com dígitos verificadores errados");
            if (t != "1" && t != "2" && t != "3") Falta(nome, "tipo de inscrição " + t + " desconhecido");
        }
        if ((tipo_ == "00" || tipo_ == "10") &&
            (nome == "nome" || nome == "logradouro" || nome == "bairro" || nome == "cidade" || nome == "uf"))
            obrigatorio(false);
        if ((tipo_ == "00" || tipo_ == "10") && nome == "cep") obrigatorio(true);
        if (tipo_ == "10") {
            if (nome == "cnae") obrigatorio(true);
            if (nome == "fpas") obrigatorio(true);
            if ((nome == "alteraEndereco" || nome == "alteraCnae") && v != "S" && v != "N" && v != "A") Falta(nome, "não é S, N ou A");
            if (nome == "simples" && (v < "1" || v > "6")) Falta(nome, "não é um indicador de 1 a 6");
            if (nome == "rat") {
                const std::string simples = l.substr(217, 1);
                const bool optante = simples == "2" || simples == "3" || simples == "6";
                if (!optante && Zeros(v)) Falta(nome, "alíquota RAT zerada de empresa não optante");
            }
        }
        if (tipo_ == "30" || tipo_ == "32") {
            const int categoria = Digitos(l.substr(51, 2)) ? std::stoi(l.substr(51, 2)) : -1;
            const bool empregado = categoria == 1 || categoria == 3 || categoria == 4 || categoria == 6 || categoria == 7 || categoria == 26;
            const bool contribuinte = Contribuinte(categoria);
            if (nome == "pis" && !IsValidPis(v)) Falta(nome, "PIS/NIT " + v + " com dígito verificador errado");
            if (nome == "nome") obrigatorio(false);
            if (nome == "categoria" && !std::set<int>{1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}
                                            .count(categoria))
                Falta(nome, "categoria " + v + " desconhecida");
            if (nome == "admissao") {
                if (categoria >= 13 && categoria <= 18 && !Brancos(v)) Falta(nome, "informada para a categoria " + l.substr(51, 2));
                if ((empregado || categoria == 5 || categoria == 11) && Brancos(v)) obrigatorio(false);
            }
            if (tipo_ == "30") {
                if (nome == "ctps" || nome == "serie") {
                    if (empregado && (!Digitos(v) || Zeros(v))) Falta(nome, "obrigatória do empregado e não informada");
                    if (!empregado && !Brancos(v)) Falta(nome, "informada para a categoria " + l.substr(51, 2));
                }
                if (nome == "matricula" && !Brancos(v) && !Digitos(v)) Falta(nome, "não é numérica");
                if (nome == "opcao") {
                    if ((empregado || categoria == 5) && Brancos(v)) obrigatorio(false);
                    if (!empregado && categoria != 5 && !Brancos(v)) Falta(nome, "informada para a categoria " + l.substr(51, 2));
                }
                if (nome == "nascimento") {
                    if (empregado && Brancos(v)) obrigatorio(false);
                    if (contribuinte && !Brancos(v)) Falta(nome, "informada para a categoria " + l.substr(51, 2));
                }
                if (nome == "cbo" && !(v.size() == 5 && v[0] == '0' && Digitos(v) && !Zeros(v))) Falta(nome, "não é 0 e a família da CBO");
                if (nome == "ocorrencia" && !Brancos(v) && !std::set<std::string>{"01", "02", "03", "04", "05", "06", "07", "08"}.count(v))
                    Falta(nome, "ocorrência " + v + " desconhecida");
                if (nome == "remSem13" && contribuinte && Zeros(v)) Falta(nome, "contribuinte individual sem remuneração");
            }
            if (tipo_ == "32") {
                static const std::set<std::string> codigos = {"H ", "I1", "I2", "I3", "I4", "J ", "K ", "L ", "M ", "N1", "N2", "N3",
                                                              "O1", "O2", "O3", "P1", "P2", "P3", "Q1", "Q2", "Q3", "Q4", "Q5", "Q6",
                                                              "R ", "S2", "S3", "U1", "U3", "V3", "W ", "X ", "Y ", "Z1", "Z2", "Z3",
                                                              "Z4", "Z5", "Z6"};
                if (nome == "codigo" && !codigos.count(v)) Falta(nome, "código de movimentação \"" + v + "\" desconhecido");
                if (nome == "data" && Brancos(v)) obrigatorio(false);
                if (nome == "indFGTS") {
                    const std::string codigo = l.substr(123, 2);
                    const bool rescisaoGRRF = codigo == "I1" || codigo == "I2" || codigo == "I3" || codigo == "I4" || codigo == "L ";
                    if (rescisaoGRRF && v != "S" && v != "N") Falta(nome, "rescisão sem o indicativo S ou N do FGTS");
                    if (!rescisaoGRRF && !Brancos(v)) Falta(nome, "indicativo do FGTS numa movimentação que não o tem");
                }
            }
        }
    }

    std::vector<std::string> faltas_;
    size_t n_ = 0;
    std::string tipo_;
};

}  // namespace pm::test
