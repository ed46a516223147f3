/*
 * Exercises the screen that keeps the competences of an IR table: the link between calculation
 * kind and loose payroll type, the download offer and the consult. Tests type into the form as a
 * user would, then read the row back from the database or load it again. Codes of stored
 * competences are looked up by reference, since the database assigns them. A dialog must be queued
 * before the action that raises it, and a consult handler before the key that opens it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "frame/tables/TfrCadTabIrrfDados.h"
#include "tables_IrTestHost.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

class CadTabIrrfDadosTest : public test::IrTablesTest {
protected:
    static constexpr const char* kDownload = "Deseja buscar automaticamente os dados do site da ^VEK?";
    // Type 3 has to exist before a test types it, because the screen shows its description.
    void SetUp() override { db.Insert("KPX_BASE_TTIPOCALCAVUL", {{"BDCODTCA", 3}, {"BDDESCTCA", "PLR"}}); }
    // A new competence row of table 1 started, the download declined.
    void NovaCompetencia(FormDriver& d, const char* competencia) {
        // The table goes first because the competence belongs to it; leaving the competence code
        // empty then starts a new row with a code from the sequence.
        d.Fill("edCODIR", "1").Fill("edCODDIR", "");
        dialogs.Expect(TMsgDlgType::mtConfirmation, kDownload, mrNo);
        // Leaving this field raises the download question, so the answer is queued just above.
        d.Fill("edREFIR", competencia);
    }
    std::string Gravado(const char* competencia) {
        // Kind and type come back as one string, with -1 standing for a null type: kind 8 with
        // type 3 reads "8/3", kind 0 without a type reads "0/-1".
        return db.QueryValue("select BDTIPOCALCFIR || '/' || coalesce(BDCODTCA, -1) from KPXF_TABELAS_TIRDADOS "
                             "where BDCODIR = 1 and BDREFIR = ?",
                             {TReferencia_VEK::Parse(competencia).GetAnoMesDB()})
            .AsString();
    }
};

TEST_F(CadTabIrrfDadosTest, TheLoosePayrollTypeBelongsToTheLoosePayrollKindOnly) {
    auto* tela = Open<TfrCadTabIrrfDados>();
    FormDriver d(*tela);
    EXPECT_EQ(tela->Caption(), "Cadastro de tabelas de ^IR");
    NovaCompetencia(d, "012026");
    EXPECT_EQ(tela->fcDadosIr->Estado(), TEstadoRegistro::Inclusao);
    EXPECT_NE(d.Text("edCODDIR"), "") << "the competence code comes from the database's sequence";
    // A new row has no kind yet, so the type and its label start disabled.
    EXPECT_FALSE(d.Enabled("edCODTCA"));
    EXPECT_FALSE(d.Enabled("lbCODTCA"));

    d.Pick("cbTIPOCALCFIR", "Folha avulsa");
    EXPECT_TRUE(d.Enabled("edCODTCA"));
    EXPECT_TRUE(d.Enabled("lbCODTCA"));
    d.Fill("edCODTCA", "3");
    EXPECT_EQ(tela->edCODTCA->Descricao(), "PLR");
    // Any kind other than the loose payroll would do here; the step checks that a type already
    // typed does not survive the change.
    d.Pick("cbTIPOCALCFIR", "Férias");
    EXPECT_FALSE(d.Enabled("edCODTCA"));
    EXPECT_EQ(d.Text("edCODTCA"), "") << "switching away clears the type";
    // The type has to be typed again after the kind is picked, because the switch to "Férias"
    // emptied it.
    d.Pick("cbTIPOCALCFIR", "Folha avulsa").Fill("edCODTCA", "3").Fill("edVALDEPIR", "189,59").Click("spOK");
    EXPECT_EQ(Gravado("012026"), "8/3");

    // "Todos" stores 0 and no type; so does a kind never chosen.
    d.Click("spNovo");
    NovaCompetencia(d, "022026");
    d.Pick("cbTIPOCALCFIR", "Todos").Click("spOK");
    EXPECT_EQ(Gravado("022026"), "0/-1");
    d.Click("spNovo");
    NovaCompetencia(d, "032026");
    d.Click("spOK");
    EXPECT_EQ(Gravado("032026"), "0/-1");
    EXPECT_EQ(d.Text("cbTIPOCALCFIR"), "Todos");

    // The loose-payroll row loads with its type enabled and described.
    d.Fill("edCODIR", "1").Fill("edCODDIR", std::to_string(Coddir(202601, 8)));
    EXPECT_EQ(tela->fcDadosIr->Estado(), TEstadoRegistro::Alteracao);
    EXPECT_EQ(d.Text("cbTIPOCALCFIR"), "Folha avulsa");
    EXPECT_TRUE(d.Enabled("edCODTCA"));
    EXPECT_EQ(d.Text("edCODTCA"), "3");
    EXPECT_EQ(tela->edCODTCA->Descricao(), "PLR");
    EXPECT_EQ(d.Text("edVALDEPIR"), "189,59");
}

TEST_F(CadTabIrrfDadosTest, TheDownloadIsOfferedOnlyForACompetenceBeingStarted) {
    auto* tela = Open<TfrCadTabIrrfDados>();
    FormDriver d(*tela);
    // A stored competence: leaving its competence asks nothing.
    d.Fill("edCODIR", "1").Fill("edCODDIR", std::to_string(Coddir(202505)));
    EXPECT_EQ(tela->fcDadosIr->Estado(), TEstadoRegistro::Alteracao);
    EXPECT_EQ(d.Text("edREFIR"), "05/2025");
    // The same competence is typed again, so the field is left with a value while the record is in
    // Alteracao.
    d.Fill("edREFIR", "052025");
    EXPECT_EQ(dialogs.History().size(), 0u);

    // A new one: yes gives the started row back and goes to the download of table 1.
    d.Click("spNovo").Fill("edCODDIR", "");
    EXPECT_EQ(tela->fcDadosIr->Estado(), TEstadoRegistro::Inclusao);
    // Two dialogs follow from one field exit: the question, answered yes, and then the error of
    // the unavailable download. They are queued in the order they appear.
    dialogs.Expect(TMsgDlgType::mtConfirmation, kDownload, mrYes);
    dialogs.Expect(TMsgDlgType::mtError, TPackages_Padrao_VEK::kFuncaoIndisponivel);
    d.Fill("edREFIR", "022026");
    // The started row is dropped before the download is tried, so the failed download leaves an
    // empty form, not a half-filled record.
    EXPECT_EQ(tela->fcDadosIr->Estado(), TEstadoRegistro::Vazio);
    EXPECT_EQ(d.Text("edCODDIR"), "");
    EXPECT_EQ(d.Text("edREFIR"), "");
    EXPECT_EQ(d.FocusedName(), "edCODDIR");
    // The two rows are the seeded 01/2025 and 05/2025; the row that was started never reached the
    // table.
    EXPECT_EQ(Conta("select count(*) from KPXF_TABELAS_TIRDADOS"), 2);

    // The toolbar's download needs the table that receives the data.
    d.Get<TEdit>("edCODIR").SetText("");
    dialogs.Expect(TMsgDlgType::mtInformation, "Informe o código da tabela de IR que receberá os dados!");
    d.Click("spAtuTabela");
    EXPECT_EQ(d.FocusedName(), "edCODIR");
    EXPECT_EQ(tela->spAtuTabela->Hint(), "Importar tabela de IR do site da VEK");
}

TEST_F(CadTabIrrfDadosTest, TheConsultListsTheCompetencesOfTheTableWithTheirBandsAndKinds) {
    // Both inserted rows share the competence 01/2026, so the table code alone decides which one
    // the consult lists. The value of 18959 cents is shown as 189,59.
    db.Insert("KPXF_TABELAS_TIRDADOS", {{"BDCODIR", 1}, {"BDCODDIR", 900}, {"BDREFIR", 202601}, {"BDTIPOCALCFIR", 8},
                                        {"BDCODTCA", 3}, {"BDVALDEPIR", Currency::FromCents(18959)}});
    db.Insert("KPXF_TABELAS_TIRDADOS", {{"BDCODIR", 2}, {"BDCODDIR", 901}, {"BDREFIR", 202601}});
    auto* tela = Open<TfrCadTabIrrfDados>();
    FormDriver d(*tela);
    modals.On("TfrConsultaTabIrDados", [&](FormDriver& consulta) {
        EXPECT_EQ(consulta.Form().Caption(), "Consulta de faixas do IRRF");
        EXPECT_THAT(Titulos(consulta, "grGrid_Padrao_VEK"),
                    ElementsAre("Código competência", "Referência", "Valor por dependente", "Desconto mínimo", "Tipo de cálculo",
                                "Código folha avulsa", "Descrição folha avulsa", "Valor desconto simplificado"));
        // These codes were assigned by the database, so the expected lines are built from a
        // lookup; 900 is fixed because the test inserted it.
        const std::string c1 = std::to_string(Coddir(202501));
        const std::string c2 = std::to_string(Coddir(202505));
        EXPECT_THAT(Linhas(consulta, "grGrid_Padrao_VEK"),
                    ElementsAre(c1 + " | 01/2025 | 189,59 | 10,00 | Todos |  |  | 564,80",
                                c2 + " | 05/2025 | 189,59 | 10,00 | Todos |  |  | 607,20",
                                "900 | 01/2026 | 189,59 |  | Folha avulsa | 3 | PLR | "))
            << "only the rows of the table typed";
        EXPECT_THAT(Titulos(consulta, "grGridAggregate"), ElementsAre("Ordem", "Faixa", "Alíquota", "Parcela a deduzir"));
        // The lower grid follows the selected row: these are the bands of 01/2025, the first
        // competence listed.
        EXPECT_THAT(Linhas(consulta, "grGridAggregate"),
                    ElementsAre("1 | 2.259,21 | 7,50 | 169,44", "2 | 2.826,66 | 15,00 | 381,44", "3 | 3.751,06 | 22,50 | 662,77",
                                "4 | 4.664,69 | 27,50 | 896,00"));
        // A filter on the kind finds it by its text.
        consulta.Pick("cbCampoFiltro", "Tipo de cálculo").Type("edFiltro", "avulsa");
        // Of the three rows, 900 alone has the kind "Folha avulsa".
        EXPECT_EQ(Linhas(consulta, "grGrid_Padrao_VEK").size(), 1u);
        // The lower grid moves with the filter to row 900, for which no bands were inserted.
        EXPECT_TRUE(Linhas(consulta, "grGridAggregate").empty());
        // The filter is cleared first so that row 2 is again 05/2025; with it in place the grid
        // would have a single row.
        consulta.Type("edFiltro", "").SelectCell("grGrid_Padrao_VEK", 0, 2).Enter();
    });
    d.Fill("edCODIR", "1").Focus("edCODDIR").Key(VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaTabIrDados"), 1);
    EXPECT_EQ(d.Text("edCODDIR"), std::to_string(Coddir(202505)));
    EXPECT_EQ(tela->fcDadosIr->Estado(), TEstadoRegistro::Alteracao);
    EXPECT_EQ(d.Text("edREFIR"), "05/2025");
    // 607,20 belongs to 05/2025, while 01/2025 has 564,80, so the value proves which competence
    // was loaded.
    EXPECT_EQ(d.Text("edDescontoSimplificado"), "607,20");
}

}  // namespace
}  // namespace pm
