#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "calculo_Fixture.h"
#include "platform/db/DbRows.h"
#include "platform/paycontrols/provisao/ApuraProvisao13.h"
#include "platform/paycontrols/provisao/ApuraProvisaoFerias.h"
#include "platform/paycontrols/provisao/TCalculo_Provisao13.h"
#include "platform/paycontrols/provisao/TCalculo_ProvisaoFerias.h"
#include "platform/paycontrols/provisao/TPreencheCombos.h"
#include "platform/paycontrols/verbas/TProvisao13MGR.h"
#include "platform/paycontrols/verbas/TProvisaoFeriasMGR.h"

namespace pm::test {
namespace local_platform_paycontrols_provisao_ProvisaoTest {
namespace {

TDateTime_VEK D(const char* texto) { return TDateTime_VEK::Parse(texto); }

// The company's rates of the worked cases: RAT 2 % x FAP 1,2 = 2,4 %; FPAS 515 (commerce: salário-
// educação 2,5, INCRA 0,2, SENAC 1,0, SESC 1,5, SEBRAE 0,6) = 5,8 %; INSS 20 %; FGTS 8 %.
TTaxasEncargos Taxas() {
    TTaxasEncargos t;
    t.fgts = M("8");
    t.inss = M("20");
    t.rat = M("2,4");
    t.terceiros = M("5,8");
    return t;
}

TEST(EncargosProvisao, EachChargeRoundedOnceToCents) {
    struct Caso {
        const char* valor;
        Currency fgts, inss, rat, terceiros;
    } casos[] = {
        // 1.354,17: 108,3336 / 270,834 / 32,50008 / 78,54186
        {"1354,17", M("108,33"), M("270,83"), M("32,50"), M("78,54")},
        // 1.083,33: 86,6664 / 216,666 / 25,99992 / 62,83314
        {"1083,33", M("86,67"), M("216,67"), M("26,00"), M("62,83")},
        {"-750,00", M("-60,00"), M("-150,00"), M("-18,00"), M("-43,50")},
    };
    for (const Caso& c : casos) {
        const TEncargos e = CalculaEncargos(M(c.valor), Taxas());
        EXPECT_EQ(e.fgts, c.fgts) << c.valor;
        EXPECT_EQ(e.inss, c.inss) << c.valor;
        EXPECT_EQ(e.rat, c.rat) << c.valor;
        EXPECT_EQ(e.terceiros, c.terceiros) << c.valor;
        EXPECT_EQ(e.Total(), c.fgts + c.inss + c.rat + c.terceiros) << c.valor;
    }
    TTaxasEncargos aprendiz = Taxas();
    aprendiz.fgts = M("2");
    EXPECT_EQ(CalculaEncargos(M("250"), aprendiz).fgts, M("5,00"));
    // exposure occurrences: 15, 20 and 25 years
    EXPECT_EQ(AliquotaAposentadoriaEspecial(2), M("12"));
    EXPECT_EQ(AliquotaAposentadoriaEspecial(7), M("9"));
    EXPECT_EQ(AliquotaAposentadoriaEspecial(4), M("6"));
    EXPECT_EQ(AliquotaAposentadoriaEspecial(1), M("0"));
}

TEST(DiasDireitoProvisao, RightOfTheAbsencesByTwelfths) {
    struct Caso {
        int avos, faltas;
        const char* dias;
    } casos[] = {{12, 5, "30"}, {12, 6, "24"}, {12, 15, "18"}, {12, 24, "12"}, {12, 33, "0"}, {1, 0, "2,5"}, {7, 6, "14"}};
    for (const Caso& c : casos) EXPECT_EQ(DiasDireitoProvisao(c.avos, c.faltas), M(c.dias)) << c.avos << "/" << c.faltas;
}

// The line kinds the engines write are named as the consults show them.
TEST(TPreencheCombos, TextsOfTheLineKindsWritten) {
    const std::pair<int, const char*> decimo[] = {{lp13Decimo, "13º salário"}, {lp13Pago, "Pago"},
                                                  {lp13Saldo, "Saldo"}, {lp13Avos, "1/12 avos"},
                                                  {lp13Acerto, "Acerto"}, {lp13AcertoTransf, "Acerto transf."},
                                                  {lp13BaixaPagto, "Baixa de pagto"}, {14, "Não informado"}};
    for (const auto& [linha, texto] : decimo) EXPECT_EQ(TPreencheCombos::GetDescTipoDadosProvisao13(linha), texto);
    const std::pair<int, const char*> ferias[] = {{lpfFerias, "Férias"}, {lpfPago, "Pago"}, {lpfSaldo, "Saldo"},
                                                  {lpfAvos, "1/12 avos"}, {lpfAcerto, "Acerto"},
                                                  {lpfAcertoTransf, "Acerto transf."}, {lpfBaixaPagto, "Baixa de pagto"},
                                                  {13, "Não informado"}};
    for (const auto& [linha, texto] : ferias) EXPECT_EQ(TPreencheCombos::GetDescTipoDadosProvisaoFer(linha), texto);
}

// The stored lines of one employee's accrual of a competence: kind -> (amount, FGTS, INSS, RAT, third parties).
using Linhas = std::map<int, std::tuple<Currency, Currency, Currency, Currency, Currency>>;

class ProvisaoTest : public ::testing::Test, public FolhaNormalFixture {
protected:
    ProvisaoTest() {
        db.Insert("KPX_BASE_TFPAS_TERCEIROS", {{"BDCODFPASTERC", 1}, {"BDFPAS", 515}, {"BDCODTERC", "0115"},
                                               {"BDDESCRICAO", "Comércio"}, {"BDALIQTERC", M("5,8")}});
        Taxa(kEmpresa);
    }
    void Taxa(int empresa) {
        db.Insert("KPXF_BASE_TEMPGPS", {{"BDCODEMP", empresa}, {"BDREFEMP", 202001}, {"BDCODFPASTERC", 1},
                                        {"BDFAP", M("1,2")}, {"BDALIQRAT", M("2")}});
    }
    void Admite(int codigo, const char* salario, const char* admissao, int empresa = kEmpresa, int categoria = 101) {
        TColaboradorContrato c = Colaborador(codigo, salario);
        c.empresa = empresa;
        c.admissao = D(admissao);
        c.categoriaESocial = categoria;
        Grava(c);
    }
    // The general run's selection of the month (with the terminated and transferred of the month).
    template <class Motor>
    void Seleciona(Motor& motor, int referencia, int empresa, const std::vector<int64_t>& colaboradores = {}) {
        TParCalculo par;
        par.wFiltraRescisoes = 2;
        par.wFiltraTransferencias = 2;
        par.wRecalcula = true;
        const TReferencia_VEK mes(referencia);
        TSelecaoCalculo selecao = TSelecaoCalculo::DaEmpresa(referencia, empresa);
        selecao.colaboradores = TSelecaoCalculo::TodosSeVazio(colaboradores);
        motor.Select_Calc(selecao.NoPeriodo(mes.GetPriDiaToDate(), mes.GetUltDiaToDate()), tabelas, par);
        motor.ZeraDados();
    }
    // Each run gives the texts of its inconsistency list.
    std::vector<std::string> Apura13(int referencia, int empresa = kEmpresa) {
        TCalculo_Provisao13 motor(db.Context(), nullptr, "dmFolhaEmpresaConsulta", "tbProvisao13", "KPX_EMP_TCOLCON");
        Seleciona(motor, referencia, empresa);
        motor.ExecuteTodos();
        motor.CommitCalculo();
        return motor.GetInconsistencias().Textos();
    }
    std::vector<std::string> ApuraFerias(int referencia, int empresa = kEmpresa) {
        TCalculo_ProvisaoFerias motor(db.Context(), nullptr, "dmFolhaEmpresaConsulta", "tbProvisaoFerias",
                                      "KPX_EMP_TCOLCON");
        Seleciona(motor, referencia, empresa);
        motor.ExecuteTodos();
        motor.CommitCalculo();
        return motor.GetInconsistencias().Textos();
    }
    // The company's GPS register from January 2026: a rate left out is given as null.
    void Registro(int empresa, std::optional<int> fpasTerceiros, const char* rat, const char* fap) {
        EmpresaDeTeste(db, empresa, "Empresa " + std::to_string(empresa));
        db.Insert("KPXF_BASE_TEMPGPS",
                  {{"BDCODEMP", empresa}, {"BDREFEMP", 202601},
                   {"BDCODFPASTERC", fpasTerceiros ? DbValue(*fpasTerceiros) : DbValue()},
                   {"BDFAP", fap ? DbValue(M(fap)) : DbValue()}, {"BDALIQRAT", rat ? DbValue(M(rat)) : DbValue()}});
    }
    // Every charge of the balance line of a competence: value (13th, or vacation + its third),
    // FGTS, INSS, RAT, third parties and total; empty when nothing was stored.
    std::vector<Currency> Saldo(bool decimo, int empresa, int colaborador, int referencia) {
        const std::string sql =
            decimo ? "select BDVLR13SALP13, BDFGTSP13, BDINSSP13, BDCNAERATP13, BDTERCFPASP13, BDTOTP13 from "
                     "KPXF_EMP_TPROVISAO13 where BDCODEMP = ? and BDCODCOL = ? and BDREFP13 = ? and BDLINHAP13 = 5"
                   : "select BDFERIASPFER + BDUMTERCOPFER, BDFGTSPFER, BDINSSPFER, BDCNAERATPFER, BDTERCFPASPFER, BDTOTPFER "
                     "from KPXF_EMP_TPROVISAOFERIAS where BDCODEMP = ? and BDCODCOL = ? and BDREFPFER = ? and BDLINHAPFER = 3 "
                     "and BDINIPERAQUISPFER = '2025-02-02'";
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<Currency> v;
        for (const DbRow& r : t.Query(sql, {empresa, colaborador, referencia}).rows)
            for (const DbValue& c : r) v.push_back(c.AsCurrency());
        t.Commit();
        return v;
    }
    int LinhasDaEmpresa(int empresa) {
        return db.QueryValue("select (select count(*) from KPXF_EMP_TPROVISAO13 where BDCODEMP = ?) + "
                             "(select count(*) from KPXF_EMP_TPROVISAOFERIAS where BDCODEMP = ?) from RDB$DATABASE",
                             {empresa, empresa})
            .AsInt32();
    }
    Linhas Lidas13(int colaborador, int referencia, int empresa = kEmpresa) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        Linhas l;
        for (const DbRow& r : t.Query("select BDLINHAP13, BDVLR13SALP13, BDFGTSP13, BDINSSP13, BDCNAERATP13, BDTERCFPASP13 "
                                      "from KPXF_EMP_TPROVISAO13 where BDCODEMP = ? and BDCODCOL = ? and BDREFP13 = ?",
                                      {empresa, colaborador, referencia})
                                 .rows)
            l[r[0].AsInt32()] = {r[1].AsCurrency(), r[2].AsCurrency(), r[3].AsCurrency(), r[4].AsCurrency(),
                                 r[5].AsCurrency()};
        t.Commit();
        return l;
    }
    // Férias + 1/3 per kind of one acquisition period.
    Linhas LidasFerias(int colaborador, int referencia, const char* inicio) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        Linhas l;
        for (const DbRow& r :
             t.Query("select BDLINHAPFER, BDFERIASPFER, BDUMTERCOPFER, BDFGTSPFER, BDINSSPFER, BDTERCFPASPFER from "
                     "KPXF_EMP_TPROVISAOFERIAS where BDCODEMP = 1 and BDCODCOL = ? and BDREFPFER = ? and "
                     "BDINIPERAQUISPFER = ?",
                     {colaborador, referencia, D(inicio)})
                 .rows)
            l[r[0].AsInt32()] = {r[1].AsCurrency(), r[2].AsCurrency(), r[3].AsCurrency(), r[4].AsCurrency(),
                                 r[5].AsCurrency()};
        t.Commit();
        return l;
    }
    static std::tuple<Currency, Currency, Currency, Currency, Currency> L(const char* valor, const char* fgts,
                                                                          const char* inss, const char* rat,
                                                                          const char* terceiros) {
        return {M(valor), M(fgts), M(inss), M(rat), M(terceiros)};
    }
    static std::tuple<Currency, Currency, Currency, Currency, Currency> F(const char* ferias, const char* terco,
                                                                          const char* fgts, const char* inss,
                                                                          const char* terceiros) {
        return {M(ferias), M(terco), M(fgts), M(inss), M(terceiros)};
    }
};

// January to June at 3.000,00, raised to 3.250,00 from 01/05/2026 (8 % FGTS, 20 % INSS, 2,4 % RAT,
// 5,8 % third parties):
//   Jan-Apr: 250,00 a month (20,00 / 50,00 / 6,00 / 14,50), balance 1.000,00 in April.
//   May: due 3.250 x 5/12 = 1.354,17; the four twelfths at the new base 1.083,33, so "Acerto"
//        83,33 and "1/12 avos" 270,84; their charges are the differences of the charges of
//        1.354,17, 1.083,33 and 1.000,00 (see EncargosProvisao above).
//   June: due 1.625,00 (130,00 / 325,00 / 39,00 / 94,25): 270,83 new, no adjustment.
TEST_F(ProvisaoTest, The13thAccruesTwelfthsAndAdjustsTheRaise) {
    TColaboradorContrato c = Colaborador(1, "3000");
    c.admissao = D("03/02/2020");
    Grava(c);
    c.dataAlteracao = D("01/05/2026");
    c.salario = M("3250");
    FolhaNormalFixture::Grava(c);
    for (int mes = 1; mes <= 6; ++mes) Apura13(202600 + mes);

    EXPECT_EQ(Lidas13(1, 202601), (Linhas{{lp13Decimo, L("250", "20", "50", "6", "14,50")},
                                         {lp13Avos, L("250", "20", "50", "6", "14,50")},
                                         {lp13Saldo, L("250", "20", "50", "6", "14,50")}}));
    EXPECT_EQ(Lidas13(1, 202604), (Linhas{{lp13Decimo, L("1000", "80", "200", "24", "58")},
                                         {lp13Avos, L("250", "20", "50", "6", "14,50")},
                                         {lp13Saldo, L("1000", "80", "200", "24", "58")}}));
    EXPECT_EQ(Lidas13(1, 202605), (Linhas{{lp13Decimo, L("1354,17", "108,33", "270,83", "32,50", "78,54")},
                                         {lp13Acerto, L("83,33", "6,67", "16,67", "2,00", "4,83")},
                                         {lp13Avos, L("270,84", "21,66", "54,16", "6,50", "15,71")},
                                         {lp13Saldo, L("1354,17", "108,33", "270,83", "32,50", "78,54")}}));
    EXPECT_EQ(Lidas13(1, 202606), (Linhas{{lp13Decimo, L("1625", "130", "325", "39", "94,25")},
                                         {lp13Avos, L("270,83", "21,67", "54,17", "6,50", "15,71")},
                                         {lp13Saldo, L("1625", "130", "325", "39", "94,25")}}));
    // run again, the competence keeps the same rows
    Apura13(202605);
    EXPECT_EQ(std::get<0>(Lidas13(1, 202605).at(lp13Saldo)), M("1354,17"));
    EXPECT_EQ(Conta("KPXF_EMP_TPROVISAO13"), 6 * 3 + 1);
}

// Admitted on 17/03 March has 15 days and earns its twelfth; on 18/03, 14 days, it does not.
TEST_F(ProvisaoTest, AMonthCountsFromFifteenDaysWorked) {
    Admite(1, "3000", "17/03/2026");
    Admite(2, "3000", "18/03/2026");
    Apura13(202603);
    Apura13(202604);
    EXPECT_EQ(std::get<0>(Lidas13(1, 202603).at(lp13Saldo)), M("250,00"));
    EXPECT_EQ(std::get<0>(Lidas13(2, 202603).at(lp13Saldo)), M("0,00"));
    EXPECT_EQ(Lidas13(2, 202603).count(lp13Avos), 0u);
    EXPECT_EQ(std::get<0>(Lidas13(1, 202604).at(lp13Saldo)), M("500,00"));
    EXPECT_EQ(std::get<0>(Lidas13(2, 202604).at(lp13Saldo)), M("250,00"));
}

// Admitted on 02/09/2026, commissions and their DSR in September to November: the 13th's accrual of
// November averages each item over the three months worked, rounded once (1.200,02 / 3 = 400,01;
// 240,38 / 3 = 80,13), and accrues on their sum, 480,14 (not 1.440,40 / 3 = 480,13): (3.000,00 +
// 480,14) x 3/12 = 870,035 -> 870,04.
TEST_F(ProvisaoTest, The13thAccruesOnTheSumOfTheItemsAverages) {
    Admite(1, "3000", "02/09/2026");
    const std::pair<const char*, const char*> meses[] = {{"400,00", "80,12"}, {"400,01", "80,13"}, {"400,01", "80,13"}};
    for (int i = 0; i < 3; ++i) {
        const int ref = 202609 + i;
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDREFFN", ref}});
        for (const auto& [verba, valor] : {std::pair(10, meses[i].first), std::pair(30, meses[i].second)})
            db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDREFFN", ref},
                                            {"BDCODVER", verba}, {"BDVALVFN", M(valor)}});
    }
    Apura13(202611);
    EXPECT_EQ(db.QueryValue("select BDMEDIASP13 from KPXF_EMP_TPROVISAO13 where BDCODCOL = 1 and BDREFP13 = 202611 and "
                            "BDLINHAP13 = ?",
                            {static_cast<int>(lp13Decimo)})
                  .AsCurrency(),
              M("480,14"));
    EXPECT_EQ(std::get<0>(Lidas13(1, 202611).at(lp13Saldo)), M("870,04"));
}

// The 13th advance of 1.500,00 paid with the April vacation is "Pago" and written off: the balance
// 1.000,00 - 1.500,00 = -500,00 (paid ahead), its charges those of 1.000,00 less those of 1.500,00.
// An apprentice's FGTS is 2 %.
TEST_F(ProvisaoTest, PaymentsAreWrittenOffAndTheApprenticePaysTwoPercent) {
    Admite(1, "3000", "03/02/2020");
    Admite(2, "1500", "03/02/2025", kEmpresa, 103);
    db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDINIPERAQUISFE", D("03/02/2025")},
                                  {"BDCODFE", 1}, {"BDINIPERGOZOFE", D("06/04/2026")}, {"BDFIMPERGOZOFE", D("05/05/2026")},
                                  {"BDQTDGOZOFE", M("30")}, {"BDREFPAGFE", 202604}});
    db.Insert("KPXF_EMP_TVERBAFE", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDINIPERAQUISFE", D("03/02/2025")},
                                    {"BDCODFE", 1}, {"BDCODVER", 90312}, {"BDVALVFE", M("1500")}});
    for (int mes = 3; mes <= 4; ++mes) Apura13(202600 + mes);
    EXPECT_EQ(Lidas13(1, 202604), (Linhas{{lp13Decimo, L("1000", "80", "200", "24", "58")},
                                         {lp13Pago, L("1500", "120", "300", "36", "87")},
                                         {lp13Avos, L("250", "20", "50", "6", "14,50")},
                                         {lp13BaixaPagto, L("-1500", "-120", "-300", "-36", "-87")},
                                         {lp13Saldo, L("-500", "-40", "-100", "-12", "-29")}}));
    // 1.500 x 4/12 = 500,00: FGTS 2 % 10,00
    EXPECT_EQ(Lidas13(2, 202604).at(lp13Saldo), L("500", "10", "100", "12", "29"));
}

// Transferred on 10/04 from company 1 to company 2: the March balance of 750,00 leaves company 1
// ("Acerto transf." -750,00, balance zero) and comes into company 2, which accrues April's twelfth
// counted from the first admission.
TEST_F(ProvisaoTest, ATransferCarriesTheBalanceToTheNewCompany) {
    EmpresaDeTeste(db, 2, "Empresa de destino");
    Taxa(2);
    Admite(1, "3000", "03/02/2020");
    Admite(5, "3000", "10/04/2026", 2);
    Apura13(202603);
    db.Insert("KPX_EMP_TTRANSCOL", {{"BDCODEMPORIG", 1}, {"BDCODCOLORIG", 1}, {"BDCODEMPDEST", 2}, {"BDCODCOLDEST", 5},
                                    {"BDDATATRF", D("10/04/2026")}, {"BDREFTRF", 202604}});
    Apura13(202604, 1);
    Apura13(202604, 2);
    EXPECT_EQ(Lidas13(1, 202604), (Linhas{{lp13Decimo, L("0", "0", "0", "0", "0")},
                                         {lp13AcertoTransf, L("-750", "-60", "-150", "-18", "-43,50")},
                                         {lp13Saldo, L("0", "0", "0", "0", "0")}}));
    EXPECT_EQ(Lidas13(5, 202604, 2), (Linhas{{lp13Decimo, L("1000", "80", "200", "24", "58")},
                                            {lp13AcertoTransf, L("750", "60", "150", "18", "43,50")},
                                            {lp13Avos, L("250", "20", "50", "6", "14,50")},
                                            {lp13Saldo, L("1000", "80", "200", "24", "58")}}));
}

TEST_F(ProvisaoTest, IntermittentAndVerdeEAmareloHaveNoAccrual) {
    Admite(1, "3000", "03/02/2020", kEmpresa, 111);
    Admite(2, "3000", "03/02/2020", kEmpresa, 108);
    Apura13(202603);
    ApuraFerias(202603);
    EXPECT_EQ(Conta("KPXF_EMP_TPROVISAO13"), 0);
    EXPECT_EQ(Conta("KPXF_EMP_TPROVISAOFERIAS"), 0);
}

// Admitted 02/02/2025 at 3.000,00; February 2026: the first period (02/02/2025-01/02/2026) completes
// in the month and the second has 27 days, one twelfth. By the unjustified absences of the first:
//   none: 30 days, 3.000,00 + 1.000,00, charges of 4.000,00: FGTS 320,00, INSS 800,00, third 232,00;
//   6: 24 days, 2.400,00 + 800,00; 15: 18 days, 1.800,00 + 600,00.
// Second: 2,5 days, 250,00 + 83,33; charges of 333,33: 26,67 / 66,67 / 19,33.
TEST_F(ProvisaoTest, VacationByAcquisitionPeriodWithTheAbsencesRight) {
    struct Caso {
        int codigo, faltas;
        const char *ferias, *terco, *fgts, *inss, *terceiros;
    } casos[] = {{1, 0, "3000", "1000", "320", "800", "232"},
                 {2, 6, "2400", "800", "256", "640", "185,60"},
                 {3, 15, "1800", "600", "192", "480", "139,20"}};
    for (const Caso& c : casos) {
        Admite(c.codigo, "3000", "02/02/2025");
        if (c.faltas > 0) db.Insert("KPX_EMP_TFALTAS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", c.codigo}, {"BDREFFAL", 202506}});
        for (int f = 0; f < c.faltas; ++f)
            db.Insert("KPX_EMP_TFALTAS_ITENS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", c.codigo}, {"BDREFFAL", 202506},
                                                {"BDDATAFAL", TDateTime_VEK::FromYmd(2025, 6, 2 + f)}, {"BDTIPOFAL", 1},
                                                {"BDTIPODESCFAL", 0}, {"BDHORASFAL", M("0")}});
    }
    ApuraFerias(202602);
    for (const Caso& c : casos) {
        const Linhas primeiro = LidasFerias(c.codigo, 202602, "02/02/2025");
        EXPECT_EQ(primeiro.at(lpfSaldo), F(c.ferias, c.terco, c.fgts, c.inss, c.terceiros)) << c.faltas;
        EXPECT_EQ(primeiro.at(lpfAvos), primeiro.at(lpfSaldo)) << c.faltas;
        EXPECT_EQ(LidasFerias(c.codigo, 202602, "02/02/2026").at(lpfSaldo), F("250", "83,33", "26,67", "66,67", "19,33"))
            << c.faltas;
    }
}

// Admitted 02/02/2024 at 2.500,00, never on vacation. His first period (02/02/2024 to 01/02/2025)
// may be given until 01/02/2026 (art. 134); what is still due after that is paid in double (art.
// 137): the vacation and its third once more, which bear no charge (Lei 8.212/91, art. 28, § 9,
// "d"; Lei 8.036/90, art. 15, § 6). The charges of 2.500,00 + 833,33 = 3.333,33: FGTS 266,6664,
// INSS 666,666, RAT 79,99992, third parties 193,33314 -> 266,67 / 666,67 / 80,00 / 193,33.
//   January 2026 (the concessive period ends the day after the month): single, 2.500,00 + 833,33.
//   February: the vacation line due in double, 5.000,00 + 1.666,66, its bases and charges those of
//     3.333,33; "Acerto" is the double, 2.500,00 + 833,33 without charges; the balance 5.000,00 +
//     1.666,66 + 1.206,67 = 7.873,33 (the single one was 4.540,00).
//   The second period (02/02/2025 to 01/02/2026), due until 01/02/2027, stays single beside it.
//   March: the first period enjoyed from 02/03 and paid with its double (5.000,00 + 1.666,66): it
//     is "Pago" whole with the charges of the single part, written off, nothing to adjust.
TEST_F(ProvisaoTest, AVacationPastItsConcessivePeriodIsAccruedInDouble) {
    Admite(1, "2500", "02/02/2024");
    ApuraFerias(202601);
    EXPECT_EQ(LidasFerias(1, 202601, "02/02/2024").at(lpfSaldo), F("2500", "833,33", "266,67", "666,67", "193,33"));
    ApuraFerias(202602);
    EXPECT_EQ(LidasFerias(1, 202602, "02/02/2024"), (Linhas{{lpfFerias, F("5000", "1666,66", "266,67", "666,67", "193,33")},
                                                           {lpfAcerto, F("2500", "833,33", "0", "0", "0")},
                                                           {lpfSaldo, F("5000", "1666,66", "266,67", "666,67", "193,33")}}));
    const auto coluna = [&](const char* campo, const char* inicio, int linha) {
        return db.QueryValue(std::string("select ") + campo + " from KPXF_EMP_TPROVISAOFERIAS where BDCODCOL = 1 and "
                                 "BDREFPFER = 202602 and BDINIPERAQUISPFER = ? and BDLINHAPFER = ?",
                             {D(inicio), linha})
            .AsCurrency();
    };
    EXPECT_EQ(coluna("BDBASEINSSPFER", "02/02/2024", lpfFerias), M("3333,33"));
    EXPECT_EQ(coluna("BDBASEFGTSPFER", "02/02/2024", lpfFerias), M("3333,33"));
    EXPECT_EQ(coluna("BDPRPFER", "02/02/2024", lpfFerias), M("30")) << "the days of right, not doubled";
    EXPECT_EQ(coluna("BDTOTPFER", "02/02/2024", lpfSaldo), M("7873,33"));
    EXPECT_EQ(coluna("BDTOTPFER", "02/02/2024", lpfAcerto), M("3333,33"));
    EXPECT_EQ(LidasFerias(1, 202602, "02/02/2025"), (Linhas{{lpfFerias, F("2500", "833,33", "266,67", "666,67", "193,33")},
                                                           {lpfSaldo, F("2500", "833,33", "266,67", "666,67", "193,33")}}));

    db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDINIPERAQUISFE", D("02/02/2024")},
                                  {"BDCODFE", 1}, {"BDINIPERGOZOFE", D("02/03/2026")}, {"BDFIMPERGOZOFE", D("31/03/2026")},
                                  {"BDQTDGOZOFE", M("30")}, {"BDREFPAGFE", 202603}});
    for (const auto& [verba, valor] :
         {std::pair(90400, "2500"), std::pair(90402, "833,33"), std::pair(90403, "2500"), std::pair(90404, "833,33")})
        db.Insert("KPXF_EMP_TVERBAFE", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDINIPERAQUISFE", D("02/02/2024")},
                                        {"BDCODFE", 1}, {"BDCODVER", verba}, {"BDVALVFE", M(valor)}});
    ApuraFerias(202603);
    EXPECT_EQ(LidasFerias(1, 202603, "02/02/2024"), (Linhas{{lpfFerias, F("0", "0", "0", "0", "0")},
                                                           {lpfPago, F("5000", "1666,66", "266,67", "666,67", "193,33")},
                                                           {lpfBaixaPagto, F("-5000", "-1666,66", "-266,67", "-666,67", "-193,33")},
                                                           {lpfSaldo, F("0", "0", "0", "0", "0")}}));
}

// A sickness benefit from 01/03/2025 to 30/09/2025 passes six months in August (184 days): the
// period is lost and the July balance of 6/12 (15 days: 1.500,00 + 500,00) is written off.
TEST_F(ProvisaoTest, APeriodLostByALeaveIsWrittenOff) {
    Admite(1, "3000", "02/02/2025");
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDDATAINISEFIP", D("01/03/2025")},
                                  {"BDCODSIT", 1}, {"BDDATAINISIT", D("14/02/2025")}, {"BDDATAFIMSIT", D("30/09/2025")}});
    ApuraFerias(202507);
    EXPECT_EQ(LidasFerias(1, 202507, "02/02/2025").at(lpfSaldo), F("1500", "500", "160", "400", "116"));
    ApuraFerias(202508);
    EXPECT_EQ(LidasFerias(1, 202508, "02/02/2025"), (Linhas{{lpfFerias, F("0", "0", "0", "0", "0")},
                                                           {lpfAcerto, F("-1500", "-500", "-160", "-400", "-116")},
                                                           {lpfSaldo, F("0", "0", "0", "0", "0")}}));
    // nothing more of it afterwards
    ApuraFerias(202509);
    EXPECT_TRUE(LidasFerias(1, 202509, "02/02/2025").empty());
}

// A batch the database refuses leaves every employee's accrual of the competence as it was: his
// old rows go only in the transaction that writes his new ones.
TEST_F(ProvisaoTest, ARefusedBatchKeepsTheAccrualStoredBefore) {
    Admite(1, "3000", "03/02/2020");
    Admite(2, "3000", "03/02/2020");
    Apura13(202603);
    db.Execute("update KPX_EMP_TCOLCON_CALCDIA set BDSALBASECOL = 3600");
    db.Execute("create exception E_TESTE_PROVISAO 'recusado'");
    db.Execute("create trigger T_TESTE_PROVISAO for KPXF_EMP_TPROVISAO13 before insert as begin "
               "if (new.BDCODCOL = 2) then exception E_TESTE_PROVISAO; end");
    EXPECT_ANY_THROW(Apura13(202603));
    for (int colaborador : {1, 2}) EXPECT_EQ(std::get<0>(Lidas13(colaborador, 202603).at(lp13Saldo)), M("750,00"));
    db.Execute("drop trigger T_TESTE_PROVISAO");
    Apura13(202603);
    for (int colaborador : {1, 2}) EXPECT_EQ(std::get<0>(Lidas13(colaborador, 202603).at(lp13Saldo)), M("900,00"));
}

// At the end of a run the selection's employees who no longer have an accrual lose their rows of
// the competence; the others' and other competences' stay. The consult reads them with the names.
TEST_F(ProvisaoTest, TheSelectionIsClearedOfWhoNoLongerQualifies) {
    for (int codigo : {1, 2, 3}) Admite(codigo, "3000", "03/02/2020");
    Apura13(202602);
    Apura13(202603);
    auto mgr = TProvisao13MGR::CreateMgr(db.Context(), nullptr);
    EXPECT_EQ(mgr->DeleteProvisao({kEmpresa}, {1, 2}, 202603, {{kEmpresa, 1}}), 3u);
    EXPECT_EQ(Lidas13(1, 202603).size(), 3u);
    EXPECT_TRUE(Lidas13(2, 202603).empty());
    EXPECT_EQ(Lidas13(3, 202603).size(), 3u);
    EXPECT_EQ(Lidas13(2, 202602).size(), 3u);

    ASSERT_TRUE(mgr->SelectConsulta({kEmpresa}, {1}, 0));
    EXPECT_EQ(mgr->RecordCount(), 6);
    EXPECT_EQ(mgr->FN("BDNOMEMP").AsString(), "Empresa de teste");
    EXPECT_EQ(mgr->FN("BDNOMCOL").AsString(), "Colaborador 1");
    EXPECT_EQ(mgr->GetREFP13(), 202602);
    mgr->DeleteApuracao(kEmpresa, 3, 202603);
    EXPECT_TRUE(Lidas13(3, 202603).empty());
}

// Terminations on 16/03 (16 days of March: its twelfth counts) against the 750,00 accrued by March.
// Employee 1's pays 1.000,00 of 13th salary, four twelfths with the notice's projection: the
// payment is told as the termination's, written off, and the 250,00 paid beyond the balance
// adjusted, so that nothing is owed after it. Employee 2's pays 1.250,00 less an advance of 500,00
// it discounts (an advance is written off when it is paid): 750,00, the balance, with nothing to adjust.
TEST_F(ProvisaoTest, ATerminationsPaymentEndsThe13thBalance) {
    const std::pair<const char*, const char*> pagamentos[] = {{"1000", "0"}, {"1250", "500"}};
    for (int colaborador : {1, 2}) {
        Admite(colaborador, "3000", "03/02/2020");
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDCODPRES", 2},
                                        {"BDDATARESCISAO", D("16/03/2026")}, {"BDREFRESCISAO", 202603}});
        const auto& [pago, desconto] = pagamentos[colaborador - 1];
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDREFFN", 202603}});
        for (const auto& [verba, valor] : {std::pair(702, pago), std::pair(712, desconto)})
            db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDREFFN", 202603},
                                            {"BDCODVER", verba}, {"BDVALVFN", M(valor)}});
    }
    for (int mes = 1; mes <= 3; ++mes) Apura13(202600 + mes);
    EXPECT_EQ(Lidas13(1, 202603), (Linhas{{lp13Decimo, L("750", "60", "150", "18", "43,50")},
                                         {lp13Avos, L("250", "20", "50", "6", "14,50")},
                                         {lp13PagoRescisao, L("1000", "80", "200", "24", "58")},
                                         {lp13BaixaPagto, L("-1000", "-80", "-200", "-24", "-58")},
                                         {lp13AcertoPagto, L("250", "20", "50", "6", "14,50")},
                                         {lp13Saldo, L("0", "0", "0", "0", "0")}}));
    EXPECT_EQ(Lidas13(2, 202603), (Linhas{{lp13Decimo, L("750", "60", "150", "18", "43,50")},
                                         {lp13Avos, L("250", "20", "50", "6", "14,50")},
                                         {lp13PagoRescisao, L("750", "60", "150", "18", "43,50")},
                                         {lp13BaixaPagto, L("-750", "-60", "-150", "-18", "-43,50")},
                                         {lp13Saldo, L("0", "0", "0", "0", "0")}}));
    for (const auto& [colaborador, linhas] : {std::pair(1, "4,10,13"), std::pair(2, "4,13")})
        EXPECT_EQ(db.QueryValue("select list(BDLINHAP13, ',') from (select BDLINHAP13 from KPXF_EMP_TPROVISAO13 where "
                                "BDCODCOL = ? and BDREFP13 = 202603 and BDRESCISAOP13 = 'TRUE' order by BDLINHAP13)",
                                {colaborador})
                      .AsString(),
                  linhas);
    Apura13(202604);
    EXPECT_TRUE(Lidas13(1, 202604).empty()) << "no accrual after the termination";
}

// Admitted 02/02/2025 at 3.000,00 and terminated on 16/03/2026. By February the first period,
// complete, holds 30 days (3.000,00 + 1.000,00, charges of 4.000,00: 320,00 / 800,00 / 232,00) and
// the second one twelfth (250,00 + 83,33). The termination pays the overdue period as it stands
// and three twelfths of the second with the notice's projection (750,00 + 250,00, charges of
// 1.000,00: 80,00 / 200,00 / 58,00) against the two accrued by March (500,00 + 166,67): each is told
// as the termination's payment and written off; the second's 250,00 + 83,33 paid beyond its
// balance (with 26,67 / 66,67 / 19,33 of charges) is adjusted, so that nothing is owed after it.
TEST_F(ProvisaoTest, ATerminationsPaymentEndsEveryVacationPeriod) {
    Admite(1, "3000", "02/02/2025");
    ApuraFerias(202602);  // February's accrual, before the termination is entered
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDCODPRES", 2},
                                    {"BDDATARESCISAO", D("16/03/2026")}, {"BDREFRESCISAO", 202603}});
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDREFFN", 202603}});
    for (const auto& [verba, valor] : {std::pair(703, "3000"), std::pair(704, "1000"), std::pair(707, "750"),
                                       std::pair(708, "250")})
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDCODVER", verba},
                                        {"BDVALVFN", M(valor)}});
    ApuraFerias(202603);
    EXPECT_EQ(LidasFerias(1, 202603, "02/02/2025"), (Linhas{{lpfFerias, F("3000", "1000", "320", "800", "232")},
                                                           {lpfPagoRescisao, F("3000", "1000", "320", "800", "232")},
                                                           {lpfBaixaPagto, F("-3000", "-1000", "-320", "-800", "-232")},
                                                           {lpfSaldo, F("0", "0", "0", "0", "0")}}));
    EXPECT_EQ(LidasFerias(1, 202603, "02/02/2026"), (Linhas{{lpfFerias, F("500", "166,67", "53,33", "133,33", "38,67")},
                                                           {lpfAvos, F("250", "83,34", "26,66", "66,66", "19,34")},
                                                           {lpfPagoRescisao, F("750", "250", "80", "200", "58")},
                                                           {lpfBaixaPagto, F("-750", "-250", "-80", "-200", "-58")},
                                                           {lpfAcertoPagto, F("250", "83,33", "26,67", "66,67", "19,33")},
                                                           {lpfSaldo, F("0", "0", "0", "0", "0")}}));
    EXPECT_EQ(db.QueryValue("select list(BDLINHAPFER, ',') from (select distinct BDLINHAPFER from "
                            "KPXF_EMP_TPROVISAOFERIAS where BDREFPFER = 202603 and BDRESCISAOPFER = 'TRUE' order by 1)")
                  .AsString(),
              "2,8,11");
    // the accounting of the month agrees with the balances it moves
    TCalculo_ProvisaoFerias motor(db.Context(), nullptr, "dmFolhaEmpresaConsulta", "tbProvisaoFerias", "KPX_EMP_TCOLCON");
    Seleciona(motor, 202603, kEmpresa);
    motor.First();
    EXPECT_TRUE(motor.VerificaContabilizacao().empty());
    db.Execute("update KPXF_EMP_TPROVISAOFERIAS set BDTOTPFER = BDTOTPFER + 1 where BDREFPFER = 202603 and "
               "BDLINHAPFER = 4");
    EXPECT_THAT(motor.VerificaContabilizacao(),
                ::testing::ElementsAre("Período aquisitivo 02/02/2026: saldo anterior 454,00 e lançamentos do mês "
                                       "-453,00 não chegam ao saldo 0,00."));
}

// Selections longer than the database takes as a list (1.600 employees ticked, every other code
// up to 3.199): the engine selects and the manager deletes only those chosen.
TEST_F(ProvisaoTest, ALongSelectionOfEmployeesKeepsToThoseChosen) {
    for (int codigo : {1, 2, 3}) Admite(codigo, "3000", "03/02/2020");
    Apura13(202603);
    std::vector<int64_t> impares;
    for (int codigo = 1; codigo < 3200; codigo += 2) impares.push_back(codigo);
    TCalculo_Provisao13 motor(db.Context(), nullptr, "dmFolhaEmpresaConsulta", "tbProvisao13", "KPX_EMP_TCOLCON");
    Seleciona(motor, 202603, kEmpresa, impares);
    std::vector<int> selecionados;
    for (motor.First(); !motor.Eof(); motor.Next()) selecionados.push_back(motor.GetCodCol());
    EXPECT_EQ(selecionados, (std::vector<int>{1, 3}));

    auto mgr = TProvisao13MGR::CreateMgr(db.Context(), nullptr);
    EXPECT_EQ(mgr->DeleteProvisao({kEmpresa}, impares, 202603), 6u);
    EXPECT_TRUE(Lidas13(1, 202603).empty());
    EXPECT_EQ(Lidas13(2, 202603).size(), 3u);
    EXPECT_FALSE(mgr->SelectConsulta({kEmpresa}, impares, 0));
}

// A company of more than a few employees is read whole, in a few queries for all of them; what it
// accrues is what each employee accrues read alone: the month before (at the company of origin for
// one transferred in), the raise, the 13th advance and the 13th salary paid in the month, the advance
// paid with a vacation, the apprentice's FGTS, the special retirement's RAT and a transfer out.
TEST_F(ProvisaoTest, ACompanyReadWholeAccruesWhatEachEmployeeAccruesAlone) {
    EmpresaDeTeste(db, 2, "Empresa de origem");
    Taxa(2);
    for (int codigo = 1; codigo <= 9; ++codigo) Admite(codigo, "3000", "03/02/2020");
    Admite(11, "1500", "03/02/2025", kEmpresa, 103);
    Admite(10, "3000", "10/04/2026");
    Admite(20, "3000", "03/02/2020", 2);
    TColaboradorContrato aumento = Colaborador(2, "3000");
    aumento.dataAlteracao = D("01/04/2026");
    aumento.salario = M("3600");
    FolhaNormalFixture::Grava(aumento);
    // employee 1: the 13th advance paid with his April vacation
    db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDINIPERAQUISFE", D("03/02/2025")},
                                  {"BDCODFE", 1}, {"BDINIPERGOZOFE", D("06/04/2026")}, {"BDFIMPERGOZOFE", D("05/05/2026")},
                                  {"BDQTDGOZOFE", M("30")}, {"BDREFPAGFE", 202604}});
    db.Insert("KPXF_EMP_TVERBAFE", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDINIPERAQUISFE", D("03/02/2025")},
                                    {"BDCODFE", 1}, {"BDCODVER", 90312}, {"BDVALVFE", M("1500")}});
    // employee 4: a 13th advance of April; employee 5: his 13th salary paid on 20/04
    db.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 4}, {"BDREFA13", 202604}});
    db.Insert("KPXF_EMP_TVERBAA13", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 4}, {"BDREFA13", 202604}, {"BDCODVER", 1},
                                     {"BDVALVA13", M("800")}});
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 5}, {"BDREF13", 202612},
                                  {"BDDATAPGTO13", D("20/04/2026")}, {"BDBRAIS13", M("1000")}});
    // employee 6 exposed to what retires at 25 years; 9 leaves for company 2, 10 comes from it
    db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDOCORRENCIACOL = 4 where BDCODEMP = ? and BDCODCOL = 6", {kEmpresa});
    db.Insert("KPX_EMP_TTRANSCOL", {{"BDCODEMPORIG", 1}, {"BDCODCOLORIG", 9}, {"BDCODEMPDEST", 2}, {"BDCODCOLDEST", 21},
                                    {"BDDATATRF", D("10/04/2026")}, {"BDREFTRF", 202604}});
    db.Insert("KPX_EMP_TTRANSCOL", {{"BDCODEMPORIG", 2}, {"BDCODCOLORIG", 20}, {"BDCODEMPDEST", 1}, {"BDCODCOLDEST", 10},
                                    {"BDDATATRF", D("10/04/2026")}, {"BDREFTRF", 202604}});
    Apura13(202603);
    Apura13(202603, 2);

    const auto todas = [&] {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows linhas = t.Query("select * from KPXF_EMP_TPROVISAO13 where BDCODEMP = ? and BDREFP13 = 202604 order by "
                                "BDCODCOL, BDLINHAP13",
                                {kEmpresa});
        t.Commit();
        return linhas.rows;
    };
    Apura13(202604);
    const std::vector<DbRow> inteira = todas();
    db.Execute("delete from KPXF_EMP_TPROVISAO13 where BDREFP13 = 202604");
    for (int codigo = 1; codigo <= 11; ++codigo) {
        TCalculo_Provisao13 motor(db.Context(), nullptr, "dmFolhaEmpresaConsulta", "tbProvisao13", "KPX_EMP_TCOLCON");
        Seleciona(motor, 202604, kEmpresa, {codigo});
        motor.ExecuteTodos();
        motor.CommitCalculo();
    }
    EXPECT_EQ(todas(), inteira);

    // and the cases did reach the accrual
    EXPECT_EQ(std::get<0>(Lidas13(1, 202604).at(lp13Pago)), M("1500"));
    EXPECT_EQ(Lidas13(2, 202604).count(lp13Acerto), 1u);
    EXPECT_EQ(std::get<0>(Lidas13(4, 202604).at(lp13Pago)), M("800"));
    EXPECT_EQ(std::get<0>(Lidas13(5, 202604).at(lp13Pago)), M("1000"));
    EXPECT_EQ(std::get<0>(Lidas13(9, 202604).at(lp13AcertoTransf)), M("-750"));
    EXPECT_EQ(std::get<0>(Lidas13(10, 202604).at(lp13AcertoTransf)), M("750"));
    EXPECT_EQ(std::get<1>(Lidas13(11, 202604).at(lp13Saldo)), M("10"));
    EXPECT_NE(db.QueryValue("select BDRATAPOP13 from KPXF_EMP_TPROVISAO13 where BDCODCOL = 6 and BDREFP13 = 202604 and "
                            "BDLINHAP13 = ?",
                            {static_cast<int>(lp13Saldo)})
                  .AsCurrency(),
              Currency());
}

// The contracts and the months of a company of more than a few employees are read whole and matched
// to each employee by his code: in March the neighbours of who lacks a row, or has one the others do not, must accrue what
// each of them accrues read alone. 3 terminated on 16/03 with the 13th paid by the termination; 4 and
// 6 apprentices (2 % FGTS), 6 also exposed to what retires at 25 years; 5 between them without any
// FGTS/GPS register (8 %, no special retirement); 7 admitted on 10/03, without any accrual before; 8
// raised to 3.600,00 from 01/03: due 900,00, "Acerto" 2 x 300,00 - 500,00 = 100,00, "1/12 avos"
// 300,00.
TEST_F(ProvisaoTest, ACompanyReadWholeAccruesThe13thOfWhoLeftOrLacksARowAsAlone) {
    for (int codigo = 1; codigo <= 10; ++codigo)
        if (codigo != 7) Admite(codigo, "3000", "03/02/2020", kEmpresa, codigo == 4 || codigo == 6 ? 103 : 101);
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 3}, {"BDCODPRES", 2},
                                    {"BDDATARESCISAO", D("16/03/2026")}, {"BDREFRESCISAO", 202603}});
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 3}, {"BDREFFN", 202603}});
    for (const auto& [verba, valor] : {std::pair(702, "1000"), std::pair(712, "0")})
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 3}, {"BDREFFN", 202603}, {"BDCODVER", verba},
                                        {"BDVALVFN", M(valor)}});
    db.Execute("delete from KPXF_EMP_TCOLCON_FGTSGPS where BDCODEMP = ? and BDCODCOL = 5", {kEmpresa});
    db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDOCORRENCIACOL = 4 where BDCODEMP = ? and BDCODCOL = 6", {kEmpresa});
    TColaboradorContrato aumento = Colaborador(8, "3000");
    aumento.dataAlteracao = D("01/03/2026");
    aumento.salario = M("3600");
    FolhaNormalFixture::Grava(aumento);
    Apura13(202601);
    Apura13(202602);
    Admite(7, "3000", "10/03/2026");

    const auto todas = [&] {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows linhas = t.Query("select * from KPXF_EMP_TPROVISAO13 where BDCODEMP = ? and BDREFP13 = 202603 order by "
                                "BDCODCOL, BDLINHAP13",
                                {kEmpresa});
        t.Commit();
        return linhas.rows;
    };
    Apura13(202603);
    const std::vector<DbRow> inteira = todas();
    db.Execute("delete from KPXF_EMP_TPROVISAO13 where BDREFP13 = 202603");
    for (int codigo = 1; codigo <= 10; ++codigo) {
        TCalculo_Provisao13 motor(db.Context(), nullptr, "dmFolhaEmpresaConsulta", "tbProvisao13", "KPX_EMP_TCOLCON");
        Seleciona(motor, 202603, kEmpresa, {codigo});
        motor.ExecuteTodos();
        motor.CommitCalculo();
    }
    EXPECT_EQ(todas(), inteira);

    // and each case reached his own accrual only
    for (int codigo = 1; codigo <= 10; ++codigo)
        EXPECT_EQ(Lidas13(codigo, 202603).count(lp13PagoRescisao), codigo == 3 ? 1u : 0u) << codigo;
    EXPECT_EQ(std::get<0>(Lidas13(3, 202603).at(lp13PagoRescisao)), M("1000"));
    EXPECT_EQ(std::get<1>(Lidas13(4, 202603).at(lp13Avos)), M("5"));
    EXPECT_EQ(std::get<1>(Lidas13(5, 202603).at(lp13Avos)), M("20"));
    EXPECT_EQ(std::get<1>(Lidas13(6, 202603).at(lp13Avos)), M("5"));
    const auto aposentadoria = [&](int colaborador) {
        return db.QueryValue("select BDRATAPOP13 from KPXF_EMP_TPROVISAO13 where BDCODCOL = ? and BDREFP13 = 202603 and "
                             "BDLINHAP13 = ?",
                             {colaborador, static_cast<int>(lp13Saldo)})
            .AsCurrency();
    };
    EXPECT_EQ(aposentadoria(5), Currency());
    EXPECT_NE(aposentadoria(6), Currency());
    EXPECT_EQ(Lidas13(7, 202603), (Linhas{{lp13Decimo, L("250", "20", "50", "6", "14,50")},
                                         {lp13Avos, L("250", "20", "50", "6", "14,50")},
                                         {lp13Saldo, L("250", "20", "50", "6", "14,50")}}));
    EXPECT_EQ(std::get<0>(Lidas13(8, 202603).at(lp13Acerto)), M("100"));
    EXPECT_EQ(std::get<0>(Lidas13(8, 202603).at(lp13Avos)), M("300"));
}

// The same for the vacation: what a company read whole accrues in March is what each employee
// accrues read alone: unjustified absences, the month's vacation paid, a termination with its
// vacation items, a leave that loses the period, the apprentice's FGTS, the special retirement's
// RAT, the averages of the overtime of the months before, a transfer out and one in (his February
// accrual read at the company of origin).
TEST_F(ProvisaoTest, ACompanyReadWholeAccruesTheVacationEachEmployeeAccruesAlone) {
    EmpresaDeTeste(db, 2, "Empresa de origem");
    Taxa(2);
    for (int codigo = 1; codigo <= 10; ++codigo) Admite(codigo, "3000", "02/02/2025", kEmpresa, codigo == 5 ? 103 : 101);
    Admite(20, "3000", "02/02/2025", 2);
    Admite(11, "3000", "02/02/2025");
    // 1: six unjustified absences in the first period
    db.Insert("KPX_EMP_TFALTAS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDREFFAL", 202506}});
    for (int f = 0; f < 6; ++f)
        db.Insert("KPX_EMP_TFALTAS_ITENS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDREFFAL", 202506},
                                            {"BDDATAFAL", TDateTime_VEK::FromYmd(2025, 6, 2 + f)}, {"BDTIPOFAL", 1},
                                            {"BDTIPODESCFAL", 0}, {"BDHORASFAL", M("0")}});
    // 2: the first period enjoyed in March and paid in it
    db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 2}, {"BDINIPERAQUISFE", D("02/02/2025")},
                                  {"BDCODFE", 1}, {"BDINIPERGOZOFE", D("02/03/2026")}, {"BDFIMPERGOZOFE", D("31/03/2026")},
                                  {"BDQTDGOZOFE", M("30")}, {"BDREFPAGFE", 202603}});
    for (const auto& [verba, valor] : {std::pair(90400, "3000"), std::pair(90402, "1000")})
        db.Insert("KPXF_EMP_TVERBAFE", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 2}, {"BDINIPERAQUISFE", D("02/02/2025")},
                                        {"BDCODFE", 1}, {"BDCODVER", verba}, {"BDVALVFE", M(valor)}});
    // 3: terminated on 16/03, paid the overdue and the proportional vacation
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 3}, {"BDCODPRES", 2},
                                    {"BDDATARESCISAO", D("16/03/2026")}, {"BDREFRESCISAO", 202603}});
    // 7: overtime in January and February (1.200,00 over twelve months: 100,00 a month of average)
    for (int referencia : {202601, 202602, 202603})
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", referencia == 202603 ? 3 : 7},
                                            {"BDREFFN", referencia}});
    for (const auto& [verba, valor] : {std::pair(703, "3000"), std::pair(704, "1000"), std::pair(707, "750"),
                                       std::pair(708, "250")})
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 3}, {"BDREFFN", 202603}, {"BDCODVER", verba},
                                        {"BDVALVFN", M(valor)}});
    for (int referencia : {202601, 202602})
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 7}, {"BDREFFN", referencia},
                                        {"BDCODVER", 40}, {"BDVALVFN", M("600")}});
    // 4: a sickness benefit of more than six months loses the first period
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 4}, {"BDDATAINISEFIP", D("01/03/2025")},
                                  {"BDCODSIT", 1}, {"BDDATAINISIT", D("14/02/2025")}, {"BDDATAFIMSIT", D("30/09/2025")}});
    // 6 exposed to what retires at 25 years; 8 leaves for company 2 and 11 comes from it
    db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDOCORRENCIACOL = 4 where BDCODEMP = ? and BDCODCOL = 6", {kEmpresa});
    db.Insert("KPX_EMP_TTRANSCOL", {{"BDCODEMPORIG", 1}, {"BDCODCOLORIG", 8}, {"BDCODEMPDEST", 2}, {"BDCODCOLDEST", 21},
                                    {"BDDATATRF", D("10/03/2026")}, {"BDREFTRF", 202603}});
    db.Insert("KPX_EMP_TTRANSCOL", {{"BDCODEMPORIG", 2}, {"BDCODCOLORIG", 20}, {"BDCODEMPDEST", 1}, {"BDCODCOLDEST", 11},
                                    {"BDDATATRF", D("10/03/2026")}, {"BDREFTRF", 202603}});
    ApuraFerias(202602);
    ApuraFerias(202602, 2);

    const auto todas = [&] {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows linhas = t.Query("select * from KPXF_EMP_TPROVISAOFERIAS where BDCODEMP = ? and BDREFPFER = 202603 order "
                                "by BDCODCOL, BDINIPERAQUISPFER, BDLINHAPFER",
                                {kEmpresa});
        t.Commit();
        return linhas.rows;
    };
    ApuraFerias(202603);
    const std::vector<DbRow> inteira = todas();
    db.Execute("delete from KPXF_EMP_TPROVISAOFERIAS where BDREFPFER = 202603");
    for (int codigo = 1; codigo <= 11; ++codigo) {
        TCalculo_ProvisaoFerias motor(db.Context(), nullptr, "dmFolhaEmpresaConsulta", "tbProvisaoFerias",
                                      "KPX_EMP_TCOLCON");
        Seleciona(motor, 202603, kEmpresa, {codigo});
        motor.ExecuteTodos();
        motor.CommitCalculo();
    }
    EXPECT_EQ(todas(), inteira);

    // and the cases did reach the accrual (vacation + one-third of the first period)
    const auto saldo = [&](int colaborador) { return std::get<0>(LidasFerias(colaborador, 202603, "02/02/2025").at(lpfSaldo)); };
    EXPECT_EQ(saldo(1), M("2400"));
    EXPECT_EQ(saldo(10), M("3000"));
    EXPECT_EQ(std::get<0>(LidasFerias(2, 202603, "02/02/2025").at(lpfPago)), M("3000"));
    EXPECT_EQ(std::get<0>(LidasFerias(3, 202603, "02/02/2025").at(lpfPagoRescisao)), M("3000"));
    EXPECT_EQ(std::get<0>(LidasFerias(3, 202603, "02/02/2026").at(lpfPagoRescisao)), M("750"));
    EXPECT_EQ(LidasFerias(4, 202603, "02/02/2025").count(lpfSaldo), 0u);
    EXPECT_EQ(std::get<2>(LidasFerias(5, 202603, "02/02/2025").at(lpfSaldo)), M("80"));
    EXPECT_EQ(saldo(7), M("3100"));
    EXPECT_EQ(std::get<0>(LidasFerias(8, 202603, "02/02/2025").at(lpfAcertoTransf)), M("-3000"));
    EXPECT_EQ(std::get<0>(LidasFerias(11, 202603, "02/02/2025").at(lpfAcertoTransf)), M("3000"));
    EXPECT_NE(db.QueryValue("select sum(BDRATAPOPFER) from KPXF_EMP_TPROVISAOFERIAS where BDCODCOL = 6 and BDREFPFER = "
                            "202603 and BDLINHAPFER = ?",
                            {static_cast<int>(lpfSaldo)})
                  .AsCurrency(),
              Currency());
}

// A company of FPAS 507 (industry: salário-educação 2,5, INCRA 0,2, SENAI 1,0, SESI 1,5, SEBRAE 0,6
// = 5,8 %, the seeded row 507/0079) with RAT 2 % x FAP 1,1000 = 2,2000 %; two employees admitted
// 02/02/2025, at 3.000,00 and 2.450,00, accrued in February 2026.
//   13th, two twelfths: 500,00: FGTS 40,00, INSS 100,00, RAT 11,00, third parties 29,00, total 680,00;
//     408,33 (2.450 x 2/12 = 408,333): 32,6664 -> 32,67, 81,666 -> 81,67, 8,98326 -> 8,98,
//     23,68314 -> 23,68, total 555,33.
//   Vacation, the period 02/02/2025-01/02/2026 complete: 3.000,00 + 1.000,00 = 4.000,00: 320,00,
//     800,00, 88,00, 232,00, total 5.440,00; 2.450,00 + 816,67 = 3.266,67: 261,3336 -> 261,33,
//     653,334 -> 653,33, 71,86674 -> 71,87, 189,46686 -> 189,47, total 4.442,67.
TEST_F(ProvisaoTest, TheChargesOfAnIndustryComeFromItsFpasAndRatTimesFap) {
    Registro(2, 5070079, "2", "1,1");
    Admite(1, "3000", "02/02/2025", 2);
    Admite(2, "2450", "02/02/2025", 2);
    EXPECT_THAT(Apura13(202602, 2), ::testing::IsEmpty());
    EXPECT_THAT(ApuraFerias(202602, 2), ::testing::IsEmpty());
    EXPECT_EQ(Saldo(true, 2, 1, 202602), (std::vector{M("500"), M("40"), M("100"), M("11"), M("29"), M("680")}));
    EXPECT_EQ(Saldo(true, 2, 2, 202602),
              (std::vector{M("408,33"), M("32,67"), M("81,67"), M("8,98"), M("23,68"), M("555,33")}));
    EXPECT_EQ(Saldo(false, 2, 1, 202602), (std::vector{M("4000"), M("320"), M("800"), M("88"), M("232"), M("5440")}));
    EXPECT_EQ(Saldo(false, 2, 2, 202602),
              (std::vector{M("3266,67"), M("261,33"), M("653,33"), M("71,87"), M("189,47"), M("4442,67")}));
}

// A company whose register lacks the RAT, the FAP, or whose FPAS row has no third-party rate (744
// and 0512 are not in the seeded table) has its employees accrued by neither run: no row with a
// charge of zero, and the run's list names what is missing.
TEST_F(ProvisaoTest, ACompanyWithARateMissingIsNamedAndNotAccrued) {
    db.Insert("KPX_BASE_TFPAS_TERCEIROS", {{"BDCODFPASTERC", 2}, {"BDFPAS", 744}, {"BDCODTERC", "0512"}});
    const struct {
        int empresa;
        std::optional<int> fpas;
        const char *rat, *fap;
        std::vector<std::string> faltas;
    } casos[] = {
        {2, 5070079, nullptr, "1,1",
         {"Empresa 2: a alíquota RAT não está cadastrada na competência 02/2026 (Cadastro de empresas)."}},
        {3, 5070079, "2", nullptr, {"Empresa 3: o FAP não está cadastrado na competência 02/2026 (Cadastro de empresas)."}},
        {4, 2, "2", "1,1",
         {"Empresa 4: a alíquota de terceiros do FPAS 744 (código 0512) não está cadastrada na competência 02/2026 "
          "(Tabela de FPAS)."}},
        {5, std::nullopt, "2", "1,1", {"Empresa 5: o FPAS não está cadastrado na competência 02/2026 (Cadastro de empresas)."}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.empresa);
        Registro(c.empresa, c.fpas, c.rat, c.fap);
        Admite(1, "3000", "02/02/2025", c.empresa);
        Admite(2, "2450", "02/02/2025", c.empresa);
        EXPECT_EQ(Apura13(202602, c.empresa), c.faltas) << "named once for the company, not once an employee";
        EXPECT_EQ(ApuraFerias(202602, c.empresa), c.faltas);
        EXPECT_EQ(LinhasDaEmpresa(c.empresa), 0);
    }
}

}  // namespace
}  // namespace
}  // namespace pm::test
