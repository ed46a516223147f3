// The report folder screen and the mirror's one PDF per employee, driven as a clerk drives them
// over payrolls the engine calculated and stored, the files read back as a person reads them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <signal.h>

#include "platform/core/Texts.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Diretorio_Padrao_VEK.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TPackageUnit.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/vekmodule/TUnattendedRun.h"
#include "reports/RelatoriosUnits.h"
#include "reports/TGeraPdfPorColaborador.h"
#include "reports/TfrCadConfigDirRel.h"
#include "reports/TfrRelatorioEspelhoResumoFolha.h"
#include "support/DbScreenTest.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/TestEngineLock.h"

namespace pm::test {
namespace local_reports_GeraPdfPorColaboradorTest {
namespace {

namespace fs = std::filesystem;
using Gera = TGeraPdfPorColaborador;

// Checks how the mirror of the payroll is written as one PDF per employee, from the file name to a
// run killed halfway. The names are tested alone first; the fixture then stores five calculated
// payrolls of 03/2026 in two companies and drives the folder screen and the mirror screen over
// them. The folder saved by the first screen is where the second writes, so a test configures it
// before generating. The last two tests work as a pair: one is skipped unless environment
// variables are set, and the other starts this same binary with them set and kills it.
TEST(GeraPdfPorColaboradorNomes, FileNamesByKindAndCompanyLoseWhatWouldLeaveTheFolder) {
    // The name is built from the CPF's digits, the person's name, the month and a suffix for the
    // kind: "123.456.789-09" becomes "12345678909". With the company asked for, its code goes in
    // front, as in "1_".
    Gera::TPessoa ana{1, "Padaria", 1, 0, "Ana Souza", "123.456.789-09"};
    struct Caso {
        int tipo;
        bool comEmpresa;
        const char* nome;
    } casos[] = {
        {ccFolhaNormal, false, "12345678909_Ana Souza_202603_Nor"},
        {ccAd13Salario, false, "12345678909_Ana Souza_202603_Adiant13°"},
        {cc13Salario, false, "12345678909_Ana Souza_202603_13°"},
        {ccComp13Salario, false, "12345678909_Ana Souza_202603_Comp13°"},
        {ccAdSalario, false, "12345678909_Ana Souza_202603_Adt"},
        {ccFolhaComplementar, false, "12345678909_Ana Souza_202603_Fcomp"},
        {ccCompetenciaeSocial, false, "12345678909_Ana Souza_202603_CompeSocial"},
        // vacation and loose payrolls: the kind's prefix
        {ccFerias, false, "12345678909_Ana Souza_202603_FE"},
        {ccPLR, false, "12345678909_Ana Souza_202603_FA"},
        {ccFolhaNormal, true, "1_12345678909_Ana Souza_202603_Nor"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Gera::fRetornaNomePorColTer(ana, 202603, c.tipo, c.comEmpresa), c.nome) << c.tipo;
    // This name holds both kinds of slash, double dots, a colon and a tab. None of them may
    // survive, since the result is used as a single file name inside the folder.
    Gera::TPessoa estranho{1, "", 2, 0, "../..\\Jo/ão:\tSilva..", "111"};
    const std::string nome = Gera::fRetornaNomePorColTer(estranho, 202603, ccFolhaNormal, false);
    for (const char* proibido : {"/", "\\", ":", "..", "\t"}) EXPECT_EQ(nome.find(proibido), std::string::npos) << proibido << " in " << nome;
    // A name made only of dots still has to give something usable, here "_". In the second case
    // only the slash is replaced; spaces and the hyphen stay, which keeps the "code - name" form
    // of the company subfolders readable.
    EXPECT_EQ(Gera::NomeSeguro(".."), "_");
    EXPECT_EQ(Gera::NomeSeguro("3 - Loja/Centro"), "3 - Loja_Centro");
}

// Prepares two companies and a temporary folder for each test but configures no report folder, so
// a test starts from an installation without one unless it stores it itself.
class PdfPorColaborador : public DbScreenTest {
protected:
    PdfPorColaborador() : DbScreenTest(TestDatabase::Content::Seeded) {
        Grant("TfrRelatorioEspelhoResumoFolha", TPermissoes::Todas());
        Grant("TfrCadConfigDirRel", TPermissoes::Todas());
        for (const TPackageUnit& unit : RelatoriosUnits()) classes.RegisterUnit(unit);
    }
    // Companies and contracts are written before the payrolls are calculated from them. Four
    // people in company 1 and one in company 2 give the file counts of the tests: 4 for the first
    // company, 5 for both.
    void SetUp() override {
        EmpresaDeTeste(db, 1, "Padaria Pão Quente");
        EmpresaDeTeste(db, 2, "Loja Dois");
        for (int empresa : {1, 2}) RegistroGPS(db, empresa);
        // Carla works for both companies under one CPF.
        ContratoDaPessoa(db, 1, 1, FolhaNormalFixture::Cpf(1), "3000,00", "Carla Dias");
        ContratoDaPessoa(db, 1, 2, FolhaNormalFixture::Cpf(2), "2500,00", "Bruno Lima");
        ContratoDaPessoa(db, 1, 3, FolhaNormalFixture::Cpf(3), "2000,00", "Davi Rocha");
        ContratoDaPessoa(db, 1, 4, FolhaNormalFixture::Cpf(4), "1800,00", "Eva Melo");
        ContratoDaPessoa(db, 2, 7, FolhaNormalFixture::Cpf(1), "1700,00", "Carla Dias");
        for (auto [empresa, col] : {std::pair{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 7}})
            EXPECT_THAT(CalculaFolhaNormal(db, empresa, col), ::testing::IsEmpty());
        pasta = MakeTempFolder();
    }
    void TearDown() override { fs::remove_all(pasta); }

    // Writes the row directly and so passes by the checks of the folder screen; a test can store a
    // folder that doesn't exist, which the screen would refuse.
    void ConfiguraPasta(const fs::path& p) {
        db.Insert("KPXF_BASE_DIR_REL", {{"BDCODIGO", 1}, {"BDDIRETORIO", p.string()}});
    }
    // Must be called before Gerar, which works on the driver kept here. The competence is typed
    // month first, "032026", and shows up in the file names as 202603.
    TfrRelatorioEspelhoResumoFolha& Espelho(const char* empresas) {
        auto* tela = Open<TfrRelatorioEspelhoResumoFolha>();
        driver = std::make_unique<FormDriver>(*tela);
        driver->Fill("edCODEMP", empresas).Fill("edREFFN", "032026");
        return *tela;
    }
    // The button's menu item, as a person picks it.
    void Gerar() {
        auto& tela = dynamic_cast<TfrRelatorioEspelhoResumoFolha&>(driver->Form());
        // An ASSERT in a helper leaves only the helper: with another caption the item isn't
        // clicked, while the calling test continues and fails on its own expectations too.
        ASSERT_EQ(tela.mnGerarPdfPorCol->Caption(), "Realizar geração de PDF por colaborador");
        tela.mnGerarPdfPorCol->Click();
    }
    // Every PDF under the folder, by its path from the folder.
    std::vector<std::string> Arquivos() const {
        std::vector<std::string> nomes;
        // Only regular files are listed, so a company subfolder, or a folder standing where a file
        // should go, isn't counted.
        for (const auto& e : fs::recursive_directory_iterator(pasta))
            if (e.is_regular_file()) nomes.push_back(fs::relative(e.path(), pasta).string());
        // Directory iteration has no defined order, and the tests compare whole lists.
        std::sort(nomes.begin(), nomes.end());
        return nomes;
    }
    // The number selects the CPF and isn't the employee's code: the person with code 7 in company
    // 2 has the CPF of number 1, so both of her files get the same name.
    static std::string Nome(int cpfDe, const char* nome) {
        return OnlyDigits(FolhaNormalFixture::Cpf(cpfDe)) + "_" + nome + "_202603_Nor.pdf";
    }

    std::unique_ptr<FormDriver> driver;
    fs::path pasta;
};

// Tries a missing folder and then an existing one with spaces around or after it; each is refused.
// Only the exact path is stored, after which the button is disabled because nothing is left to
// save.
TEST_F(PdfPorColaborador, TheFolderScreenStoresOneTrimmedFolderOnlyWhenItExists) {
    auto* tela = Open<TfrCadConfigDirRel>();
    FormDriver d(*tela);
    EXPECT_FALSE(tela->spOK->Enabled()) << "nothing typed yet";
    dialogs.Expect(TMsgDlgType::mtInformation, "Diretório inválido!");
    d.Type("edDiretorio", (pasta / "nao-existe").string());
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // The refused folder must not have left a row behind.
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_BASE_DIR_REL").AsInt32(), 0);
    d.Type("edDiretorio", "  " + pasta.string() + "  ");
    dialogs.Expect(TMsgDlgType::mtInformation, "Diretório inválido!");
    d.Click("spOK");  // checked as typed
    dialogs.VerifyAllShown();
    d.Type("edDiretorio", pasta.string() + "  ");
    dialogs.Expect(TMsgDlgType::mtInformation, "Diretório inválido!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    d.Type("edDiretorio", pasta.string());
    d.Click("spOK");
    EXPECT_FALSE(tela->spOK->Enabled());
    EXPECT_EQ(db.QueryValue("select BDDIRETORIO from KPXF_BASE_DIR_REL where BDCODIGO = 1").AsString(), pasta.string());
    tela->Close();

    // Shown again, the folder stored; a second save changes the one row.
    const fs::path outra = pasta / "outra";
    // The second folder has to exist before it is saved, or the screen would refuse it and the row
    // would keep the first one.
    fs::create_directory(outra);
    auto* denovo = Open<TfrCadConfigDirRel>();
    FormDriver d2(*denovo);
    EXPECT_EQ(denovo->edDiretorio->Text(), pasta.string());
    d2.Type("edDiretorio", outra.string());
    d2.Click("spOK");
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_BASE_DIR_REL").AsInt32(), 1);
    EXPECT_EQ(db.QueryValue("select BDDIRETORIO from KPXF_BASE_DIR_REL").AsString(), outra.string());
}

// The folder is chosen in the folder dialog, which starts at the folder typed: F4 or a double
// click open it; cancelled, the folder typed stays and nothing is to be saved.
TEST_F(PdfPorColaborador, TheFolderIsChosenInTheFolderDialogStartingAtTheOneTyped) {
    ConfiguraPasta(pasta);
    const fs::path escolhida = pasta / "escolhida";
    fs::create_directory(escolhida);
    auto* tela = Open<TfrCadConfigDirRel>();
    FormDriver d(*tela);
    // The first argument is the folder where the dialog must start and the second is the answer
    // given to it; nullopt stands for a cancel.
    dialogs.ExpectChooseFolder(pasta.string(), std::nullopt);
    d.KeyOn("edDiretorio", VK_F4);
    dialogs.VerifyAllShown();
    EXPECT_EQ(tela->edDiretorio->Text(), pasta.string());
    EXPECT_FALSE(tela->spOK->Enabled());
    dialogs.ExpectChooseFolder(pasta.string(), escolhida.string());
    d.DblClick("edDiretorio");
    dialogs.VerifyAllShown();
    EXPECT_EQ(tela->edDiretorio->Text(), escolhida.string());
    // Choosing another folder counts as a change, so the button is enabled just as if the path had
    // been typed.
    ASSERT_TRUE(tela->spOK->Enabled());
    d.Click("spOK");
    EXPECT_EQ(db.QueryValue("select BDDIRETORIO from KPXF_BASE_DIR_REL").AsString(), escolhida.string());
}

// The folder serves the whole installation: a user who may only consult the screen changes nothing.
TEST_F(PdfPorColaborador, ChangingTheFolderNeedsTheScreensChangeRight) {
    ConfiguraPasta(pasta);
    // Given before the screen opens, this leaves the user with consultation alone in place of the
    // full rights granted by the constructor.
    Grant("TfrCadConfigDirRel", TPermissoes{TPrivilegio::Consulta});
    auto* tela = Open<TfrCadConfigDirRel>();
    FormDriver d(*tela);
    const fs::path outra = pasta / "outra";
    // The new folder exists, so the refusal can only come from the missing right.
    fs::create_directory(outra);
    d.Type("edDiretorio", outra.string());
    dialogs.Expect(TMsgDlgType::mtWarning, "Usuário sem permissão para alterar registros nesta tela!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select BDDIRETORIO from KPXF_BASE_DIR_REL").AsString(), pasta.string());
}

// The same open screen is used twice, with the folder stored in between. The second message
// differs from the first, which shows that the configuration is read at each generation and not
// when the screen opens.
TEST_F(PdfPorColaborador, WithoutAFolderOrWithOneThatIsGoneNothingIsGenerated) {
    Espelho("1");
    dialogs.Expect(TMsgDlgType::mtWarning, Gera::kSemDiretorio);
    Gerar();
    dialogs.VerifyAllShown();
    ConfiguraPasta(pasta / "sumiu");
    dialogs.Expect(TMsgDlgType::mtWarning, Gera::kDiretorioInvalido);
    Gerar();
    dialogs.VerifyAllShown();
    EXPECT_TRUE(Arquivos().empty());
}

// Two companies: a subfolder each, Carla's two payrolls two files; the screen shows its filters again.
TEST_F(PdfPorColaborador, TwoCompaniesWriteIntoASubfolderEachAndTheScreenIsLeftAsItWas) {
    ConfiguraPasta(pasta);
    auto& tela = Espelho("1;2");
    driver->Fill("edCODCOLCON", "");
    // The text is kept as the screen shows it after filling, so the comparison at the end covers
    // any formatting the field applies.
    const std::string empresaAntes = tela.edCODEMP->Text();
    // Four files from company 1 and one from company 2 make the 5 of the message.
    dialogs.Expect(TMsgDlgType::mtInformation, std::string(Gera::kSucesso) + "\n5 arquivos gerados em " + pasta.string() + ".");
    Gerar();
    dialogs.VerifyAllShown();
    EXPECT_THAT(Arquivos(), ::testing::ElementsAre("1 - Padaria Pão Quente/" + Nome(1, "Carla Dias"),
                                                   "1 - Padaria Pão Quente/" + Nome(2, "Bruno Lima"),
                                                   "1 - Padaria Pão Quente/" + Nome(3, "Davi Rocha"),
                                                   "1 - Padaria Pão Quente/" + Nome(4, "Eva Melo"),
                                                   "2 - Loja Dois/" + Nome(1, "Carla Dias")));
    // Each file is the mirror of its person only, in his company.
    const std::string carla2 = PdfText(pasta / "2 - Loja Dois" / Nome(1, "Carla Dias"));
    // Code 7 is hers in company 2 only; in company 1 she has code 1. Finding it proves that the
    // mirror came from the right company.
    EXPECT_NE(carla2.find("7 - Carla Dias"), std::string::npos) << carla2;
    EXPECT_EQ(carla2.find("Bruno Lima"), std::string::npos);
    const std::string bruno = PdfText(pasta / "1 - Padaria Pão Quente" / Nome(2, "Bruno Lima"));
    EXPECT_NE(bruno.find("2 - Bruno Lima"), std::string::npos);
    EXPECT_EQ(bruno.find("Carla Dias"), std::string::npos);
    EXPECT_EQ(tela.edCODEMP->Text(), empresaAntes);
    EXPECT_EQ(tela.edCODCOLCON->Text(), "");
    EXPECT_EQ(tela.edCodAut->Text(), "");
    // After a run started by a person, the unattended flag is false and its folder empty. A task's
    // run differs on purpose: there both values stay set.
    EXPECT_FALSE(tela.FProcessoRoboSemDlg);
    EXPECT_TRUE(tela.FDirProcessoRoboSemDlg.empty());
}

// A task writes every company into the one folder: Carla's files of the two companies would take
// one name, the second overwriting the first, without the company in it.
TEST_F(PdfPorColaborador, ATaskWritingSeveralCompaniesIntoOneFolderNamesTheCompany) {
    ConfiguraPasta(pasta);
    // This switch is the one difference in the setup from the previous test. With it the two
    // companies share a folder and the names gain "1_" and "2_".
    host.SetServiceZorel(true);
    Espelho("1;2");
    dialogs.Expect(TMsgDlgType::mtInformation, std::string(Gera::kSucesso) + "\n5 arquivos gerados em " + pasta.string() + ".");
    Gerar();
    dialogs.VerifyAllShown();
    EXPECT_THAT(Arquivos(), ::testing::Contains("1_" + Nome(1, "Carla Dias")));
    EXPECT_THAT(Arquivos(), ::testing::Contains("2_" + Nome(1, "Carla Dias")));
    // Had one file of the shared CPF overwritten the other, there would be 4.
    EXPECT_EQ(Arquivos().size(), 5u);
}

TEST_F(PdfPorColaborador, OneCompanyWritesIntoTheFolderItselfAndCancelKeepsTheWholeFilesWritten) {
    ConfiguraPasta(pasta);
    Espelho("1");
    // The person presses Cancel while the fourth file is being prepared.
    app->SetHostPump([&] {
        // The pump runs while the generation is going on. It does nothing until three files are in
        // the folder, then looks for the progress window among the open forms and cancels through
        // it, so the run stops with exactly three.
        if (Arquivos().size() < 3) return;
        for (TForm* f : app->OpenForms())
            if (auto* status = dynamic_cast<TfrStatusProcesso*>(f)) status->Cancela();
    });
    dialogs.Expect(TMsgDlgType::mtInformation, std::string(Gera::kCancelado) + "\n3 arquivos gerados em " + pasta.string() + ".");
    Gerar();
    dialogs.VerifyAllShown();
    // The pump holds references to this test's objects, so it is removed before they go out of
    // scope.
    app->SetHostPump(nullptr);
    const auto arquivos = Arquivos();
    ASSERT_EQ(arquivos.size(), 3u);
    for (const std::string& a : arquivos) {
        EXPECT_EQ(a.find('/'), std::string::npos) << "one company: no subfolder";
        // Reading back one page from each file shows that cancelling left no partly written PDF
        // among the three.
        EXPECT_EQ(PdfPages(pasta / a), 1) << a;
    }
    for (TForm* f : app->OpenForms()) EXPECT_EQ(dynamic_cast<TfrStatusProcesso*>(f), nullptr) << "the progress window is gone";
}

// A file that cannot be written is no success: the message counts what was written and names whose failed.
TEST_F(PdfPorColaborador, AFileThatCannotBeWrittenIsNamedInsteadOfASuccess) {
    ConfiguraPasta(pasta);
    // Bruno's file cannot take its name: a folder holds it.
    fs::create_directory(pasta / Nome(2, "Bruno Lima"));
    Espelho("1");
    // Two messages are expected in this order: first the failure with the full path, then the
    // summary. The summary counts the 3 files that were written out of 4 and names the person left
    // out as company/code - name, "1/2 - ".
    dialogs.ExpectListStart({"Não foi possível gravar o arquivo " + (pasta / Nome(2, "Bruno Lima")).string()});
    dialogs.Expect(TMsgDlgType::mtWarning, "3 arquivos gerados em " + pasta.string() +
                                               ".\nNão foi possível gerar o arquivo de:\n1/2 - Bruno Lima");
    Gerar();
    dialogs.VerifyAllShown();
}


// A task presses the button of the per-employee files, nobody watching: the month's mirror of each
// employee of the company typed, one whole file each in the configured folder, every one of them
// listed as the run's files; the screen keeps the task's folder for what it presses next.
TEST_F(PdfPorColaborador, PressedUnattendedTheButtonWritesAndListsEachEmployeesFile) {
    ConfiguraPasta(pasta);
    const nlohmann::ordered_json valores = {{"cod_empresa", 1}, {"referencia", 202603}, {"diretorio_rel", pasta.string()}};
    // The steps follow the order a task uses: open the screen, fill it from the values, press the
    // button. The values carry the reference as the number 202603, not as the typed "032026".
    TUnattendedRun execucao(*app, valores);
    auto& tela = dynamic_cast<TfrRelatorioEspelhoResumoFolha&>(execucao.Open("TfrRelatorioEspelhoResumoFolha"));
    execucao.Fill();
    const TUnattendedOutcome saida = execucao.Press("spExportaPDFCol");
    const std::pair<int, const char*> pessoas[] = {{1, "Carla Dias"}, {2, "Bruno Lima"}, {3, "Davi Rocha"}, {4, "Eva Melo"}};
    std::vector<std::string> esperados;
    for (const auto& [codigo, nome] : pessoas) esperados.push_back((pasta / Nome(codigo, nome)).string());
    EXPECT_TRUE(saida.concluded);
    // The vectors are compared in order, so the run has to list its files by employee code, with
    // full paths.
    EXPECT_EQ(saida.arquivos, esperados);
    for (const auto& [codigo, nome] : pessoas) {
        SCOPED_TRACE(nome);
        const fs::path arquivo = pasta / Nome(codigo, nome);
        ASSERT_TRUE(fs::exists(arquivo));
        EXPECT_EQ(PdfPages(arquivo), 1);
        const std::string texto = PdfText(arquivo);
        EXPECT_NE(texto.find(std::to_string(codigo) + " - " + nome), std::string::npos) << texto;
        // Looks for the names of the other three people in each file, since a mirror holding
        // everybody would still contain the right person.
        for (const auto& [outro, outroNome] : pessoas) {
            if (outro != codigo) {
                EXPECT_EQ(texto.find(outroNome), std::string::npos) << outroNome;
            }
        }
    }
    // The listing also takes in temporary files, so a leftover from writing would raise the count
    // above 4.
    EXPECT_EQ(Arquivos().size(), 4u) << "nothing else in the folder";
    // With nobody watching, the closing message is collected among the run's occurrences, where
    // the task can read it.
    std::vector<std::string> mensagens;
    for (const auto& o : saida.occurrences) mensagens.push_back(o.texto);
    EXPECT_THAT(mensagens, ::testing::Contains(std::string(Gera::kSucesso) + "\n4 arquivos gerados em " + pasta.string() + "."));
    EXPECT_TRUE(tela.FProcessoRoboSemDlg);
    EXPECT_EQ(tela.FDirProcessoRoboSemDlg, pasta.string());
}


// The child's database and folder: set, this binary writes the month's mirror of each employee
// there, unattended (as a task does).
constexpr const char* kBancoDoFilho = "PM_ESPELHO_COL_BANCO";
constexpr const char* kPastaDoFilho = "PM_ESPELHO_COL_PASTA";
// The child's expected message spells out "12 arquivos", so a change here has to be made there
// too.
constexpr int kColaboradores = 12;

// In an ordinary run the variable is absent and the test skips itself. Started by the test below,
// it opens that test's database, configures the folder and generates the files of company 1
// without using the menu.
TEST(EspelhoPorColaboradorFilho, GravaOsEspelhosDoMesSemAssistencia) {
    const char* banco = std::getenv(kBancoDoFilho);
    if (banco == nullptr) GTEST_SKIP() << "the child of the interrupted per-employee run";
    ChildScreenHost filho(ChildSettings(banco), {.usuario = {1, "Tarefa", true}, .units = {}, .empresa = 1, .referencia = 202603});
    {
        // The inner block ends the transaction before the screen opens, so the folder is already
        // committed when it is read. The parent starts several children over one database, and
        // "update or insert" with its matching clause keeps a single row for code 1 however often
        // this runs.
        Transaction t(filho.db.Connection(), filho.db.WriteOptions());
        t.Execute("update or insert into KPXF_BASE_DIR_REL (BDCODIGO, BDDIRETORIO) values (1, ?) matching (BDCODIGO)",
                  {std::string(std::getenv(kPastaDoFilho))});
        t.Commit();
    }
    auto* tela = Create<TfrRelatorioEspelhoResumoFolha>(filho.app.get());
    tela->Show();
    tela->FProcessoRoboSemDlg = true;
    FormDriver d(*tela);
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026");
    filho.dialogs.Expect(TMsgDlgType::mtInformation,
                         std::string(Gera::kSucesso) + "\n12 arquivos gerados em " + std::getenv(kPastaDoFilho) + ".");
    Gera(*tela).Executa();
}

// Killed (kill -9) at spread moments of the run: every file under a final name is a whole mirror.
TEST(EspelhoPorColaboradorInterrompido, AKillInTheMiddleOfTheRunLeavesOnlyWholeFilesUnderFinalNames) {
    TestDatabase db(TestDatabase::Content::Seeded);
    EmpresaDeTeste(db, 1, "Padaria Pão Quente");
    RegistroGPS(db, 1);
    for (int codigo = 1; codigo <= kColaboradores; ++codigo) {
        auto c = FolhaNormalFixture::Colaborador(codigo, "2500,00");
        c.nome = "Colaborador " + std::to_string(codigo);
        // Each contract is committed before its payroll is calculated, so the calculation finds it
        // stored.
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(c, TReferencia_VEK(202001));
        t.Commit();
        CalculaFolhaNormal(db, 1, codigo);
    }
    // The parent lets go of its database context before any child opens the same file by its path.
    db.CloseContext();
    const fs::path pasta = db.Folder() / "espelhos";
    // Runs the binary of this very process, found through /proc/self/exe, restricted to the child
    // test. The environment carries the database and the folder and gives the child its own HOME
    // and engine lock setting.
    auto filho = [&] {
        return ChildProcess(fs::read_symlink("/proc/self/exe").string(),
                            {"--gtest_filter=EspelhoPorColaboradorFilho.GravaOsEspelhosDoMesSemAssistencia"},
                            {{"HOME=" + db.Folder().string(), std::string(kBancoDoFilho) + "=" + db.Path(),
                              std::string(kPastaDoFilho) + "=" + pasta.string(), SeparateEngineLock()}});
    };
    // Names beginning with ".pm-" are not final names and may belong to a file still being
    // written, so they are left out. The folder has to exist when this is called.
    auto finais = [&] {
        std::vector<fs::path> nomes;
        for (const auto& e : fs::directory_iterator(pasta))
            if (!e.path().filename().string().starts_with(".pm-")) nomes.push_back(e.path());
        return nomes;
    };
    // With 12 employees the kills come once 1, 6 and 11 files are there: at the start, in the
    // middle and just before the end.
    for (size_t gravados : {size_t{1}, size_t{kColaboradores / 2}, size_t{kColaboradores - 1}}) {
        SCOPED_TRACE("killed after " + std::to_string(gravados) + " files");
        // The folder is emptied each round, so the count refers only to the child about to start.
        fs::remove_all(pasta);
        fs::create_directories(pasta);
        {
            ChildProcess processo = filho();
            // Polls at very short intervals in order to kill soon after the wanted file appears.
            // If the child ends first there is nothing to interrupt, and the test stops with the
            // child's output instead of waiting forever.
            while (finais().size() < gravados) {
                ASSERT_FALSE(processo.EndsWithin(std::chrono::milliseconds(0))) << "the run ended first: " << processo.Output();
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
            // SIGKILL can't be caught, so no cleanup of the child runs. Waiting for its end
            // ensures that nothing more is written while the files are examined.
            processo.Kill(SIGKILL);
            processo.Wait();
        }
        const std::vector<fs::path> arquivos = finais();
        // The child may finish another file between the last poll and the kill, so more than the
        // wanted number is accepted. All 12 is not, because then the run would not have been
        // interrupted.
        EXPECT_GE(arquivos.size(), gravados);
        EXPECT_LT(arquivos.size(), static_cast<size_t>(kColaboradores));
        for (const fs::path& arquivo : arquivos) {
            const std::string nome = arquivo.filename().string();
            ASSERT_TRUE(nome.ends_with("_202603_Nor.pdf")) << nome;
            // Takes what lies between the first underscore and the fixed ending: a name with
            // "_Colaborador 3_202603_Nor.pdf" after the CPF gives "Colaborador 3", which must be
            // readable inside the PDF.
            const std::string quem = nome.substr(nome.find('_') + 1, nome.size() - nome.find('_') - 1 - std::string("_202603_Nor.pdf").size());
            EXPECT_NE(PdfText(arquivo).find(quem), std::string::npos) << nome << " is not whole";
        }
    }
    // Run to its end, the same run writes every file.
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    ChildProcess inteiro = filho();
    // The child's exit code also covers its own check of the success message, so 0 means that it
    // reported 12 files, and the next line counts them in the folder.
    EXPECT_EQ(inteiro.Wait(), 0) << inteiro.Output();
    EXPECT_EQ(finais().size(), static_cast<size_t>(kColaboradores));
}

}  // namespace
}  // namespace
}  // namespace pm::test
