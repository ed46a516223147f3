/*
 * Checks the maintenance menu of the INSS bands screen: who gets it, the import of a text file
 * into a table and the clearing of a table. Each test opens the screen on a table, queues the file
 * and the dialogs, and then triggers the menu item through Popup on pnDetalhe. The outcome is read
 * from the competence and band rows and from the audit log, which must agree: an import or a
 * clearing is either stored and logged, or leaves neither rows changed nor an entry.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/tables/TfrCadTabInssDados.h"
#include "platform/paycontrols/tables/InssAuxiliarTxt.h"
#include "support/HeldTable.h"
#include "tables_InssTestHost.h"

namespace pm {
namespace local_frame_tables_InssManutencaoTest {
namespace {

using ::testing::ElementsAre;

// The maintenance menu of the INSS bands: support staff clear a table or import its bands from
// the fixed-width file AUXILIAR.TXT.
class InssManutencaoTest : public test::InssTablesTest {
protected:
    static constexpr const char* kSucesso = "Importação realizada com sucesso!";

    // Sets both conditions for the menu, the support switch and an administrator, so that every
    // test but the one on access finds it there. Table 5 is created without competences, which
    // gives the imports an empty target beside the filled table 1.
    InssManutencaoTest() {
        host.SetSwitch("ManutencaoTabelas", true);
        host.SetUsuario(TUsuario{7, "Ana", true});
        db.Insert("KPXF_TABELAS_TINSS", {{"BDCODINSS", 5}, {"BDDESCINSS", "INSS IMPORTADA"}});
    }
    // Leaves the table typed and the competence blank; an empty string opens the screen with no
    // table at all.
    FormDriver Abre(const char* tabela) {
        tela = Open<TfrCadTabInssDados>();
        FormDriver d(*tela);
        d.Fill("edCODINSS", tabela);
        return d;
    }
    TfrCadTabInssDados* tela = nullptr;
};

TEST_F(InssManutencaoTest, TheMenuIsThereOnlyForAnAdministratorWithTheSupportSwitchOn) {
    struct Case {
        bool chave;
        bool administrador;
        bool menu;
    };
    // All four combinations are tried, and only the one with both conditions met brings the menu.
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chave) + std::to_string(c.administrador));
        // Switch and user are changed before the screen opens, since each case looks at the menu
        // of a newly opened screen.
        host.SetSwitch("ManutencaoTabelas", c.chave);
        host.SetUsuario(TUsuario{7, "Ana", c.administrador});
        auto* aberta = Open<TfrCadTabInssDados>();
        FormDriver d(*aberta);
        if (!c.menu) {
            EXPECT_EQ(d.Get("pnDetalhe").PopupMenu(), nullptr);
            // Without the right the menu is not merely hidden: the screen has no such component,
            // and calling an item of it is refused.
            EXPECT_EQ(aberta->FindComponent("pmFuncoesVEK"), nullptr);
            EXPECT_THROW(d.Popup("pnDetalhe", "pmLimparBase"), EUserActionRefused);
        } else {
            ASSERT_NE(d.Get("pnDetalhe").PopupMenu(), nullptr);
            EXPECT_EQ(d.Get("pnDetalhe").PopupMenu(), aberta->pmFuncoesVEK);
            EXPECT_EQ(aberta->pmLimparBase->Caption(), "Limpar base");
            EXPECT_EQ(aberta->pmImportarTabela->Caption(), "Importar da tabela AUXILIAR.TXT");
        }
        aberta->Free();
    }
}

TEST_F(InssManutencaoTest, AFileImportsItsBandLinesWithTheirOrders) {
    FormDriver d = Abre("5");
    dialogs.ExpectOpenFile(kFiltro, Fixture("AUXILIAR.TXT"));
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    d.Popup("pnDetalhe", "pmImportarTabela");
    // Each entry reads competence/order, limit and rate. The order starts again at 1 for each
    // competence, so 02/2025 has a band 1 of its own.
    EXPECT_THAT(FaixasDe(5), ElementsAre("202501/1 1518 7,5", "202501/2 2793,88 9", "202501/3 4190,83 12", "202502/1 8157,41 14"));
    // The import creates the competence rows along with the bands, with zero in BDMINIMOGPS when
    // there was none before.
    EXPECT_EQ(Conta("select count(*) from KPXF_TABELAS_TINSSDADOS where BDCODINSS = 5 and BDMINIMOGPS = 0"), 2);
    EXPECT_EQ(Competencias(1), 2) << "the other table is untouched";
    // The whole import is a single entry, with one line for each competence and its number of
    // bands: 3 and 1 for the four imported.
    EXPECT_THAT(Log(), ElementsAre("0 KPXF_TABELAS_TINSSFAIXAS BDCODINSS=5 | [Inclusão] Importação da tabela AUXILIAR.TXT: "
                                   "AUXILIAR.TXT\n[Inclusão] Competência 01/2025: 3 faixa(s)\n[Inclusão] Competência 02/2025: 1 faixa(s)"));
    EXPECT_EQ(d.Text("edCODINSS"), "5");
    // The table stays typed while the competence is emptied, ready for one of those imported to be
    // looked up.
    EXPECT_EQ(d.Text("dtREFINSS"), "");
    EXPECT_EQ(d.FocusedName(), "dtREFINSS");

    // The competence typed shows what was imported.
    d.Fill("dtREFINSS", "012025");
    EXPECT_EQ(tela->grGridCad->LinhasExibidas(), 3);
    EXPECT_THAT(Linha(d, "grGridCad", 3), ElementsAre("3", "4.190,83", "12,00"));
}

TEST_F(InssManutencaoTest, ABadLineImportsNothingAndIsNamed) {
    FormDriver d = Abre("5");
    dialogs.ExpectOpenFile(kFiltro, Fixture("AUXILIAR_LINHA_RUIM.TXT"));
    // One unreadable competence rejects the whole file; the message gives the line and the text
    // found there.
    dialogs.Expect(TMsgDlgType::mtWarning, "Linha 7: a competência \"20AB01\" não é um número.\rNada foi importado.");
    d.Popup("pnDetalhe", "pmImportarTabela");
    EXPECT_EQ(Competencias(5), 0);
    EXPECT_TRUE(FaixasDe(5).empty());
    EXPECT_TRUE(Log().empty());
}

TEST_F(InssManutencaoTest, ACompetenceWhoseLinesComeBackGoesOnCountingAndAStoredOneIsReplaced) {
    // 02/2025 exists beforehand with a minimum of 10 and one band of 1500 at 7, to tell what the
    // import replaces from what it keeps.
    db.Insert("KPXF_TABELAS_TINSSDADOS", {{"BDCODINSS", 5}, {"BDREFINSS", 202502}, {"BDMINIMOGPS", Currency::FromInteger(10)}});
    db.Insert("KPXF_TABELAS_TINSSFAIXAS", {{"BDCODINSS", 5}, {"BDREFINSS", 202502}, {"BDORDEM", 1},
                                           {"BDFAIXAINSS", Currency::FromInteger(1500)}, {"BDALIQINSS", Currency::FromInteger(7)}});
    FormDriver d = Abre("5");
    dialogs.ExpectOpenFile(kFiltro, Fixture("AUXILIAR_COMPETENCIA_PARTIDA.TXT"));
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    d.Popup("pnDetalhe", "pmImportarTabela");
    // When the lines of 01/2025 come back, counting goes on to 4; starting again at 1 would repeat
    // an order already taken. In 02/2025 the imported band of 1600 stands where the one of 1500
    // was.
    EXPECT_THAT(FaixasDe(5), ElementsAre("202501/1 1518 7,5", "202501/2 2793,88 9", "202501/3 4190,83 12", "202501/4 0 0",
                                         "202502/1 1600 7,5"));
    // Conta reads the value itself here and not a number of rows. The 10 stored earlier survives,
    // because the import replaces the bands and keeps the minimum of the competence.
    EXPECT_EQ(Conta("select BDMINIMOGPS from KPXF_TABELAS_TINSSDADOS where BDCODINSS = 5 and BDREFINSS = 202502"), 10);
    // The wording depends on what was there: 01/2025 had no bands and is logged as an insertion,
    // 02/2025 as a change that gives both the new and the replaced number.
    EXPECT_THAT(Log(), ElementsAre("0 KPXF_TABELAS_TINSSFAIXAS BDCODINSS=5 | [Inclusão] Importação da tabela AUXILIAR.TXT: "
                                   "AUXILIAR_COMPETENCIA_PARTIDA.TXT\n[Inclusão] Competência 01/2025: 4 faixa(s)\n"
                                   "[Alteração] Competência 02/2025: 1 faixa(s) no lugar de 1 gravada(s)"));
}

TEST_F(InssManutencaoTest, TheSameFileImportedAgainLeavesOneSetOfBandsPerCompetence) {
    FormDriver d = Abre("5");
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        dialogs.ExpectOpenFile(kFiltro, Fixture("AUXILIAR.TXT"));
        dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
        d.Popup("pnDetalhe", "pmImportarTabela");
        // The same list is expected after both rounds: the second import replaces the bands
        // instead of adding orders 4 to 6 to 01/2025.
        EXPECT_THAT(FaixasDe(5),
                    ElementsAre("202501/1 1518 7,5", "202501/2 2793,88 9", "202501/3 4190,83 12", "202502/1 8157,41 14"));
        EXPECT_EQ(Competencias(5), 2);
    }
    // The last entry belongs to the second round, where both competences were already stored and
    // so count as changes.
    EXPECT_EQ(Log().back(), "0 KPXF_TABELAS_TINSSFAIXAS BDCODINSS=5 | [Inclusão] Importação da tabela AUXILIAR.TXT: "
                            "AUXILIAR.TXT\n[Alteração] Competência 01/2025: 3 faixa(s) no lugar de 3 gravada(s)\n"
                            "[Alteração] Competência 02/2025: 1 faixa(s) no lugar de 1 gravada(s)");
    d.Fill("dtREFINSS", "012025");
    EXPECT_EQ(tela->grGridCad->LinhasExibidas(), 3);
}

TEST_F(InssManutencaoTest, AFileLargerThanTenMegabytesIsRefusedUnread) {
    const std::string arquivo = (db.Folder() / "GRANDE.TXT").string();
    struct Case {
        uintmax_t tamanho;
        std::string mensagem;
    };
    // The limit itself is still accepted: a file of exactly that size is read and refused for
    // having no bands, while one byte more is refused for its size.
    const Case cases[] = {
        {kTamanhoMaximoAuxiliarInss, "O arquivo não tem faixas de INSS (registros 41): nada foi importado."},
        {kTamanhoMaximoAuxiliarInss + 1,
         "O arquivo " + arquivo + " tem mais de 10 MB: não é uma tabela AUXILIAR.TXT. Nada foi importado."},
    };
    FormDriver d = Abre("5");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tamanho);
        // The file is emptied and closed before being resized; resize_file then fills it with zero
        // bytes up to the size wanted, so no band line can be in it.
        std::ofstream(arquivo, std::ios::binary | std::ios::trunc).close();
        std::filesystem::resize_file(arquivo, c.tamanho);
        dialogs.ExpectOpenFile(kFiltro, arquivo);
        dialogs.Expect(TMsgDlgType::mtWarning, c.mensagem);
        d.Popup("pnDetalhe", "pmImportarTabela");
    }
    EXPECT_EQ(Competencias(5), 0);
    EXPECT_TRUE(Log().empty());
}

TEST_F(InssManutencaoTest, TheImportNeedsATableAndAFileChosen) {
    FormDriver d = Abre("");
    // The missing table is reported before any file is asked for, so no file dialog is queued.
    dialogs.Expect(TMsgDlgType::mtInformation, "Informe o código da tabela de INSS que receberá os dados!");
    d.Popup("pnDetalhe", "pmImportarTabela");
    EXPECT_EQ(d.FocusedName(), "edCODINSS");

    d.Fill("edCODINSS", "5");
    // Choosing no file ends the import silently, without a message to expect.
    dialogs.ExpectOpenFile(kFiltro, std::nullopt);
    d.Popup("pnDetalhe", "pmImportarTabela");
    dialogs.ExpectOpenFile(kFiltro, Fixture("NAO_EXISTE.TXT"));
    dialogs.Expect(TMsgDlgType::mtWarning, "Não foi possível ler o arquivo " + Fixture("NAO_EXISTE.TXT") + ".");
    d.Popup("pnDetalhe", "pmImportarTabela");
    EXPECT_EQ(Competencias(5), 0);
}

TEST_F(InssManutencaoTest, ClearingATableAsksWithTwoButtonsAndTakesOnlyThatTable) {
    // Table 5 gets a competence and a band so that the clearing of table 1 can be seen to stop at
    // its own rows.
    db.Insert("KPXF_TABELAS_TINSSDADOS", {{"BDCODINSS", 5}, {"BDREFINSS", 202502}});
    db.Insert("KPXF_TABELAS_TINSSFAIXAS", {{"BDCODINSS", 5}, {"BDREFINSS", 202502}, {"BDORDEM", 1}});
    FormDriver d = Abre("1");
    d.Fill("dtREFINSS", "012026");
    EXPECT_EQ(tela->grGridCad->LinhasExibidas(), 4);
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja limpar todos os dados de INSS?", mrNo);
    d.Popup("pnDetalhe", "pmLimparBase");
    // Expect is not given the button captions, so they are read from the last dialog in the
    // history.
    EXPECT_THAT(dialogs.History().back().buttons, ElementsAre("Não, nem pensar", "Sim"));
    EXPECT_EQ(Competencias(1), 2);

    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja limpar todos os dados de INSS?", mrYes);
    d.Popup("pnDetalhe", "pmLimparBase");
    EXPECT_EQ(Competencias(1), 0);
    EXPECT_TRUE(FaixasDe(1).empty());
    EXPECT_EQ(Competencias(5), 1);
    EXPECT_EQ(FaixasDe(5).size(), 1u);
    // The screen follows the database: the bands shown are gone and no competence is loaded, but
    // the table code stays typed.
    EXPECT_EQ(tela->grGridCad->LinhasExibidas(), 0);
    EXPECT_EQ(tela->fieldsContainerINSS->Estado(), TEstadoRegistro::Vazio);
    EXPECT_EQ(d.Text("edCODINSS"), "1");
    // One entry, marked 2 for a deletion, covers both competences and all their bands; the attempt
    // that was declined left none.
    EXPECT_THAT(Log(), ElementsAre("2 KPXF_TABELAS_TINSSDADOS BDCODINSS=1 | [Exclusão] Todas as competências e faixas da "
                                   "tabela de INSS 1 (Limpar base)"));
}

TEST_F(InssManutencaoTest, AnImportOrAClearingWhoseAuditEntryFailsLeavesTheTablesAsTheyWere) {
    // Holding the log table makes the audit entry fail. Declared first, the hold lasts through
    // both the import and the clearing.
    test::HeldTable preso(db, host, "TLOG_EVENTOS");
    FormDriver d = Abre("5");
    dialogs.ExpectOpenFile(kFiltro, Fixture("AUXILIAR.TXT"));
    dialogs.Expect(TMsgDlgType::mtError, "A importação não foi realizada: " + test::HeldTable::AuditEntryFailure(1));
    d.Popup("pnDetalhe", "pmImportarTabela");
    // The data and its audit entry stand or fall together: with the entry refused, no imported row
    // remains.
    EXPECT_EQ(Competencias(5), 0);
    EXPECT_TRUE(FaixasDe(5).empty());

    d.Fill("edCODINSS", "1");
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja limpar todos os dados de INSS?", mrYes);
    dialogs.Expect(TMsgDlgType::mtError,
                   "Os dados da tabela de INSS 1 não foram excluídos: " + test::HeldTable::AuditEntryFailure(3));
    d.Popup("pnDetalhe", "pmLimparBase");
    // The clearing was confirmed, yet table 1 keeps its two competences and their bands, since its
    // entry failed as well.
    EXPECT_EQ(Competencias(1), 2);
    EXPECT_FALSE(FaixasDe(1).empty());
    EXPECT_TRUE(Log().empty());
}

}  // namespace
}  // namespace
}  // namespace pm
