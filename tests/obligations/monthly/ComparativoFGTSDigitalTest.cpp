// The FGTS Digital comparison: the payroll's March 2026 (calculated by the general run, and two
// terminations stored as the termination leaves them) beside the portal's reports, to the cent.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "calc/general/CalculoGeralTest.h"
#include "obligations/monthly/FGTSDigitalFixture.h"
#include "obligations/monthly/TImportacaoFGTSDigitalCSVDBMgr.h"
#include "obligations/monthly/ObrigacoesMensaisUnits.h"
#include "obligations/monthly/TRelatorio.h"
#include "obligations/monthly/TfrImportacaoFGTSDigitalTreeView.h"
#include "platform/ui/TCheckBox.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/ui/TStringGrid.h"
#include "platform/core/CpfCnpj.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekmodule/TUnattendedRun.h"
#include "support/ZipDeclaredSizes.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using namespace test;
using F = FGTSDigitalFixture;
using fgtsdigital::TLinhaRelatorio;
using fgtsdigital::TNoRelatorio;
using fgtsdigital::TRelatorio;

// Prepares both sides of the comparison in one database. The constructor stores company 1 with two
// employees and calculates their payroll; a test then adds terminations with Rescisao, brings in
// the portal's lines with Importa and builds a TRelatorio over the result. Terminations and import
// have to be in place before CarregaConsulta loads the data. The import and the report write to
// the same list of inconsistencies, lista_, and cnpj_ is the masked number that the portal lines
// carry.
class ComparativoFGTSDigitalTest : public CalculoGeralTest {
protected:
    ComparativoFGTSDigitalTest() : pasta_(MakeTempFolder()) {
        EmpresaDeTeste(db, 1, "Padaria Central");
        cnpj_ = MaskCnpj(MakeCnpj("611981010001"));
        {
            // The inner block ends the writer and its transaction before the calculation, which
            // needs the employees committed.
            Transaction t(db.Context().Connection(), db.Context().WriteOptions());
            TEmployeeWriter escritor(t);
            auto colaborador = [&](int codigo, const char* salario, int categoria, int perc) {
                TColaboradorContrato c;
                c.empresa = 1;
                c.codigo = codigo;
                c.nome = "Colaborador " + std::to_string(codigo);
                // The CPF is derived from 1000 plus the code, as in Cpf() and Rescisao, so the
                // payroll employee and the portal line carry the same number.
                c.cpf = FolhaNormalFixture::Cpf(1000 + codigo);
                c.admissao = TDateTime_VEK::FromYmd(2020, 2, 3);
                c.salario = Currency::Parse(salario);
                c.categoriaESocial = categoria;
                c.percFgts = Currency::FromInteger(perc);
                escritor.Write(c, TReferencia_VEK(202001));
            };
            // 3.000,00 at 8 % gives 240,00 of FGTS, the figure the portal lines are set against.
            colaborador(1, "3000,00", 101, 8);
            // Category 103 at 2 %: 1.500,00 gives 30,00. L() repeats the 103 for code 2, and the
            // totals count this employee as an apprentice.
            colaborador(2, "1500,00", 103, 2);
            t.Commit();
        }
        Calcula("1");
        // A plain pointer to an object created with the application as its owner; the fixture does
        // not delete it.
        lista_ = Create<TInconsistencias_VEK>(app.get());
    }
    // Removes the folder with all that the tests put in it: reports, archives and the empty
    // subfolder.
    ~ComparativoFGTSDigitalTest() override { fs::remove_all(pasta_); }

    std::string Cpf(int codigo) { return MaskCpf(FolhaNormalFixture::Cpf(1000 + codigo)); }

    // An employee ended in March 2026 as the termination stores it: the month's payroll with the
    // indemnified notice (verba 700) and the 13th paid in it, the balance and base of the fine.
    void Rescisao(int codigo, int motivo, const char* bfgts, const char* fgts, const char* b13, const char* f13,
                  const char* bAviso, const char* fAviso, const char* saldo, const char* baseMulta) {
        // The contract is committed before the payroll and termination rows are inserted directly.
        // The salary is fixed at 4.000,00; the amounts that matter to the comparison come from the
        // arguments.
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter escritor(t);
        TColaboradorContrato c;
        c.empresa = 1;
        c.codigo = codigo;
        c.nome = "Colaborador " + std::to_string(codigo);
        c.cpf = FolhaNormalFixture::Cpf(1000 + codigo);
        c.admissao = TDateTime_VEK::FromYmd(2020, 2, 3);
        c.salario = Currency::FromInteger(4000);
        escritor.Write(c, TReferencia_VEK(202001));
        t.Commit();
        // Inserted after the constructor has already run the calculation, so these amounts stand
        // exactly as given and are not calculated again.
        db.Execute("insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDBFGTSFN, BDFGTSFN, BDBFGTS13FN, "
                   "BDFGTS13FN) values (1, ?, 202603, ?, ?, ?, ?)",
                   {codigo, Currency::Parse(bfgts), Currency::Parse(fgts), Currency::Parse(b13), Currency::Parse(f13)});
        // A null bAviso means no indemnified notice and no verba 700 row. fAviso is read only
        // inside this branch, so the two are passed together or both left null.
        if (bAviso != nullptr)
            db.Execute("insert into KPXF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN, BDBFGTS, BDFGTS) "
                       "values (1, ?, 202603, 700, ?, ?, ?)",
                       {codigo, Currency::Parse(bAviso), Currency::Parse(bAviso), Currency::Parse(fAviso)});
        // A null baseMulta is stored as NULL, and the report then composes the base: 10.000,00 +
        // 320,00 + 352,00 = 10.672,00. A given base, such as 5.250,00, is used as it is. Reason 1
        // yields the 40 % fine row and reason 10 the 20 % one.
        db.Execute("insert into KPX_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDCODPRES, BDDATARESCISAO, BDREFRESCISAO, "
                   "BDSALDOFGTS, BDBASEMULTAFGTS, BDCALCFGTSMESANT) values (1, ?, ?, '2026-03-20', 202603, ?, ?, 'FALSE')",
                   {codigo, motivo, Currency::Parse(saldo), baseMulta ? DbValue(Currency::Parse(baseMulta)) : DbValue()});
    }

    // Runs the import directly, with no screen, question or message. SetArquivo receives the
    // folder and not the file written into it. FAnual has to be set before Execute; the annual
    // test turns it on together with a 13th salary competence.
    void Importa(const std::vector<std::string>& linhas, bool anual = false) {
        F::Grava(pasta_ / "X_Trabalhadores.csv", F::Arquivo(linhas));
        TImportacaoFGTSDigitalCSVDBMgr importacao(db.Context(), app.get());
        importacao.SetInconsistencias_VEK(lista_);
        importacao.SetArquivo(pasta_);
        importacao.FAnual = anual;
        importacao.Execute();
    }

    // One portal line for a registered employee. The CPF is masked as in the portal's file, and
    // the category has to agree with the constructor: 103 for code 2, 101 for the others.
    std::string L(int codigo, const char* tipo, const char* base, const char* valor, const char* comp = "03/2026") {
        return F::Linha(Cpf(codigo), "Colaborador " + std::to_string(codigo), std::to_string(codigo), comp, tipo, base,
                        valor, "Sem Tomador", cnpj_, codigo == 2 ? 103 : 101);
    }

    // The rows of one node as "title | 01 | ... | 08 | flags".
    static std::vector<std::string> Linhas(const std::vector<TLinhaRelatorio>& linhas, int node) {
        std::vector<std::string> r;
        for (const TLinhaRelatorio& l : linhas) {
            // Rows of other nodes are skipped and the report's order is kept, so a test can
            // compare by position.
            if (l.BDNODE != node) continue;
            std::string s = l.BDTITULO;
            for (const std::string& c : l.BDCAMPO) s += " | " + c;
            // The flags come after the last bar in the fixed order D N T B H. A plain row ends in
            // " |", and a grand total that differs ends in " | D T".
            s += std::string(" |") + (l.BDDIFFERENCE ? " D" : "") + (l.BDCOLABNAOCADASTRADO ? " N" : "") +
                 (l.BDTOTAL ? " T" : "") + (l.BDBOLD ? " B" : "") + (l.BDHIGHLIGHT ? " H" : "");
            r.push_back(s);
        }
        return r;
    }

    fs::path pasta_;
    std::string cnpj_;
    TInconsistencias_VEK* lista_ = nullptr;
};

TEST_F(ComparativoFGTSDigitalTest, TheMonthOfEmployeesTerminationsAndAnUnknownWorkerToTheCent) {
    // Dismissal without cause with 33 days of indemnified notice, salary 4.000,00, out on 20/03:
    // balance of 20 days 2.666,67 + notice 4.400,00 = 7.066,67 at 8 % = 565,33; 13th of 4/12
    // 1.333,33 at 8 % = 106,67; the notice's 352,00 is the indemnity, the rest 4.000,00 / 320,00 the
    // termination's. Fine 40 % on 10.000,00 + 320,00 + 352,00 = 10.672,00: 4.268,80.
    Rescisao(3, 1, "7066,67", "565,33", "1333,33", "106,67", "4400,00", "352,00", "10000,00", nullptr);
    // Agreement of art. 484-A: 2.500,00 (200,00) and 13th of 3/12 625,00 (50,00); fine 20 % on the
    // base for termination purposes 5.250,00: 1.050,00.
    Rescisao(4, 10, "2500,00", "200,00", "625,00", "50,00", nullptr, nullptr, "5000,00", "5250,00");
    // For employee 4 the portal joins the month and the 13th: 2.500,00 + 625,00 = 3.125,00 and
    // 200,00 + 50,00 = 250,00. The report has to add the two stored amounts to agree with it.
    Importa({L(1, "Mensal", "3.000,00", "240,00"),       // 3.000,00 at 8 %: equal
             L(2, "Mensal", "1.500,00", "29,99"),        // apprentice at 2 % is 30,00: off by 0,01
             L(3, "Rescisorio", "4.000,00", "320,00"), L(3, "Multa Rescisoria", "10.672,00", "4.268,80"),
             L(3, "Verba Indenizatoria", "4.400,00", "352,00"),
             L(4, "Rescisorio", "3.125,00", "250,00"), L(4, "Multa Rescisoria", "5.250,00", "1.049,99"),
             F::Linha("123.456.789-09", "Desconhecido", "99", "03/2026", "Mensal", "100,00", "8,00", "Sem Tomador", cnpj_)});
    // Confirms the calculated payroll before comparing, so a wrong calculation fails here and not
    // as a difference in the report.
    ASSERT_EQ(db.QueryValue("select BDFGTSFN from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202603").AsCurrency(),
              Currency::FromInteger(240));
    ASSERT_EQ(db.QueryValue("select BDFGTSFN from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 2 and BDREFFN = 202603").AsCurrency(),
              Currency::FromInteger(30));

    // Of the flags, the one before lista_ selects the annual comparison and the last one keeps
    // only the workers with differences; both are off here.
    TRelatorio relatorio(db.Context(), 1, 0, 202603, 2, true, false, lista_, false);
    relatorio.CarregaConsulta();
    ASSERT_TRUE(relatorio.PodeEmitir());
    std::vector<TNoRelatorio> arvore;
    std::vector<TLinhaRelatorio> linhas;
    relatorio.MostraConsulta(arvore, linhas);
    // Entry 0 of the tree is node 1, the company; entry 1 is node 2, the establishment whose rows
    // are read below.
    ASSERT_EQ(arvore.size(), 2u);
    EXPECT_EQ(arvore[0].texto, "Padaria Central");
    EXPECT_EQ(arvore[1].texto, "(Matriz) 1 - Padaria Central");
    const auto estab = Linhas(linhas, 2);
    // Each row holds base and value of the payroll, then of the portal, then payroll minus portal:
    // 0,00 - 8,00 = -8,00. A worker's further rows leave title and CPF blank. The unknown worker
    // shows the CPF as the file wrote it, under code 0, and is marked N without D. Employees 3 and
    // 4 keep a monthly row of zeros because their amounts belong to the termination rows.
    const std::vector<std::string> esperado{
        "0 - Desconhecido | 101 - 123.456.789-09 | FGTS Mensal  | 0,00 | 0,00 | 100,00 | 8,00 | -100,00 | -8,00 | N",
        "1 - Colaborador 1 | 101 - " + FolhaNormalFixture::Cpf(1001) +
            " | FGTS Mensal  | 3.000,00 | 240,00 | 3.000,00 | 240,00 | 0,00 | 0,00 |",
        "2 - Colaborador 2 | 103 - " + FolhaNormalFixture::Cpf(1002) +
            " | FGTS Mensal  | 1.500,00 | 30,00 | 1.500,00 | 29,99 | 0,00 | 0,01 | D",
        "3 - Colaborador 3 | 101 - " + FolhaNormalFixture::Cpf(1003) + " | FGTS Mensal  | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 |",
        " |  | FGTS Rescisório | 4.000,00 | 320,00 | 4.000,00 | 320,00 | 0,00 | 0,00 |",
        " |  | FGTS Indenizado | 4.400,00 | 352,00 | 4.400,00 | 352,00 | 0,00 | 0,00 |",
        " |  | FGTS Multa 40% | 10.672,00 | 4.268,80 | 10.672,00 | 4.268,80 | 0,00 | 0,00 |",
        "4 - Colaborador 4 | 101 - " + FolhaNormalFixture::Cpf(1004) + " | FGTS Mensal  | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 |",
        " |  | FGTS Rescisório | 3.125,00 | 250,00 | 3.125,00 | 250,00 | 0,00 | 0,00 |",
        " |  | FGTS Multa 20% | 5.250,00 | 1.050,00 | 5.250,00 | 1.049,99 | 0,00 | 0,01 | D",
    };
    // Fatal if there are too few rows, since the loop indexes by position. The exact count is
    // checked only afterwards, so a wrong row is reported with its content first.
    ASSERT_GE(estab.size(), esperado.size());
    for (size_t i = 0; i < esperado.size(); ++i) EXPECT_EQ(estab[i], esperado[i]) << i;
    // The totals block: 21 rows after the workers.
    ASSERT_EQ(estab.size(), esperado.size() + 21);
    // The totals start right after the last worker row, so the indexes below are relative to the
    // block and do not move when workers are added.
    const std::vector<std::string> totais(estab.begin() + static_cast<long>(esperado.size()), estab.end());
    EXPECT_EQ(totais[1], "Total à recolher por Tipo de Colaborador | Zorel | FGTS Digital |  |  |  |  |  |  | T");
    EXPECT_EQ(totais[2], "Colaboradores | 810,00 | 818,00 |  |  |  |  |  |  |")
        << "240,00 + 320,00 + 250,00 of the employees; the unknown worker's 8,00 on the portal side";
    // The apprentice is kept out of the line above by category: 30,00 calculated against 29,99 on
    // the portal.
    EXPECT_EQ(totais[3], "Aprendiz | 30,00 | 29,99 |  |  |  |  |  |  |");
    EXPECT_EQ(totais[6], "Quantidade de colaboradores Zorel | 4 |  |  |  |  |  |  |  | H");
    // One more than the payroll's 4: the unknown worker exists only on the portal side.
    EXPECT_EQ(totais[7], "Quantidade de colaboradores FGTS Digital | 5 |  |  |  |  |  |  |  | H");
    // Payroll 240,00 + 30,00 = 270,00; portal 240,00 + 29,99 + 8,00 = 277,99. The bases differ by
    // the unknown worker's 100,00.
    EXPECT_EQ(totais[12], " |  | Total Mensal | 4.500,00 | 270,00 | 4.600,00 | 277,99 | -100,00 | -7,99 | D");
    // Employees 3 and 4 together: 4.000,00 + 3.125,00 = 7.125,00 and 320,00 + 250,00 = 570,00.
    EXPECT_EQ(totais[13], " |  | Total Rescisão | 7.125,00 | 570,00 | 7.125,00 | 570,00 | 0,00 | 0,00 |");
    EXPECT_EQ(totais[14], " |  | Total Indenizado | 4.400,00 | 352,00 | 4.400,00 | 352,00 | 0,00 | 0,00 |");
    // 4.268,80 + 1.050,00 = 5.318,80 against 5.318,79: the cent missing from employee 4's fine.
    EXPECT_EQ(totais[15], " |  | Total Multa | 15.922,00 | 5.318,80 | 15.922,00 | 5.318,79 | 0,00 | 0,01 | D");
    // 270,00 + 570,00 + 352,00 + 5.318,80 = 6.510,80. Differences of opposite sign offset each
    // other here: -7,99 + 0,01 = -7,98.
    EXPECT_EQ(totais[16], " |  | Total Geral | 31.947,00 | 6.510,80 | 32.047,00 | 6.518,78 | -100,00 | -7,98 | D T");
    EXPECT_EQ(totais[19], "Total à recolher FGTS Zorel  |  |  |  |  |  |  |  | 6.510,80 | B");
    EXPECT_EQ(totais[20], "Total à recolher FGTS Digital |  |  |  |  |  |  |  | 6.518,78 | B");
    // The company node carries the same totals.
    EXPECT_EQ(Linhas(linhas, 1).size(), 21u);
}

TEST_F(ComparativoFGTSDigitalTest, OnlyDifferencesKeepsAWorkerWhoDiffersInTheFineAlone) {
    Rescisao(4, 10, "2500,00", "200,00", "625,00", "50,00", nullptr, nullptr, "5000,00", "5250,00");
    // Employees 1 and 2 agree to the cent and employee 4's termination agrees too; the one
    // difference is the fine, 1.050,00 against 1.049,99.
    Importa({L(1, "Mensal", "3.000,00", "240,00"), L(2, "Mensal", "1.500,00", "30,00"),
             L(4, "Rescisorio", "3.125,00", "250,00"), L(4, "Multa Rescisoria", "5.250,00", "1.049,99")});
    TRelatorio relatorio(db.Context(), 1, 0, 202603, 0, true, false, lista_, true);
    relatorio.CarregaConsulta();
    // A filter that looked only at the monthly and termination values would leave no row at all.
    ASSERT_EQ(relatorio.Estabelecimentos().rows.size(), 1u);
    EXPECT_EQ(relatorio.Estabelecimentos().At(0, "BDCODCOL").AsInt32(), 4);
}

TEST_F(ComparativoFGTSDigitalTest, TheAnnualComparisonSetsThe13thBesideThePortals) {
    // The 13th is stored directly under reference 202612, the same one the report is asked for.
    db.Execute("insert into KPXF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDBFGTS13, BDFGTS13) values (1, 1, 202612, 3000, 240)");
    // The competence reads 13o/2026 instead of a month, and the import has to run in annual mode
    // to match it.
    Importa({L(1, "Mensal", "3.000,00", "240,01", "13o/2026")}, true);
    TRelatorio relatorio(db.Context(), 1, 0, 202612, 0, true, true, lista_, false);
    relatorio.CarregaConsulta();
    std::vector<TNoRelatorio> arvore;
    std::vector<TLinhaRelatorio> linhas;
    relatorio.MostraConsulta(arvore, linhas);
    // The portal is one cent higher, so the difference is negative. The row keeps the FGTS Mensal
    // title although the amounts are those of the 13th.
    EXPECT_EQ(Linhas(linhas, 2).front(), "1 - Colaborador 1 | 101 - " + FolhaNormalFixture::Cpf(1001) +
                                             " | FGTS Mensal  | 3.000,00 | 240,00 | 3.000,00 | 240,01 | 0,00 | -0,01 | D");
}

TEST_F(ComparativoFGTSDigitalTest, TwoEstablishmentsWithTheSameCnpjAreBothKeptAndNamed) {
    // Built from the same digits as company 1's number, so both get one CNPJ; BDCODMATRIZ makes
    // company 5 its branch.
    db.Insert("TEMPRESAS", {{"BDCODEMP", 5}, {"BDCNPJEMP", MakeCnpj("611981010001")}, {"BDCODMATRIZ", 1}});
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 5}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Padaria Filial"}});
    db.Execute("insert into KPX_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDCPFCOL) values (5, 1, '52998224725')");
    // Gives the branch a payroll of its own in the month: 1.000,00 at 8 % = 80,00.
    db.Execute("insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDBFGTSFN, BDFGTSFN) values (5, 1, 202603, 1000, 80)");
    TRelatorio relatorio(db.Context(), 1, 0, 202603, 0, true, false, lista_, false);
    relatorio.CarregaConsulta();
    // Two entries under one CNPJ: a lookup that kept a single establishment per number would lose
    // one of them.
    EXPECT_EQ(relatorio.EstabelecimentosPorCnpj().size(), 2u);
    // Nothing is imported in this test, so the one warning in the list comes from loading the
    // report. It names both establishments.
    EXPECT_EQ(lista_->Textos(), (std::vector<std::string>{"Os estabelecimentos 1 - Padaria Central e 5 - Padaria Filial têm o "
                                                          "mesmo CNPJ " + cnpj_ + ". Verifique o cadastro de empresas."}));
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// Adds the screens to the same data: their units are registered and permitted so that a test can
// open them by name. The payroll calculated by the base constructor is already there when the
// first form opens, and the tests drive import, comparison, consult and unattended runs through
// it.
class TelasFGTSDigitalTest : public ComparativoFGTSDigitalTest {
protected:
    TelasFGTSDigitalTest() {
        for (const TPackageUnit& unit : ObrigacoesMensaisUnits()) {
            classes.RegisterUnit(unit);
            Grant(unit.unitClass->name, TPermissoes::Todas());
        }
        Grant("TfrCadEmpresas", TPermissoes::Todas());
    }
    TForm& AbreFiltro() {
        // Opens the import filter, from which the tests also reach the comparison and the consult
        // of the stored rows.
        auto* tela = dynamic_cast<TForm*>(classes.CreateInstance("TfrProcessoImportacaoFGTSDigital", app.get()));
        tela->Show();
        return *tela;
    }
};

TEST_F(TelasFGTSDigitalTest, ThePersonImportsComparesAndDeletesFromTheScreens) {
    F::Grava(pasta_ / "X_Trabalhadores.csv",
             F::Arquivo({L(1, "Mensal", "3.000,00", "240,00"), L(2, "Mensal", "1.500,00", "29,99")}));
    TForm& filtro = AbreFiltro();
    FormDriver d(filtro);
    d.Fill("edCompetencia", "03/2026").Fill("edDiretorio", pasta_.string()).Fill("edCODEMP", "1");
    // Answered No first: the screen has to stay open with its fields filled, because the second
    // click below relies on them.
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja realizar a importação?", mrNo);
    d.Click("spOK");
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_FGTSDIG_TRAB").AsInt32(), 0) << "not confirmed: nothing";

    // Both dialogs are queued before the click, since the question and the success message appear
    // within it.
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja realizar a importação?", mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, "Importação realizada com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // The comparison opens by itself after the import because a competence was filled in. The cast
    // to a reference throws if the form is of another class.
    auto& comparacao = dynamic_cast<TfrImportacaoFGTSDigitalTreeView&>(Aberta("TfrImportacaoFGTSDigitalTreeView"));
    FormDriver c(comparacao);
    c.SelectNode("tvGrupos", "(Matriz) 1 - Padaria Central");
    EXPECT_EQ(comparacao.Node(), 2);
    EXPECT_EQ(comparacao.GridCab->Cells(0, 1), "1-Padaria Central");
    EXPECT_EQ(comparacao.GridCab->Cells(0, 2), "CNPJ: " + cnpj_);
    EXPECT_EQ(comparacao.GridCab->Cells(8, 1), "03/2026");
    const auto linhas = LinhasDaGrade(comparacao, "grGrid");
    // Two workers plus the 21 rows of totals, as in the report's own node.
    ASSERT_EQ(linhas.size(), 2u + 21u);
    EXPECT_EQ(linhas[1], "2 - Colaborador 2 | 103 - " + FolhaNormalFixture::Cpf(1002) +
                             " | FGTS Mensal  | 1.500,00 | 30,00 | 1.500,00 | 29,99 | 0,00 | 0,01");
    // Printed: the establishment's rows under its title.
    c.Click("spImprimir");
    ASSERT_EQ(dialogs.Previews().size(), 1u);
    EXPECT_NE(dialogs.Previews()[0].caption.find("(Matriz) 1 - Padaria Central"), std::string::npos)
        << dialogs.Previews()[0].caption;
    EXPECT_GT(dialogs.Previews()[0].inked, 0u) << "the page shows the rows";
    c.SelectNode("tvGrupos", "Padaria Central");
    // A company node stands for all its establishments, so only the root of the CNPJ is shown: ten
    // characters of the mask, eight digits and two dots.
    EXPECT_EQ(comparacao.GridCab->Cells(0, 2), "CNPJ: " + cnpj_.substr(0, 10));
    // Closing asks first. No has to leave the form open, which the next lookup proves; Yes then
    // lets it go.
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja realmente sair da tela de consulta?", mrNo);
    comparacao.Close();
    EXPECT_NO_THROW(Aberta("TfrImportacaoFGTSDigitalTreeView"));
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja realmente sair da tela de consulta?", mrYes);
    comparacao.Close();
    dialogs.VerifyAllShown();

    d.Click("spConsulta");
    TForm& consulta = Aberta("TfrConsultaFGTSDigComparativo");
    ASSERT_EQ(LinhasDaGrade(consulta).size(), 2u);
    // Deletion acts on the selected record, so employee 1's row is chosen before the button is
    // pressed.
    FormDriver(consulta).SelectCell("grGrid_Padrao_VEK", 0, 1);
    dialogs.ExpectStart(TMsgDlgType::mtConfirmation, "Deseja realmente excluir o registro do colaborador 1 - Colaborador 1",
                        mrYes);
    FormDriver(consulta).Click("spExcluir");
    dialogs.VerifyAllShown();
    // The grid is refreshed after the deletion, and the counts below show that only employee 1's
    // record has gone.
    EXPECT_EQ(LinhasDaGrade(consulta).size(), 1u);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_FGTSDIG_TRAB where BDCODCOL = 1").AsInt32(), 0);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_FGTSDIG_TRAB where BDCODCOL = 2").AsInt32(), 1);
}

// Cancel pressed after the first record of the first of three files: nothing further is read and
// nothing is shown; what was stored before the cancel stays.
TEST_F(TelasFGTSDigitalTest, CancelStopsTheImportAfterTheRecordAndShowsNothing) {
    // Three files of two records make six possible rows, so a count of one shows that the stop
    // came inside the first file.
    for (const char* nome : {"A_Trabalhadores.csv", "B_Trabalhadores.csv", "C_Trabalhadores.csv"})
        F::Grava(pasta_ / nome, F::Arquivo({L(1, "Mensal", "3.000,00", "240,00"), L(2, "Mensal", "1.500,00", "30,00")}));
    bool cancelou = false;
    // The pump is the only chance to press a button while the import holds the thread. It does
    // nothing until the status window exists, and the flag is set before the click so that a pump
    // run from within the click returns at once.
    app->SetHostPump([this, &cancelou] {
        auto* status = dynamic_cast<TfrStatusProcesso*>(app->FindOpenForm("TfrStatusProcesso"));
        if (cancelou || status == nullptr) return;
        cancelou = true;
        FormDriver(*status).Click("btCancelar");
    });
    TForm& filtro = AbreFiltro();
    FormDriver d(filtro);
    d.Fill("edCompetencia", "03/2026").Fill("edDiretorio", pasta_.string()).Fill("edCODEMP", "1");
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja realizar a importação?", mrYes);
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // The lambda refers to a local variable, so it is taken off before the test ends.
    app->SetHostPump(nullptr);
    // Proves that the status window was seen and the button pressed.
    EXPECT_TRUE(cancelou);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_FGTSDIG_TRAB").AsInt32(), 1) << "the first record only";
    EXPECT_EQ(app->FindOpenForm("TfrImportacaoFGTSDigitalTreeView"), nullptr);
    EXPECT_EQ(app->FindOpenForm("TfrStatusProcesso"), nullptr);
}

// A task runs the import, answering its question: the rows land and the run concludes with the
// screen's message; without its folder, with one that is not there or one without reports, it
// does not conclude and says why, nothing imported.
TEST_F(TelasFGTSDigitalTest, AnUnattendedImportConcludesWithItsRowsOrSaysWhyNot) {
    // The valid report is there in all the cases, so the zero rows of the first three come from
    // the folder each one gives.
    F::Grava(pasta_ / "X_Trabalhadores.csv",
             F::Arquivo({L(1, "Mensal", "3.000,00", "240,00"), L(2, "Mensal", "1.500,00", "29,99")}));
    // An answer is looked up by the text of the question it replies to.
    const nlohmann::ordered_json respostas{{"Deseja realizar a importação?", "Sim"}};
    const fs::path vazia = pasta_ / "vazia";
    fs::create_directory(vazia);
    // One unattended run and its expected end. The cases share one database, so linhas is the row
    // count of the table after the case, not what the case adds.
    struct Caso {
        const char* nome;
        nlohmann::ordered_json valores;
        bool concluido;
        TTipoInconsistencia tipo;
        const char* mensagem;
        int linhas;
    };
    // The case that imports has to stay last: its two rows would remain and break the zero
    // expected by a case after it.
    const std::vector<Caso> casos = {
        {"sem diretório", {{"edCompetencia", "03/2026"}, {"respostas", respostas}}, false, TTipoInconsistencia::Informativo,
         "Diretório não está informado!", 0},
        {"diretório inexistente",
         {{"edCompetencia", "03/2026"}, {"edDiretorio", (pasta_ / "nao_existe").string()}, {"respostas", respostas}},
         false, TTipoInconsistencia::Atencao, "Diretório inválido!", 0},
        {"diretório sem relatórios", {{"edDiretorio", vazia.string()}, {"respostas", respostas}}, false,
         TTipoInconsistencia::Erro,
         "Linha 1: Nenhum arquivo válido selecionado para importação! Verifique o diretório, e tente novamente!", 0},
        {"importado",
         {{"edCompetencia", "03/2026"}, {"edDiretorio", pasta_.string()}, {"edCODEMP", "1"}, {"respostas", respostas}},
         true, TTipoInconsistencia::Informativo, "Importação realizada com sucesso!", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TUnattendedRun run(*app, c.valores);
        const TUnattendedOutcome fim = run.Run("TfrProcessoImportacaoFGTSDigital");
        EXPECT_EQ(fim.concluded, c.concluido);
        std::vector<std::pair<TTipoInconsistencia, std::string>> ditas;
        // The question is recorded among the occurrences too. It is taken out so that the
        // comparison demands exactly one message, with its type.
        for (const auto& o : fim.occurrences)
            if (!o.texto.starts_with("Deseja realizar a importação?")) ditas.emplace_back(o.tipo, o.texto);
        EXPECT_EQ(ditas, (std::vector<std::pair<TTipoInconsistencia, std::string>>{{c.tipo, c.mensagem}}));
        EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_FGTSDIG_TRAB").AsInt32(), c.linhas);
    }
    EXPECT_EQ(app->FindOpenForm("TfrImportacaoFGTSDigitalTreeView"), nullptr) << "nobody there to compare";
}

TEST_F(TelasFGTSDigitalTest, ABranchTypedTakesNoBranchesAndNoCompetenceOffersNoComparison) {
    // BDCODMATRIZ 1 makes company 5 a branch, which is what the filter reacts to below.
    db.Insert("TEMPRESAS", {{"BDCODEMP", 5}, {"BDCNPJEMP", "45723174000110"}, {"BDCODMATRIZ", 1}});
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 5}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Padaria Filial"}});
    TForm& filtro = AbreFiltro();
    FormDriver d(filtro);
    // Leaving the field is what updates the check box. A branch has no branches to bring in, so
    // the box is cleared and locked until a head office is typed.
    d.Fill("edCODEMP", "5").Tab();
    EXPECT_FALSE(d.Get<TCheckBox>("ckPuxaFiliais").Checked());
    EXPECT_FALSE(d.Get<TCheckBox>("ckPuxaFiliais").Enabled());
    d.Fill("edCODEMP", "1").Tab();
    EXPECT_TRUE(d.Get<TCheckBox>("ckPuxaFiliais").Enabled());
    // The competence is required to preview the comparison but not to import: the run further down
    // succeeds with the field empty.
    dialogs.Expect(TMsgDlgType::mtInformation, "Campo competência para consultas, não pode ficar em branco!");
    d.Click("spPreviaImpressao");
    F::Grava(pasta_ / "X_Trabalhadores.csv", F::Arquivo({L(1, "Mensal", "3.000,00", "240,00")}));
    d.Fill("edDiretorio", pasta_.string());
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja realizar a importação?", mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, "Importação realizada com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(app->FindOpenForm("TfrImportacaoFGTSDigitalTreeView"), nullptr) << "no competence: no comparison";
}

// A folder whose archive expands past the import's limit: the person is told why in the list, no
// success, and nothing is imported.
TEST_F(TelasFGTSDigitalTest, AnArchiveOverTheLimitIsToldToThePersonAndNothingIsImported) {
    std::string relatorio = F::Arquivo({L(1, "Mensal", "3.000,00", "240,00")});
    // Padded with spaces to 12 MB. Each report is below the 32 MB limit alone, so only the sum
    // over the archive's entries exceeds it.
    relatorio.resize(12u << 20, ' ');
    F::Zip(pasta_ / "bomba.zip",
           {{"A_Trabalhadores.csv", relatorio}, {"B_Trabalhadores.csv", relatorio}, {"C_Trabalhadores.csv", relatorio}});
    // The entries now declare 1000 bytes each, so the refusal has to come from the bytes actually
    // expanded and not from the sizes the archive states.
    DeclareUncompressedSizes(pasta_ / "bomba.zip", 1000);
    TForm& filtro = AbreFiltro();
    FormDriver d(filtro);
    d.Fill("edCompetencia", "03/2026").Fill("edDiretorio", pasta_.string()).Fill("edCODEMP", "1");
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja realizar a importação?", mrYes);
    // 3 x 12 MB = 36 MB > 32 MB
    dialogs.ExpectList({"Linha 1: O arquivo bomba.zip excede o limite de 32 MB descompactados: a importação não foi feita."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // The first two reports total 24 MB and would fit, yet none of their rows may remain: the
    // archive is refused as a whole.
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_FGTSDIG_TRAB").AsInt32(), 0);
    EXPECT_EQ(app->FindOpenForm("TfrImportacaoFGTSDigitalTreeView"), nullptr);
}

// Run unattended, the same folder ends not concluded, the refusal among its occurrences.
TEST_F(TelasFGTSDigitalTest, UnattendedAnArchiveOverTheLimitEndsNotConcludedWithItsReason) {
    std::string relatorio = F::Arquivo({L(1, "Mensal", "3.000,00", "240,00")});
    relatorio.resize(12u << 20, ' ');
    F::Zip(pasta_ / "bomba.zip",
           {{"A_Trabalhadores.csv", relatorio}, {"B_Trabalhadores.csv", relatorio}, {"C_Trabalhadores.csv", relatorio}});
    // The values take the place of typing in the fields, and the reply under respostas takes the
    // place of the click on Sim.
    TUnattendedRun run(*app, nlohmann::ordered_json{{"edCompetencia", "03/2026"},
                                                    {"edDiretorio", pasta_.string()},
                                                    {"edCODEMP", "1"},
                                                    {"respostas", {{"Deseja realizar a importação?", "Sim"}}}});
    const TUnattendedOutcome fim = run.Run("TfrProcessoImportacaoFGTSDigital");
    EXPECT_FALSE(fim.concluded);
    std::vector<std::string> erros;
    // Only errors are gathered, since the answered question is also among the occurrences. The
    // text is the one the person sees on the screen.
    for (const auto& o : fim.occurrences)
        if (o.tipo == TTipoInconsistencia::Erro) erros.push_back(o.texto);
    EXPECT_EQ(erros, (std::vector<std::string>{
                         "Linha 1: O arquivo bomba.zip excede o limite de 32 MB descompactados: a importação não foi feita."}));
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_FGTSDIG_TRAB").AsInt32(), 0);
}

}  // namespace
}  // namespace pm
