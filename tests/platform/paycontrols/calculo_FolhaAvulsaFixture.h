#pragma once
#include <string>

#include "platform/paycontrols/calculo_Fixture.h"

namespace pm::test {

// What the loose-payroll cases share: a bonus type (1, calculated as a normal payroll) and a
// profit-sharing type (2, kind 7) whose items lie under class "1", a bonus item and a 13th-salary
// difference item of that class, the PLR table of 2026 as kind-8 IR data of type 2, and the
// entries of the loose worksheet.
namespace avulsa {

constexpr int kTipoGratificacao = 1, kTipoPLR = 2;
constexpr int kGratificacao = 150, kDiferenca13 = 151, kPLR = 152, kPensaoAvulsa = 100;

inline void Cadastra(TestDatabase& db) {
    db.Insert("KPX_BASE_TTIPOCALCAVUL", {{"BDCODTCA", kTipoGratificacao}, {"BDDESCTCA", "Gratificação"}, {"BDCODCTP", 1},
                                         {"BDCLAVER", "1"}});
    db.Insert("KPX_BASE_TTIPOCALCAVUL", {{"BDCODTCA", kTipoPLR}, {"BDDESCTCA", "Participação nos lucros"}, {"BDCODCTP", 7},
                                         {"BDCLAVER", "1"}});
    struct Item {
        int codigo;
        const char* descricao;
        const char* classe;
        int incidencia;  // INSS, IRRF and FGTS alike
    };
    for (const Item& i : {Item{kGratificacao, "Gratificação avulsa", "1.001.0.0.001", 1},
                          Item{kDiferenca13, "Diferença de 13º salário", "1.005.0.0.001", 3},
                          Item{kPLR, "Participação nos lucros", "1.010.0.0.001", 1}})
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", i.codigo}, {"BDDESCVER", i.descricao}, {"BDCLAVER", i.classe},
                                       {"BDTIPOCODVER", 0}, {"BDORDEMVER", 21}, {"BDTIPOREFVER", 0}, {"BDINSSVER", i.incidencia},
                                       {"BDIRVER", i.incidencia}, {"BDFGTSVER", i.incidencia}, {"BDATIVOVER", "TRUE"}});
    // Profit sharing of 2026 (the annual table in force since 05/2025): exempt up to 7.640,80.
    db.Insert("KPXF_TABELAS_TIRDADOS", {{"BDCODIR", 1}, {"BDCODDIR", 900}, {"BDREFIR", 202601}, {"BDTIPOCALCFIR", 8},
                                        {"BDCODTCA", kTipoPLR}, {"BDVALDEPIR", M("0")}, {"BDDESCMINIR", M("0")}});
    struct Faixa {
        const char* de;
        const char* aliquota;
        const char* deducao;
    };
    int ordem = 0;
    for (const Faixa& f : {Faixa{"7640,81", "7,5", "573,06"}, Faixa{"9922,29", "15", "1317,23"},
                           Faixa{"13167,01", "22,5", "2304,76"}, Faixa{"16380,39", "27,5", "3123,78"}})
        db.Insert("KPXF_TABELAS_TIRFAIXAS", {{"BDCODIR", 1}, {"BDCODDIR", 900}, {"BDORDEMIR", ++ordem}, {"BDFAIXAIR", M(f.de)},
                                             {"BDALIQIR", M(f.aliquota)}, {"BDPARCDEDIR", M(f.deducao)}});
}

// An entry of the loose worksheet of the type, on the day given (of company 1 unless told).
inline void LancaAvulsa(TestDatabase& db, int colaborador, int tipo, int verba, const char* valor, const TDateTime_VEK& dia,
                        int empresa = 1) {
    db.Insert("KPXF_EMP_TPLANLANC_FA", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDCODVER", verba}, {"BDCODTCA", tipo},
                                        {"BDDATALANCFA", dia}, {"BDCOMPFA", dia.GetAnoMes()}, {"BDVALVFA", M(valor)}});
}

// The company pays the month on its last working day: the normal payroll of a competence is
// taxed in that month, with the loose payrolls paid in it.
inline void PagaNoMes(TestDatabase& db) {
    db.Insert("KPXF_BASE_TEMPCALC", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDPAGEMP", 1}, {"BDPAGEMPCONTR", 1}});
}

}  // namespace avulsa
}  // namespace pm::test
