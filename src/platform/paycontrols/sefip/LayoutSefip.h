#pragma once
#include <span>

#include "platform/core/TLinhaLarguraFixa.h"

namespace pm::sefip {

// The records of the SEFIP 8.4 file "sefip.re": 360 positions each, the last one "*".
using T = TTipoCampoFixo;

inline constexpr TCampoFixo kRegistro00[] = {
    {"tipo", 2, T::Fixo, "00"},          {"brancos1", 51, T::Brancos},
    {"remessa", 1, T::Fixo, "1"},        {"tipoInscricao", 1, T::Numerico},
    {"inscricao", 14, T::Numerico},      {"nome", 30, T::Alfanumerico},
    {"contato", 20, T::Alfanumerico},    {"logradouro", 50, T::Alfanumerico},
    {"bairro", 20, T::Alfanumerico},     {"cep", 8, T::Numerico},
    {"cidade", 20, T::Alfanumerico},     {"uf", 2, T::Alfanumerico},
    {"telefone", 12, T::Numerico},       {"email", 60, T::Alfanumerico},
    {"competencia", 6, T::Competencia},  {"codRecolhimento", 3, T::Numerico},
    {"indRecFGTS", 1, T::Alfanumerico},  {"modalidade", 1, T::Alfanumerico},
    {"dataRecFGTS", 8, T::Data},         {"indRecINSS", 1, T::Numerico},
    {"dataRecINSS", 8, T::Data},         {"indiceAtraso", 7, T::Brancos},
    {"tipoInscFornecedor", 1, T::Numerico}, {"inscFornecedor", 14, T::Numerico},
    {"brancos2", 18, T::Brancos},        {"fim", 1, T::Fixo, "*"},
};

inline constexpr TCampoFixo kRegistro10[] = {
    {"tipo", 2, T::Fixo, "10"},          {"tipoInscricao", 1, T::Numerico},
    {"inscricao", 14, T::Numerico},      {"zeros1", 36, T::Zeros},
    {"nome", 40, T::Alfanumerico},       {"logradouro", 50, T::Alfanumerico},
    {"bairro", 20, T::Alfanumerico},     {"cep", 8, T::Numerico},
    {"cidade", 20, T::Alfanumerico},     {"uf", 2, T::Alfanumerico},
    {"telefone", 12, T::Numerico},       {"alteraEndereco", 1, T::Fixo, "N"},
    {"cnae", 7, T::Numerico},            {"alteraCnae", 1, T::Fixo, "N"},
    {"rat", 2, T::Numerico},             {"centralizacao", 1, T::Numerico},
    {"simples", 1, T::Numerico},         {"fpas", 3, T::Numerico},
    {"outrasEntidades", 4, T::Numerico}, {"codPagamentoGPS", 4, T::Numerico},
    {"filantropia", 5, T::Numerico},     {"salarioFamilia", 15, T::Valor},
    {"salarioMaternidade", 15, T::Valor}, {"contribDesc13", 15, T::Valor},
    {"indicadorValor", 1, T::Numerico},  {"devido13", 14, T::Valor},
    {"banco", 3, T::Numerico},           {"agencia", 4, T::Numerico},
    {"conta", 9, T::Zeros},              {"zeros2", 45, T::Zeros},
    {"brancos", 4, T::Brancos},          {"fim", 1, T::Fixo, "*"},
};

inline constexpr TCampoFixo kRegistro12[] = {
    {"tipo", 2, T::Fixo, "12"},          {"tipoInscricao", 1, T::Numerico},
    {"inscricao", 14, T::Numerico},      {"zeros1", 36, T::Zeros},
    {"deducao13Maternidade", 15, T::Valor}, {"receitaEvento", 15, T::Valor},
    {"origemReceita", 1, T::Brancos},    {"comercializacaoPF", 15, T::Valor},
    {"comercializacaoPJ", 15, T::Valor}, {"processo", 11, T::Numerico},
    {"anoProcesso", 4, T::Numerico},     {"vara", 5, T::Numerico},
    {"periodoInicio", 6, T::Competencia}, {"periodoFim", 6, T::Competencia},
    {"compensacaoValor", 15, T::Valor},  {"compensacaoInicio", 6, T::Competencia},
    {"compensacaoFim", 6, T::Competencia}, {"anterioresINSSFolha", 15, T::Valor},
    {"anterioresOutrasFolha", 15, T::Valor}, {"anterioresComercINSS", 15, T::Valor},
    {"anterioresComercOutras", 15, T::Valor}, {"anterioresEvento", 15, T::Valor},
    {"parcFGTSCat1", 15, T::Valor},      {"parcFGTSCat4", 15, T::Valor},
    {"parcFGTSRecolhido", 15, T::Valor}, {"cooperativas", 15, T::Valor},
    {"futuro", 45, T::Zeros},            {"brancos", 6, T::Brancos},
    {"fim", 1, T::Fixo, "*"},
};

inline constexpr TCampoFixo kRegistro30[] = {
    {"tipo", 2, T::Fixo, "30"},          {"tipoInscricao", 1, T::Numerico},
    {"inscricao", 14, T::Numerico},      {"tipoInscTomador", 1, T::Brancos},
    {"inscTomador", 14, T::Brancos},     {"pis", 11, T::Numerico},
    {"admissao", 8, T::Data},            {"categoria", 2, T::Numerico},
    {"nome", 70, T::Alfanumerico},       {"matricula", 11, T::Numerico},
    {"ctps", 7, T::Numerico},            {"serieCtps", 5, T::Numerico},
    {"dataOpcao", 8, T::Data},           {"nascimento", 8, T::Data},
    {"cbo", 5, T::Alfanumerico},         {"remuneracaoSem13", 15, T::Valor},
    {"remuneracao13", 15, T::Valor},     {"classe", 2, T::Brancos},
    {"ocorrencia", 2, T::Alfanumerico},  {"descontoSegurado", 15, T::Valor},
    {"baseINSS", 15, T::Valor},          {"base13Movimento", 15, T::Valor},
    {"base13GPS", 15, T::Valor},         {"brancos", 98, T::Brancos},
    {"fim", 1, T::Fixo, "*"},
};

inline constexpr TCampoFixo kRegistro32[] = {
    {"tipo", 2, T::Fixo, "32"},          {"tipoInscricao", 1, T::Numerico},
    {"inscricao", 14, T::Numerico},      {"tipoInscTomador", 1, T::Brancos},
    {"inscTomador", 14, T::Brancos},     {"pis", 11, T::Numerico},
    {"admissao", 8, T::Data},            {"categoria", 2, T::Numerico},
    {"nome", 70, T::Alfanumerico},       {"codigoMovimentacao", 2, T::Alfanumerico},
    {"dataMovimentacao", 8, T::Data},    {"indRecFGTS", 1, T::Alfanumerico},
    {"brancos", 225, T::Brancos},        {"fim", 1, T::Fixo, "*"},
};

inline constexpr TCampoFixo kRegistro90[] = {
    {"tipo", 2, T::Fixo, "90"},
    {"marca", 51, T::Fixo, "999999999999999999999999999999999999999999999999999"},
    {"brancos", 306, T::Brancos},
    {"fim", 1, T::Fixo, "*"},
};

}  // namespace pm::sefip
