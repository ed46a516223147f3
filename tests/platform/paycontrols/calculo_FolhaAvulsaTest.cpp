#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calculo_FolhaAvulsaFixture.h"
#include "calculo_Fixture.h"
#include "platform/core/Error.h"
#include "platform/db/DbRows.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaAvulsa.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHAAVULSAMGR.h"

namespace pm {
namespace {

using namespace test;
using namespace test::verba;
using namespace test::avulsa;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The loose payrolls of employee 20 run as the individual screen runs them: the period from the
// 1st of the month to the payroll's date, every termination and transfer let through.
class FolhaAvulsaCalculo : public ::testing::Test, protected FolhaNormalFixture {
protected:
    FolhaAvulsaCalculo() { Cadastra(db); }

    std::unique_ptr<TCalculo_FolhaAvulsa> Calcula(int tipo, const TDateTime_VEK& data, int colaborador = 20) {
        auto motor = TCalculo_FolhaAvulsa::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                  "KPX_EMP_TCOLCON", 0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        motor->SetCodTCA(tipo);
        motor->SetDataPagto(data);
        TParCalculo par;
        par.wFiltraRescisoes = 99;
        par.wFiltraTransferencias = 99;
        par.wRecalcula = true;
        TTabelasCalculo tabelasRun;
        motor->Select_Calc(TSelecaoCalculo::DoColaborador(data.GetAnoMes(), 1, colaborador)
                               .NoPeriodo(TDateTime_VEK::FromYmd(data.Year(), data.Month(), 1), data),
                           tabelasRun, par);
        motor->Execute();
        motor->CommitCalculo();
        return motor;
    }

    Currency Avulsa(const char* coluna, int tipo, const TDateTime_VEK& data) {
        return db.QueryValue(std::string("select ") + coluna + " from KPXF_EMP_TFOLHAAVULSA where BDCODEMP = 1 and "
                             "BDCODCOL = 20 and BDCODTCA = ? and BDDATAFA = ?",
                             {tipo, data})
            .AsCurrency();
    }
    Currency VerbaAvulsa(int verba, int tipo, const TDateTime_VEK& data) {
        return db.QueryValue("select coalesce(sum(BDVALVFA), 0) from KPXF_EMP_TVERBAFA where BDCODEMP = 1 and BDCODCOL = 20 "
                             "and BDCODTCA = ? and BDDATAFA = ? and BDCODVER = ?",
                             {tipo, data, verba})
            .AsCurrency();
    }

    const TDateTime_VEK dia20 = TDateTime_VEK::FromYmd(2026, 12, 20);
};

// 2026 tables: INSS 7,5 % to 1.621,00, 9 % to 2.902,84, 12 % to 4.354,27, 14 % to the ceiling
// 8.475,55; IRRF exempt to 2.428,80, then 7,5 % (182,16), 15 % (394,16), 22,5 % (675,49),
// 27,5 % (908,73), simplified discount 607,20, reduction 312,89 up to 5.000,00 and
// 978,62 - 0,133145 x income up to 7.350,00. The normal payroll of 12/2026 is paid on 31/12, in the
// bonus's month.
TEST_F(FolhaAvulsaCalculo, ABonusIsTaxedWithTheMonthsNormalPayrollWithholdingTheDifference) {
    struct Caso {
        const char* salario;
        const char* bonus;
        const char* inssNormal;  // INSS of the normal payroll alone
        const char* irNormal;
        const char* inss;        // INSS(total) - INSS of the normal payroll
        const char* ir;          // IRRF(total) - IRRF of the normal payroll
        const char* fgts;
        const char* liquido;
    };
    const Caso casos[] = {
        // total 5.000,00: INSS 501,51; simplified base 4.392,80 taxes 312,89, all reduced away
        {"3000,00", "2000,00", "248,60", "0,00", "252,91", "0,00", "160,00", "1747,09"},
        // total 5.500,00: INSS 571,51; simplified base 4.892,80 taxes 436,79, reduced by 246,32
        {"3000,00", "2500,00", "248,60", "0,00", "322,91", "190,47", "200,00", "1986,62"},
        // total 10.000,00 over the ceiling: INSS 988,09; legal base 9.011,91 taxes 1.569,55;
        // 8.000,00 alone: INSS 921,51, legal base 7.078,49 taxes 1.037,85
        {"8000,00", "2000,00", "921,51", "1037,85", "66,58", "531,70", "160,00", "1401,72"},
        // the normal payroll already reaches the ceiling: no INSS; 9.000,00 alone taxes 1.294,55
        {"9000,00", "1000,00", "988,09", "1294,55", "0,00", "275,00", "80,00", "725,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.salario) + " + " + c.bonus);
        FolhaNormalFixture f;
        Cadastra(f.db);
        PagaNoMes(f.db);
        f.competencia = 202612;
        f.Grava(FolhaNormalFixture::Colaborador(20, c.salario));
        f.CalculaEmpresa();
        ASSERT_THAT(f.inconsistencias.Textos(), IsEmpty());
        EXPECT_EQ(f.Cabecalho(20, "BDINSSFN"), M(c.inssNormal));
        EXPECT_EQ(f.Cabecalho(20, "BDIRRFFN"), M(c.irNormal));

        LancaAvulsa(f.db, 20, kTipoGratificacao, kGratificacao, c.bonus, dia20);
        auto motor = TCalculo_FolhaAvulsa::Create(f.db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                  "KPX_EMP_TCOLCON", 0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(f.inconsistencias);
        motor->SetCodTCA(kTipoGratificacao);
        motor->SetDataPagto(dia20);
        TParCalculo par;
        par.wFiltraRescisoes = par.wFiltraTransferencias = 99;
        par.wRecalcula = true;
        motor->Select_Calc(TSelecaoCalculo::DoColaborador(202612, 1, 20)
                               .NoPeriodo(TDateTime_VEK::FromYmd(2026, 12, 1), TDateTime_VEK::FromYmd(2026, 12, 20)),
                           f.tabelas, par);
        motor->Execute();
        ASSERT_THAT(f.inconsistencias.Textos(), IsEmpty());
        const TValoresMesCalc& m = motor->GetIntCalc();
        EXPECT_EQ(m.inss, M(c.inss));
        EXPECT_EQ(m.ir, M(c.ir));
        EXPECT_EQ(m.fgts, M(c.fgts));
        EXPECT_EQ(m.liquido, M(c.liquido));
        EXPECT_EQ(motor->GetVerbasCalc().GetVerba(kSalario), nullptr) << "the month's salary is the normal payroll's";
        motor->CommitCalculo();
        EXPECT_EQ(f.db.QueryValue("select BDINSSFA from KPXF_EMP_TFOLHAAVULSA where BDCODTCA = 1").AsCurrency(), M(c.inss));

        // The normal payroll recalculated after it withholds what is left of the month's taxes:
        // the same as before, the loose payroll having taken only the difference.
        f.CalculaEmpresa();
        EXPECT_EQ(f.Cabecalho(20, "BDINSSFN"), M(c.inssNormal));
        EXPECT_EQ(f.Cabecalho(20, "BDIRRFFN"), M(c.irNormal));
    }
}

// Paid first, the bonus of 2.500,00 withholds on itself alone (INSS 200,69 on 2.500,00; its
// simplified base 1.892,80 is exempt); the month's normal payroll then takes the rest of the INSS
// of 5.500,00 (571,51 - 200,69) and of its IRRF (190,47).
TEST_F(FolhaAvulsaCalculo, TheNormalPayrollCalculatedAfterTheLoosePayrollTakesTheRestOfTheMonthsTaxes) {
    PagaNoMes(db);
    competencia = 202612;
    Grava(Colaborador(20, "3000,00"));
    LancaAvulsa(db, 20, kTipoGratificacao, kGratificacao, "2500,00", dia20);
    auto motor = Calcula(kTipoGratificacao, dia20);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(Avulsa("BDINSSFA", kTipoGratificacao, dia20), M("200,69"));
    EXPECT_EQ(Avulsa("BDIRRFFA", kTipoGratificacao, dia20), M("0,00"));
    EXPECT_EQ(Avulsa("BDRENDIRFA", kTipoGratificacao, dia20), M("2500,00"));
    EXPECT_EQ(Avulsa("BDBFGTSFA", kTipoGratificacao, dia20), M("2500,00"));

    CalculaEmpresa();
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(Cabecalho(20, "BDINSSFN"), M("370,82"));
    EXPECT_EQ(Cabecalho(20, "BDIRRFFN"), M("190,47"));
    EXPECT_EQ(Cabecalho(20, "BDLIQUIDO"), M("2438,71"));
}

// Profit sharing of 10.000,00 with alimony of 2.000,00 in March: base 8.000,00 by the PLR table,
// 7,5 % - 573,06 = 26,94. In September 6.000,00 with 1.200,00: the year's base 12.800,00 taxes
// 15 % - 1.317,23 = 602,77, less the 26,94 withheld. Neither owes INSS nor FGTS.
TEST_F(FolhaAvulsaCalculo, ProfitSharingIsTaxedByItsOwnTableOverTheYearLessAlimonyAndWhatWasWithheld) {
    Grava(Colaborador(20, "3000,00"));
    const TDateTime_VEK marco = TDateTime_VEK::FromYmd(2026, 3, 15), setembro = TDateTime_VEK::FromYmd(2026, 9, 15);
    LancaAvulsa(db, 20, kTipoPLR, kPLR, "10000,00", marco);
    LancaAvulsa(db, 20, kTipoPLR, kPensaoAvulsa, "2000,00", marco);
    LancaAvulsa(db, 20, kTipoPLR, kPLR, "6000,00", setembro);
    LancaAvulsa(db, 20, kTipoPLR, kPensaoAvulsa, "1200,00", setembro);
    struct Caso {
        TDateTime_VEK data;
        const char* base;
        const char* ir;
        const char* liquido;
    };
    for (const Caso& c : {Caso{marco, "8000,00", "26,94", "7973,06"}, Caso{setembro, "12800,00", "575,83", "4224,17"}}) {
        SCOPED_TRACE(c.data.ToString());
        auto motor = Calcula(kTipoPLR, c.data);
        ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
        EXPECT_EQ(Avulsa("BDBIRRFFA", kTipoPLR, c.data), M(c.base));
        EXPECT_EQ(Avulsa("BDIRRFFA", kTipoPLR, c.data), M(c.ir));
        EXPECT_EQ(Avulsa("BDLIQUIDO", kTipoPLR, c.data), M(c.liquido));
        for (const char* coluna : {"BDBINSSFA", "BDINSSFA", "BDBFGTSFA", "BDFGTSFA"})
            EXPECT_EQ(Avulsa(coluna, kTipoPLR, c.data), Currency()) << coluna;
        EXPECT_EQ(VerbaAvulsa(kInss, kTipoPLR, c.data), Currency());
        EXPECT_EQ(VerbaAvulsa(kFgts, kTipoPLR, c.data), Currency());
    }
    // The March payment calculated again counts only itself: the year's later one is not before it.
    auto motor = Calcula(kTipoPLR, marco);
    EXPECT_EQ(Avulsa("BDIRRFFA", kTipoPLR, marco), M("26,94"));

    // Each payment stands once in the IR record sheet, in the month it was paid, with its type;
    // deleting September's takes its row away.
    const auto ficha = [&] {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows linhas = t.Query("select BDDATAFIR, BDREFIRFIR, BDCODTCA, BDBASEIRFIR, BDPENALIMFIR, BDVALIRFIR from "
                                "KPXF_EMP_TFICHAIRRF where BDCODCOL = 20 and BDTIPOCALCFIR = 50 order by BDDATAFIR");
        t.Commit();
        return linhas.rows;
    };
    std::vector<DbRow> linhas = ficha();
    ASSERT_EQ(linhas.size(), 2u);
    const struct {
        TDateTime_VEK data;
        int refIR;
        const char *base, *pensao, *ir;
    } esperadas[] = {{marco, 202603, "10000,00", "2000,00", "26,94"}, {setembro, 202609, "6000,00", "1200,00", "575,83"}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(linhas[i][0].AsDate(), esperadas[i].data);
        EXPECT_EQ(linhas[i][1].AsInt32(), esperadas[i].refIR);
        EXPECT_EQ(linhas[i][2].AsInt32(), kTipoPLR);
        EXPECT_EQ(linhas[i][3].AsCurrency(), M(esperadas[i].base));
        EXPECT_EQ(linhas[i][4].AsCurrency(), M(esperadas[i].pensao));
        EXPECT_EQ(linhas[i][5].AsCurrency(), M(esperadas[i].ir));
    }
    Transaction t(db.Context().Connection(), db.Context().WriteOptions());
    EXPECT_TRUE(TKPXF_EMP_TFOLHAAVULSAMGR::ExcluiCalc(t, FolhaNormalFixture::kEmpresa, 20, kTipoPLR, setembro));
    t.Commit();
    linhas = ficha();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0][0].AsDate(), marco);
}

TEST_F(FolhaAvulsaCalculo, ProfitSharingWithoutItsTableIsAnInconsistencyAndStoresNothing) {
    Grava(Colaborador(20, "3000,00"));
    db.Execute("delete from KPXF_TABELAS_TIRDADOS where BDCODDIR = 900");
    LancaAvulsa(db, 20, kTipoPLR, kPLR, "1000,00", dia20);
    auto motor = Calcula(kTipoPLR, dia20);
    ASSERT_EQ(inconsistencias.Textos().size(), 1u);
    EXPECT_THAT(inconsistencias.Textos().front(),
                HasSubstr("a tabela de IRRF 1 não tem os dados de participação nos lucros do tipo de folha avulsa 2"));
    EXPECT_EQ(motor->Pendentes(), 0);
    EXPECT_EQ(Conta("KPXF_EMP_TFOLHAAVULSA"), 0);
}

// Entries of the type dated from the 1st to the payroll's date count; one of another type, one
// after the date and one of the month before do not.
TEST_F(FolhaAvulsaCalculo, OnlyTheTypesEntriesFromTheFirstOfTheMonthToTheDateArePaid) {
    Grava(Colaborador(20, "3000,00"));
    LancaAvulsa(db, 20, kTipoGratificacao, kGratificacao, "100,00", TDateTime_VEK::FromYmd(2026, 12, 1));
    LancaAvulsa(db, 20, kTipoGratificacao, kGratificacao, "200,00", dia20);
    LancaAvulsa(db, 20, kTipoGratificacao, kGratificacao, "400,00", TDateTime_VEK::FromYmd(2026, 12, 21));
    LancaAvulsa(db, 20, kTipoGratificacao, kGratificacao, "800,00", TDateTime_VEK::FromYmd(2026, 11, 30));
    LancaAvulsa(db, 20, kTipoPLR, kGratificacao, "1600,00", dia20);
    auto motor = Calcula(kTipoGratificacao, dia20);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(VerbaAvulsa(kGratificacao, kTipoGratificacao, dia20), M("300,00"));
    EXPECT_EQ(Conta("KPXF_EMP_TFOLHAAVULSA"), 1) << "the PLR type is another payroll";
}

// Two entries of the bonus type in December, 1.000,00 on the 18th and 500,00 on the 19th: each is
// paid once, by the stored loose payroll of the type that took it, whatever order the payrolls of
// the month are calculated and recalculated in; the entry of a payroll deleted is free again. No
// normal payroll is stored: the month's remuneration is the loose payrolls'. IRRF is nil in every
// case (at most 1.500,00 a month, the simplified base 892,80 under the exemption).
TEST_F(FolhaAvulsaCalculo, AnEntryAStoredLoosePayrollPaidIsNotPaidAgain) {
    struct Passo {
        int dia;
        bool exclui = false;
    };
    struct Caso {
        const char* what;
        std::vector<Passo> passos;
        const char* pago18;  // the bonus each payroll stored at the end
        const char* pago19;
        const char* inss;  // of the last payroll calculated: INSS of the month's total less what the others withheld
        const char* liquido;
    };
    const Caso casos[] = {
        // 1.500,00 x 7,5 % = 112,50 less 75,00 (1.000,00 x 7,5 %) = 37,50; 500,00 - 37,50
        {"the second of the month after the first", {{18}, {19}}, "1000,00", "500,00", "37,50", "462,50"},
        // 1.500,00 x 7,5 % = 112,50, alone in the month
        {"one recalculated keeps its own entries", {{19}, {19}}, "0", "1500,00", "112,50", "1387,50"},
        // 112,50 less the 37,50 of the 19th's 500,00 = 75,00; 1.000,00 - 75,00
        {"the first recalculated after the second", {{18}, {19}, {18}}, "1000,00", "500,00", "75,00", "925,00"},
        // the 19th took both entries: nothing left for the 18th, whose month already withheld 112,50
        {"a later one stored first", {{19}, {18}}, "0", "1500,00", "0", "0"},
        // the 18th deleted: the 19th pays both, 112,50
        {"the first deleted", {{18}, {18, true}, {19}}, "0", "1500,00", "112,50", "1387,50"},
    };
    Grava(Colaborador(20, "3000,00"));
    const auto dia = [](int d) { return TDateTime_VEK::FromYmd(2026, 12, d); };
    const auto cabecalho = [&](const char* coluna, int d) {
        const DbValue v = db.QueryValue(std::string("select ") + coluna + " from KPXF_EMP_TFOLHAAVULSA where BDCODEMP = 1 and "
                                        "BDCODCOL = 20 and BDCODTCA = ? and BDDATAFA = ?",
                                        {kTipoGratificacao, dia(d)});
        return v.IsNull() ? Currency() : v.AsCurrency();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.what);
        for (const char* tabela : {"KPXF_EMP_TVERBAFA", "KPXF_EMP_TFICHAIRRF", "KPXF_EMP_TFOLHAAVULSA", "KPXF_EMP_TPLANLANC_FA"})
            db.Execute(std::string("delete from ") + tabela);
        LancaAvulsa(db, 20, kTipoGratificacao, kGratificacao, "1000,00", dia(18));
        LancaAvulsa(db, 20, kTipoGratificacao, kGratificacao, "500,00", dia(19));
        int ultimo = 0;
        for (const Passo& p : c.passos) {
            if (p.exclui) {
                Transaction t(db.Context().Connection(), db.Context().WriteOptions());
                ASSERT_TRUE(TKPXF_EMP_TFOLHAAVULSAMGR::ExcluiCalc(t, 1, 20, kTipoGratificacao, dia(p.dia)));
                t.Commit();
                continue;
            }
            Calcula(kTipoGratificacao, dia(p.dia));
            ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
            ultimo = p.dia;
        }
        EXPECT_EQ(VerbaAvulsa(kGratificacao, kTipoGratificacao, dia(18)), M(c.pago18));
        EXPECT_EQ(VerbaAvulsa(kGratificacao, kTipoGratificacao, dia(19)), M(c.pago19));
        EXPECT_EQ(cabecalho("BDINSSFA", ultimo), M(c.inss));
        EXPECT_EQ(cabecalho("BDLIQUIDO", ultimo), M(c.liquido));
    }
}

// A 13th-salary difference of 1.000,00 paid to an employee terminated on 10/12: the 13th's INSS
// 7,5 % = 75,00 apart from the month, its IRRF exempt (simplified base 392,80), its FGTS 80,00.
TEST_F(FolhaAvulsaCalculo, ItemsOfThe13thSalaryAreTaxedApart) {
    Grava(Colaborador(20, "3000,00"));
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 2},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 12, 10)}, {"BDREFRESCISAO", 202612}});
    LancaAvulsa(db, 20, kTipoGratificacao, kDiferenca13, "1000,00", dia20);
    auto motor = Calcula(kTipoGratificacao, dia20);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_TRUE(motor->GetDemitidoNoMes());
    EXPECT_EQ(motor->GetBaseINSS13(), M("1000,00"));
    EXPECT_EQ(motor->GetValINSS13(), M("75,00"));
    EXPECT_EQ(motor->GetBaseFGTS13(), M("1000,00"));
    EXPECT_EQ(motor->GetValFGTS13(), M("80,00"));
    EXPECT_EQ(motor->GetValIR13(), Currency());
    EXPECT_EQ(motor->GetBaseINSS(), Currency()) << "nothing of it in the month's bases";
    EXPECT_EQ(Avulsa("BDINSS13FA", kTipoGratificacao, dia20), M("75,00"));
    EXPECT_EQ(Avulsa("BDLIQUIDO", kTipoGratificacao, dia20), M("925,00"));
    // the IR record sheet has the 13th on a row of its own, with its INSS; deleting the payroll takes both
    const auto linha13 = [&] {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows linhas = t.Query("select BDCODTCA, BDBASEIRFIR, BDVALINSSFIR, BDVALIRFIR from KPXF_EMP_TFICHAIRRF where "
                                "BDCODCOL = 20 and BDTIPOCALCFIR = 51");
        t.Commit();
        return linhas.rows;
    };
    std::vector<DbRow> linhas = linha13();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0][0].AsInt32(), kTipoGratificacao);
    EXPECT_EQ(linhas[0][1].AsCurrency(), M("1000,00"));
    EXPECT_EQ(linhas[0][2].AsCurrency(), M("75,00"));
    EXPECT_EQ(linhas[0][3].AsCurrency(), Currency());
    Transaction t(db.Context().Connection(), db.Context().WriteOptions());
    EXPECT_TRUE(TKPXF_EMP_TFOLHAAVULSAMGR::ExcluiCalc(t, FolhaNormalFixture::kEmpresa, 20, kTipoGratificacao, dia20));
    t.Commit();
    EXPECT_THAT(linha13(), IsEmpty());
}

TEST_F(FolhaAvulsaCalculo, AFormulaThatFailsIsAnInconsistencyAndNothingIsPending) {
    Grava(Colaborador(20, "3000,00"));
    db.Execute("update KPX_BASE_TVERBAS set BDFORMULAVALVER = 'SALARIO * (' where BDCODVER = ?", {kGratificacao});
    // a standing item of the type's class, with a formula that cannot be read
    db.Insert("KPXF_EMP_TVSCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODVER", kGratificacao}});
    auto motor = Calcula(kTipoGratificacao, dia20);
    EXPECT_FALSE(inconsistencias.Textos().empty());
    EXPECT_EQ(motor->Pendentes(), 0);
    EXPECT_EQ(Conta("KPXF_EMP_TFOLHAAVULSA"), 0);
    EXPECT_EQ(Conta("KPXF_EMP_TVERBAFA"), 0);
}

TEST_F(FolhaAvulsaCalculo, ARunWithoutItsDateOrEmployeeIsAFault) {
    Grava(Colaborador(20, "3000,00"));
    auto motor = TCalculo_FolhaAvulsa::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    EXPECT_THROW(motor->Execute(), Error);
    TParCalculo par;
    par.wFiltraRescisoes = par.wFiltraTransferencias = 99;
    motor->Select_Calc(TSelecaoCalculo::DoColaborador(202612, 1, 20)
                           .NoPeriodo(TDateTime_VEK::FromYmd(2026, 12, 1), TDateTime_VEK::FromYmd(2026, 12, 20)),
                       tabelas, par);
    EXPECT_THROW(motor->Execute(), Error) << "no date given";
}

}  // namespace
}  // namespace pm
