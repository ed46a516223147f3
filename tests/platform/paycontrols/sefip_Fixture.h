#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/TestDatabase.h"

namespace pm::test {

// The demo month of the SEFIP file, 03/2026, as the stored payroll holds it after the calculation
// with the 2026 tables (INSS bands 1.621,00 / 2.902,84 / 4.354,27 / 8.475,55 at 7,5/9/12/14%):
//   100 Hélio, the partner (eSocial category 722: SEFIP 11, no FGTS), pró-labore 12.968,00: INSS
//       base 12.968,00, withheld 11% up to the ceiling 8.475,55 x 11% = 932,31; the employer's 20%
//       of 12.968,00 = 2.593,60 is the SEFIP's to compute from the declared base
//   101 Ana, 3.000,00; INSS 3.000,00 x 12% - 111,4002 = 248,60 (occurrence 05: declared)
//   102 Bruno, 10.000,00, above the ceiling: INSS 8.475,55 x 14% - 198,4856 = 988,09 (not declared)
//   103 Caio, apprentice (category 07), 1.000,00
//   104 Duda, sick leave from 16/03 (P1, SEFIP date 15/03): 15 days of 2.400,00 = 1.200,00
//   105 Eva, dismissed on 20/03 without cause, notice indemnified: 20 days of 2.000,00 = 1.333,33
//       + notice 2.000,00 = 3.333,33 of FGTS base without the 13th; the indemnified notice is no INSS
//       base, which is the 1.333,33 (INSS 7,5% = 100,00); 13th 3/12 500,00 + 1/12 on the notice
//       166,67 = 666,67, of which 500,00 is the INSS base
//   Contributor 7, service of 1.500,00 (category 13), INSS 165,00
// and the 13th salary of 2026 of Ana and Bruno (years' bases 3.000,00 and 10.000,00).
// PIS/NIT with their check digits (weights 3,2,9,8,7,6,5,4,3,2; 11 - sum mod 11, 0 for a rest below 2):
//   1000000000 sum 3 -> 8; ...001 sum 5 -> 6; ...002 sum 7 -> 4; ...003 sum 9 -> 2; ...006 sum 15 -> 7;
//   1234567891 sum 233 -> 9; 1201112223 sum 58 -> 8.
// CNPJs: 11.222.333/0001-81; the office 44.555.666/0001-81 (sums 234 and 252: 3 -> 8, 10 -> 1); the
// second company 99.888.777/0001-00 (sums 342 and 342: rests 1 -> 0, 0).
inline void CarregaMesSefip(TestDatabase& db, int empresa = 1, std::string_view cnpj = "11222333000181") {
    db.Execute("update or insert into TUF (BDCODUF, BDSIGLAUF, BDDESCUF) values (35, 'SP', 'São Paulo') matching (BDCODUF)");
    db.Execute("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (1, 'São José dos Campos', 35) matching (BDCODCID)");
    db.Insert("TEMPRESAS", {{"BDCODEMP", empresa}, {"BDCNPJEMP", std::string(cnpj)}});
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", empresa}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Padaria Pão  Quente Ltda"},
                                {"BDNOMREDUZEMP", "Padaria"}, {"BDLOGREMP", "Rua"}, {"BDENDEMP", "das Acácias"}, {"BDNUMEMP", "120"},
                                {"BDBAIEMP", "Centro"}, {"BDCODCID", 1}, {"BDCEPEMP", "12245-000"}, {"BDDDDEMP", 12},
                                {"BDFONEEMP", "3322-1100"}, {"BDCODCNAE", 1091102}, {"BDCODCONT", 9},
                                {"BDEMAILEMP", "padaria@exemplo.com.br"}});
    db.Execute("update or insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO, BDALIQTERC) "
               "values (1, 507, '0115', 'Indústria', 5.8) matching (BDCODFPASTERC)");
    db.Insert("KPXF_BASE_TEMPGPS", {{"BDCODEMP", empresa}, {"BDREFEMP", 202001}, {"BDCODFPASTERC", 1}, {"BDALIQRAT", 2}, {"BDFAP", 1},
                                    {"BDSIMPLESGPS", 1}, {"BDCODPAGGPS", 2100}, {"BDCENTRALIZACAO", 0}});
    db.Execute("update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP) values (115, 'SEFIP normal', 115, 'TRUE') "
               "matching (BDCODIMP)");
    db.Execute("update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP) values (650, 'SEFIP reclamatória', 650, 'TRUE') "
               "matching (BDCODIMP)");
    db.Execute("update or insert into KPX_BASE_TCONTADOR (BDCODCONT, BDNOMECONT, BDCPFCONT, BDNOMESC, BDCNPJESC, BDLOGRESC, BDENDESC, "
               "BDNUMESC, BDBAIESC, BDCEPESC, BDCODCID, BDDDDESC, BDFONEESC, BDEMAILESC) values (9, 'Márcia Contadora', '12345678909', "
               "'Escritório Contábil Exato', '44555666000181', 'Av', 'Brasil', '900', 'Jardim', '12240000', 1, '12', '39001122', "
               "'exato@exemplo.com.br') matching (BDCODCONT)");
    db.Execute("update or insert into KPX_FUNCOES_TFUC (BDCODPLAFUC, BDCODTFUC, BDDESCTFUC, BDCODCBO) values (1, 1, 'Padeiro', 848305) "
               "matching (BDCODPLAFUC, BDCODTFUC)");
    db.Execute("update or insert into KPX_FUNCOES_TFUC (BDCODPLAFUC, BDCODTFUC, BDDESCTFUC, BDCODCBO) values (1, 2, 'Sócio-gerente', "
               "121010) matching (BDCODPLAFUC, BDCODTFUC)");
    struct Col {
        int codigo;
        const char* nome;
        const char* pis;
        int categoria;  // 0: only the eSocial category is recorded
        int categoriaESocial;
        int funcao;
        int ocorrencia;
        const char* bfgts;
        const char* rem13;
        const char* binss;
        const char* inss;
        const char* binss13;
    };
    const Col cols[] = {
        {100, "Hélio Sócio", "10000000067", 0, 722, 2, 0, "0", "0", "12968", "932,31", "0"},
        {101, "Ana Souza", "12345678919", 1, 101, 1, 5, "3000", "0", "3000", "248,60", "0"},
        {102, "Bruno Lima", "10000000008", 1, 101, 1, 0, "10000", "0", "10000", "988,09", "0"},
        {103, "Caio Aprendiz", "10000000016", 7, 103, 1, 0, "1000", "0", "1000", "75", "0"},
        {104, "Duda Reis", "10000000024", 1, 101, 1, 0, "1200", "0", "1200", "90", "0"},
        {105, "Eva Dias", "10000000032", 1, 101, 1, 0, "3333,33", "666,67", "1333,33", "100", "500"},
    };
    for (const Col& c : cols) {
        db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", empresa}, {"BDCODCOL", c.codigo}, {"BDDATAADMCOL", TDateTime_VEK::FromYmd(2024, 2, 1)},
                                      {"BDDATANASCCOL", TDateTime_VEK::FromYmd(1990, 7, 9)}});
        db.Insert("KPX_EMP_TCOLCON_CAD", {{"BDCODEMP", empresa}, {"BDCODCOL", c.codigo}, {"BDREFCOL", 202402}, {"BDNOMCOL", c.nome}});
        db.Insert("KPX_EMP_TCOLCON_DOCREF", {{"BDCODEMP", empresa}, {"BDCODCOL", c.codigo}, {"BDREFCOL", 202402}, {"BDPISCOL", c.pis},
                                             {"BDCTPSCOL", "1234567"}, {"BDSERIECTPSCOL", "00012"}});
        db.Insert("KPXF_EMP_TCOLCON_FGTSGPS", {{"BDCODEMP", empresa}, {"BDCODCOL", c.codigo}, {"BDREFCOL", 202402},
                                               {"BDCATEGORIACOL", c.categoria == 0 ? DbValue(nullptr) : DbValue(c.categoria)},
                                               {"BDCATEGORIAESOCIAL", c.categoriaESocial}, {"BDOCORRENCIACOL", c.ocorrencia}});
        db.Insert("KPX_EMP_TCOLCON_PARTIDA", {{"BDCODEMP", empresa}, {"BDCODCOL", c.codigo}, {"BDCODPLAFUC", 1}, {"BDCODTFUC", c.funcao}});
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", empresa}, {"BDCODCOL", c.codigo}, {"BDREFFN", 202603},
                                            {"BDBFGTSFN", Currency::Parse(c.bfgts)}, {"BDBFGTS13FN", Currency::Parse(c.rem13)},
                                            {"BDBINSSFN", Currency::Parse(c.binss)}, {"BDINSSFN", Currency::Parse(c.inss)},
                                            {"BDBINSS13FN", Currency::Parse(c.binss13)}, {"BDSALFAMFN", Currency::Zero()},
                                            {"BDSALMATEMPFN", Currency::Zero()}});
    }
    db.Execute("update or insert into KPX_BASE_TPREPSIT (BDCODSIT, BDDESCSIT) values (1, 'Doença mais de 15 dias') matching (BDCODSIT)");
    db.Execute("update or insert into KPX_BASE_TPREPSIT_DIA (BDCODSIT, BDDATASTD, BDCODMFGENT, BDCODMFGSAI) values "
               "(1, '2000-01-01', 'P1', 'Z5') matching (BDCODSIT, BDDATASTD)");
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", empresa}, {"BDCODCOL", 104}, {"BDDATAINISEFIP", TDateTime_VEK::FromYmd(2026, 3, 15)},
                                  {"BDCODSIT", 1}, {"BDDATAINISIT", TDateTime_VEK::FromYmd(2026, 3, 16)}});
    db.Execute("update or insert into KPX_BASE_TPREPRESC (BDCODPRES, BDDESCPRES, BDCODMOTESRESC, BDGRRFPRES) values "
               "(1, 'Dispensa sem justa causa por iniciativa do empregador', 2, 1) matching (BDCODPRES)");
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", empresa}, {"BDCODCOL", 105}, {"BDCODPRES", 1},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 20)}, {"BDREFRESCISAO", 202603},
                                    {"BDTIPOAVPREV", 0}, {"BDDATAPAGGRFC", TDateTime_VEK::FromYmd(2026, 3, 30)}});
    db.Execute("update or insert into TTERCEIROS (BDCODTER, BDNOMTER, BDCPFCNPJTER, BDNITTER) values "
               "(7, 'Gil Autônomo', '98765432100', '12011122238') matching (BDCODTER)");
    db.Execute("update or insert into KPX_BASE_TTERC_VINC (BDCODTER, BDCBO) values (7, '715210') matching (BDCODTER)");
    db.Insert("KPXF_BASE_CALC_TERC", {{"BDCODEMP", empresa}, {"BDCODTER", 7}, {"BDCODSERV", 1},
                                      {"BDDATASERV", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDHORASERV", "08:00"},
                                      {"BDDATAPAGSERV", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDREFINSSSERV", 202603},
                                      {"BDREFIRSERV", 202603}, {"BDVALORSERV", Currency::FromInteger(1500)},
                                      {"BDBASEINSS", Currency::FromInteger(1500)}, {"BDVALORINSS", Currency::FromInteger(165)}});
    for (int c : {101, 102})
        db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", empresa}, {"BDCODCOL", c}, {"BDREF13", 202612}, {"BDANO13", 2026},
                                      {"BDBINSS13", Currency::FromInteger(c == 101 ? 3000 : 10000)},
                                      {"BDINSS13", Currency::Parse(c == 101 ? "248,60" : "988,09")},
                                      {"BDBFGTS13", Currency::FromInteger(c == 101 ? 3000 : 10000)}});
}

// The fields of a SEFIP 8.4 line read by the positions of the manual (first position 1, length).
struct CampoSefip {
    const char* nome;
    int inicio;
    int tamanho;
};
inline const std::map<std::string, std::vector<CampoSefip>>& ManualSefip() {
    static const std::map<std::string, std::vector<CampoSefip>> m = {
        {"00", {{"remessa", 54, 1}, {"tipoInscricao", 55, 1}, {"inscricao", 56, 14}, {"nome", 70, 30}, {"contato", 100, 20},
                {"logradouro", 120, 50}, {"cep", 190, 8}, {"cidade", 198, 20}, {"uf", 218, 2}, {"telefone", 220, 12},
                {"email", 232, 60}, {"competencia", 292, 6}, {"codRec", 298, 3}, {"indFGTS", 301, 1}, {"modalidade", 302, 1},
                {"dataFGTS", 303, 8}, {"indINSS", 311, 1}, {"dataINSS", 312, 8}, {"fornecedor", 327, 15}}},
        {"10", {{"inscricao", 4, 14}, {"nome", 54, 40}, {"logradouro", 94, 50}, {"bairro", 144, 20}, {"cep", 164, 8},
                {"cidade", 172, 20}, {"uf", 192, 2}, {"telefone", 194, 12}, {"cnae", 207, 7}, {"rat", 215, 2},
                {"simples", 218, 1}, {"fpas", 219, 3}, {"outras", 222, 4}, {"gps", 226, 4}, {"salFam", 235, 15},
                {"salMat", 250, 15}}},
        {"12", {{"processo", 115, 11}, {"ano", 126, 4}, {"vara", 130, 5}, {"inicio", 135, 6}, {"fim", 141, 6}}},
        {"30", {{"inscricao", 4, 14}, {"pis", 33, 11}, {"admissao", 44, 8}, {"categoria", 52, 2}, {"nome", 54, 70},
                {"matricula", 124, 11}, {"ctps", 135, 7}, {"serie", 142, 5}, {"opcao", 147, 8}, {"nascimento", 155, 8},
                {"cbo", 163, 5}, {"remSem13", 168, 15}, {"rem13", 183, 15}, {"ocorrencia", 200, 2}, {"desconto", 202, 15},
                {"baseINSS", 217, 15}, {"base13Mov", 232, 15}, {"base13GPS", 247, 15}}},
        {"32", {{"pis", 33, 11}, {"categoria", 52, 2}, {"codigo", 124, 2}, {"data", 126, 8}, {"indFGTS", 134, 1}}},
        {"90", {{"marca", 3, 51}}},
    };
    return m;
}

// A line checked against the manual: 360 positions, "*" at the end, and its fields by name.
inline std::map<std::string, std::string> LeLinhaSefip(const std::string& linha) {
    std::map<std::string, std::string> campos;
    campos["tamanho"] = std::to_string(linha.size());
    campos["fim"] = linha.empty() ? "" : linha.substr(linha.size() - 1);
    const std::string tipo = linha.substr(0, 2);
    campos["tipo"] = tipo;
    auto it = ManualSefip().find(tipo);
    if (it == ManualSefip().end()) return campos;
    for (const CampoSefip& c : it->second)
        campos[c.nome] = linha.substr(static_cast<size_t>(c.inicio - 1), static_cast<size_t>(c.tamanho));
    return campos;
}

}  // namespace pm::test
