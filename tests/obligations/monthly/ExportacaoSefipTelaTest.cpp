/*
 * Drives the Sefip export screen as a clerk, an automated task and an unattended run would, then
 * compares what reached the disk, the database and the dialogs. Expected dialogs are queued first,
 * the fields are filled, and leaving the folder field starts the export, so every expectation has
 * to be in place before that last step. A run writes sefip.re in a VEK.SEFIP tree below the typed
 * folder and stores the same lines in KPX_ARQ_EXP_SEFIP_REG. Later tests start this same binary as
 * a child process and kill it half-way, to show that tree and stored rows survive together.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "obligations/monthly/ObrigacoesMensaisUnits.h"
#include "obligations/monthly/TfrDadosProcessoSefip.h"
#include "obligations/monthly/TfrExportacaoSefip.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/sefip_Fixture.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Diretorio_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/screens/paycontrols/TEdit_ColCon.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekmodule/TUnattendedRun.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/ConferenteSefip.h"
#include "support/DbScreenTest.h"
#include "support/TestEngineLock.h"

namespace pm {
namespace local_obligations_monthly_ExportacaoSefipTelaTest {
namespace {

namespace fs = std::filesystem;

// The notice listed after a successful export of the loaded month. Tests expecting success queue
// it with ExpectList next to the success message, since the list comes as a second dialog.
constexpr const char* kMaternidade =
    "Conforme NOTA TÉCNICA 20/2020 e PARECER SEI Nº 18361/2020/ME, a partir de 11/2015 os valores de salário maternidade passam a "
    "não ter incidência previdenciária patronal (20% + RAT+Terceiros).";

// Binary mode keeps the CRLF pairs that Linhas splits on. A file that cannot be opened gives an
// empty string and no error, so a comparison of two reads means something only when the first is
// known to have content.
std::string Le(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits at CRLF and drops the separators. The CRLF that ends the last line adds no empty element:
// "a\r\nb\r\n" gives "a" and "b", because the index then equals the size of the text. An empty
// file gives no lines.
std::vector<std::string> Linhas(const fs::path& p) {
    std::vector<std::string> linhas;
    const std::string t = Le(p);
    size_t i = 0;
    while (i < t.size()) {
        const size_t f = t.find("\r\n", i);
        linhas.push_back(t.substr(i, f - i));
        i = f + 2;
    }
    return linhas;
}

// Gives each test the month loaded for company 1, a temporary folder of its own and an answer to
// the maternity notice, which would otherwise meet the test on opening the screen.
class ExportacaoSefipTelaTest : public test::DbScreenTest {
protected:
    // The handler has to be registered before Abre, as the notice comes while the screen opens. A
    // test that wants another answer calls modals.On again with the same name, which takes the
    // place of this one.
    void SetUp() override {
        test::CarregaMesSefip(db);
        pasta = test::MakeTempFolder();
        // The notice of the maternity pay, ticked away the first time.
        modals.On("TfrMensagemSefip", [](FormDriver& m) {
            m.Check("ckNaoExibir", true);
            m.Click("spOK");
        });
    }
    void TearDown() override { fs::remove_all(pasta); }

    TfrExportacaoSefip* Abre() { return Open<TfrExportacaoSefip>(); }
    // A person fills the screen and leaves the folder field: the export runs.
    void Exporta(TfrExportacaoSefip& tela, const std::string& imposto, const std::string& empresa, const std::string& competencia,
                 const std::string& diretorio) {
        // The order matters: edArquivo comes last because leaving it runs the export with whatever
        // the other fields hold by then. The month is typed with the month first, 032026 for March
        // 2026.
        FormDriver d(tela);
        d.Fill("edCodImp", imposto);
        d.Fill("edCodEmp", empresa);
        d.Fill("edReferencia", competencia);
        d.Fill("edArquivo", diretorio);
    }
    fs::path pasta;
};

TEST_F(ExportacaoSefipTelaTest, APersonExportsTheMonthAndTheFileIsTheStoredExport) {
    auto* tela = Abre();
    const fs::path arquivo = pasta / "VEK.SEFIP" / "Cont.9" / "Rec.115" / "Mod.0" / "sefip.re";
    // The message names the folder that holds sefip.re and not the file, hence parent_path. The
    // path is built from the accountant 9, the collection code 115 and the modality 0.
    dialogs.Expect(TMsgDlgType::mtInformation, "Exportação realizada com sucesso!\r\r^Foram gerados os seguintes arquivos: \r\r" +
                                                   arquivo.parent_path().string());
    dialogs.ExpectList({kMaternidade});
    Exporta(*tela, "115", "1", "032026", pasta.string());
    dialogs.VerifyAllShown();
    EXPECT_EQ(tela->edCodCont->Text(), "9") << "the company's accountant";
    // A finished export leaves Confirmar disabled. Leaving the company field enables it again
    // further down without exporting, which the final count of one stored export proves.
    EXPECT_FALSE(tela->spConfirmar->Enabled());
    const auto linhas = Linhas(arquivo);
    // 00, 10, seven workers (30), the leave and the dismissal (32), 90
    ASSERT_EQ(linhas.size(), 12u);
    const int chave = db.QueryValue("select max(BDCHAVE) from KPX_ARQ_EXP_SEFIP").AsInt32();
    // BDORDEMARQ counts from 1 while the vector counts from 0, so linhas[0] is looked up as order
    // 1 and linhas[11] as order 12. The stored text must equal the file's line to the character,
    // padding included.
    for (size_t i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(db.QueryValue("select BDREGISTRO from KPX_ARQ_EXP_SEFIP_REG where BDCHAVE = ? and BDORDEMARQ = ?",
                                {chave, static_cast<int>(i + 1)})
                      .AsString(),
                  linhas[i]);
    // The header turns the typed 032026 round into year and month, 202603.
    EXPECT_EQ(test::LeLinhaSefip(linhas[0]).at("competencia"), "202603");
    EXPECT_EQ(db.QueryValue("select count(*) from TLOG_EVENTOS where BDFORM = 'TfrExportacaoSefip'").AsInt32(), 1);

    // Leaving the company field enables Confirmar again.
    FormDriver(*tela).Fill("edCodEmp", "1");
    EXPECT_TRUE(tela->spConfirmar->Enabled());
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_ARQ_EXP_SEFIP").AsInt32(), 1);
}

TEST_F(ExportacaoSefipTelaTest, TheNoticeComesUntilThePersonTicksItAway) {
    // Takes the place of the SetUp handler, which would tick the notice away at the first opening.
    // The runs add up over the whole test: two openings without the tick make 2, the third ticks
    // it and makes 3, the fourth shows nothing and leaves it at 3.
    modals.On("TfrMensagemSefip", [](FormDriver& m) { m.Click("spOK"); });
    Abre()->Free();
    Abre()->Free();
    EXPECT_EQ(modals.Runs("TfrMensagemSefip"), 2);
    modals.On("TfrMensagemSefip", [](FormDriver& m) {
        m.Check("ckNaoExibir", true);
        m.Click("spOK");
    });
    Abre()->Free();
    Abre()->Free();
    EXPECT_EQ(modals.Runs("TfrMensagemSefip"), 3);
}

TEST_F(ExportacaoSefipTelaTest, TheTypedFolderGetsVekSefipBelowIt) {
    struct Caso {
        std::string digitado;
        fs::path arquivo;
    };
    const std::string base = pasta.string();
    // The folders are typed with backslashes, as on Windows, and must still come out as real
    // subfolders of the temporary folder. The folders nova, outra and x do not exist beforehand,
    // so the export has to create them, and a trailing backslash must not add a level.
    const Caso casos[] = {
        {base, pasta / "VEK.SEFIP" / "Cont.9" / "Rec.115" / "Mod.0" / "sefip.re"},
        {base + "\\nova", pasta / "nova" / "VEK.SEFIP" / "Cont.9" / "Rec.115" / "Mod.0" / "sefip.re"},
        {base + "\\outra\\", pasta / "outra" / "VEK.SEFIP" / "Cont.9" / "Rec.115" / "Mod.0" / "sefip.re"},
        // A folder already named VEK.SEFIP passes the check and gets a further one below it.
        {base + "\\x\\VEK.SEFIP", pasta / "x" / "VEK.SEFIP" / "VEK.SEFIP" / "Cont.9" / "Rec.115" / "Mod.0" / "sefip.re"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        auto* tela = Abre();
        dialogs.ExpectStart(TMsgDlgType::mtInformation, "Exportação realizada com sucesso!");
        dialogs.ExpectList({kMaternidade});
        Exporta(*tela, "115", "1", "032026", c.digitado);
        dialogs.VerifyAllShown();
        EXPECT_TRUE(fs::exists(c.arquivo));
        // Each case opens a screen of its own, so the screen is freed before the next one starts
        // with empty fields.
        tela->Free();
    }
}

TEST_F(ExportacaoSefipTelaTest, AFailedRunLeavesTheEarlierTreeAndStoredExportsAsTheyWere) {
    auto* tela = Abre();
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Exportação realizada com sucesso!");
    dialogs.ExpectList({kMaternidade});
    Exporta(*tela, "115", "1", "032026", pasta.string());
    const fs::path arquivo = pasta / "VEK.SEFIP" / "Cont.9" / "Rec.115" / "Mod.0" / "sefip.re";
    const std::string antes = Le(arquivo);
    // A file the export did not write, put inside the tree, tells the two outcomes apart: it must
    // outlive the failed run and be gone after the successful one, which replaces the tree as a
    // whole and does not merge into it.
    std::ofstream(pasta / "VEK.SEFIP" / "nota.txt") << "do usuário";

    // A PIS of twelve digits cannot be written: the run fails before the tree changes.
    db.Execute("update KPXF_EMP_TFOLHANORMAL set BDBFGTSFN = 99999999999999 where BDCODCOL = 101");
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Erro ao exportar os dados para ^Sefip: \r");
    // The company is filled again before the folder because the first export left the screen
    // confirmed. Leaving the company field makes it ready for another run, which leaving the
    // folder then starts.
    FormDriver(*tela).Fill("edCodEmp", "1").Fill("edArquivo", pasta.string());
    dialogs.VerifyAllShown();
    EXPECT_EQ(Le(arquivo), antes);
    EXPECT_TRUE(fs::exists(pasta / "VEK.SEFIP" / "nota.txt"));
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_ARQ_EXP_SEFIP").AsInt32(), 1);
    // Looks at the parent folder, not inside the tree: a new tree that was begun beside the old
    // one would show up here under another name.
    for (const auto& e : fs::directory_iterator(pasta)) EXPECT_EQ(e.path().filename(), "VEK.SEFIP") << "nothing left beside it";

    // A whole run replaces the tree: what the earlier one held goes.
    db.Execute("update KPXF_EMP_TFOLHANORMAL set BDBFGTSFN = 3000 where BDCODCOL = 101");
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Exportação realizada com sucesso!");
    dialogs.ExpectList({kMaternidade});
    FormDriver(*tela).Fill("edCodEmp", "1").Fill("edArquivo", pasta.string());
    dialogs.VerifyAllShown();
    EXPECT_FALSE(fs::exists(pasta / "VEK.SEFIP" / "nota.txt"));
    EXPECT_TRUE(fs::exists(arquivo));
}

// The file read back from the disk passes the layout's checker; with the company's CEP and the
// sick leave's SEFIP code missing the export names both and writes no file at all.
TEST_F(ExportacaoSefipTelaTest, TheWrittenFilePassesTheLayoutAndAMissingDatumWritesNoFile) {
    auto* tela = Abre();
    const fs::path arquivo = pasta / "VEK.SEFIP" / "Cont.9" / "Rec.115" / "Mod.0" / "sefip.re";
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Exportação realizada com sucesso!");
    dialogs.ExpectList({kMaternidade});
    Exporta(*tela, "115", "1", "032026", pasta.string());
    dialogs.VerifyAllShown();
    // The checker returns its findings as texts, so comparing with an empty vector prints them
    // when the test fails, where a plain test for emptiness would not.
    EXPECT_EQ(test::ConferenteSefip().Confere(Linhas(arquivo)), std::vector<std::string>{});
    tela->Free();

    // Two separate data are removed so that the list must name both in one run. An export that
    // stopped at the first problem would show the CEP alone and fail the expectation.
    db.Execute("update TEMPRESAS_REF set BDCEPEMP = null where BDCODEMP = 1");
    db.Execute("update KPX_BASE_TPREPSIT_DIA set BDCODMFGENT = null where BDCODSIT = 1");
    tela = Abre();
    dialogs.Expect(TMsgDlgType::mtInformation, "Erro ao exportar os dados para ^Sefip");
    dialogs.ExpectList({"Empresa 1 sem CEP válido.",
                        "Colaborador 104 da empresa 1: a situação 1 - Doença mais de 15 dias não tem o código de movimentação da "
                        "Sefip do afastamento (Cadastro de situações)."});
    // Goes to another folder than the first run, whose tree still stands in pasta. In the same
    // folder the check for a missing Cont.9 would meet the earlier export.
    Exporta(*tela, "115", "1", "032026", (pasta / "2").string());
    dialogs.VerifyAllShown();
    EXPECT_FALSE(fs::exists(pasta / "2" / "VEK.SEFIP" / "Cont.9")) << "no file of the refused run";
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_ARQ_EXP_SEFIP").AsInt32(), 1) << "nothing stored of the refused run";
}

TEST_F(ExportacaoSefipTelaTest, RefusalsAndMessages) {
    auto* tela = Abre();
    // One driver keeps the month and folder untouched for the first case: only the code and the
    // company are filled, so Confirmar finds the folder empty and asks for it.
    FormDriver d(*tela);
    dialogs.Expect(TMsgDlgType::mtInformation, "Diretório não informado. ");
    d.Fill("edCodImp", "115");
    d.Fill("edCodEmp", "1");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    d.ShiftTab();  // leaving the empty folder upwards confirms nothing

    // An MEI company from 01/2022 is refused; before it the export goes on.
    db.Insert("KPX_BASE_TEMPENQFED", {{"BDCODEMP", 1}, {"BDREFEMP", 202101}, {"BDCODENQFED", 4}});
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "^Exportação não realizada!\r^A partir da competência ^JANEIRO/2022, o recolhimento do ^FGTS ^Mensal do ^MEI "
                   "ocorrerá juntamente com o recolhimento do ^INSS (^Contribuição ^Previdenciária) pela guia ^DAE, sendo essa "
                   "gerada após o fechamento da folha no ^eSocial.");
    Exporta(*tela, "115", "1", "012022", pasta.string());
    dialogs.VerifyAllShown();
    dialogs.Expect(TMsgDlgType::mtInformation, "Não existem informações a serem exportadas!");
    Exporta(*tela, "115", "1", "122021", pasta.string());
    dialogs.VerifyAllShown();
    EXPECT_FALSE(fs::exists(pasta / "VEK.SEFIP" / "Cont.9")) << "nothing to export writes nothing";
}

TEST_F(ExportacaoSefipTelaTest, CollectionCode650AsksForTheProcessAndItsFileCarriesIt) {
    auto* tela = Abre();
    FormDriver d(*tela);
    // The collection code alone switches the fields on leaving edCodImp: for 650 the screen shows
    // edRefIni and hides edRefPagamento, before a company or month is typed.
    d.Fill("edCodImp", "650");
    EXPECT_TRUE(tela->edRefIni->Visible());
    EXPECT_FALSE(tela->edRefPagamento->Visible());
    // No button is clicked here. The last act is Return in edVara, after which the export goes on
    // with the values typed, and the screen keeps them in FProcesso and FAno.
    modals.On("TfrDadosProcessoSefip", [](FormDriver& p) {
        p.Fill("edProcesso", "12345678901");
        p.Type("edAno", "2025").Key(VK_RETURN);
        p.Type("edVara", "17").Key(VK_RETURN);
    });
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Exportação realizada com sucesso!");
    dialogs.ExpectList({kMaternidade});
    Exporta(*tela, "650", "1", "032026", pasta.string());
    dialogs.VerifyAllShown();
    EXPECT_EQ(modals.Runs("TfrDadosProcessoSefip"), 1);
    EXPECT_EQ(tela->FProcesso, "12345678901");
    EXPECT_EQ(tela->FAno, 2025);
    const auto linhas = Linhas(pasta / "VEK.SEFIP" / "Cont.9" / "Rec.650" / "Mod.0" / "sefip.re");
    // The process record is the third line, index 2, so at least three lines are needed before it
    // can be read. The court typed as 17 comes out filled with zeros to five digits, 00017.
    ASSERT_GE(linhas.size(), 3u);
    const auto r12 = test::LeLinhaSefip(linhas[2]);
    EXPECT_EQ(r12.at("processo"), "12345678901");
    EXPECT_EQ(r12.at("vara"), "00017");

    // Closed without Confirm: nothing exported and no message.
    modals.On("TfrDadosProcessoSefip", [](FormDriver& p) { p.Esc(); });
    // The count is taken just before the second run, so the check shows that closing the process
    // window with Esc adds nothing to what the first run stored.
    const int antes = db.QueryValue("select count(*) from KPX_ARQ_EXP_SEFIP").AsInt32();
    FormDriver(*tela).Fill("edCodEmp", "1").Fill("edArquivo", pasta.string());
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_ARQ_EXP_SEFIP").AsInt32(), antes);
    dialogs.VerifyAllShown();
}

TEST_F(ExportacaoSefipTelaTest, TheAutomatedTaskCallsTheHandlersInItsOrder) {
    // The task sets the texts itself and calls the exit handlers with a null sender, so the
    // handlers may not depend on focus or on Sender. The month goes in as 202603, year first,
    // unlike the 032026 a person types.
    auto* tela = Create<TfrExportacaoSefip>(app.get());
    tela->Show();
    tela->edCodImp->SetText("115");
    tela->edCodImpExit(nullptr);
    tela->edCodEmp->SetText("1");
    tela->edCodEmpExit(nullptr);
    tela->edCODCOLEnter(nullptr);
    tela->cbTipo->SetItemIndex(0);
    tela->cbTipoExit(nullptr);
    tela->edReferencia->SetData_AnoMesBD(202603);
    tela->edArquivo->SetText((pasta / "TEMP" / "SEFIP").string());
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Exportação realizada com sucesso!");
    dialogs.ExpectList({kMaternidade});
    // This call already exports. The click that follows must therefore not export a second time.
    tela->edArquivoExit(nullptr);
    dialogs.VerifyAllShown();
    EXPECT_FALSE(tela->spConfirmar->Enabled());
    tela->spConfirmarClick(nullptr);  // the task's confirmation after the folder exit only enables the button
    EXPECT_TRUE(tela->spConfirmar->Enabled());
    EXPECT_EQ(dialogs.History().size(), 2u) << "the message and the list; the second confirmation showed nothing";
    EXPECT_TRUE(fs::exists(pasta / "TEMP" / "SEFIP" / "VEK.SEFIP" / "Cont.9" / "Rec.115" / "Mod.0" / "sefip.re"));
}

// Employees switched off (F5): the file keeps the self-employed only, and the audit says so.
TEST_F(ExportacaoSefipTelaTest, EmployeesSwitchedOffLeaveOnlyTheSelfEmployed) {
    auto* tela = Abre();
    // Must be set before Exporta, as the export runs inside it and reads the selection then.
    tela->edCODCOL->SetNenhum(true);
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Exportação realizada com sucesso!");
    dialogs.ExpectList({kMaternidade});
    Exporta(*tela, "115", "1", "032026", pasta.string());
    dialogs.VerifyAllShown();
    int autonomos = 0;
    for (const std::string& linha : Linhas(pasta / "VEK.SEFIP" / "Cont.9" / "Rec.115" / "Mod.0" / "sefip.re")) {
        // Only the worker lines (30) and movement lines (32) are tied to a person; the others are
        // passed over. The count after the loop keeps the test from passing on a file without
        // workers, where no category would have been compared.
        if (linha.substr(0, 2) != "30" && linha.substr(0, 2) != "32") continue;
        EXPECT_EQ(test::LeLinhaSefip(linha).at("categoria"), "13") << linha;
        ++autonomos;
    }
    EXPECT_GT(autonomos, 0);
    const std::string texto = db.QueryValue("select BDTEXTO from TLOG_EVENTOS where BDFORM = 'TfrExportacaoSefip'").AsString();
    EXPECT_NE(texto.find("[Nenhum colaborador]"), std::string::npos) << texto;
    EXPECT_NE(texto.find("[Todos os autônomos (RPA)]"), std::string::npos) << texto;
}

}  // namespace
}
}  // namespace pm

namespace pm {
namespace local_obligations_monthly_ExportacaoSefipTelaTest {
namespace {

// The stored exports as the clerk consults them from the export screen: the files of the company
// typed only, the kinds stored by code shown and filtered by name.
TEST_F(ExportacaoSefipTelaTest, TheConsultListsTheFilesOfTheCompanyTypedWithTheirKindsByName) {
    // Company 2 is loaded beside the company 1 of SetUp, under its own CNPJ, so that the consult
    // has a foreign file to leave out.
    test::CarregaMesSefip(db, 2, "99888777000100");
    for (const TPackageUnit& unit : ObrigacoesMensaisUnits()) classes.RegisterUnit(unit);
    Grant("TfrExportacaoSefip", TPermissoes::Todas());
    for (const char* empresa : {"1", "2"}) {
        auto* tela = Abre();
        dialogs.ExpectStart(TMsgDlgType::mtInformation, "Exportação realizada com sucesso!");
        dialogs.ExpectList({kMaternidade});
        // Each company exports to a subfolder of its own, since a whole run replaces the VEK.SEFIP
        // tree found below its folder.
        Exporta(*tela, "115", empresa, "032026", (pasta / empresa).string());
        dialogs.VerifyAllShown();
        tela->Free();
    }
    // Company 1 exports first in the loop, so the lowest key is its export. The consult shows that
    // key in the last column.
    const int chave1 = db.QueryValue("select min(BDCHAVE) from KPX_ARQ_EXP_SEFIP").AsInt32();
    auto* tela = Abre();
    FormDriver d(*tela);
    d.Fill("edCodEmp", "1");
    d.Click("spConsulta");
    FormDriver consulta(Aberta("TfrConsultaArquivosExportadadosSefip"));
    EXPECT_EQ(consulta.Get<TLabel>("lbEmpresa").Caption(), "Empresa: 1");
    const auto linhas = LinhasDaGrade(consulta.Form());
    ASSERT_EQ(linhas.size(), 1u) << "company 2's file is not listed";
    EXPECT_EQ(linhas[0], "03/2026 | 115 | 0 - Recolhimento ao FGTS e declaração a previdência | Original |  |  | 1 - Normal | "
                         "1 - Normal |  |  | " + std::to_string(chave1));
    // The filter looks for the typed text inside the displayed name and ignores case: "compl" is
    // not in "Original", "ORIG" is.
    consulta.Pick("cbCampoFiltro", "Tipo exportação").Type("edFiltro", "compl");
    EXPECT_TRUE(LinhasDaGrade(consulta.Form()).empty());
    consulta.Type("edFiltro", "ORIG");
    EXPECT_EQ(LinhasDaGrade(consulta.Form()).size(), 1u);
    // The near miss is on purpose: the row reads "declaração a previdência", which does not
    // contain "declaração ao", while "recolhimento ao" is found at its start.
    consulta.Pick("cbCampoFiltro", "Modalidade").Type("edFiltro", "declaração ao");
    EXPECT_TRUE(LinhasDaGrade(consulta.Form()).empty()) << "modality 1 only";
    consulta.Type("edFiltro", "recolhimento ao");
    EXPECT_EQ(LinhasDaGrade(consulta.Form()).size(), 1u) << "the modality 0, stored blank";

    // without a company: every file
    d.Fill("edCodEmp", "");
    // The first consult is freed before the button is clicked again, so that Aberta finds the new
    // one with both files and not the list of company 1.
    consulta.Form().Free();
    d.Click("spConsulta");
    EXPECT_EQ(LinhasDaGrade(Aberta("TfrConsultaArquivosExportadadosSefip")).size(), 2u);

    FormDriver(Aberta("TfrConsultaArquivosExportadadosSefip")).Click("spExportacao");
    EXPECT_NO_THROW(Aberta("TfrProcessoSalvaArquivoExportadoSefip"));
}

}  // namespace
}  // namespace
}  // namespace pm

namespace pm {
namespace local_obligations_monthly_ExportacaoSefipTelaTest {
namespace {

// The child of the interruption: with its database and folder set, it exports the month as a
// clerk does; the script stops inside the storing of the file's lines (a trigger waits on the row
// the child holds) and tells.
constexpr const char* kBancoDoFilho = "PM_SEFIP_BANCO";
// The folder the child exports to, handed over by environment as the child gets no arguments of
// its own beyond the test filter.
constexpr const char* kPastaDoFilho = "PM_SEFIP_PASTA";
constexpr const char* kParadaDoFilho = "PM_SEFIP_PARADA";  // set: the child stops half-way
// The two words the child writes for its parent: kNoMeio when it is held inside the storing, kFim
// when it has come through the whole export.
constexpr const char* kNoMeio = "sefip-pela-metade";
constexpr const char* kFim = "sefip-gravado";

// In a normal run of the suite the database variable is not set and this test skips itself. It
// does its work only when the interruption test starts this binary again with the filter on its
// name.
TEST(ExportacaoSefipFilho, ExportaOMes) {
    const char* banco = std::getenv(kBancoDoFilho);
    if (banco == nullptr) GTEST_SKIP() << "the child of the interruption test";
    const ConnectionSettings settings = test::ChildSettings(banco);
    std::optional<test::MidwayHold> parada;
    // The hold has to exist before the screen runs, because the trigger blocks only while another
    // connection keeps the row. Without the variable the optional stays empty and the child
    // exports without a stop.
    if (std::getenv(kParadaDoFilho) != nullptr) parada.emplace(settings, kNoMeio);
    test::ChildScreenHost filho(settings, {.usuario = {1, "Suporte", true}, .units = ObrigacoesMensaisUnits(), .empresa = 1});
    filho.dialogs.ExpectStart(TMsgDlgType::mtInformation, "Exportação realizada com sucesso!");
    filho.dialogs.ExpectList({kMaternidade});
    FormDriver d(*TPackages_Padrao_VEK::CarregaForm("TfrExportacaoSefip", filho.app.get()));
    // The last Fill leaves the folder field and so runs the whole export. With the hold in place
    // the child stays inside this statement until the parent kills it, and neither Release nor
    // kFim is reached.
    d.Fill("edCodImp", "115").Fill("edCodEmp", "1").Fill("edReferencia", "032026").Fill("edArquivo", std::getenv(kPastaDoFilho));
    if (parada) parada->Release();
    std::cout << kFim << std::endl;
}

// Killed while the stored exports are written (the new tree built beside the earlier one), the
// export leaves the earlier tree and the stored exports as they were; the next run clears what
// the killed one left beside them.
TEST(ExportacaoSefipInterrompida, AnExportKilledHalfWayLeavesTheEarlierTreeAndStoredExports) {
    test::TestDatabase db;
    test::CarregaMesSefip(db);
    test::MidwayHold::Prepare(db);
    const fs::path pasta = test::MakeTempFolder();
    // Starts this same executable through /proc/self/exe, filtered to the child test. The parent
    // closes its own connection first, and the child receives its database, folder and engine lock
    // through the environment.
    const auto exporta = [&db, &pasta](bool parar) {
        db.CloseContext();
        std::vector<std::string> ambiente{"HOME=" + db.Folder().string(), std::string(kBancoDoFilho) + "=" + db.Path(),
                                          std::string(kPastaDoFilho) + "=" + pasta.string(), test::SeparateEngineLock()};
        if (parar) ambiente.push_back(std::string(kParadaDoFilho) + "=1");
        return std::make_unique<test::ChildProcess>(fs::read_symlink("/proc/self/exe").string(),
                                                    std::vector<std::string>{"--gtest_filter=ExportacaoSefipFilho.ExportaOMes"},
                                                    test::ChildProcess::Options{ambiente});
    };
    // A child that does not end within 60 seconds is killed, so a hang becomes a failed
    // expectation with the child's output and does not stop the suite.
    const auto exportaInteiro = [&exporta] {
        auto filho = exporta(false);
        if (!filho->EndsWithin(std::chrono::seconds(60))) filho->Kill(SIGKILL);
        filho->Wait();
        EXPECT_NE(filho->Output().find(kFim), std::string::npos) << filho->Output();
    };
    exportaInteiro();
    const fs::path arquivo = pasta / "VEK.SEFIP" / "Cont.9" / "Rec.115" / "Mod.0" / "sefip.re";
    const std::string antes = Le(arquivo);
    // Without this a missing file would give two empty texts, and the comparison after the kill
    // would pass having shown nothing.
    ASSERT_FALSE(antes.empty());

    // Waits at the third line of the file. In Firebird a generator moves outside the transaction,
    // so other connections see gen_id's step at once, while the update stays blocked on the locked
    // row with the insert uncommitted. Killing the child there makes the database roll its rows
    // back.
    db.Execute("create trigger T_ESPERA for KPX_ARQ_EXP_SEFIP_REG before insert as declare x bigint; begin "
               "if (new.BDORDEMARQ = 3) then begin x = gen_id(G_PROGRESSO, 1); update T_TRAVA set ID = ID; end end");
    {
        auto filho = exporta(true);
        // The inner block ends the child object before the parent looks at the database and the
        // folder.
        ASSERT_TRUE(test::MidwayHold::KillAt(*filho, kNoMeio, kFim));
    }
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_ARQ_EXP_SEFIP").AsInt32(), 1);
    // The rows must equal the lines of the surviving file, so no line of the killed run was left
    // behind without its header.
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_ARQ_EXP_SEFIP_REG").AsInt32(), static_cast<int>(Linhas(arquivo).size()));
    EXPECT_EQ(Le(arquivo), antes);
    int aoLado = 0;
    for (const auto& e : fs::directory_iterator(pasta)) aoLado += e.path().filename() != "VEK.SEFIP" ? 1 : 0;
    EXPECT_EQ(aoLado, 1) << "the half-made tree beside the earlier one";

    db.Execute("drop trigger T_ESPERA");
    // After this run a single entry in the folder shows that the leftover tree was cleared, and
    // two stored exports, the first and this one, show that the killed run never counted.
    exportaInteiro();
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()), 1) << "only VEK.SEFIP";
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_ARQ_EXP_SEFIP").AsInt32(), 2);
    fs::remove_all(pasta);
}

// Run unattended, the folder is a value like the others: filling the screen writes nothing, the
// run's execution exports, says what the person reads and ends concluded; a missing CEP ends it
// unconcluded with the manager's reason and no file.
TEST_F(ExportacaoSefipTelaTest, AnUnattendedRunExportsWhenExecutedNotWhenTheFolderIsLeft) {
    for (const TPackageUnit& unit : ObrigacoesMensaisUnits()) classes.RegisterUnit(unit);
    Grant("TfrExportacaoSefip", TPermissoes::Todas());
    const fs::path arquivo = pasta / "VEK.SEFIP" / "Cont.9" / "Rec.115" / "Mod.0" / "sefip.re";
    // The parameters are JSON under the field names, with numbers for the codes and the month
    // written 03/2026.
    const auto valores = TUnattendedRun::ReadParameters(
        R"({"edCodImp": 115, "edCodEmp": 1, "edReferencia": "03/2026", "edArquivo": ")" + pasta.string() + R"("})", "teste");
    const auto textos = [](const TUnattendedOutcome& outcome) {
        std::vector<std::string> t;
        for (const auto& o : outcome.occurrences) t.push_back(o.texto);
        return t;
    };
    {
        TUnattendedRun run(*app, valores);
        run.Open("TfrExportacaoSefip");
        run.Fill();
        EXPECT_FALSE(fs::exists(pasta / "VEK.SEFIP")) << "leaving the folder exported";
        const TUnattendedOutcome outcome = run.Execute();
        EXPECT_TRUE(outcome.Succeeded());
        // The occurrences carry the dialog texts without the caret marks: "^Foram gerados" on the
        // screen is "Foram gerados" here. The success message and the notice come as two entries
        // in the order shown.
        EXPECT_EQ(textos(outcome), (std::vector<std::string>{"Exportação realizada com sucesso!\r\rForam gerados os seguintes "
                                                              "arquivos: \r\r" + arquivo.parent_path().string(),
                                                              kMaternidade}));
        EXPECT_TRUE(fs::exists(arquivo));
    }
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_ARQ_EXP_SEFIP").AsInt32(), 1);
    // Removes the tree of the first run, so that finding no file at the end speaks of the refused
    // run alone.
    fs::remove_all(pasta / "VEK.SEFIP");

    db.Execute("update TEMPRESAS_REF set BDCEPEMP = null where BDCODEMP = 1");
    TUnattendedRun run(*app, valores);
    // Run does in one call what Open, Fill and Execute did above. The refusal gives two texts but
    // counts as one error, and the stored exports stay at the one of the first run.
    const TUnattendedOutcome outcome = run.Run("TfrExportacaoSefip");
    EXPECT_FALSE(outcome.concluded);
    EXPECT_EQ(textos(outcome), (std::vector<std::string>{"Erro ao exportar os dados para Sefip", "Empresa 1 sem CEP válido."}));
    EXPECT_EQ(outcome.Count(TTipoInconsistencia::Erro), 1);
    EXPECT_FALSE(fs::exists(arquivo));
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_ARQ_EXP_SEFIP").AsInt32(), 1);
}

}  // namespace
}  // namespace
}  // namespace pm
