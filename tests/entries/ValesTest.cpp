// The transport and meal vouchers as a clerk computes, corrects, prints and mails them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <fstream>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "entries/TfrRelatorioValePadrao.h"
#include "entries/ValesUnits.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/staff/employees/TEmployeeWriter.h"
#include "platform/veklink/ConfiguracaoSMTP.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/DbScreenTest.h"
#include "support/FormDriver.h"
#include "support/LocalSmtpServer.h"
#include "support/TestCertificates.h"
#include "support/TestEngineLock.h"

namespace pm {
namespace local_entries_ValesTest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kEmpresa = 1;

// Extracts the text with the pdftotext command, which must be installed on the machine. The final
// "-" sends the text to standard output, -layout keeps the columns in place, and the quotes hold a
// path with spaces together. The unique_ptr calls pclose on leaving.
std::string PdfTexto(const std::filesystem::path& pdf) {
    const std::string comando = "pdftotext -layout '" + pdf.string() + "' -";
    std::unique_ptr<FILE, int (*)(FILE*)> saida(popen(comando.c_str(), "r"), pclose);
    std::string texto;
    char bloco[4096];
    // fread returns 0 at the end of the output, which ends the loop. The block is appended by its
    // length because it carries no terminator.
    for (size_t n; (n = fread(bloco, 1, sizeof bloco, saida.get())) > 0;) texto.append(bloco, n);
    return texto;
}

// A valid CPF of its own for each employee code.
std::string CpfDe(int codigo) {
    // Nine base digits, distinct for each code: code 1 gives 100007919.
    std::string d = std::to_string(100000000 + codigo * 7919);
    // Adds the two check digits in turn, the second one computed over the first as well. For code
    // 1 the weights 10 down to 2 give 102, and 1020 % 11 = 8; with the 8 appended, the weights 11
    // down to 2 give 145, and 1450 % 11 = 9. A remainder of 10 becomes 0.
    for (int n = 9; n <= 10; ++n) {
        int soma = 0;
        for (int i = 0; i < n; ++i) soma += (d[static_cast<size_t>(i)] - '0') * (n + 1 - i);
        const int resto = soma * 10 % 11;
        d += static_cast<char>('0' + (resto == 10 ? 0 : resto));
    }
    return d;
}

// Company 1 has two employees, each with two itineraries and a meal voucher; company 2 has none,
// so a run over it finds nothing. The figures the tests expect all come from the fares, trips and
// daily quantities inserted here.
class ValesTest : public test::DbScreenTest {
protected:
    ValesTest() : DbScreenTest(test::TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : ValesUnits()) classes.RegisterUnit(unit);
        for (const char* tela : {"TfrProcessoLancValeTransporte", "TfrProcessoLancValeRefeicao", "TfrRelatorioValeTransporte",
                                 "TfrRelatorioValeRefeicao"})
            Grant(tela, TPermissoes::Todas());
        // The month the screens propose when they open; a test that needs the field empty has to
        // clear it.
        host.SetRefMicro(202606);
        db.Insert("TEMPRESAS", {{"BDCODEMP", kEmpresa}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", kEmpresa}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Transportes Ágil"}});
        db.Insert("TEMPRESAS", {{"BDCODEMP", 2}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 2}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Sem vales"}});
        // Two trips on 22 days make 44 vouchers per itinerary: 44 x 5,00 = 220,00 here and 44 x
        // 4,40 = 193,60 for the next one, 413,60 per employee.
        db.Insert("KPXF_EMP_TITINERARIO", {{"BDCODEMP", kEmpresa}, {"BDCODITI", 1}, {"BDDESCITI", "Ônibus Centro"}, {"BDVALORTARIFA", Currency::Parse("5,00")}});
        db.Insert("KPXF_EMP_TITINERARIO", {{"BDCODEMP", kEmpresa}, {"BDCODITI", 2}, {"BDDESCITI", "Metrô Linha 2"}, {"BDVALORTARIFA", Currency::Parse("4,40")}});
        db.Insert("KPXF_EMP_TCONVREF", {{"BDCODEMP", kEmpresa}, {"BDCODCONVREF", 3}, {"BDDESC", "Refeição"}, {"BDVALORDIA", Currency::Parse("35,50")}});
        // The empty first entry lets the employee code index the array directly.
        const char* nomes[] = {"", "João Conceição", "Maria Araújo"};
        for (int codigo : {1, 2}) {
            TColaboradorContrato c;
            c.empresa = kEmpresa;
            c.codigo = codigo;
            c.cpf = CpfDe(codigo);
            c.nome = nomes[codigo];
            c.admissao = TDateTime_VEK::FromYmd(2020, 2, 3);
            c.salario = Currency::Parse(codigo == 1 ? "1621,00" : "5000,00");
            // The contract is committed before the voucher rows are inserted, since those inserts
            // do not go through t.
            Transaction t(db.Context().Connection(), db.Context().WriteOptions());
            TEmployeeWriter(t).Write(c, TReferencia_VEK(202001));
            t.Commit();
            for (int iti : {1, 2})
                db.Insert("KPXF_EMP_TCOLCON_VT", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", codigo}, {"BDCODITI", iti}, {"BDQTDVIAGENS", 2}});
            db.Insert("KPXF_EMP_TCOLCON_VR", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", codigo}, {"BDCODCONVREF", 3}, {"BDQTDDIA", 1}});
        }
        db.Execute("update KPX_EMP_TCOLCON_CAD set BDEMAILCOL = 'joao@empresa.com.br' where BDCODCOL = 1");
        db.Execute("update KPX_EMP_TCOLCON_CAD set BDEMAILCOL = 'maria@empresa.com.br' where BDCODCOL = 2");
        // Created anew for each test and removed by the destructor, so a test can start by
        // expecting it to be empty.
        pasta = test::MakeTempFolder();
    }
    ~ValesTest() override { std::filesystem::remove_all(pasta); }

    // The owner matters for the consult: it brings a row back to the run that opened it. Without
    // dono the application owns the form, which is how a test opens a consult that belongs to no
    // run.
    FormDriver Abre(const char* classe, TComponent* dono = nullptr) {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(classe, dono != nullptr ? dono : app.get()));
        form->Show();
        return FormDriver(*form);
    }
    // Runs one computation for company 1 and June 2026 and fails the test if the success message
    // does not appear. Other tests call it first to get their rows: for transport, four of 44
    // vouchers each.
    void Apura(const char* classe) {
        FormDriver d = Abre(classe);
        d.Fill("edCODEMP", "1").Fill("edCompetencia", "062026");
        dialogs.Expect(TMsgDlgType::mtInformation, "Apuração realizada com sucesso!");
        d.Click("spOK");
        dialogs.VerifyAllShown();
        d.Close();
    }
    int64_t Conta(const std::string& sql) { return db.QueryValue(sql).AsInt64(); }

    std::filesystem::path pasta;
};

// Both computations stop before reading anything without a company or a competence; the meal
// voucher's used to run for every company with an empty competence.
TEST_F(ValesTest, BothRunsRequireACompanyAndACompetenceAndTellWhenNothingWasComputed) {
    for (const char* tela : {"TfrProcessoLancValeTransporte", "TfrProcessoLancValeRefeicao"}) {
        SCOPED_TRACE(tela);
        FormDriver d = Abre(tela);
        EXPECT_EQ(d.Text("edCompetencia"), "06/2026") << "the workstation's competence";
        // Both fields are cleared because the competence arrives filled in. The messages then come
        // one at a time, company first, so each click proves one check.
        d.Fill("edCODEMP", "").Fill("edCompetencia", "");
        dialogs.Expect(TMsgDlgType::mtInformation, "Informe o código da empresa");
        d.Click("spOK");
        dialogs.VerifyAllShown();
        d.Fill("edCODEMP", "1");
        dialogs.Expect(TMsgDlgType::mtInformation, "Informe a competência!");
        d.Click("spOK");
        dialogs.VerifyAllShown();
        // Company 2 exists and the month is valid, so this passes both checks and ends for lack of
        // data.
        d.Fill("edCODEMP", "2").Fill("edCompetencia", "062026");
        dialogs.Expect(TMsgDlgType::mtInformation, "Nenhum dado foi apurado!");
        d.Click("spOK");
        dialogs.VerifyAllShown();
        d.Close();
    }
    // Read after both screens have run, so a row left by any of the refused or empty runs would
    // show up here.
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TAPVALTRANS") + Conta("select count(*) from KPXF_EMP_TAPVALREF"), 0);
    Apura("TfrProcessoLancValeRefeicao");
    EXPECT_EQ(Conta("select sum(BDQUANTIDADE) from KPXF_EMP_TAPVALREF where BDCOMPETENCIA = 202606"), 44) << "22 days each";
}

// The consult opened by the run lists its rows; a quantity typed turns every itinerary of that
// employee and month to "Manual"; a double click fills the run and closes; opened by anything
// else, a double click neither fills nor closes.
TEST_F(ValesTest, TheConsultCorrectsAQuantityByHandAndBringsARowBackOnlyToItsOwnRun) {
    Apura("TfrProcessoLancValeTransporte");
    FormDriver run = Abre("TfrProcessoLancValeTransporte");
    // The employee is left empty so that the consult lists both, and so that the code found there
    // at the end can only have come from the double click.
    run.Fill("edCODEMP", "1").Fill("edCODCOL", "").Fill("edCompetencia", "062026");
    run.Click("spConsulta");
    FormDriver consulta(Aberta("TfrConsultaProcessoLancValeTransporte"));
    const auto linhas = LinhasDaGrade(consulta.Form());
    // Two employees with two itineraries each. The test stops here if rows are missing, because
    // the lines below index into them.
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_THAT(linhas[0], HasSubstr("João Conceição"));
    EXPECT_THAT(linhas[0], HasSubstr("Ônibus Centro"));
    EXPECT_THAT(linhas[0], HasSubstr("Automático"));

    auto& grade = consulta.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK");
    // The column is looked up by its field name, so the test does not depend on the order of the
    // grid's columns.
    int colQuantidade = -1;
    for (int c = 0; c < grade.ColCount(); ++c)
        if (grade.ColunaDaCelula(c) == "BDQUANTIDADE") colQuantidade = c;
    ASSERT_GE(colQuantidade, 0);
    // Grid rows count the header as row 0, while linhas starts at the first data row: grid row 2
    // is linhas[1].
    consulta.EditCell("grGrid_Padrao_VEK", colQuantidade, 2, "40");  // João's second itinerary
    // The new quantity lands on itinerary 2 alone, but the hand-corrected flag (BDTPAPURACAO = 1)
    // lands on both of that employee's rows and on none of the other's.
    EXPECT_EQ(Conta("select BDQUANTIDADE from KPXF_EMP_TAPVALTRANS where BDCODCOL = 1 and BDCODITI = 2"), 40);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TAPVALTRANS where BDCODCOL = 1 and BDTPAPURACAO = 1"), 2);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TAPVALTRANS where BDCODCOL = 2 and BDTPAPURACAO = 1"), 0);
    const auto depois = LinhasDaGrade(consulta.Form());
    EXPECT_THAT(depois[0], HasSubstr("Manual"));
    EXPECT_THAT(depois[1], HasSubstr("Manual"));
    EXPECT_THAT(depois[2], HasSubstr("Automático"));

    dialogs.Expect(TMsgDlgType::mtWarning, "Informe uma quantidade inteira, zero ou maior.");
    // A refused value must leave the stored 44 as it was. Row 3 is the other employee's first
    // itinerary.
    consulta.EditCell("grGrid_Padrao_VEK", colQuantidade, 3, "-2");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select BDQUANTIDADE from KPXF_EMP_TAPVALTRANS where BDCODCOL = 2 and BDCODITI = 1"), 44);

    consulta.SelectCell("grGrid_Padrao_VEK", 1, 3).DblClick("grGrid_Padrao_VEK");  // Maria's row
    // The consult closes itself after filling the run, so it can no longer be found among the open
    // forms.
    EXPECT_EQ(app->FindOpenForm("TfrConsultaProcessoLancValeTransporte"), nullptr);
    EXPECT_EQ(run.Text("edCODCOL"), "2");
    EXPECT_EQ(run.Text("edCompetencia"), "06/2026");

    // Same class and same double click, but owned by the application instead of a run: the form
    // has to stay open.
    FormDriver avulsa = Abre("TfrConsultaProcessoLancValeTransporte");
    avulsa.SelectCell("grGrid_Padrao_VEK", 1, 1).DblClick("grGrid_Padrao_VEK");
    EXPECT_NE(app->FindOpenForm("TfrConsultaProcessoLancValeTransporte"), nullptr) << "another owner: nothing happens";
}

// The child of the interruption test: with its database set, this binary corrects João's second
// itinerary in the consult, as a clerk does. Its script stops when it marks the first itinerary
// hand-corrected (the child itself holds the row the trigger waits on), the quantity already
// written in its transaction; it tells once there.
constexpr const char* kBancoDoFilho = "PM_VALES_BANCO";
// Shared by both processes: the child's MidwayHold and the parent's KillAt get the same word, so
// they agree on the point where the child is stopped.
constexpr const char* kNoMeio = "correcao-pela-metade";
// Printed once the correction has gone through. KillAt receives it too, so a child that got past
// the halfway point can be told from one that was stopped there.
constexpr const char* kFim = "correcao-gravada";

TEST(ValesFilho, CorrigeUmaQuantidade) {
    const char* banco = std::getenv(kBancoDoFilho);
    // In an ordinary run of the whole binary the variable is not set and this test skips itself;
    // it does work only when the parent starts it.
    if (banco == nullptr) GTEST_SKIP() << "the child of the interruption test";
    const ConnectionSettings settings = test::ChildSettings(banco);
    // Built before the screen exists, so the hold is in place by the time the edit reaches the
    // trigger.
    test::MidwayHold parada(settings, kNoMeio);
    test::ChildScreenHost filho(settings, {.units = ValesUnits(), .empresa = kEmpresa, .referencia = 202606});
    auto* tela = dynamic_cast<TForm*>(filho.classes.CreateInstance("TfrConsultaProcessoLancValeTransporte", filho.app.get()));
    ASSERT_NE(tela, nullptr);
    tela->Show();
    FormDriver consulta(*tela);
    consulta.Click("spRemoverFiltro");
    auto& grade = consulta.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK");
    // The same edit as in the consult test, row 2 to 40. When the parent kills the process at the
    // halfway point, execution is still inside EditCell and the lines below never run.
    for (int c = 0; c < grade.ColCount(); ++c)
        if (grade.ColunaDaCelula(c) == "BDQUANTIDADE") consulta.EditCell("grGrid_Padrao_VEK", c, 2, "40");
    parada.Release();
    std::cout << kFim << std::endl;
}

// A program killed (SIGKILL) in the middle of a correction, the quantity written and the other
// itinerary not yet marked, leaves every row as it was: the quantity computed, "Automático".
TEST_F(ValesTest, ACorrectionKilledHalfWayLeavesTheRowsAsTheyWere) {
    Apura("TfrProcessoLancValeTransporte");
    // Opens a new transaction on each call, so the second call sees what is committed after the
    // kill and not an older snapshot. Each line reads employee/itinerary: quantity flag.
    const auto Linhas = [this] {
        std::vector<std::string> linhas;
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        for (const DbRow& r : t.Query("select BDCODCOL, BDCODITI, BDQUANTIDADE, BDTPAPURACAO from KPXF_EMP_TAPVALTRANS order by "
                                      "1, 2")
                                  .rows)
            linhas.push_back(r[0].AsString() + "/" + r[1].AsString() + ": " + r[2].AsString() + " " + r[3].AsString());
        t.Commit();
        return linhas;
    };
    const std::vector<std::string> antes = Linhas();
    // The starting state is pinned down first: 44 vouchers on each row and flag 0, "Automático".
    // Otherwise "unchanged" could pass on an empty table.
    ASSERT_EQ(antes, (std::vector<std::string>{"1/1: 44 0", "1/2: 44 0", "2/1: 44 0", "2/2: 44 0"}));
    // Comes before the trigger, whose body names G_PROGRESSO and T_TRAVA; Firebird needs both to
    // exist when it is created.
    test::MidwayHold::Prepare(db);
    // The clerk edits itinerary 2, so an update reaching itinerary 1 means the quantity is already
    // written and the flagging has begun. gen_id works outside transaction control, so the step is
    // visible to other connections although nothing is committed; the update of T_TRAVA then waits
    // on the row the child holds.
    db.Execute("create trigger T_ESPERA for KPXF_EMP_TAPVALTRANS before update as declare x bigint; begin "
               "if (new.BDCODCOL = 1 and new.BDCODITI = 1) then begin x = gen_id(G_PROGRESSO, 1); update T_TRAVA set ID = ID; "
               "end end");
    // This process lets go of the database before the child opens the same file with an engine
    // lock of its own.
    db.CloseContext();
    // Starts this same executable again through Linux's /proc/self/exe, filtered to the child's
    // test. The environment tells it which database to open and keeps its HOME inside the test's
    // folder.
    test::ChildProcess filho(std::filesystem::read_symlink("/proc/self/exe").string(), {"--gtest_filter=ValesFilho.*"},
                             {{"HOME=" + db.Folder().string(), std::string(kBancoDoFilho) + "=" + db.Path(),
                               test::SeparateEngineLock()}});
    // Must hold before the rows are compared: if the child had not been killed at the halfway
    // point, unchanged rows would prove nothing.
    ASSERT_TRUE(test::MidwayHold::KillAt(filho, kNoMeio, kFim));
    EXPECT_EQ(Linhas(), antes) << "nothing of the killed correction stays";
}

// The receipts for the computed month: one note for a company whose closing day is past 30, the
// employees' items, quantities and values as the PDF shows them.
TEST_F(ValesTest, TheReceiptsPrintTheComputedVouchersAndNoteAClosingDayPast30Once) {
    FormDriver rel = Abre("TfrRelatorioValeTransporte");
    EXPECT_EQ(TfrRelatorioValePadrao::ModeloRelQTZ(1), "Modelo-02_");
    EXPECT_EQ(TfrRelatorioValePadrao::ModeloRelQTZ(0), "Modelo-01_");
    rel.Fill("edCODEMP", "1").Fill("edCompetencia", "").Fill("edDiretorioExportacao", pasta.string());
    // The export checks the competence first and the computed data second, and the folder is still
    // empty after both refusals.
    dialogs.Expect(TMsgDlgType::mtInformation, "Competência não informada!");
    rel.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    rel.Fill("edCompetencia", "062026");
    dialogs.Expect(TMsgDlgType::mtInformation, "O processo de apuração não foi realizado nesta competência!");
    rel.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(std::filesystem::is_empty(pasta));

    Apura("TfrProcessoLancValeTransporte");
    // Inserted after the computation, so it is the report that meets it. The monthly closing day,
    // 25, is within the limit; the voucher's, 31, is past 30 and alone brings the note.
    db.Insert("KPXF_BASE_TEMPPAR", {{"BDCODEMP", kEmpresa}, {"BDREFEMP", 202601}, {"BDFECHAMENTO", 25}, {"BDFECHAMENTOVT", 31}});
    rel.Fill("edNrVias", "2");
    dialogs.ExpectList({"Empresa: 1. O fechamento do mês e fechamento de vale transporte no cadastro da empresa não pode ser "
                        "maior que 30. Verificar o cadastro da empresa"});
    // Matched by its beginning because the rest of the message is the path of the file.
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
    rel.Click("spExportaPDF");
    auto& tela = dynamic_cast<TfrRelatorioValePadrao&>(rel.Form());
    // One PDF holds the receipts of both employees; the e-mail test below gets one file for each.
    ASSERT_EQ(tela.ArquivosGerados().size(), 1u);
    EXPECT_EQ(tela.Inconsistencias_Padrao_Rel->Count(), 1) << "one note however many employees";
    const std::string texto = PdfTexto(tela.ArquivosGerados().front());
    EXPECT_THAT(texto, HasSubstr("Recibo de vale transporte"));
    EXPECT_THAT(texto, HasSubstr("João Conceição"));
    EXPECT_THAT(texto, HasSubstr("Metrô Linha 2"));
    // 44 x 4,40 = 193,60 for the second itinerary; with 44 x 5,00 = 220,00 for the first, the
    // receipt totals 413,60.
    EXPECT_THAT(texto, HasSubstr("193,60"));
    EXPECT_THAT(texto, HasSubstr("413,60"));
    EXPECT_THAT(texto, HasSubstr("Fechamento do vale: dia 31"));
    // Two copies were asked for, so the second has to be numbered as such.
    EXPECT_THAT(texto, HasSubstr("Via: 2"));
    EXPECT_TRUE(rel.Enabled("spApuracao"));
}

// A half-page model prints each receipt with its own header and page number, from the screen's
// counter that restarts at 1 on every preview, on its own margins; a full-page model keeps the
// base's header, page number and margins.
TEST_F(ValesTest, HalfPageReceiptsCarryTheirOwnHeaderPageNumberAndMargins) {
    Apura("TfrProcessoLancValeTransporte");
    FormDriver rel = Abre("TfrRelatorioValeTransporte");
    auto& tela = dynamic_cast<TfrRelatorioValePadrao&>(rel.Form());
    // With this set, the loop reads what went wrong from FListaErros instead of expecting dialogs.
    tela.FProcessoRoboSemDlg = true;
    rel.Fill("edCODEMP", "1").Fill("edCompetencia", "062026");
    struct Folha {
        std::vector<std::string> textos;
        // Starts far to the right so that the first item replaces it; a preview without items
        // keeps 1e9 and fails the margin checks.
        double esquerda = 1e9;
    };
    const auto Previa = [&] {
        rel.Click("spPreviaImpressao");
        Folha f;
        for (const auto& documento : tela.Previa())
            for (const auto& pagina : documento.pages)
                for (const auto& banda : pagina.bands)
                    for (const auto& item : banda.items) {
                        // Empty texts are left out of the search, but their items still count for
                        // the left margin.
                        if (!item.text.empty()) f.textos.push_back(item.text);
                        f.esquerda = std::min(f.esquerda, item.x);
                    }
        return f;
    };
    // Counts the items that contain the text, not its occurrences, so a header printed once gives
    // 1.
    const auto Tem = [](const Folha& f, std::string_view texto) {
        return std::count_if(f.textos.begin(), f.textos.end(), [&](const std::string& t) { return t.find(texto) != std::string::npos; });
    };
    // The second round is what proves the restart: a counter that carried on would number the
    // receipts 3 and 4, and "Página: 1" would be missing. Changing models on the same screen also
    // shows that neither leaves its header or margin behind for the other.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez == 0 ? "first preview" : "second preview");
        rel.Pick("cbModelo", "Modelo-02 - Recibo de vale transporte (meia página)");
        const Folha meia = Previa();
        EXPECT_EQ(tela.FListaErros, std::vector<std::string>{});
        // Two employees make two receipts, each with a page number of its own.
        EXPECT_EQ(Tem(meia, "Página: 1"), 1);
        EXPECT_EQ(Tem(meia, "Página: 2"), 1) << "each receipt numbered, the count starting again";
        EXPECT_EQ(Tem(meia, "Emitido em"), 0) << "no header of the base";
        EXPECT_DOUBLE_EQ(meia.esquerda, 5);
        rel.Pick("cbModelo", "Modelo-02 - Recibo de vale transporte");
        const Folha inteira = Previa();
        EXPECT_EQ(Tem(inteira, "Emitido em"), 1);
        EXPECT_EQ(Tem(inteira, "Página: "), 0);
        EXPECT_DOUBLE_EQ(inteira.esquerda, 10);
    }
}

// Each employee gets his own receipt by e-mail over TLS; one whose mailbox the server refuses is
// told while the other is sent, and the password is nowhere on the screen.
TEST_F(ValesTest, EachEmployeeGetsHisReceiptByEmailAndARefusedRecipientIsToldWhileTheOtherIsSent) {
    Apura("TfrProcessoLancValeTransporte");
    test::TestCertificates certificados;
    test::LocalSmtpServer servidor(certificados, test::LocalSmtpServer::Modo::StartTls);
    servidor.Credenciais("folha@empresa.com.br", "senha-do-smtp-1");
    // The server turns this recipient away, so one of the two messages fails while the connection
    // and login work.
    servidor.Recusa("maria@empresa.com.br");
    // Both settings come before the account is saved and the mail sent: the key file stays in the
    // test's folder, and the CA file lets the client accept the local server's certificate.
    host.SetSetting("secrets.key_file", (pasta / "secrets.key").string());
    host.SetSetting("https.ca_file", certificados.CaFile().string());
    TDadosSMTP conta;
    conta.servidor = "localhost";
    conta.porta = servidor.Porta();
    conta.usuario = "folha@empresa.com.br";
    conta.senha = SecretText("senha-do-smtp-1");
    conta.remetente = "folha@empresa.com.br";
    ConfiguracaoSMTP::Grava(db.Context(), host, ConfiguracaoSMTP::kSistemaFolha, conta);

    FormDriver rel = Abre("TfrRelatorioValeTransporte");
    rel.Fill("edCODEMP", "1").Fill("edCompetencia", "062026");
    ASSERT_TRUE(rel.Visible("spEnviarEmailColaborador"));
    // Registered before the click, because the modal window opens during it and would otherwise
    // have no one to press its button.
    modals.On("TfrEnvioEmailRelatorio", [](FormDriver& envio) { envio.Click("btEnviar"); });
    // The refusal is matched by its beginning, since the reason follows the colon.
    dialogs.ExpectListStart({"E-mail não enviado para maria@empresa.com.br: "});
    dialogs.Expect(TMsgDlgType::mtInformation, "E-mail enviado para joao@empresa.com.br.");
    rel.Click("spEnviarEmailColaborador");
    dialogs.VerifyAllShown();
    auto& tela = dynamic_cast<TfrRelatorioValePadrao&>(rel.Form());
    const auto recebidas = servidor.Mensagens();
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(recebidas[0].para, std::vector<std::string>{"joao@empresa.com.br"});
    EXPECT_TRUE(recebidas[0].tls);
    // The file name is made of company, competence, employee code and name. The check stops at
    // "Jo" because the next letter is not ASCII; such text travels as the Base64 encoded words
    // looked for below.
    EXPECT_THAT(recebidas[0].dados, HasSubstr("1_062026_1_Jo"));
    EXPECT_THAT(recebidas[0].dados, HasSubstr("=?UTF-8?B?"));
    EXPECT_THAT(recebidas[0].dados, Not(HasSubstr("maria")));
    // The password is searched for in the list of notes and in the whole dialog history, the two
    // places where a failed sending leaves text.
    for (const std::string& texto : tela.Inconsistencias_Padrao_Rel->Textos()) EXPECT_THAT(texto, Not(HasSubstr("senha-do-smtp-1")));
    for (const auto& visto : dialogs.History()) EXPECT_THAT(visto.text, Not(HasSubstr("senha-do-smtp-1")));
    // A file was made for each employee, the refused one included. The screen still lists the
    // paths, but the files themselves must be gone.
    EXPECT_TRUE(tela.ArquivosGerados().size() == 2u);
    for (const auto& a : tela.ArquivosGerados()) EXPECT_FALSE(std::filesystem::exists(a)) << "the files of an e-mail do not stay";
}

}  // namespace
}  // namespace
}  // namespace pm
