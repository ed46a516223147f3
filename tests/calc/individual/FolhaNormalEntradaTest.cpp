// Who the normal-payroll screen keeps out of the grid, and the stored calculation a complementary
// payroll freezes.
#include <functional>

#include <gmock/gmock.h>

#include "FolhaNormalIndividualTest.h"
#include "entries/PlanilhaUnits.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm::test {
namespace local_calc_individual_FolhaNormalEntradaTest {
namespace {

using C = TStringGrid_Calculo;

// One situation of employee 20 in 03/2026: what to store before the screen opens and the message
// that should refuse him.
struct CasoEntrada {
    const char* quem;
    std::function<void(TestDatabase&)> prepara;
    const char* mensagem;  // empty: the grid calculates
    // GoogleTest finds this function by the argument's type and prints the description in place of
    // the raw bytes of the struct when a case fails.
    friend void PrintTo(const CasoEntrada& c, std::ostream* os) { *os << c.quem; }
};

// Stores a lock for company 1 with either date allowed to be kNenhuma, which leaves that side
// open. The codes are fixed at 1, so a case can create one lock, and the user rows some cases add
// refer to these same codes.
void Bloqueio(TestDatabase& db, const char* recurso, TDateTime_VEK inicio, TDateTime_VEK fim) {
    db.Insert("TBLOQLAN", {{"BDCODBLQ", 1}, {"BDRECURSO", recurso}});
    db.Insert("TBLOQLAN_EMPRESA",
              {{"BDCODEMP", 1}, {"BDCODBLQ", 1}, {"BDCODBLE", 1}, {"BDDATAINICIAL", inicio}, {"BDDATAFINAL", fim}});
}

// The competence follows from the date, so the two cannot disagree: 27/02/2026 gives 202602, the
// month before the one typed, and 10/03/2026 gives 202603.
void Rescisao(TestDatabase& db, TDateTime_VEK data) {
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 2}, {"BDDATARESCISAO", data},
                                    {"BDREFRESCISAO", TReferencia_VEK::OfDate(data).GetAnoMesDB()}});
}

// The destination is fixed at company 2, employee 7, which the refusal message quotes. Only the
// date decides whether the origin still has days to pay in March.
void Transferencia(TestDatabase& db, TDateTime_VEK data) {
    db.Insert("KPX_EMP_TTRANSCOL", {{"BDCODEMPORIG", 1}, {"BDCODCOLORIG", 20}, {"BDCODEMPDEST", 2}, {"BDCODCOLDEST", 7},
                                    {"BDDATATRF", data}, {"BDREFTRF", TReferencia_VEK::OfDate(data).GetAnoMesDB()}});
}

// A default-constructed date, passed to Bloqueio() for a limit that was not filled in.
const TDateTime_VEK kNenhuma;

// Most refusals have a neighbour that differs in one fact and calculates, such as a termination in
// February against one in March. When adding a rule, add both sides.
const CasoEntrada kCasos[] = {
    {"demitido no mês anterior", [](TestDatabase& db) { Rescisao(db, TDateTime_VEK::FromYmd(2026, 2, 27)); },
     "O colaborador 20 foi demitido em 27/02/2026, antes da competência 03/2026. Não há folha a calcular."},
    {"demitido no mês: a rescisão calcula", [](TestDatabase& db) { Rescisao(db, TDateTime_VEK::FromYmd(2026, 3, 10)); },
     ""},
    {"transferido antes do mês", [](TestDatabase& db) { Transferencia(db, TDateTime_VEK::FromYmd(2026, 2, 1)); },
     "O colaborador 20 foi transferido em 01/02/2026 para a empresa 2 (colaborador 7). Calcule a folha na empresa de "
     "destino."},
    {"transferido no mês: os dias na origem", [](TestDatabase& db) { Transferencia(db, TDateTime_VEK::FromYmd(2026, 3, 16)); },
     ""},
    {"período bloqueado até o dia 5",
     [](TestDatabase& db) {
         // Touching the first five days of March is enough to lock the whole competence. The
         // resource is written in capitals here and in mixed case below, and both must match the
         // screen.
         Bloqueio(db, "FRCALCULOINDIVIDUALFOLHANORMAL", TDateTime_VEK::FromYmd(2026, 1, 1), TDateTime_VEK::FromYmd(2026, 3, 5));
     },
     "Ana, a competência 03/2026 da empresa 1 está bloqueada para cálculos. Verifique o bloqueio de lançamentos."},
    {"bloqueio aberto para a Ana",
     [](TestDatabase& db) {
         // The other edge of the month: a lock starting on 31/03 with no end shares a single day
         // with March and still refuses.
         Bloqueio(db, "frCalculoIndividualFolhaNormal", TDateTime_VEK::FromYmd(2026, 3, 31), kNenhuma);
         // A user row restricts the lock to the users listed. User 7 is the one at the screen, so
         // she is refused; the case above shows that a lock with no user rows refuses her too.
         db.Insert("TBLOQLAN_USUARIO", {{"BDCODEMP", 1}, {"BDCODBLQ", 1}, {"BDCODBLE", 1}, {"BDCODUSU", 7}});
     },
     "Ana, a competência 03/2026 da empresa 1 está bloqueada para cálculos. Verifique o bloqueio de lançamentos."},
    {"bloqueio só de outro usuário",
     [](TestDatabase& db) {
         Bloqueio(db, "frCalculoIndividualFolhaNormal", TDateTime_VEK::FromYmd(2026, 3, 1), kNenhuma);
         // The lock covers all of March, but its only user row names user 8, so the person at the
         // screen calculates normally.
         db.Insert("TBLOQLAN_USUARIO", {{"BDCODEMP", 1}, {"BDCODBLQ", 1}, {"BDCODBLE", 1}, {"BDCODUSU", 8}});
     },
     ""},
    {"bloqueio que termina antes do mês",
     [](TestDatabase& db) { Bloqueio(db, "frCalculoIndividualFolhaNormal", kNenhuma, TDateTime_VEK::FromYmd(2026, 2, 28)); },
     ""},
    {"bloqueio de outro cálculo", [](TestDatabase& db) { Bloqueio(db, "frCalculoIndividual13Salario", kNenhuma, kNenhuma); },
     ""},
    {"intermitente sem convocação no mês",
     [](TestDatabase& db) {
         // Changing the category to 111 is all this case needs, as no call to work is stored for
         // the month.
         db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIAESOCIAL = 111 where BDCODEMP = 1 and BDCODCOL = 20");
     },
     "Esse colaborador está cadastrado como contrato de trabalho intermitente, e não possui contratos nessa "
     "competência; ou o aceite não foi informado!"},
};

class EntradaNoGrid : public FolhaNormalIndividualTest, public ::testing::WithParamInterface<CasoEntrada> {};

TEST_P(EntradaNoGrid, TheGridCalculatesOnlyWhoCanBeCalculatedInTheMonth) {
    const CasoEntrada& caso = GetParam();
    // The situation must be in the database before the screen opens and the month is typed,
    // because typing is what triggers the checks.
    caso.prepara(db);
    const bool recusa = *caso.mensagem != '\0';
    // Announced only for refusals. In the other cases no dialog is expected at all.
    if (recusa) dialogs.Expect(caso.mensagem);
    FormDriver d(Abre());
    Digita(d);
    dialogs.VerifyAllShown();
    if (recusa) {
        // Linha() gives -1 when the verba is not in the grid. A calculated month has it in a row
        // above 0, row 0 being the header.
        EXPECT_EQ(Linha(d, verba::kSalario), -1) << "nothing calculated";
        EXPECT_FALSE(d.Enabled("spOK"));
        EXPECT_NE(d.FocusedName(), "sgVerbas");
    } else {
        EXPECT_GT(Linha(d, verba::kSalario), 0);
        EXPECT_TRUE(d.Enabled("spOK"));
    }
    d.Close();
}

// The cases are named by their position because GoogleTest accepts only letters, digits and
// underscores in these names, and the descriptions have spaces and accents. Inserting a case in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Casos, EntradaNoGrid, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return "caso" + std::to_string(info.index); });

TEST_F(FolhaNormalIndividualTest, AComplementaryPayrollOfTheMonthLeavesTheStoredCalculationReadOnly) {
    SalvaMes();
    ASSERT_EQ(LiquidoGravado(), M("2751,40"));
    // Must come after the save: once the complementary payroll exists, the month can no longer be
    // stored, which is what the rest of the test checks.
    FolhaComplementarDoMes();
    FormDriver d(Abre());
    Digita(d);
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, verba::kSalario)), "3.000,00") << "the stored calculation is shown";
    // Nothing may be entered under the month either: no termination, no absence.
    for (const char* botao : {"spOK", "spExcluir", "spRecalcularFolha", "spPlanilhaLancamento", "spRescisaoColaborador",
                              "spSituacao"})
        EXPECT_FALSE(d.Enabled(botao)) << botao;
    // nor by their keys (a screen opened would show in the dialogs, unexpected)
    d.Focus("sgVerbas").Key('R', ssCtrl | ssShift).Key('S', ssCtrl | ssShift);
    // Tries to lower the salary from 3.000,00 to 10 and then to recalculate, save and delete by
    // keyboard. If the edit and the save got through, the stored net pay would no longer be
    // 2751,40.
    d.EditCell("sgVerbas", C::colProvento, Linha(d, verba::kSalario), "10");
    d.Key(VK_F5);
    d.Key('S', ssCtrl);
    d.Key(VK_DELETE, ssCtrl);
    EXPECT_EQ(LiquidoGravado(), M("2751,40")) << "neither recalculated nor saved nor deleted";
    // The single entry is the one left by SalvaMes(); none of the attempts above added another.
    EXPECT_EQ(Log().size(), 1u);
    d.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test

namespace pm::test {
namespace local_calc_individual_FolhaNormalEntradaTest {
namespace {

// Opened from the eSocial nonconformities tree, the screen keeps the tree waiting while it is
// open and gives back only that: a panel of the main window someone else disabled stays so.
TEST_F(FolhaNormalIndividualTest, OpenedFromTheNonconformitiesTreeItRestoresOnlyWhatItDisabled) {
    TForm* principal = Create<TForm>(app.get());
    principal->SetName("frPrincipal");
    auto* painel = principal->Add<TPanel>("pnAtalhos");
    // Disabled before the screen opens, so that a screen enabling every panel on closing would be
    // caught at the end.
    painel->SetEnabled(false);
    app->SetMainForm(principal);
    TForm* arvore = Create<TForm>(app.get());
    // The opener is a plain form, so this name is what identifies it as the nonconformities tree
    // and costs the screen its minimize button.
    arvore->SetName("frInconformidadesESocialTreeView");
    arvore->Show();

    TListaObj lista;
    // The values go by position: company, employee, competence as year and month, so 202603 shows
    // as 03/2026.
    lista.Add(std::make_shared<TInteger_VEK>(1));
    lista.Add(std::make_shared<TInteger_VEK>(20));
    lista.Add(std::make_shared<TInteger_VEK>(202603));
    TForm* tela = TPackages_Padrao_VEK::CarregaFormParamsObj(kTela, arvore, lista);
    ASSERT_NE(tela, nullptr);
    FormDriver d(*tela);
    EXPECT_EQ(d.Text("edCODCOL"), "20");
    EXPECT_EQ(d.Text("edREFFN"), "03/2026");
    EXPECT_FALSE(tela->BorderIcons().minimize);
    EXPECT_FALSE(arvore->Enabled()) << "the tree waits for the calculation";
    d.Close();
    // Lets the pending messages of the closing run before the tree is looked at.
    app->ProcessMessages();
    EXPECT_TRUE(arvore->Enabled());
    EXPECT_FALSE(painel->Enabled()) << "not this screen's to enable";
}

}  // namespace
}  // namespace
}  // namespace pm::test

namespace pm::test {
namespace local_calc_individual_FolhaNormalEntradaTest {
namespace {

// The screens the calculation opens by name are offered only where the installation has them:
// here, with only the calculation screens registered, none of their buttons shows and their keys
// open nothing, so no person meets "Esta função não está disponível nesta instalação."; the
// worksheet registered, its button is back and opens it.
TEST_F(FolhaNormalIndividualTest, TheScreensItOpensByNameAreOfferedOnlyWhereTheInstallationHasThem) {
    // The rights are granted first so that a hidden button can only mean the screen is not
    // registered, not that the person lacks permission.
    Grant("frLancamentoRescisaoColaborador", TPermissoes::Todas());
    Grant("rhLancamentoSituacaoColaborador", TPermissoes::Todas());
    {
        FormDriver d(Abre());
        Digita(d);
        for (const char* botao : {"spConsulta", "spImpressora", "spSituacao", "spRescisaoColaborador", "spPlanilhaLancamento"})
            EXPECT_FALSE(d.Visible(botao)) << botao;
        d.KeyOn("edREFFN", VK_F9);
        d.KeyOn("sgVerbas", 'R', ssCtrl | ssShift).KeyOn("sgVerbas", 'S', ssCtrl | ssShift);
        // The text after the check is evaluated only when it fails, that is, when the history has
        // an entry, so front() is not called on an empty list.
        EXPECT_TRUE(dialogs.History().empty()) << dialogs.History().front().text;
        d.Close();
    }
    // The units are registered before a new screen is opened, and the button is looked for on that
    // one, not on the screen closed above.
    for (const TPackageUnit& unit : PlanilhaUnits()) classes.RegisterUnit(unit);
    Grant("TfrProcessoPlanilhaLancamentos", TPermissoes::Todas());
    FormDriver d(Abre());
    Digita(d);
    ASSERT_TRUE(d.Visible("spPlanilhaLancamento"));
    d.Click("spPlanilhaLancamento");
    EXPECT_NE(app->FindOpenForm("TfrProcessoPlanilhaLancamentos"), nullptr);
    d.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test

namespace pm::test {
namespace local_calc_individual_FolhaNormalEntradaTest {
namespace {

TEST_F(FolhaNormalIndividualTest, AnInactiveCompanyIsToldWhenItIsTyped) {
    // The row is for 02/2026, yet the message speaks of 03/2026: with no row of its own, March
    // takes the company's situation from the earlier competence.
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202602}, {"BDNOMEMP", "Empresa de teste"}, {"BDSITEMP", "TRUE"}});
    FormDriver d(Abre());
    dialogs.ExpectList({"Empresa: 1 está inativa para cálculo de folha normal nesta competência: 03/2026"});
    // The company alone is typed, so the warning does not wait for an employee to be entered.
    d.Fill("edCODEMP", "1");
    dialogs.VerifyAllShown();
    d.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test

namespace pm::test {
namespace local_calc_individual_FolhaNormalEntradaTest {
namespace {

TEST_F(FolhaNormalIndividualTest, WhoMayOnlyConsultSeesTheMonthButCannotSaveOrDeleteIt) {
    SalvaMes();
    // Reduced only after SalvaMes(), which needs the right to save in order to leave a month to
    // consult.
    Grant(kTela, TPermissoes{TPrivilegio::Consulta});
    FormDriver d(Abre());
    Digita(d);
    EXPECT_GT(Linha(d, verba::kSalario), 0);
    EXPECT_FALSE(d.Enabled("spOK"));
    EXPECT_FALSE(d.Enabled("spExcluir"));
    // The shortcut is tried as well, since a disabled button alone would not show that the
    // keyboard route is closed.
    d.Key(VK_DELETE, ssCtrl);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL"), 1);
    d.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test
