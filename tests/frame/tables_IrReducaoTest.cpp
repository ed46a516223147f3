/*
 * Covers the two screens for IR reductions: one stores a reduction with its ticked calculation
 * kinds, the other stores its income bands. The kinds live in a table of their own, so the tests
 * read that table as well as the form and its check list. Saving a change of kinds must also write
 * an audit entry, and one test compares transaction numbers to prove the two belong together.
 * Reduction codes come from the database, so they are looked up or read from the form. Dialog
 * answers and consult handlers are set up before the action that needs them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "frame/tables/TfrCadTabIrReducaoFaixas.h"
#include "frame/tables/TfrCadTabIrrfReducao.h"
#include "tables_IrTestHost.h"
#include "platform/db/DbRows.h"
#include "platform/staff/contract/TTipoCalculoRH.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

class CadTabIrrfReducaoTest : public test::IrTablesTest {
protected:
    // The loose payroll type has to be there before a test enters 3 and expects the description
    // "PLR".
    void SetUp() override { db.Insert("KPX_BASE_TTIPOCALCAVUL", {{"BDCODTCA", 3}, {"BDDESCTCA", "PLR"}}); }
    // Reads the stored kinds of a reduction of table 1, in ascending order, so that results can be
    // compared position by position. A reduction without kinds gives an empty vector.
    std::vector<int> Tipos(int codirred) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query("select BDTIPOCALC from KPXF_TABELAS_TIRREDITENS where BDCODIR = 1 and BDCODIRRED = ? order by 1",
                              {codirred});
        std::vector<int> tipos;
        for (size_t i = 0; i < rows.rows.size(); ++i) tipos.push_back(rows.At(i, "BDTIPOCALC").AsInt32());
        return tipos;
    }
    // Collects the ticked items in the order of the list, not the order of ticking, which is what
    // the ordered matchers rely on.
    static std::vector<std::string> Marcados(const TCheckListBox& lista) {
        std::vector<std::string> itens;
        for (int i = 0; i < lista.Items().Count(); ++i)
            if (lista.Checked(i)) itens.push_back(lista.Items()[i]);
        return itens;
    }
};

TEST_F(CadTabIrrfReducaoTest, TheTickedKindsAreWhatTheReductionStores) {
    auto* tela = Open<TfrCadTabIrrfReducao>();
    FormDriver d(*tela);
    EXPECT_EQ(tela->Caption(), "Cadastro de tabelas de ^IR (^Redução)");
    EXPECT_EQ(tela->gbCalculos->Caption(), "Cálculos");
    // The code of the seeded reduction is looked up by its competence and reused wherever the
    // record is loaded again.
    const int seeded = Codirred(202601);
    d.Fill("edCODIR", "1").Fill("edCODIRRED", std::to_string(seeded));
    EXPECT_EQ(tela->fcDadosIr->Estado(), TEstadoRegistro::Alteracao);
    EXPECT_EQ(d.Text("edREFIR"), "01/2026");
    EXPECT_THAT(Marcados(*tela->clbCalculos), ElementsAre("Folha normal", "Folha complementar", "Serviços", "Férias",
                                                          "Adiantamento salarial", "13º salário", "Folha avulsa", "RRA",
                                                          "Aluguel"));
    EXPECT_TRUE(d.Enabled("edCODTCA")) << "the loose payroll is ticked";

    // Unticking every kind and saving removes them.
    for (const char* item : {"Folha normal", "Folha complementar", "Serviços", "Férias", "Adiantamento salarial",
                             "13º salário", "Folha avulsa", "RRA", "Aluguel"})
        d.Tick("clbCalculos", item, false);
    // Unticking the loose payroll disables the type and its label, just as the calculation kind
    // does on the competence screen.
    EXPECT_FALSE(d.Enabled("edCODTCA"));
    EXPECT_FALSE(d.Enabled("lbCODTCA"));
    d.Click("spOK");
    // An empty selection is a valid save: the old rows are removed and none replace them.
    EXPECT_TRUE(Tipos(seeded).empty());

    // A new reduction without kinds stores none; the loose payroll takes its type.
    d.Click("spNovo");
    // stoi throws on an empty text, so the test would fail here if no code had been assigned.
    const int nova = std::stoi(d.Text("edCODIRRED"));
    EXPECT_GT(nova, seeded) << "the code comes from the reductions' sequence";
    // The check list must be cleared for the new record and not carry over what was ticked before.
    EXPECT_TRUE(Marcados(*tela->clbCalculos).empty());
    d.Fill("edREFIR", "072026").Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_TABELAS_TIRREDUCAO where BDCODIRRED = ? and BDREFIR = 202607", {nova}), 1);
    EXPECT_TRUE(Tipos(nova).empty());
    // The saved reduction is still loaded, so the ticks change that same record instead of
    // starting another.
    d.Tick("clbCalculos", "Folha avulsa", true).Tick("clbCalculos", "RRA", true);
    EXPECT_TRUE(d.Enabled("edCODTCA"));
    d.Fill("edCODTCA", "3").Click("spOK");
    // The loose payroll is compared through its constant and RRA through its stored number, 15.
    // The matcher is ordered, so the loose payroll has to sort first.
    EXPECT_THAT(Tipos(nova), ElementsAre(kTipoCheckListFolhaAvulsa, 15));
    EXPECT_EQ(Conta("select BDCODTCA from KPXF_TABELAS_TIRREDUCAO where BDCODIRRED = ?", {nova}), 3);

    // Loaded again: its kinds ticked, its type described; unticking the loose payroll clears the type.
    d.Fill("edCODIRRED", std::to_string(seeded)).Fill("edCODIRRED", std::to_string(nova));
    EXPECT_THAT(Marcados(*tela->clbCalculos), ElementsAre("Folha avulsa", "RRA"));
    EXPECT_EQ(d.Text("edCODTCA"), "3");
    EXPECT_EQ(tela->edCODTCA->Descricao(), "PLR");
    // The type belongs to the loose payroll, so removing that tick changes two things at once: the
    // kind's row and the type column.
    d.Tick("clbCalculos", "Folha avulsa", false);
    EXPECT_EQ(d.Text("edCODTCA"), "");
    d.Click("spOK");
    EXPECT_THAT(Tipos(nova), ElementsAre(15));
    const std::string chave = "BDCODIR=1; BDCODIRRED=" + std::to_string(nova);
    // One save wrote two entries, the reduction's own first and the one for its kinds last. The
    // kinds are logged as a single list before and after, not as one entry per kind.
    EXPECT_EQ(Log().back(), "1 KPXF_TABELAS_TIRREDITENS " + chave + " | [Alteração] Cálculos: Folha avulsa, RRA -> RRA");
    EXPECT_EQ(Log()[Log().size() - 2], "1 KPXF_TABELAS_TIRREDUCAO " + chave + " | [Alteração] Tipo de folha avulsa: 3 -> ");
    // The cleared type is stored as null, not as 0.
    EXPECT_EQ(db.QueryValue("select BDCODTCA from KPXF_TABELAS_TIRREDUCAO where BDCODIRRED = ?", {nova}).IsNull(), true);

    // The toolbar download ends in the platform's unavailable message here too.
    dialogs.Expect(TMsgDlgType::mtError, TPackages_Padrao_VEK::kFuncaoIndisponivel);
    d.Click("spAtuTabela");
}

TEST_F(CadTabIrrfReducaoTest, AKindUntickedIsAChangeOfTheRecordSavedWithItsAuditEntry) {
    constexpr const char* kPendentes = "O registro foi alterado. Deseja gravar as alterações?";
    const int seeded = Codirred(202601);
    // The stored kinds serve as the reference for both answers below. The size is asserted because
    // the last element is cut off later.
    const std::vector<int> todos = Tipos(seeded);
    ASSERT_EQ(todos.size(), 9u);
    auto* tela = Open<TfrCadTabIrrfReducao>();
    FormDriver d(*tela);
    d.Fill("edCODIR", "1").Fill("edCODIRRED", std::to_string(seeded));
    // Leaving a loaded but untouched record must not raise the question about pending changes.
    d.Click("spNovo");
    EXPECT_EQ(dialogs.History().size(), 0u) << "nothing changed, nothing asked";

    // Declining keeps what is stored.
    d.Fill("edCODIRRED", std::to_string(seeded)).Tick("clbCalculos", "Aluguel", false);
    dialogs.Expect(TMsgDlgType::mtConfirmation, kPendentes, mrNo);
    d.Click("spNovo");
    // The tick changed on screen alone; after the refusal the table still holds all nine kinds.
    EXPECT_EQ(Tipos(seeded), todos);

    // Accepting saves the kinds, their audit entry in the save's transaction.
    d.Fill("edCODIRRED", std::to_string(seeded));
    EXPECT_TRUE(d.Ticked("clbCalculos", "Aluguel")) << "the kinds as stored again";
    d.Tick("clbCalculos", "Aluguel", false);
    dialogs.Expect(TMsgDlgType::mtConfirmation, kPendentes, mrYes);
    d.Click("spNovo");
    // Aluguel has the highest stored number, so removing it leaves the first eight of the nine
    // sorted values.
    EXPECT_EQ(Tipos(seeded), std::vector<int>(todos.begin(), todos.end() - 1));
    EXPECT_EQ(Log().back(), "1 KPXF_TABELAS_TIRREDITENS BDCODIR=1; BDCODIRRED=" + std::to_string(seeded) +
                                " | [Alteração] Cálculos: Folha normal, Folha complementar, Serviços, Férias, Adiantamento "
                                "salarial, 13º salário, Folha avulsa, RRA, Aluguel -> Folha normal, Folha complementar, "
                                "Serviços, Férias, Adiantamento salarial, 13º salário, Folha avulsa, RRA");
    // The record version of a row is the transaction that wrote it.
    const int64_t kinds =
        db.QueryValue("select max(RDB$RECORD_VERSION) from KPXF_TABELAS_TIRREDITENS where BDCODIRRED = ?", {seeded}).AsInt64();
    const int64_t entry =
        db.QueryValue("select first 1 RDB$RECORD_VERSION from TLOG_EVENTOS where BDTABELA = 'KPXF_TABELAS_TIRREDITENS' "
                      "order by BDCODLOG desc")
            .AsInt64();
    EXPECT_EQ(kinds, entry);
    // After the accepted save the click still does its own work and starts the new record.
    EXPECT_EQ(tela->fcDadosIr->Estado(), TEstadoRegistro::Inclusao) << "then the new record";
}

TEST_F(CadTabIrrfReducaoTest, TheReductionConsultShowsTheSeededReductionWithItsKinds) {
    auto* tela = Open<TfrCadTabIrrfReducao>();
    FormDriver d(*tela);
    const std::string seeded = std::to_string(Codirred(202601));
    modals.On("TfrConsultaTabIrReducao", [&](FormDriver& consulta) {
        EXPECT_EQ(consulta.Form().Caption(), "Consulta de dados ^IR (^Redução)");
        EXPECT_THAT(Titulos(consulta, "grGrid_Padrao_VEK"),
                    ElementsAre("Tabela de IR", "Código", "Competência", "Folha avulsa", "Descrição folha avulsa"));
        // This reduction has no loose payroll type stored, so its last two columns are empty even
        // though the kind itself is ticked.
        EXPECT_THAT(Linhas(consulta, "grGrid_Padrao_VEK"), ElementsAre("1 | " + seeded + " | 01/2026 |  | "));
        EXPECT_THAT(Titulos(consulta, "grGridAggregate"), ElementsAre("Tipo de cálculo"));
        EXPECT_THAT(Linhas(consulta, "grGridAggregate"),
                    ElementsAre("Folha normal", "Folha complementar", "Serviços", "Férias", "Adiantamento salarial",
                                "13º salário", "Folha avulsa", "RRA", "Aluguel"));
        // Row 1 is the first record below the titles.
        consulta.SelectCell("grGrid_Padrao_VEK", 0, 1).Enter();
    });
    d.Fill("edCODIR", "1").Focus("edCODIRRED").Key(VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaTabIrReducao"), 1);
    EXPECT_EQ(d.Text("edCODIRRED"), seeded);
    EXPECT_EQ(d.Text("edREFIR"), "01/2026");

    // Another table typed: its reductions only (none).
    db.Insert("KPXF_TABELAS_TIR", {{"BDCODIR", 2}, {"BDDESCIR", "IRRF PLR"}});
    modals.On("TfrConsultaTabIrReducao", [](FormDriver& consulta) {
        EXPECT_TRUE(Linhas(consulta, "grGrid_Padrao_VEK").empty());
        // With no row to choose, the handler has to close the consult itself for the key press to
        // return.
        consulta.Close();
    });
    d.Fill("edCODIR", "2").Focus("edCODIRRED").Key(VK_F9);
}

// Follows three bands through typing, deletion and the consult; the index must keep six decimals
// all the way, in the table, the grid and the audit log.
TEST_F(CadTabIrrfReducaoTest, ReductionBandsWithTheirSixDecimalIndexes) {
    auto* tela = Open<TfrCadTabIrReducaoFaixas>();
    FormDriver d(*tela);
    EXPECT_EQ(tela->Caption(), "Cadastro de faixas de ^IR (^Redução)");
    const int seeded = Codirred(202601);
    d.Fill("edCODIR", "1").Fill("edCODIRRED", std::to_string(seeded));
    // Loading the reduction moves the focus to the band's order field.
    EXPECT_EQ(d.FocusedName(), "edCODFAIXA");
    EXPECT_THAT(Titulos(d, "grGridCad"), ElementsAre("Ordem", "Limite de renda (até)", "Redutor", "Índice"));
    EXPECT_THAT(Linhas(d, "grGridCad"), ElementsAre("1 | 5.000,00 | 312,89 | 0,000000", "2 | 7.350,00 | 978,62 | 0,133145"));

    d.Fill("edCODFAIXA", "3").Fill("edVALORATE", "9000").Fill("edLIMITEDED", "0");
    // The text is checked on leaving the field, so the warning is queued before the fill and not
    // before the save.
    dialogs.Expect(TMsgDlgType::mtWarning, "Valor inválido!");
    d.Fill("edINDICE", "0,1x");
    // The focus stays on the index until its text is a number, which lets the next fill correct it
    // in place.
    EXPECT_EQ(d.FocusedName(), "edINDICE");
    d.Fill("edINDICE", "0,000001").Click("spOK");
    // Compared as an exact decimal: 1 times 10 to the power of -6 is 0,000001. A column or
    // conversion with fewer decimals would turn it into 0.
    EXPECT_EQ(db.QueryValue("select BDINDICE from KPXF_TABELAS_TIRREDFAIXAS where BDCODFAIXA = 3").AsDecimal(), (DbDecimal{1, -6}))
        << "all six decimals kept";
    EXPECT_EQ(Linhas(d, "grGridCad").back(), "3 | 9.000,00 | 0,00 | 0,000001");

    // Row 2 is the seeded band of 7.350,00. Its values have to be read before it is removed, since
    // the audit text below repeats them.
    d.SelectCell("grGridCad", 0, 2);
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão desse registro ?", mrYes);
    d.Popup("grGridCad", "ppiExcluiGridCad");
    EXPECT_EQ(Linhas(d, "grGridCad").size(), 2u);
    // The limit and the reducer are logged with four decimals, the index with the six it is stored
    // with.
    EXPECT_EQ(Log().back(), "2 KPXF_TABELAS_TIRREDFAIXAS BDCODIR=1; BDCODIRRED=" + std::to_string(seeded) +
                                "; BDCODFAIXA=2 | Ordem: 2\nLimite de renda (até): 7.350,0000\nRedutor: 978,6200\n"
                                "Índice: 0,133145");

    // The handler is set after the deletion, so the consult lists orders 1 and 3; the gap is not
    // renumbered.
    modals.On("TfrConsultaTabIrReducaoFaixas", [&](FormDriver& consulta) {
        EXPECT_THAT(Titulos(consulta, "grGrid_Padrao_VEK"),
                    ElementsAre("Tabela IR", "Código", "Competência", "Ordem", "Limite de renda (até)", "Redutor", "Índice"));
        const std::string r = std::to_string(seeded);
        EXPECT_THAT(Linhas(consulta, "grGrid_Padrao_VEK"),
                    ElementsAre("1 | " + r + " | 01/2026 | 1 | 5.000,00 | 312,89 | 0,000000",
                                "1 | " + r + " | 01/2026 | 3 | 9.000,00 | 0,00 | 0,000001"));
        consulta.SelectCell("grGrid_Padrao_VEK", 0, 1).Enter();
    });
    d.Focus("edCODFAIXA").Key(VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaTabIrReducaoFaixas"), 1);
    EXPECT_EQ(d.Text("edCODFAIXA"), "1");
    // 312,89 is the reducer of band 1, so the whole band was loaded and not just its code.
    EXPECT_EQ(d.Text("edLIMITEDED"), "312,89");
}

}  // namespace
}  // namespace pm
