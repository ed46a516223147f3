/*
 * Drives the two screens that register union contribution tables and their bands, by typed fields,
 * keys and grids, over a test database. The fixture seeds two tables and the tests add bands, then
 * compare what the screens show with what is stored. Dialogs and modal consults are announced
 * before the key that raises them, because they are answered while that key is being handled.
 * Competences are typed as month and year, 032026, but stored as year and month, 202603.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frame/tables/TfrCadTabContrSind.h"
#include "frame/tables/TfrCadTabContrSindFaixas.h"
#include "tables_SindicatoTestHost.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

// Table 3 starts without bands and table 4 with one, so a list that forgot to filter by table
// would show a band too many.
class ContribuicaoSindicalTest : public test::SindicatoTablesTest {
protected:
    void SetUp() override {
        for (const char* tela : {"TfrCadTabContrSind", "TfrCadTabContrSindFaixas"}) Grant(tela, TPermissoes::Todas());
        db.Insert("KPXF_TABELAS_TCONTRSIND", {{"BDCODCONTRSIND", 3}, {"BDDESCCONTRSIND", "Comércio varejista"}});
        db.Insert("KPXF_TABELAS_TCONTRSIND", {{"BDCODCONTRSIND", 4}, {"BDDESCCONTRSIND", "Indústria"}});
        Faixa(4, 202601, "0", "5000", "0,8", "0");
    }
    // Writes a band straight to the database, past the checks of the screen. The competence is in
    // its stored form, 202603 for 03/2026, and the amounts are texts with a decimal comma, such as
    // 0,8.
    void Faixa(int tabela, int competencia, const char* ini, const char* fim, const char* aliquota, const char* parcela) {
        db.Insert("KPXF_TABELAS_TCONTRSINDFAIX", {{"BDCODCONTRSIND", tabela},
                                                 {"BDREFCONTRSIND", competencia},
                                                 {"BDCLAINISIND", Currency::Parse(ini)},
                                                 {"BDCLAFIMSIND", Currency::Parse(fim)},
                                                 {"BDALIQSIND", Currency::Parse(aliquota)},
                                                 {"BDPARCADICSIND", Currency::Parse(parcela)}});
    }
    int Faixas(int tabela) {
        return db.QueryValue("select count(*) from KPXF_TABELAS_TCONTRSINDFAIX where BDCODCONTRSIND = ?", {tabela}).AsInt32();
    }
    // The table is typed before the competence, and the two together pick the bands the grid
    // lists. The defaults give table 3 in 03/2026, which holds only what a test inserts.
    FormDriver AbreFaixas(const char* tabela = "3", const char* competencia = "032026") {
        FormDriver d(*Open<TfrCadTabContrSindFaixas>());
        d.Fill("edCODCONTRSIND", tabela).Fill("edREFCONTRSIND", competencia);
        return d;
    }
};

TEST_F(ContribuicaoSindicalTest, ATableIsRegisteredWithTheNextCodeAndListedInItsConsult) {
    FormDriver d(*Open<TfrCadTabContrSind>());
    EXPECT_EQ(d.Form().Caption(), "Tabela de contribuições sindicais patronais");
    d.Key('N', ssCtrl);
    EXPECT_EQ(d.Text("edCODCONTRSIND"), "5");
    // The first save meets an empty description and is refused. The new record stays open under
    // code 5, so filling the field and saving again is enough.
    dialogs.Expect(TMsgDlgType::mtWarning, "O campo ^Descrição é obrigatório!");
    d.Key('S', ssCtrl);
    d.Fill("edDESCCONTRSIND", "Serviços").Key('S', ssCtrl);
    EXPECT_EQ(Texto("select BDDESCCONTRSIND from KPXF_TABELAS_TCONTRSIND where BDCODCONTRSIND = 5"), "Serviços");
    // Row 0 holds the titles, so the new table, third by code, is in row 3. Enter on row 1 hands
    // table 3 back to the entry screen.
    modals.On("TfrConsultaTabContrSind", [](FormDriver& c) {
        EXPECT_EQ(c.Form().Caption(), "Consulta de contribuições sindicais patronais");
        EXPECT_THAT(Linha(c, "grGrid_Padrao_VEK", 0), ElementsAre("Código", "Descrição"));
        EXPECT_THAT(Linha(c, "grGrid_Padrao_VEK", 3), ElementsAre("5", "Serviços"));
        c.SelectCell("grGrid_Padrao_VEK", 0, 1).Enter();
    });
    d.Focus("edCODCONTRSIND").Key(VK_F9);
    EXPECT_EQ(d.Text("edDESCCONTRSIND"), "Comércio varejista");
}

// A band must end above where it starts: each refusal tells why and drops the band as typed.
TEST_F(ContribuicaoSindicalTest, ABandWithoutAnUpperBoundOrEndingWhereItStartsIsRefusedAndDropped) {
    struct Caso {
        const char* inicial;
        const char* final;
        const char* mensagem;
    };
    // Zero as the end counts as no upper bound and has its own message. An end equal to the start,
    // or a cent below it, gets the other one.
    const Caso casos[] = {
        {"1000,00", "0", TfrCadTabContrSindFaixas::kSemValorFinal},
        {"1000,00", "1000,00", TfrCadTabContrSindFaixas::kValorFinalMenor},
        {"1000,00", "999,99", TfrCadTabContrSindFaixas::kValorFinalMenor},
    };
    // One screen serves the refused cases and the valid band after them, so a band left pending by
    // a refusal would disturb what follows.
    FormDriver d = AbreFaixas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.inicial) + " a " + c.final);
        d.Fill("edClaIni", c.inicial).Fill("edClaFim", c.final).Fill("edAliquota", "1");
        dialogs.Expect(TMsgDlgType::mtInformation, c.mensagem);
        d.Key('S', ssCtrl);
        dialogs.VerifyAllShown();
        EXPECT_EQ(Faixas(3), 0);
        EXPECT_EQ(dynamic_cast<TfrCadTabContrSindFaixas&>(d.Form()).ContainerFolha->Estado(), TEstadoRegistro::Vazio)
            << "the pending band was dropped";
    }
    // A cent above the start is a band.
    d.Fill("edClaIni", "1000,00").Fill("edClaFim", "1000,01").Fill("edAliquota", "1,5").Fill("edParcAdic", "12,5");
    d.Key('S', ssCtrl);
    EXPECT_EQ(Faixas(3), 1);
}

TEST_F(ContribuicaoSindicalTest, TheGridShowsTheBandsOfTheTableAndCompetenceTypedAndFollowsEachSave) {
    Faixa(3, 202603, "0", "1500", "0,8", "0");
    Faixa(3, 202603, "1500,01", "3000", "0,2", "12");
    Faixa(3, 202501, "0", "9999", "1", "0");
    FormDriver d = AbreFaixas();
    EXPECT_EQ(d.Get<TGrid_Padrao_VEK>("grGridCad").Titulo(), " Faixas");
    EXPECT_THAT(Linha(d, "grGridCad", 0),
                ElementsAre("Referência", "Valor inicial", "Valor final", "Alíquota (%)", "Parcela adicional"));
    EXPECT_THAT(Linha(d, "grGridCad", 1), ElementsAre("03/2026", "0,00", "1.500,00", "0,80", "0,00"));
    EXPECT_THAT(Linha(d, "grGridCad", 2), ElementsAre("03/2026", "1.500,01", "3.000,00", "0,20", "12,00"));
    EXPECT_EQ(d.Get<TGrid_Padrao_VEK>("grGridCad").LinhasExibidas(), 2);
    // The additional amount is left unfilled and shows as 0,00 in the new row, which joins the
    // grid without reopening the screen.
    d.Fill("edClaIni", "3000,01").Fill("edClaFim", "1234567,89").Fill("edAliquota", "0,1").Key('S', ssCtrl);
    EXPECT_EQ(d.Get<TGrid_Padrao_VEK>("grGridCad").LinhasExibidas(), 3);
    EXPECT_THAT(Linha(d, "grGridCad", 3), ElementsAre("03/2026", "3.000,01", "1.234.567,89", "0,10", "0,00"));
    // Another competence: its own bands.
    d.Fill("edREFCONTRSIND", "012025");
    EXPECT_EQ(d.Get<TGrid_Padrao_VEK>("grGridCad").LinhasExibidas(), 1);
    // A table that is not registered is refused.
    dialogs.Expect(TMsgDlgType::mtWarning, "Código não cadastrado!");
    d.Fill("edCODCONTRSIND", "9");
    EXPECT_EQ(d.FocusedName(), "edCODCONTRSIND");
}

TEST_F(ContribuicaoSindicalTest, TheBandsConsultFromTheEntryListsOnlyItsTableAndNamesIt) {
    // Table 3 gets two bands in 03/2026 and one in 01/2026. The screen opens on the older
    // competence, so the choice made in the consult has something to change.
    Faixa(3, 202603, "0", "1500", "0,8", "0");
    Faixa(3, 202603, "1500,01", "3000", "0,2", "12");
    Faixa(3, 202601, "0", "1000", "0,5", "0");
    FormDriver d = AbreFaixas("3", "012026");
    modals.On("TfrConsultaTabContrSindFaixas", [](FormDriver& c) {
        EXPECT_EQ(c.Form().Caption(), "Consulta de faixas das contribuições sindicais 3 - ^Comércio ^varejista");
        EXPECT_THAT(Linha(c, "grGrid_Padrao_VEK", 0), ElementsAre("Código", "Tabela de contribuição", "Referência", "Count"));
        EXPECT_THAT(Linha(c, "grGrid_Padrao_VEK", 1), ElementsAre("3", "Comércio varejista", "03/2026", "2"));
        EXPECT_THAT(Linha(c, "grGrid_Padrao_VEK", 2), ElementsAre("3", "Comércio varejista", "01/2026", "1"));
        EXPECT_EQ(c.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK").LinhasExibidas(), 2) << "table 4 is not listed";
        EXPECT_THAT(Linha(c, "grGridAggregate", 0), ElementsAre("Valor inicial", "Valor final", "Alíquota", "Parcela adicional"));
        // The lower grid shows the bands of the competence selected above, at first row 1, so its
        // row 2 is the second band of 03/2026.
        EXPECT_THAT(Linha(c, "grGridAggregate", 2), ElementsAre("1.500,01", "3.000,00", "0,20", "12,00"));
        c.SelectCell("grGrid_Padrao_VEK", 0, 1).Enter();
    });
    d.Focus("edREFCONTRSIND").Key(VK_F9);
    // The expectations inside the handler count only if it ran; this check proves that the consult
    // opened, and once.
    EXPECT_EQ(modals.Runs("TfrConsultaTabContrSindFaixas"), 1);
    EXPECT_EQ(d.Text("edREFCONTRSIND"), "03/2026");
    EXPECT_EQ(d.Get<TGrid_Padrao_VEK>("grGridCad").LinhasExibidas(), 2);
}

}  // namespace
}  // namespace pm
