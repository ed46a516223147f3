/*
 * Tests the screen that edits the bands of one IR competence: typing and deleting them, opening
 * the screen from a calculation, and the bands consult. Deletion gets the closest look, since the
 * band and its audit entry must succeed or fail together. A helper opens the screen on a chosen
 * competence and keeps its driver in the fixture. Checks compare the grid, the edits and the
 * tables after each step, so a later step depends on the rows that earlier ones left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frame/tables/TfrCadTabIrFaixas.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "support/HeldTable.h"
#include "tables_IrTestHost.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

class CadTabIrFaixasTest : public test::IrTablesTest {
protected:
    static constexpr const char* kConfirma = "Confirma a exclusão desse registro ?";
    // Opens a screen on the given competence of table 1 and hands back its driver through the
    // reference. The fixture owns that driver: a second call replaces it, and a pointer kept from
    // the first call then dangles.
    TfrCadTabIrFaixas* Competencia(FormDriver*& d, int referencia) {
        auto* tela = Open<TfrCadTabIrFaixas>();
        driver_ = std::make_unique<FormDriver>(*tela);
        d = driver_.get();
        // The table is filled before the competence, whose code is looked up from the reference.
        d->Fill("edCODIR", "1").Fill("edCODDIR", std::to_string(Coddir(referencia)));
        return tela;
    }
    // Keeps the driver alive after the helper returns, for the rest of the test.
    std::unique_ptr<FormDriver> driver_;
};

TEST_F(CadTabIrFaixasTest, ABandDeletedFromTheGridIsWrittenToTheAuditLogColumnByColumn) {
    FormDriver* d = nullptr;
    auto* tela = Open<TfrCadTabIrFaixas>();
    FormDriver vazio(*tela);
    EXPECT_EQ(tela->Caption(), "Cadastro de faixas de ^IR");
    EXPECT_EQ(tela->ppiExcluiGridCad->Caption(), "Exclui registro selecionado");
    // With no competence loaded the deletion stops at this warning: no confirmation is asked and
    // nothing is logged.
    dialogs.Expect(TMsgDlgType::mtWarning, "Não há registros para serem excluídos !");
    vazio.Popup("grGridCad", "ppiExcluiGridCad");
    EXPECT_TRUE(Log().empty());

    tela = Competencia(d, 202505);
    // A loaded competence sends the focus to the order field, ready for a band to be typed.
    EXPECT_EQ(d->FocusedName(), "edOrdemIR");
    EXPECT_EQ(d->Text("edValDep"), "189,59");
    EXPECT_FALSE(d->Enabled("edValDep"));
    EXPECT_EQ(tela->grGridCad->Titulo(), " Faixas");
    EXPECT_THAT(Titulos(*d, "grGridCad"), ElementsAre("Ordem", "Competência", "Base (a partir de)", "Alíquota", "Parcela a deduzir"));
    EXPECT_THAT(Linhas(*d, "grGridCad"),
                ElementsAre("1 | 05/2025 | 2.428,81 | 7,50 | 182,16", "2 | 05/2025 | 2.826,66 | 15,00 | 394,16",
                            "3 | 05/2025 | 3.751,06 | 22,50 | 675,49", "4 | 05/2025 | 4.664,69 | 27,50 | 908,73"));

    // A band typed takes the competence of its row.
    d->Fill("edOrdemIR", "5").Fill("edFAIXAIR", "9000").Fill("edALIQIR", "30").Fill("edPARCDEDIR", "1500").Click("spOK");
    EXPECT_EQ(Conta("select BDREFIR from KPXF_TABELAS_TIRFAIXAS where BDORDEMIR = 5"), 202505);
    EXPECT_EQ(Linhas(*d, "grGridCad").back(), "5 | 05/2025 | 9.000,00 | 30,00 | 1.500,00");
    // A baseline taken after the insertion, so the later checks count just the entries added by
    // deletions.
    const size_t inclusao = Log().size();

    d->SelectCell("grGridCad", 0, 2);
    EXPECT_EQ(d->Text("edOrdemIR"), "2");
    // Declining must leave all five bands in the grid; the same command is then repeated and
    // accepted.
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirma, mrNo);
    d->Popup("grGridCad", "ppiExcluiGridCad");
    EXPECT_EQ(Linhas(*d, "grGridCad").size(), 5u);
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirma, mrYes);
    d->Popup("grGridCad", "ppiExcluiGridCad");
    // Four seeded bands plus the one typed make five, less the deleted one.
    EXPECT_EQ(Conta("select count(*) from KPXF_TABELAS_TIRFAIXAS where BDCODDIR = ?", {Coddir(202505)}), 4);
    EXPECT_THAT(Linhas(*d, "grGridCad").front(), "1 | 05/2025 | 2.428,81 | 7,50 | 182,16");
    // The remaining bands keep their order numbers: band 3 moves up to the second row but is still
    // 3.
    EXPECT_EQ(Linhas(*d, "grGridCad")[1], "3 | 05/2025 | 3.751,06 | 22,50 | 675,49");
    EXPECT_EQ(d->Text("edOrdemIR"), "") << "the band shown was the one deleted";
    const std::string chave = "BDCODIR=1; BDORDEMIR=2; BDCODDIR=" + std::to_string(Coddir(202505));
    // Asserted before back() is used, and it also shows that one deletion writes one entry.
    ASSERT_EQ(Log().size(), inclusao + 1);
    // The leading 2 marks a deletion. The text lists each grid column with its title, and the
    // amounts carry four decimals, so 2.826,66 in the grid is logged as 2.826,6600.
    EXPECT_EQ(Log().back(), "2 KPXF_TABELAS_TIRFAIXAS " + chave +
                                " | Ordem: 2\nCompetência: 05/2025\nBase (a partir de): 2.826,6600\nAlíquota: 15,0000\n"
                                "Parcela a deduzir: 394,1600");

    // Delete on the grid goes the same way.
    d->SelectCell("grGridCad", 0, 4);
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirma, mrYes);
    d->Key(VK_DELETE);
    EXPECT_EQ(Linhas(*d, "grGridCad").size(), 3u);
    EXPECT_EQ(Log().size(), inclusao + 2);
}

TEST_F(CadTabIrFaixasTest, ABandWhoseAuditEntryFailsStaysInTheTableAndInTheGrid) {
    // Built before the screen is opened and kept until the test ends, so the audit entry fails
    // when the band is deleted.
    test::HeldTable preso(db, host, "TLOG_EVENTOS");
    FormDriver* d = nullptr;
    Competencia(d, 202505);
    d->SelectCell("grGridCad", 0, 2);
    // The confirmation comes first and the error second, both within the one menu command below.
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirma, mrYes);
    dialogs.Expect(TMsgDlgType::mtError, "O registro não foi excluído: o log de auditoria falhou: " + test::HeldTable::AuditEntryFailure(1));
    d->Popup("grGridCad", "ppiExcluiGridCad");
    // The band has to be back in the table as well as in the grid; a deletion without its audit
    // entry must not be kept.
    EXPECT_EQ(Conta("select count(*) from KPXF_TABELAS_TIRFAIXAS where BDCODDIR = ?", {Coddir(202505)}), 4);
    EXPECT_EQ(Linhas(*d, "grGridCad")[1], "2 | 05/2025 | 2.826,66 | 15,00 | 394,16");
    EXPECT_TRUE(Log().empty());
}

TEST_F(CadTabIrFaixasTest, OpenedByACalculationItComesOnTheCompetenceRowTheCalculationUses) {
    auto* opener = Create<TForm>(app.get());
    auto* tabela = opener->Add<TEdit>("edTabela");
    auto* competencia = opener->Add<TEdit>("edCompetencia");
    auto* tabelaCalculo = opener->Add<TEdit_Codigo_Padrao>("edTabelaCalculo");
    // The spaces check that the code is trimmed before it is used: " 1 " must open table 1.
    tabela->SetText(" 1 ");
    // No row exists for 03/2026. The stored competences are 01/2025 and 05/2025, and the screen
    // must come on the later one, 05/2025.
    competencia->SetText("03/2026");
    tabelaCalculo->SetText("1");
    // The receiving screen reads the list by position: table edit, competence edit, a string, then
    // the calculation's own table edit.
    TListaObj lista{tabela, competencia};
    lista.AddString("1");
    lista.Add(tabelaCalculo);
    auto* tela = dynamic_cast<TfrCadTabIrFaixas*>(TPackages_Padrao_VEK::CarregaFormParamsObj("TfrCadTabIrFaixas", opener, lista));
    // The cast gives null when no form or another class comes back, so this must stop the test
    // before the driver dereferences it.
    ASSERT_NE(tela, nullptr);
    FormDriver d(*tela);
    EXPECT_EQ(d.Text("edCODIR"), "1");
    EXPECT_EQ(d.Text("edCODDIR"), std::to_string(Coddir(202505)));
    EXPECT_EQ(d.FocusedName(), "edOrdemIR");
    EXPECT_EQ(d.Text("edValDep"), "189,59");
    EXPECT_EQ(Linhas(d, "grGridCad").size(), 4u);

    // A list without the calculation's objects only gives the table.
    tabela->SetText("x");
    auto* outra = dynamic_cast<TfrCadTabIrFaixas*>(
        TPackages_Padrao_VEK::CarregaFormParamsObj("TfrCadTabIrFaixas", opener, TListaObj{tabela, competencia, nullptr, nullptr}));
    ASSERT_NE(outra, nullptr);
    EXPECT_EQ(outra->edCODIR->Text(), "");
}

TEST_F(CadTabIrFaixasTest, TheBandsConsultListsTheBandsOfTheCompetenceTyped) {
    FormDriver* d = nullptr;
    Competencia(d, 202501);
    modals.On("TfrConsultaTabIrFaixas", [](FormDriver& consulta) {
        EXPECT_THAT(Titulos(consulta, "grGrid_Padrao_VEK"),
                    ElementsAre("Ordem", "Base (a partir de)", "Alíquota", "Parcela", "Código competência"));
        EXPECT_EQ(Linhas(consulta, "grGrid_Padrao_VEK").size(), 4u);
        // Row 3 below the titles is the band of order 3.
        consulta.SelectCell("grGrid_Padrao_VEK", 0, 3).Enter();
    });
    d->Focus("edOrdemIR").Key(VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaTabIrFaixas"), 1);
    EXPECT_EQ(d->Text("edOrdemIR"), "3");
    EXPECT_EQ(d->Text("edFAIXAIR"), "3.751,06");
    // Band 3 deducts 662,77 in 01/2025 and 675,49 in 05/2025, so this value shows the consult kept
    // to the competence typed.
    EXPECT_EQ(d->Text("edPARCDEDIR"), "662,77");
}

}  // namespace
}  // namespace pm
