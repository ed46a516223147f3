#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "ConsultaFichaIRTest.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/paycontrols/calculo/TCalculo_Ad13Salario.h"
#include "platform/paycontrols/calculo/TCalculo_AdiantamentoSalario.h"
#include "platform/paycontrols/calculo/TCalculo_Ferias.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"
#include "records/TfrCadFichaIR.h"
#include "platform/ui/TStringGrid.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"

namespace pm {
namespace local_records_ConsultaFichaIRTest {
namespace {

using ::testing::ElementsAre;
using M = Currency;
M V(const char* t) { return Currency::Parse(t); }

class ConsultaFichaIRTreeviewTest : public test::ConsultaFichaIRTest {
protected:
    // Employee 1: February's payroll of January and a vacation stored under codes 3 and 4 paid on
    // 10/02, the 13th salary in December, a row typed by hand paid in April; employee 2: January's
    // payroll.
    void Ano() {
        Ficha(1, 1, 0, 202601, D(5, 2, 2026), "3000", "300", "189,59", "100");
        Ficha(1, 2, 3, 202602, D(10, 2, 2026), "4000", "400", "189,59", "200");
        Ficha(1, 3, 4, 202602, D(10, 2, 2026), "1000", "0", "0", "50");
        Ficha(1, 4, 10, 202612, D(18, 12, 2026), "3000", "300", "189,59", "150");
        Ficha(1, 5, 9000, 202603, D(6, 4, 2026), "500", "0", "0", "10");
        Ficha(2, 1, 0, 202601, D(5, 2, 2026), "2000", "150", "0", "20");
    }
};

TEST_F(ConsultaFichaIRTreeviewTest, EachLevelListsItsChildrenAndTotalsItsRowsVacationsOfBothCodesIncluded) {
    Ano();
    auto& tela = AbreArvore();
    EXPECT_EQ(tela.Caption(), "Consulta Ficha de IR");
    EXPECT_EQ(tela.FRefInicial, 202601);
    EXPECT_EQ(tela.FRefFinal, 202612);
    // opening selects the first company: its employees, an empty grid
    TTreeNode* empresa = tela.tvGrupos->Items().GetFirstNode();
    ASSERT_NE(empresa, nullptr);
    EXPECT_EQ(empresa->Text(), "1 - Empresa 1");
    EXPECT_THAT(Filhos(empresa), ElementsAre("1 - Colaborador 1", "2 - Colaborador 2"));
    EXPECT_EQ(tela.grGrid->RegistroCount(), 0);

    // selected again (after another node): the company's one total row; ordinary payments apart
    // from the 13th salary
    Seleciona(tela, {"1 - ", "2 - "});
    Seleciona(tela, {"1 - "});
    ASSERT_EQ(tela.grGrid->RegistroCount(), 1);
    EXPECT_EQ(tela.grGrid->Valor(0, "BDBASEIRFIR").AsCurrency(), V("13500"));
    EXPECT_EQ(Total(tela.Totais(), "Rendimento tributável"), V("10500"));
    EXPECT_EQ(Total(tela.Totais(), "Imposto retido"), V("380"));
    EXPECT_EQ(Total(tela.Totais(), "Previdência oficial"), V("850"));
    EXPECT_EQ(Total(tela.Totais13(), "Rendimento tributável"), V("3000"));
    EXPECT_EQ(Total(tela.Totais13(), "Dependentes"), V("189,59"));

    TTreeNode* colaborador = Seleciona(tela, {"1 - ", "1 - "});
    EXPECT_THAT(Filhos(colaborador), ElementsAre("12/2026", "04/2026", "02/2026"));
    EXPECT_EQ(SomaGrade(tela, "BDBASEIRFIR"), V("11500"));
    EXPECT_EQ(Total(tela.Totais(), "Rendimento tributável"), V("8500"));
    EXPECT_EQ(Total(tela.Totais(), "Dependentes"), V("379,18"));

    TTreeNode* fevereiro = Seleciona(tela, {"1 - ", "1 - ", "02/2026"});
    EXPECT_THAT(Filhos(fevereiro), ElementsAre("Folha normal", "Férias"));
    EXPECT_EQ(SomaGrade(tela, "BDBASEIRFIR"), V("8000"));

    // the vacation of code 4 is a vacation at every level
    TTreeNode* ferias = Seleciona(tela, {"1 - ", "1 - ", "02/2026", "Férias"});
    EXPECT_THAT(Filhos(ferias), ElementsAre("10/02/2026"));
    EXPECT_EQ(SomaGrade(tela, "BDBASEIRFIR"), V("5000"));
    EXPECT_EQ(Total(tela.Totais(), "Rendimento tributável"), V("5000"));
    EXPECT_EQ(Total(tela.Totais13(), "Rendimento tributável"), V("0"));
    TTreeNode* data = Seleciona(tela, {"1 - ", "1 - ", "02/2026", "Férias", "10/02/2026"});
    EXPECT_THAT(Filhos(data), ElementsAre("Competência: 02/2026"));
    EXPECT_EQ(SomaGrade(tela, "BDBASEIRFIR"), V("5000"));
    EXPECT_EQ(Total(tela.Totais(), "Imposto retido"), V("250"));
    Seleciona(tela, {"1 - ", "1 - ", "02/2026", "Férias", "10/02/2026", "Competência: 02/2026"});
    EXPECT_EQ(SomaGrade(tela, "BDBASEIRFIR"), V("5000"));
    EXPECT_EQ(Total(tela.Totais(), "Rendimento tributável"), V("5000"));
    EXPECT_EQ(Total(tela.Totais(), "Imposto retido"), V("250"));

    // the 13th salary fills the 13th-salary strip only
    Seleciona(tela, {"1 - ", "1 - ", "12/2026", "13º salário", "18/12/2026"});
    EXPECT_EQ(SomaGrade(tela, "BDBASEIRFIR"), V("3000"));
    EXPECT_EQ(Total(tela.Totais(), "Rendimento tributável"), V("0"));
    EXPECT_EQ(Total(tela.Totais13(), "Rendimento tributável"), V("3000"));
    EXPECT_EQ(Total(tela.Totais13(), "Imposto retido"), V("150"));

    // a row typed by hand: its kind, written in red
    TTreeNode* abril = Seleciona(tela, {"1 - ", "1 - ", "04/2026"});
    EXPECT_THAT(Filhos(abril), ElementsAre("Folha normal (FF)"));
    ASSERT_EQ(tela.grGrid->RegistroCount(), 1);
    TCellStyle estilo;
    tela.grGrid->OnDrawCell(tela.grGrid, 0, 1, estilo);
    EXPECT_EQ(estilo.fontColor, clRed);
    Seleciona(tela, {"1 - ", "1 - ", "02/2026"});
    TCellStyle azul;
    tela.grGrid->OnDrawCell(tela.grGrid, 0, 1, azul);
    EXPECT_EQ(azul.fontColor, 0x000080);

    // a node opened again keeps its children
    Seleciona(tela, {"1 - ", "1 - ", "02/2026", "Férias"});
    EXPECT_THAT(Filhos(ferias), ElementsAre("10/02/2026"));
}

// The year calculated by the engines as the individual screens run them.
class FichaIRDoAnoCalculadoTest : public test::ConsultaFichaIRTest {
protected:
    static constexpr int kAna = 3, kBeto = 4;

    FichaIRDoAnoCalculadoTest() {
        // paid by the fifth working day of the next month
        db.Insert("KPXF_BASE_TEMPCALC", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDPAGEMP", 2}, {"BDPAGEMPCONTR", 2}});
        // Ana: 3.000,00 since 03/02/2020, one dependant for the tax
        TColaboradorContrato ana = test::FolhaNormalFixture::Colaborador(kAna, "3000,00");
        test::FolhaNormalFixture::Filhos(ana, 1, 0);
        test::GravaColaborador(db, ana);
        // Beto: 2.500,00 since 16/08/2023, his first period given, dismissed without cause on 15/03/2026
        TColaboradorContrato beto = test::FolhaNormalFixture::Colaborador(kBeto, "2500,00");
        beto.admissao = D(16, 8, 2023);
        test::GravaColaborador(db, beto);
        db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", 1}, {"BDCODCOL", kBeto}, {"BDINIPERAQUISFE", D(16, 8, 2023)}, {"BDCODFE", 1},
                                      {"BDINIPERGOZOFE", D(2, 9, 2024)}, {"BDFIMPERGOZOFE", D(1, 10, 2024)},
                                      {"BDQTDGOZOFE", V("30")}, {"BDQTDABONOFE", V("0")}});
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", kBeto}, {"BDCODPRES", 1}, {"BDDATARESCISAO", D(15, 3, 2026)},
                                        {"BDREFRESCISAO", 202603}, {"BDTIPOAVPREV", 0}, {"BDDIASINDENIZADOS", 36},
                                        {"BDSALDOFGTS", V("6200,00")}});
    }

    template <class Motor>
    std::unique_ptr<Motor> Prepara(int colaborador, int referencia, TParCalculo par) {
        auto motor = Motor::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        const TReferencia_VEK mes(referencia);
        motor->Select_Calc(TSelecaoCalculo::DoColaborador(referencia, 1, colaborador)
                               .NoPeriodo(mes.GetPriDiaToDate(), mes.GetUltDiaToDate()),
                           tabelas, par);
        return motor;
    }
    void Confirma(TCalculo& motor) {
        if (!inconsistencias.Textos().empty()) throw Error("o cálculo recusou: " + inconsistencias.Textos().front());
        motor.CommitCalculo();
    }
    void Folha(int colaborador, int referencia) {
        auto motor = Prepara<TCalculo_FolhaNormal>(colaborador, referencia, test::FolhaNormalFixture::ParametrosIndividual());
        motor->Execute();
        Confirma(*motor);
    }
    void Adiantamento(int colaborador, TDateTime_VEK data) {
        TParCalculo par;
        par.wRecalcula = true;
        auto motor = Prepara<TCalculo_AdiantamentoSalario>(colaborador, data.GetAnoMes(), par);
        motor->SetDataAd(data);
        motor->SetDataAdContr(data);
        motor->SetFormaAd(0);
        motor->SetValorAd(V("0"));
        motor->Execute();
        Confirma(*motor);
    }
    void Ferias(int colaborador, TDateTime_VEK inicio) {
        auto motor = Prepara<TCalculo_Ferias>(colaborador, inicio.GetAnoMes(), test::FolhaNormalFixture::ParametrosIndividual());
        TDadosCalculoFerias d;
        d.iniPerAquis = D(3, 2, 2025);
        d.fimPerAquis = D(2, 2, 2026);
        d.codigo = 1;
        d.iniGozo = inicio;
        d.diasGozo = V("30");
        motor->SetDadosFerias(d);
        motor->Execute();
        Confirma(*motor);
    }
    void Adiantamento13(int colaborador, int referencia) {
        auto motor = Prepara<TCalculo_Ad13Salario>(colaborador, referencia, test::FolhaNormalFixture::ParametrosIndividual());
        motor->SetTipoProporcionalidadeAd13(TProporcAd13::pa13_AteDezembro);
        motor->SetPercentual(V("50"));
        motor->Execute();
        Confirma(*motor);
    }
    void Decimo(int colaborador) {
        auto motor = Prepara<TCalculo_13Salario>(colaborador, 202612, test::FolhaNormalFixture::ParametrosIndividual());
        motor->Execute();
        Confirma(*motor);
    }
    // The sheet as stored, told beside a failed check.
    std::string Armazenada() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::string s;
        for (const DbRow& l : t.Query("select BDCODCOL, BDCODFIR, BDTIPOCALCFIR, BDREFFIR, BDREFIRFIR, BDDATAFIR, BDBASEIRFIR, "
                                      "BDVALINSSFIR, BDVALDEPFIR, BDVALIRFIR from KPXF_EMP_TFICHAIRRF order by 1, 2")
                                  .rows) {
            for (const DbValue& v : l) s += (v.IsNull() ? std::string("-") : v.AsString()) + " ";
            s += "\n";
        }
        t.Commit();
        return s;
    }

    TTabelasCalculo tabelas;
    TInconsistenciasCalc inconsistencias;
};

TEST_F(FichaIRDoAnoCalculadoTest, EveryLevelTotalsTheYearTheEnginesStored) {
    Adiantamento(kAna, D(15, 1, 2026));
    Folha(kAna, 202601);
    Folha(kAna, 202602);
    Ferias(kAna, D(16, 3, 2026));
    Folha(kAna, 202603);
    Folha(kBeto, 202603);
    Adiantamento13(kAna, 202611);
    Decimo(kAna);
    // a vacation kept under code 4, which no engine here writes: as the sheet holds it
    Ficha(kAna, 6, 4, 202603, D(13, 3, 2026), "700", "0", "0", "0");
    {
        auto* entrada = dynamic_cast<TForm*>(classes.CreateInstance("TfrCadFichaIR", app.get()));
        ASSERT_NE(entrada, nullptr);
        entrada->Show();
        FormDriver e(*entrada);
        e.Fill("edCODEMP", "1").Fill("edCODCOL", std::to_string(kAna)).Fill("edCODFIR", "");
        e.PickIndex("cbTIPOCALCFIR2", 0);
        e.Fill("edREFFIR", "04/2026");
        e.Fill("edBASEIRFIR", "500,00").Fill("edVALINSSFIR", "37,50").Fill("edVALDEPFIR", "189,59").Fill("edVALIRFIR", "12,34");
        e.Click("spOK");
        e.Close();
    }
    SCOPED_TRACE("ficha gravada:\n" + Armazenada());
    auto& tela = AbreArvore();
    // Hand figures, 2026 tables. INSS: 7,5 % to 1.621,00 (121,575), 9 % to 2.902,84 (115,3656), 12 % to
    // 4.354,27. IRRF: exempt to 2.428,80; simplified discount 607,20; dependant 189,59; the reduction
    // takes the whole tax up to 5.000,00.
    // Ana (3.000,00, one dependant):
    //   advance of 15/01 (30 %): no tax base of its own, taxed with January's payroll;
    //   January's and February's payrolls, paid 06/02 and 06/03: 3.000,00, INSS 121,575 + 115,3656 +
    //     97,16 x 12 % = 248,5998 = 248,60; legal deductions 248,60 + 189,59 = 438,19 lose to the
    //     simplified 607,20: no dependant deducted; 2.392,80 is exempt: no tax;
    //   vacation from 16/03 paid 13/03 (code 3): 3.000,00 + third 1.000,00 = 4.000,00, INSS 311,37
    //     (167,68 for March + 143,69 for April), taxed apart: with the reduction no tax; beside it a
    //     700,00 row of code 4;
    //   March's payroll paid 07/04: 15 days 1.500,00, INSS of the month on 3.633,33 = 324,60 less the
    //     167,68 withheld = 156,92; one dependant 189,59; no tax;
    //   the row typed by hand for 04/2026, paid 07/05: 500,00, 37,50, 189,59, tax 12,34;
    //   the 13th's advance of November: no tax of its own; the 13th in December: 3.000,00, INSS 248,60,
    //     simplified 3.000,00 - 607,20 = 2.392,80 exempt.
    //   Ordinary: 3.000 + 3.000 + 4.000 + 700 + 1.500 + 500 = 12.700,00; INSS 248,60 + 248,60 + 311,37 +
    //   156,92 + 37,50 = 1.002,99; dependants 2 x 189,59 = 379,18; tax 12,34.
    // Beto (2.500,00 since 16/08/2023, dismissed without cause 15/03, paid 07/04): balance 15/30 =
    //   1.250,00, INSS 93,75; 13th 4/12 = 833,33, INSS 62,50; notice and vacations indemnified are no
    //   taxable income; 1.250,00 - 93,75 = 1.156,25 is exempt.
    struct Soma {
        const char* base;
        const char* inss;
        const char* dependentes;
        const char* ir;
    };
    struct Nivel {
        std::vector<std::string> caminho;
        std::vector<std::string> filhos;
        const char* grade;
        Soma totais, totais13;
    };
    const Soma nada{"0", "0", "0", "0"};
    const Nivel niveis[] = {
        {{"1 - "}, {}, "17783,33", {"13950", "1096,74", "379,18", "12,34"}, {"3833,33", "311,10", "0", "0"}},
        {{"1 - ", "3 - "}, {"12/2026", "11/2026", "05/2026", "04/2026", "03/2026", "02/2026", "01/2026"}, "15700",
         {"12700", "1002,99", "379,18", "12,34"}, {"3000", "248,60", "0", "0"}},
        {{"1 - ", "3 - ", "01/2026"}, {"Adiantamento salarial"}, "0", nada, nada},
        {{"1 - ", "3 - ", "01/2026", "Adiantamento salarial", "15/01/2026", "Competência: 01/2026"}, {}, "0", nada, nada},
        {{"1 - ", "3 - ", "02/2026", "Folha normal", "06/02/2026", "Competência: 01/2026"}, {}, "3000",
         {"3000", "248,60", "0", "0"}, nada},
        {{"1 - ", "3 - ", "03/2026"}, {"Folha normal", "Férias"}, "7700", {"7700", "559,97", "0", "0"}, nada},
        // code 4 is a vacation at every level
        {{"1 - ", "3 - ", "03/2026", "Férias"}, {"13/03/2026"}, "4700", {"4700", "311,37", "0", "0"}, nada},
        {{"1 - ", "3 - ", "03/2026", "Férias", "13/03/2026"}, {"Competência: 03/2026"}, "4700", {"4700", "311,37", "0", "0"}, nada},
        {{"1 - ", "3 - ", "03/2026", "Férias", "13/03/2026", "Competência: 03/2026"}, {}, "4700",
         {"4700", "311,37", "0", "0"}, nada},
        {{"1 - ", "3 - ", "04/2026", "Folha normal", "07/04/2026", "Competência: 03/2026"}, {}, "1500",
         {"1500", "156,92", "189,59", "0"}, nada},
        {{"1 - ", "3 - ", "05/2026"}, {"Folha normal (FF)"}, "500", {"500", "37,50", "189,59", "12,34"}, nada},
        {{"1 - ", "3 - ", "05/2026", "Folha normal (FF)", "07/05/2026", "Competência: 04/2026"}, {}, "500",
         {"500", "37,50", "189,59", "12,34"}, nada},
        {{"1 - ", "3 - ", "11/2026", "Adiantamento de 13º salário", "30/11/2026"}, {"Competência: 11/2026"}, "0", nada, nada},
        {{"1 - ", "3 - ", "12/2026", "13º salário", "18/12/2026", "Competência: 12/2026"}, {}, "3000", nada,
         {"3000", "248,60", "0", "0"}},
        {{"1 - ", "4 - "}, {"04/2026"}, "2083,33", {"1250", "93,75", "0", "0"}, {"833,33", "62,50", "0", "0"}},
    };
    auto confere = [](const TTotaisFicha& totais, const Soma& s, const std::string& onde) {
        EXPECT_EQ(Total(totais, "Rendimento tributável"), V(s.base)) << onde;
        EXPECT_EQ(Total(totais, "Previdência oficial"), V(s.inss)) << onde;
        EXPECT_EQ(Total(totais, "Dependentes"), V(s.dependentes)) << onde;
        EXPECT_EQ(Total(totais, "Imposto retido"), V(s.ir)) << onde;
    };
    Seleciona(tela, {"1 - ", "3 - "});
    for (const Nivel& n : niveis) {
        TTreeNode* no = Seleciona(tela, n.caminho);
        const std::string onde = n.caminho.back() + " (nível " + std::to_string(n.caminho.size()) + ")";
        if (!n.filhos.empty()) {
            EXPECT_EQ(Filhos(no), n.filhos) << onde;
        }
        EXPECT_EQ(SomaGrade(tela, "BDBASEIRFIR"), V(n.grade)) << onde;
        confere(tela.Totais(), n.totais, onde);
        confere(tela.Totais13(), n.totais13, onde + " 13º");
    }
}

// A dismissal's indemnities are no taxable income but go to the sheet's own column.
TEST_F(FichaIRDoAnoCalculadoTest, ADismissalsIndemnitiesGoToTheirColumnApartFromTheTaxableIncome) {
    Folha(kBeto, 202603);
    SCOPED_TRACE("ficha gravada:\n" + Armazenada());
    // Hand figures, Beto (2.500,00 since 16/08/2023, dismissed without cause 15/03/2026, 36 days of
    // notice indemnified, projected to 20/04/2026, paid 07/04):
    //   notice 2.500,00 / 30 x 36 = 3.000,00;
    //   vacations overdue of 16/08/2024 to 15/08/2025: 2.500,00 and their third 833,33;
    //   proportional from 16/08/2025 to 20/04/2026: 8/12 (the 5 days of April are under 15) = 1.666,67,
    //     their third 555,56;
    //   indemnities 3.000,00 + 2.500,00 + 833,33 + 1.666,67 + 555,56 = 8.555,56;
    //   taxable: the balance 15/30 = 1.250,00 (INSS 93,75), the 13th 4/12 = 833,33 apart (INSS 62,50).
    {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        const DbRows linhas = t.Query("select BDTIPOCALCFIR, BDBASEIRFIR, BDVALINSSFIR, BDVALINDFIR from KPXF_EMP_TFICHAIRRF "
                                      "where BDCODEMP = ? and BDCODCOL = ? order by BDTIPOCALCFIR",
                                      {1, kBeto});
        ASSERT_EQ(linhas.rows.size(), 2u);
        EXPECT_EQ(linhas.rows[0][0].AsInt32(), 100);
        EXPECT_EQ(linhas.rows[0][1].AsCurrency(), V("1250"));
        EXPECT_EQ(linhas.rows[0][2].AsCurrency(), V("93,75"));
        EXPECT_EQ(linhas.rows[0][3].AsCurrency(), V("8555,56"));
        // the 13th taxed apart is no indemnity
        EXPECT_EQ(linhas.rows[1][0].AsInt32(), 101);
        EXPECT_EQ(linhas.rows[1][1].AsCurrency(), V("833,33"));
        EXPECT_TRUE(linhas.rows[1][3].AsCurrency().IsZero());
    }
    auto& tela = AbreArvore();
    for (const std::vector<std::string>& caminho :
         {std::vector<std::string>{"1 - ", "4 - "}, std::vector<std::string>{"1 - ", "4 - ", "04/2026"}}) {
        Seleciona(tela, caminho);
        const std::string onde = caminho.back();
        EXPECT_EQ(SomaGrade(tela, "BDVALINDFIR"), V("8555,56")) << onde;
        EXPECT_EQ(SomaGrade(tela, "BDBASEIRFIR"), V("2083,33")) << onde;
        EXPECT_EQ(Total(tela.Totais(), "Indenizações por rescisão de contrato"), V("8555,56")) << onde;
        EXPECT_EQ(Total(tela.Totais(), "Rendimento tributável"), V("1250")) << onde;
        EXPECT_EQ(Total(tela.Totais(), "Previdência oficial"), V("93,75")) << onde;
        EXPECT_EQ(Total(tela.Totais13(), "Rendimento tributável"), V("833,33")) << onde;
        EXPECT_TRUE(Total(tela.Totais13(), "Indenizações por rescisão de contrato").IsZero()) << onde;
    }
    Seleciona(tela, {"1 - "});
    EXPECT_EQ(Total(tela.Totais(), "Indenizações por rescisão de contrato"), V("8555,56"));
}

TEST_F(ConsultaFichaIRTreeviewTest, TheDefaultRangeIsTheYearOfTheWorkstationOrThePreviousOneInItsFirstTwoMonths) {
    const std::pair<int, int> casos[] = {{202501, 202401}, {202502, 202401}, {202503, 202501}, {202512, 202501}};
    for (const auto& [referencia, inicio] : casos) {
        host.SetRefMicro(referencia);
        auto& tela = AbreArvore();
        EXPECT_EQ(tela.FRefInicial, inicio) << referencia;
        EXPECT_EQ(tela.FRefFinal, inicio + 11) << referencia;
        tela.Close();
    }
}

TEST_F(ConsultaFichaIRTreeviewTest, AUserWhoSeesNoCompanyGetsOnlySemCalculos) {
    Ano();
    for (const TPackageUnit& unit : FichasFinanceirasUnits()) rights.Revoke(host.Usuario().codigo, unit.unitClass->name, 0);
    rights.Revoke(host.Usuario().codigo, "TfrCalculoGeralFolhaNormal", 0);
    Grant("TfrConsultaFichaIRTreeview", TPermissoes::Nenhuma());
    auto& tela = AbreArvore();
    ASSERT_EQ(tela.tvGrupos->Items().Count(), 1);
    EXPECT_EQ(tela.tvGrupos->Items().GetFirstNode()->Text(), "Sem cálculos");
    EXPECT_TRUE(tela.tvGrupos->Items().GetFirstNode()->Selected());
    EXPECT_EQ(tela.grGrid->RegistroCount(), 0);
}

// An installation that keeps no users lets the workstation's person in with every right: the
// tree lists the companies for him as for an administrator.
TEST_F(ConsultaFichaIRTreeviewTest, WithoutStoredUsersTheWorkstationsPersonSeesEveryCompany) {
    Ano();
    db.Execute("delete from TUSUARIOS");
    host.SetUsuario({0, "Administrador", true});
    auto& tela = AbreArvore();
    ASSERT_EQ(tela.tvGrupos->Items().GetFirstNode()->Level(), 0);
    EXPECT_EQ(tela.tvGrupos->Items().GetFirstNode()->Text().rfind("1 - ", 0), 0u) << tela.tvGrupos->Items().GetFirstNode()->Text();
}

TEST_F(ConsultaFichaIRTreeviewTest, TheS5002ImportAsksForTheRightsOfTheESocialDownload) {
    auto& tela = AbreArvore();
    FormDriver d(tela);
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "Para realizar a importação da ficha de IRRF do S-5002 é necessário ter os mesmos privilégios para "
                   "realização do processo do download do e-Social ");
    d.Click("spImportaFichaIR5002");
    for (TPrivilegio bit : {TPrivilegio::Inclusao, TPrivilegio::Exclusao}) {
        Grant("TfrOrganizaDadosDownloadESocial", TPermissoes{bit});
        // the import screen is not installed yet: the loader says so
        dialogs.Expect("Esta função não está disponível nesta instalação.");
        d.Click("spImportaFichaIR5002");
    }
    Grant("TfrOrganizaDadosDownloadESocial", TPermissoes{TPrivilegio::Consulta});
    dialogs.ExpectStart(TMsgDlgType::mtWarning, "Para realizar a importação");
    d.Click("spImportaFichaIR5002");
}

TEST_F(ConsultaFichaIRTreeviewTest, TheEditButtonOpensTheEntryOnTheBranchAndAListOfThreeOnTheRow) {
    Ano();
    auto& tela = AbreArvore();
    Seleciona(tela, {"1 - ", "1 - ", "02/2026", "Férias", "10/02/2026"});
    FormDriver(tela).Click("spEditar");
    {
        FormDriver e(Aberta("TfrCadFichaIR"));
        EXPECT_EQ(e.Text("edCODEMP"), "1");
        EXPECT_EQ(e.Text("edCODCOL"), "1");
        EXPECT_FALSE(tela.Enabled()) << "the tree waits for the entry";
        e.Close();
    }
    EXPECT_TRUE(tela.Enabled());
    tela.tvGrupos->UserSelectNode(tela.tvGrupos->Items().GetFirstNode());
    FormDriver(tela).Click("spEditar");
    {
        FormDriver e(Aberta("TfrCadFichaIR"));
        EXPECT_EQ(e.Text("edCODEMP"), "1");
        EXPECT_EQ(e.Text("edCODCOL"), "");
        e.Close();
    }
    TListaObj lista;
    lista.AddInteger(1);
    lista.AddInteger(1);
    lista.AddInteger(5);
    tela.SetListaObj(lista);
    FormDriver e(Aberta("TfrCadFichaIR"));
    EXPECT_EQ(e.Text("edCODFIR"), "5");
    EXPECT_EQ(e.Get<TComboBox>("cbTIPOCALCFIR2").ItemIndex(), 0);
    EXPECT_EQ(e.Text("edBASEIRFIR"), "500,00");
}

}  // namespace
}  // namespace
}  // namespace pm
