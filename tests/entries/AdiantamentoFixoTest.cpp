// The fixed salary-advance amounts as a clerk keeps them, and the worksheet report's names and
// reference kinds.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "entries/AdiantamentoFixoUnits.h"
#include "entries/PlanilhaRelatorio.h"
#include "entries/PlanilhaUnits.h"
#include "entries/TfrRelatorioPlanilhaLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/report/PreparedReport.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/staff/employees/TEmployeeWriter.h"
#include "support/DbScreenTest.h"
#include "support/FormDriver.h"

namespace pm {
namespace {

using ::testing::HasSubstr;

// A valid CPF of its own for each employee code.
std::string CpfDe(int codigo) {
    // Adding to 100000000 keeps the text at nine digits for these small codes, so the loop puts
    // the check digits at places ten and eleven. Code 5 gives 100039595.
    std::string d = std::to_string(100000000 + codigo * 7919);
    for (int n = 9; n <= 10; ++n) {
        int soma = 0;
        // The weights run from n + 1 down to 2. For 100039595 the first sum is 10 + 18 + 45 + 20 +
        // 27 + 10 = 130, and 1300 % 11 gives the digit 2; the second pass counts that digit too.
        for (int i = 0; i < n; ++i) soma += (d[static_cast<size_t>(i)] - '0') * (n + 1 - i);
        const int resto = soma * 10 % 11;
        // A remainder of 10 does not fit one digit and counts as 0: with the 2 appended the second
        // sum is 166, 1660 % 11 is 10, and code 5 ends as 10003959520.
        d += static_cast<char>('0' + (resto == 10 ? 0 : resto));
    }
    return d;
}

// Stores company 1 with two employees and one fixed amount for each, and opens the screens by
// class name. The employees share the plans of functions and cost centres but differ in the codes
// the report filters by, so a filter on one code picks one of them.
class AdiantamentoFixoTest : public test::DbScreenTest {
protected:
    AdiantamentoFixoTest() : DbScreenTest(test::TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : AdiantamentoFixoUnits()) classes.RegisterUnit(unit);
        for (const TPackageUnit& unit : PlanilhaUnits()) classes.RegisterUnit(unit);
        Grant("TfrLancamentoAdSalFixo", TPermissoes::Todas());
        Grant("TfrRelatorioPlanilhaLancamentos", TPermissoes::Todas());
        db.Insert("TEMPRESAS", {{"BDCODEMP", 1}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Empresa Um"}});
        for (int codigo : {5, 6}) {
            TColaboradorContrato c;
            c.empresa = 1;
            c.codigo = codigo;
            c.cpf = CpfDe(codigo);
            c.nome = codigo == 5 ? "Ana Lúcia" : "Bruno Dias";
            c.admissao = TDateTime_VEK::FromYmd(2020, 2, 3);
            c.salario = Currency::Parse("3000,00");
            // each in a union, class, function and cost centre of his own
            c.sindicato = codigo == 5 ? 4 : 5;
            c.classe = codigo == 5 ? 2 : 3;
            c.planoFuncao = 1;
            c.funcao = codigo == 5 ? 2 : 4;
            c.planoCentro = 3;
            c.centroCusto = codigo == 5 ? 12 : 13;
            Transaction t(db.Context().Connection(), db.Context().WriteOptions());
            TEmployeeWriter(t).Write(c, TReferencia_VEK(202001));
            t.Commit();
        }
        // Update or insert with matching works whether or not the seeded data already has the
        // code; a plain insert could meet an existing key.
        for (int sindicato : {4, 5}) db.Execute("update or insert into KPX_BASE_TSINDTRAB (BDCODSINTRAB, BDDESCSINTRAB) values (?, 'Sindicato') matching (BDCODSINTRAB)", {sindicato});
        for (int classe : {2, 3}) db.Execute("update or insert into KPX_BASE_TCLASSE (BDCODCLA, BDDESCCLA) values (?, 'Classe') matching (BDCODCLA)", {classe});
        for (int funcao : {2, 4}) db.Execute("update or insert into KPX_FUNCOES_TFUC (BDCODPLAFUC, BDCODTFUC, BDDESCTFUC) values (1, ?, 'Função') matching (BDCODPLAFUC, BDCODTFUC)", {funcao});
        for (int centro : {12, 13}) db.Execute("update or insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA) values (3, ?, 'Centro') matching (BDCODCENTRO, BDCODTPCC)", {centro});
        // Both amounts begin in 01/2026, so a search that forgot the employee would list Bruno's
        // 700,00 beside Ana's.
        db.Insert("KPXF_EMP_TADSAL_FIXO", {{"BDCODEMP", 1}, {"BDCODCOL", 5}, {"BDREFADSAL", 202601}, {"BDVALORADSAL", Currency::Parse("500,00")}});
        db.Insert("KPXF_EMP_TADSAL_FIXO", {{"BDCODEMP", 1}, {"BDCODCOL", 6}, {"BDREFADSAL", 202601}, {"BDVALORADSAL", Currency::Parse("700,00")}});
    }
    // Creates the screen through the class registry, so its unit has to be among those registered
    // in the constructor.
    FormDriver Abre(const char* classe) {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(classe, app.get()));
        form->Show();
        return FormDriver(*form);
    }
};

TEST_F(AdiantamentoFixoTest, AnEmployeesFixedAmountsAreKeptPerInitialCompetenceAndListedForHimAlone) {
    FormDriver d = Abre("TfrLancamentoAdSalFixo");
    // Competences are typed as month and year and stored as year and month: 012026 finds the row
    // of 202601.
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "5").Fill("edREFADSAL", "012026");
    EXPECT_EQ(d.Text("edVALORADSAL"), "500,00") << "a stored competence loads its amount";
    d.Fill("edREFADSAL", "042026");
    EXPECT_EQ(d.Text("edVALORADSAL"), "0,00") << "a new competence starts a new row";
    // The screen is now on a competence without a row, so Ctrl+S inserts 202604 and leaves 202601
    // alone; the search below relies on both.
    d.Fill("edVALORADSAL", "650,00").Key('S', ssCtrl);
    EXPECT_EQ(db.QueryValue("select BDVALORADSAL from KPXF_EMP_TADSAL_FIXO where BDCODCOL = 5 and BDREFADSAL = 202604").AsCurrency(),
              Currency::Parse("650,00"));

    // the competence field's search lists that employee's amounts only, one row per competence
    std::vector<std::string> linhas;
    // The handler is set before F9 because it runs while the search is open: it copies the grid's
    // lines and then closes it with Esc.
    modals.On("TfrConsultaLancamentoAdSalFixo", [&](FormDriver& c) {
        linhas = LinhasDaGrade(c.Form());
        c.Esc();
    });
    d.Focus("edREFADSAL").Key(VK_F9);
    ASSERT_EQ(modals.Runs("TfrConsultaLancamentoAdSalFixo"), 1);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_THAT(linhas[0], HasSubstr("Ana Lúcia"));
    EXPECT_THAT(linhas[0], HasSubstr("01/2026"));
    EXPECT_THAT(linhas[1], HasSubstr("04/2026"));

    EXPECT_FALSE(d.Get<TEdit_Numerico_Padrao_VEK>("edVALORADSAL").AceitaNegativo()) << "a negative value is refused";
}

TEST(PlanilhaRelatorioTest, TheExportNameAndTheReferenceKindFollowTheirTables) {
    struct Nome {
        int empresa, competencia;
        const char* esperado;
    };
    // The company is padded to five digits, 7 becoming 00007, and 202405 turns into 052024;
    // company 0 puts EMPRESAS in place of the number.
    for (const Nome& n : {Nome{7, 202405, "E00007_PLANILHALANCAMENTOS_052024"}, Nome{12345, 202612, "E12345_PLANILHALANCAMENTOS_122026"},
                          Nome{0, 202401, "EMPRESAS_PLANILHALANCAMENTOS_012024"}})
        EXPECT_EQ(NomeArquivoPlanilhaLancamentos(n.empresa, n.competencia), n.esperado);
    struct Tipo {
        std::optional<int> verba;
        std::optional<bool> horas;
        int esperado;
    };
    // Code 1 depends on the hours flag: true keeps 1, while false or no parameter gives 9999. A
    // missing code gives 0, and codes 0 and 2 come back as they are.
    for (const Tipo& t : {Tipo{1, true, 1}, Tipo{1, false, 9999}, Tipo{1, std::nullopt, 9999}, Tipo{std::nullopt, true, 0},
                          Tipo{2, false, 2}, Tipo{0, true, 0}})
        EXPECT_EQ(TipoReferenciaVerba(t.verba, t.horas), t.esperado)
            << t.verba.value_or(-1) << " / " << (t.horas ? (*t.horas ? "horas" : "decimal") : "sem parâmetros");
}

TEST_F(AdiantamentoFixoTest, TheWorksheetReportSaysWhenThereIsNothingAndNamesItsFileByCompanyAndCompetence) {
    const auto pasta = test::MakeTempFolder();
    FormDriver d = Abre("TfrRelatorioPlanilhaLancamentos");
    d.Fill("edCODEMP", "1").Fill("edRefRel", "052026").Fill("edDiretorioExportacao", pasta.string());
    // Queued before the click, since the dialog is answered while the click is being handled.
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(std::filesystem::is_empty(pasta));
    // A value of 0 is enough for the entry to count as data. The screen stays open, so the second
    // export has to read the table again.
    db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1}, {"BDCODCOL", 5}, {"BDCODVER", 1}, {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 5, 10)},
                                     {"BDCOMPLANC", 202605}, {"BDREFLANC", Currency::Parse("10")}, {"BDVALLANC", Currency::Parse("0")}});
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(std::filesystem::exists(pasta / "E00001_PLANILHALANCAMENTOS_052026.pdf"));
    std::filesystem::remove_all(pasta);
}

// The report's employee filters narrow the worksheet's rows: the situation in the month (one
// dismissed before it is left out unless all are asked), the union, class, function and cost
// centre in force, each as its edit holds it.
TEST_F(AdiantamentoFixoTest, TheWorksheetReportTakesTheEmployeesOfItsFilters) {
    for (int colaborador : {5, 6})
        db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDCODVER", 1},
                                         {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 5, 10)}, {"BDCOMPLANC", 202605},
                                         {"BDREFLANC", Currency::Parse("10")}, {"BDVALLANC", Currency::Parse("0")}});
    FormDriver d = Abre("TfrRelatorioPlanilhaLancamentos");
    auto& tela = dynamic_cast<TfrRelatorioPlanilhaLancamentos&>(d.Form());
    tela.FProcessoRoboSemDlg = true;
    // Runs the preview again on every call and takes the first text of each filled data band,
    // skipping bands of other kinds. One worksheet row per employee therefore means one name per
    // employee, in printed order.
    const auto Colaboradores = [&] {
        d.Click("spPreviaImpressao");
        std::vector<std::string> quem;
        for (const auto& documento : tela.Previa())
            for (const auto& pagina : documento.pages)
                for (const auto& banda : pagina.bands)
                    if (banda.kind == report::PreparedReport::BandKind::Data && !banda.items.empty())
                        quem.push_back(banda.items.front().text);
        return quem;
    };
    struct Caso {
        const char* campo;
        const char* valor;
        std::vector<std::string> esperados;
    };
    const std::vector<std::string> ambos{"5 - Ana Lúcia", "6 - Bruno Dias"};
    d.Fill("edCODEMP", "1").Fill("edRefRel", "052026");
    // A field takes one code or a range such as 12-13, and an empty one filters nothing.
    for (const Caso& c : {Caso{"edCODSINTRAB", "5", {"6 - Bruno Dias"}}, Caso{"edCODCLA", "2", {"5 - Ana Lúcia"}},
                          Caso{"edCODTFUC", "4", {"6 - Bruno Dias"}}, Caso{"edCODTPCC", "12", {"5 - Ana Lúcia"}},
                          Caso{"edCODTPCC", "12-13", ambos}, Caso{"edCODSINTRAB", "", ambos}}) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.valor);
        // The same screen serves all the cases, so the previous filter must go first: union 5 left
        // beside class 2 would ask for Bruno and Ana at once and find nobody.
        for (const char* campo : {"edCODSINTRAB", "edCODCLA", "edCODTFUC", "edCODTPCC"}) d.Fill(campo, "");
        d.Fill(c.campo, c.valor);
        EXPECT_EQ(Colaboradores(), c.esperados);
    }
    for (const char* campo : {"edCODSINTRAB", "edCODCLA", "edCODTFUC", "edCODTPCC"}) d.Fill(campo, "");
    // Bruno leaves on 10/04/2026, the month before the report's, but his worksheet row of 05/2026
    // stays; it is the situation filter that drops him.
    db.Execute("insert into KPX_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) values (1, 6, '2026-04-10', "
               "202604)");
    EXPECT_EQ(Colaboradores(), std::vector<std::string>{"5 - Ana Lúcia"}) << "only the active ones, as the combo starts";
    d.Pick("cbSitFunc", "Todos");
    EXPECT_EQ(Colaboradores(), ambos);
}

}  // namespace
}  // namespace pm
