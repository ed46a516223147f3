#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "ConsultaFichaIRTest.h"
#include "records/TfrConsultaFichaFGTSTreeview.h"

namespace pm {
namespace local_records_ConsultaFichaFGTSTest {
namespace {

using ::testing::ElementsAre;
using M = Currency;
M V(const char* t) { return Currency::Parse(t); }

// Employee 1 of company 1 with FGTS over 2024, 2025 and 2026: kept by hand in 2024, the 13th
// salary of 2025 and March 2026 calculated with its allocation to two cost centres.
class ConsultaFichaFGTSTest : public test::ConsultaFichaIRTest {
protected:
    ConsultaFichaFGTSTest() {
        Grant("TfrCadFichaFGTS", TPermissoes::Todas());
        db.Insert("KPXF_EMP_TFICHAFGTS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREF_FFGTS", 202406}, {"BDTIPO_FFGTS", 1},
                                          {"BDBFGTS_FFGTS", V("3000")}, {"BDFGTS_FFGTS", V("240")}});
        db.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFA13", 202511}, {"BDBFGTSA13", V("1500")},
                                       {"BDFGTSA13", V("120")}});
        db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREF13", 202512}, {"BDBFGTS13", V("1500")},
                                      {"BDFGTS13", V("120")}});
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDBFGTSFN", V("3000")},
                                            {"BDFGTSFN", V("240")}});
        db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDREFFC", 20260420},
                                          {"BDBFGTSFC", V("100")}, {"BDFGTSFC", V("8")}});
        // March 2026 apportioned 2.000,00 / 1.000,00 over two centres of plan 1
        db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 1}, {"BDCODTPCC", 10}, {"BDNOMCTA", "Produção"}});
        db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 1}, {"BDCODTPCC", 20}, {"BDNOMCTA", "Vendas"}});
        db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDORDEM", 1}, {"BDCODCENTRO", 1}, {"BDCODTPCC", 10}});
        db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDORDEM", 2}, {"BDCODCENTRO", 1}, {"BDCODTPCC", 20}});
        db.Insert("KPXF_EMP_TFOLHATOMADOR", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDORDEM", 1}, {"BDREFTOMADOR", 202603},
                                             {"BDBFGTSFT", V("2000")}, {"BDFGTSFT", V("160")}});
        db.Insert("KPXF_EMP_TFOLHATOMADOR", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDORDEM", 2}, {"BDREFTOMADOR", 202603},
                                             {"BDBFGTSFT", V("1000")}, {"BDFGTSFT", V("80")}});
        for (int ref : {202406, 202511, 202512})
            db.Execute("insert into KPXF_BASE_TINDICEJAM (BDREF, BDINDICEJAM) values (?, 0.0025)", {ref});
    }
    TfrConsultaFichaFGTSTreeview& Abre() {
        auto* tela = dynamic_cast<TfrConsultaFichaFGTSTreeview*>(classes.CreateInstance("TfrConsultaFichaFGTSTreeview", app.get()));
        if (tela == nullptr) throw Error("a consulta da ficha de FGTS não abriu");
        tela->Show();
        return *tela;
    }
    static constexpr const char* kNotaMarco = "Índice JAM de 03/2026 não informado";
};

TEST_F(ConsultaFichaFGTSTest, YearsNewestFirstMonthsInWordsAllocationsAndTheMissingJamNoted) {
    // the machine's locale plays no part in the names
    setenv("LANG", "C", 1);
    std::setlocale(LC_ALL, "C");
    // opening selects the company: its employees, its lines and the note of March without its index
    dialogs.ExpectList({kNotaMarco});
    auto& tela = Abre();
    dialogs.VerifyAllShown();
    EXPECT_EQ(tela.Caption(), "Consulta Ficha de FGTS");
    TTreeNode* empresa = tela.tvGrupos->Items().GetFirstNode();
    EXPECT_THAT(Filhos(empresa), ElementsAre("1 - Colaborador 1"));
    ASSERT_EQ(tela.grGrid->RegistroCount(), 4);
    EXPECT_EQ(tela.grGrid->Valor(3, "BDSOMAFGTS").AsCurrency(), V("248"));

    // the employee: years newest first, one line for what was calculated and one for the hand rows
    tela.FRefInicial = 202401;
    tela.FRefFinal = 202612;
    TTreeNode* col = Seleciona(tela, {"1 - ", "1 - "});
    dialogs.VerifyAllShown();
    EXPECT_THAT(Filhos(col), ElementsAre("2026", "2025", "2024"));
    ASSERT_EQ(tela.grGrid->RegistroCount(), 2);
    EXPECT_EQ(tela.grGrid->Valor(0, "BDTIPO").AsInt32(), 0);
    EXPECT_EQ(tela.grGrid->Valor(0, "BDSOMAFGTS").AsCurrency(), V("488"));
    EXPECT_EQ(tela.grGrid->Valor(1, "BDTIPO").AsInt32(), 9);
    EXPECT_EQ(tela.grGrid->Valor(1, "BDSOMAFGTS").AsCurrency(), V("240"));

    // 2025: November and December in words, newest first; JAM 0,25 % of 240,00 in November (0,60) and of 360,60
    // in December (0,9015 -> 0,90)
    dialogs.ExpectList({kNotaMarco});
    TTreeNode* ano = Seleciona(tela, {"1 - ", "1 - ", "2025"});
    dialogs.VerifyAllShown();
    EXPECT_THAT(Filhos(ano), ElementsAre("Dezembro", "Novembro"));
    ASSERT_EQ(tela.grGrid->RegistroCount(), 2);
    EXPECT_EQ(tela.grGrid->Valor(0, "BDFGTS13").AsCurrency(), V("120"));
    EXPECT_EQ(tela.grGrid->Valor(0, "BDVALORJAM").AsCurrency(), V("0,90"));
    EXPECT_EQ(tela.grGrid->Valor(0, "BDSALDOFGTS").AsCurrency(), V("481,50"));

    // March 2026: one line and one child per cost centre; the month's FGTS is its five parts
    dialogs.ExpectList({kNotaMarco});
    TTreeNode* mes = Seleciona(tela, {"1 - ", "1 - ", "2026", "Março"});
    dialogs.VerifyAllShown();
    EXPECT_THAT(Filhos(mes), ElementsAre("10 - Produção", "20 - Vendas"));
    ASSERT_EQ(tela.grGrid->RegistroCount(), 2);
    EXPECT_EQ(tela.grGrid->Valor(0, "BDSOMAFGTS").AsCurrency(), V("160"));
    dialogs.ExpectList({kNotaMarco});
    Seleciona(tela, {"1 - ", "1 - ", "2026", "Março", "20 - "});
    dialogs.VerifyAllShown();
    ASSERT_EQ(tela.grGrid->RegistroCount(), 1);
    EXPECT_EQ(tela.grGrid->Valor(0, "BDFGTS").AsCurrency(), V("80"));

    // a month without allocations: its own line, the hand row red
    dialogs.ExpectList({kNotaMarco});
    Seleciona(tela, {"1 - ", "1 - ", "2024", "Junho"});
    dialogs.VerifyAllShown();
    ASSERT_EQ(tela.grGrid->RegistroCount(), 1);
    EXPECT_EQ(tela.grGrid->Valor(0, "BDTIPO").AsInt32(), 9);
    EXPECT_EQ(tela.grGrid->Valor(0, "BDFGTS").AsCurrency(), V("240"));
    dialogs.VerifyAllShown();
}

TEST_F(ConsultaFichaFGTSTest, AFailedQueryTellsTheDatabasesOwnErrorNotTheJamText) {
    dialogs.ExpectList({kNotaMarco});
    auto& tela = Abre();
    dialogs.VerifyAllShown();
    // the procedure failing (its columns gone, a division by zero)
    db.Execute("create or alter procedure KPXF_SP_FICHAFGTS2 (P_CODEMP integer, P_CODCOL integer, P_REF integer) "
               "returns (BDCODEMP integer, BDREF integer) as begin if (P_CODEMP is not null) then BDCODEMP = 1 / 0; "
               "if (1 = 0) then suspend; end");
    // the employee, then the company again: each tells the database's own failure in its list
    dialogs.ExpectListStart({"Divisão por zero"});
    Seleciona(tela, {"1 - ", "1 - "});
    dialogs.VerifyAllShown();
    dialogs.ExpectListStart({"Divisão por zero"});
    Seleciona(tela, {"1 - "});
    dialogs.VerifyAllShown();
    EXPECT_EQ(tela.grGrid->RegistroCount(), 0);
    for (const auto& h : dialogs.History()) EXPECT_EQ(h.text.find("Verifique os índices"), std::string::npos) << h.text;
}

}  // namespace
}  // namespace
}  // namespace pm
