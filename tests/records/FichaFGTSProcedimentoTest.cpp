#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/general/CalculoGeralTest.h"
#include "platform/staff/employees/TEmployeeWriter.h"

namespace pm {
namespace local_records_FichaFGTSProcedimentoTest {
namespace {

using M = Currency;
M V(const char* t) { return Currency::Parse(t); }

// One line of the FGTS sheet procedure, the columns a check reads.
struct LinhaFGTS {
    int col, ref, tipo;
    M base, fgts, a13, d13, c13, fc, soma;
    std::string indice;
    M jam, saldo, indenizacao;
};

// The FGTS sheet over stored payrolls: company 1 with an employee on 3.000,00 and an apprentice on
// the same salary, their March 2026 calculated by the general run.
class FichaFGTSProcedimentoTest : public test::CalculoGeralTest {
protected:
    FichaFGTSProcedimentoTest() {
        Empresa(1, 1);
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TColaboradorContrato c;
        c.empresa = 1;
        c.codigo = 2;
        c.nome = "Aprendiz";
        c.cpf = test::FolhaNormalFixture::Cpf(1002);
        c.admissao = TDateTime_VEK::FromYmd(2020, 2, 3);
        c.salario = V("3000,00");
        c.categoriaESocial = 103;
        TEmployeeWriter(t).Write(c, TReferencia_VEK(202001));
        t.Commit();
    }

    void Indice(int ref, const char* coeficiente) {
        db.Execute("insert into KPXF_BASE_TINDICEJAM (BDREF, BDINDICEJAM) values (?, cast(? as numeric(18,8)))",
                   {ref, std::string(coeficiente)});
    }
    void Manual(int empresa, int col, int ref, int tipo, const char* base, const char* fgts) {
        db.Insert("KPXF_EMP_TFICHAFGTS", {{"BDCODEMP", empresa}, {"BDCODCOL", col}, {"BDREF_FFGTS", ref},
                                          {"BDTIPO_FFGTS", tipo}, {"BDBFGTS_FFGTS", V(base)}, {"BDFGTS_FFGTS", V(fgts)}});
    }

    std::vector<LinhaFGTS> Ficha(DbValue empresa, DbValue col, DbValue ref) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<LinhaFGTS> linhas;
        for (const DbRow& r :
             t.Query("select BDCODCOL, BDREF, BDTIPO, BDBFGTS, BDFGTS, BDFGTSA13, BDFGTS13, BDFGTSC13, BDFGTSFC, BDSOMAFGTS, "
                     "BDINDICEJAM, BDVALORJAM, BDSALDOFGTS, BDVALORINDCOMP from KPXF_SP_FICHAFGTS2(?, ?, ?)",
                     {empresa, col, ref})
                 .rows)
            linhas.push_back({r[0].AsInt32(), r[1].AsInt32(), r[2].AsInt32(), r[3].AsCurrency(), r[4].AsCurrency(),
                              r[5].AsCurrency(), r[6].AsCurrency(), r[7].AsCurrency(), r[8].AsCurrency(), r[9].AsCurrency(),
                              r[10].AsString(), r[11].AsCurrency(), r[12].AsCurrency(), r[13].AsCurrency()});
        t.Commit();
        return linhas;
    }
};

TEST_F(FichaFGTSProcedimentoTest, DepositsOfEveryKindAndTheBalanceGrowingByTheMonthsJam) {
    Calcula("1");
    // the 13th salary of 2025 as its calculations stored it, in two instalments on 3.000,00
    db.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFA13", 202511}, {"BDBFGTSA13", V("1500")},
                                   {"BDFGTSA13", V("120")}});
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREF13", 202512}, {"BDBFGTS13", V("1500")},
                                  {"BDFGTS13", V("120")}});
    // January 2025 kept by hand, and a complementary payroll of March 2026 kept by hand too
    Manual(1, 1, 202501, 1, "3000", "240");
    Manual(1, 1, 202603, 7, "100", "8");
    Indice(202512, "0.00300000");
    Indice(202603, "0.00250000");

    const std::vector<LinhaFGTS> f = Ficha(1, DbValue(), 999999);
    ASSERT_EQ(f.size(), 6u);
    // 01/2025 by hand: the first deposit, no balance for JAM yet
    EXPECT_EQ(f[0].ref, 202501);
    EXPECT_EQ(f[0].tipo, 9);
    EXPECT_EQ(f[0].base, V("3000"));
    EXPECT_EQ(f[0].soma, V("240"));
    EXPECT_EQ(f[0].saldo, V("240"));
    // 11/2025: the advance of the 13th; no coefficient kept for November
    EXPECT_EQ(f[1].ref, 202511);
    EXPECT_EQ(f[1].a13, V("120"));
    EXPECT_EQ(f[1].jam, V("0"));
    EXPECT_EQ(f[1].saldo, V("360"));
    // 12/2025: JAM 0,3 % of 360,00 = 1,08, then the 13th's 120,00
    EXPECT_EQ(f[2].d13, V("120"));
    EXPECT_EQ(f[2].indice, "0,003");
    EXPECT_EQ(f[2].jam, V("1,08"));
    EXPECT_EQ(f[2].saldo, V("481,08"));
    // 03/2026 calculated: 8 % of 3.000,00; JAM 0,25 % of 481,08 = 1,2027 -> 1,20
    EXPECT_EQ(f[3].ref, 202603);
    EXPECT_EQ(f[3].tipo, 0);
    EXPECT_EQ(f[3].base, V("3000"));
    EXPECT_EQ(f[3].fgts, V("240"));
    EXPECT_EQ(f[3].jam, V("1,20"));
    EXPECT_EQ(f[3].saldo, V("722,28"));
    // the same month by hand: its deposit, the month's JAM not credited twice
    EXPECT_EQ(f[4].ref, 202603);
    EXPECT_EQ(f[4].tipo, 9);
    EXPECT_EQ(f[4].fc, V("8"));
    EXPECT_EQ(f[4].soma, V("8"));
    EXPECT_EQ(f[4].jam, V("0"));
    EXPECT_EQ(f[4].saldo, V("730,28"));
    // the apprentice: 2 % of 3.000,00, a balance of his own
    EXPECT_EQ(f[5].col, 2);
    EXPECT_EQ(f[5].fgts, V("60"));
    EXPECT_EQ(f[5].jam, V("0"));
    EXPECT_EQ(f[5].saldo, V("60"));
}

TEST_F(FichaFGTSProcedimentoTest, EmployeeCompetenceAndCompanyRestrictTheLines) {
    Calcula("1");
    Manual(1, 1, 202501, 1, "3000", "240");
    const struct {
        DbValue empresa, col, ref;
        size_t linhas;
    } casos[] = {
        {1, 1, 999999, 2},     // one employee: his two competences
        {1, DbValue(), 202512, 1}, // up to December 2025: the manual January only
        {1, 2, DbValue(), 1},  // no last competence: everything of the apprentice
        {DbValue(), DbValue(), 999999, 0}, // no company: nothing
        {2, DbValue(), 999999, 0},
    };
    int caso = 0;
    for (const auto& c : casos) EXPECT_EQ(Ficha(c.empresa, c.col, c.ref).size(), c.linhas) << "caso " << caso++;
}

TEST_F(FichaFGTSProcedimentoTest, JamRoundsToTheCentHalfUp) {
    // 100,00 in January; 0,005 % of it is 0,005 -> 0,01; then 0,004999 % of 100,01 -> 0,00
    Manual(1, 1, 202501, 1, "1250", "100");
    Manual(1, 1, 202502, 1, "0", "0");
    Manual(1, 1, 202503, 1, "0", "0");
    Indice(202502, "0.00005000");
    Indice(202503, "0.00004999");
    const std::vector<LinhaFGTS> f = Ficha(1, 1, 999999);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[1].jam, V("0,01"));
    EXPECT_EQ(f[1].saldo, V("100,01"));
    EXPECT_EQ(f[2].jam, V("0"));
    EXPECT_EQ(f[2].saldo, V("100,01"));
}

}  // namespace
}  // namespace
}  // namespace pm
