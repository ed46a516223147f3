// The individual 13th-salary screen driven as a person does: the December rule, the company's
// decision on a negative complement, one 13th a year, save, reopen and delete.
#include <gmock/gmock.h>

#include "FolhaNormalIndividualTest.h"
#include "platform/screens/staff/StaffModuleClasses.h"
#include "platform/ui/Events.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm::test {
namespace local_calc_individual_DecimoTerceiroIndividualTest {
namespace {

using C = TStringGrid_Calculo;
constexpr int kSalario13 = 90510, kInss13 = 302;

const char* const kDezembro =
    "O cálculo de 13º salário integral deverá ser realizado na competência de dezembro e pago até dia 20, conforme os "
    "artigos 1º da Lei 4.090 de 1962 e 1º da Lei 4.749 de 1965 vigentes na legislação.";
const char* const kPerguntaEstouro =
    "** DESCONTO de complemento de 13º salário quando negativo em JANEIRO (Ano base: 2026) **\n\n"
    "Deseja realmente lançar esse desconto em JANEIRO?\n\n"
    "Sim: o complemento negativo do 13º salário de 2026 será descontado na folha de janeiro de 2027, e a decisão fica "
    "gravada para a empresa.\n"
    "Não: nada é gravado; o 13º salário é calculado e a pergunta volta no próximo cálculo de 13º salário deste ano.";

class DecimoTerceiroIndividualTest : public FolhaNormalIndividualTest {
protected:
    static constexpr const char* kTela13 = "TfrCalculoIndividual13Salario";

    DecimoTerceiroIndividualTest() {
        for (const TPackageUnit& unit : StaffCompanyUnits()) classes.RegisterUnit(unit);
        Grant(kTela13, TPermissoes::Todas());
        Grant("TfrCadEmpresas", TPermissoes::Todas());
    }
    // The company already decided for 2026.
    void Decidido() { db.Execute("update TEMPRESAS set BDPAGTOESTDEC = 2026 where BDCODEMP = 1"); }

    TForm& Abre13() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela13, app.get()));
        if (form == nullptr) throw Error(std::string(kTela13) + " não abriu");
        form->Show();
        return *form;
    }
    // The 13th of employee 20 in `competencia` calculated and saved on a screen of its own.
    void Salva(const char* competencia) {
        FormDriver d(Abre13());
        if (std::string(competencia) != "12/2026") dialogs.Expect(kDezembro);
        Digita(d, "20", competencia);
        d.Click("spOK");
        dialogs.VerifyAllShown();
        d.Close();
    }
    // The payment dates stored: by the 20th, on a banking day (Friday 20/11/2026 is a national
    // holiday, Sunday 20/12/2026 none).
    std::string Pagamentos() {
        return db.QueryValue("select list(BDDATAPGTO13) from KPXF_EMP_T13SAL where BDCODEMP = 1 and BDCODCOL = 20").AsString();
    }
    Currency Gravada(int verba) {
        return Valor("select sum(BDVALV13) from KPXF_EMP_TVERBA13 where BDCODCOL = 20 and BDREF13 = 202612 and BDCODVER = ?",
                     {verba});
    }
};

// Calculate, edit the 13th, F5, save, reopen what was saved, delete it.
//   3.000,00 x 12/12; INSS 248,60. Edited to 3.100,00: INSS 121,575 + 115,3656 + 197,16 x 12 % =
//   23,6592 -> 260,60; net 2.839,40.
TEST_F(DecimoTerceiroIndividualTest, CalculateEditSaveReopenAndDelete) {
    Decidido();
    FormDriver d(Abre13());
    Digita(d, "20", "12/2026");
    dialogs.VerifyAllShown();
    ASSERT_GT(Linha(d, kSalario13), 0);
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kSalario13)), "3.000,00");
    EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, kInss13)), "248,60");
    EXPECT_EQ(d.Caption("pnBaseINSS13"), "3.000,00");
    EXPECT_EQ(d.Caption("pnValorINSS13"), "248,60");
    // FGTS of the 13th, 8 % of 3.000,00 = 240,00, on its own row; none of the month's
    EXPECT_EQ(d.Caption("pnBaseFGTS13"), "3.000,00");
    EXPECT_EQ(d.Caption("pnValorFGTS13"), "240,00");
    EXPECT_EQ(d.Caption("pnValorFGTSN"), "0,00");
    EXPECT_EQ(d.Caption("pnLiquido"), "2.751,40");

    d.EditCell("sgVerbas", C::colProvento, Linha(d, kSalario13), "3100");
    d.Key(VK_F5);
    EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, kInss13)), "260,60");
    EXPECT_EQ(d.Caption("pnLiquido"), "2.839,40");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_T13SAL"), 0) << "nothing stored before the save";
    d.Click("spOK");
    EXPECT_EQ(Gravada(kSalario13), M("3100,00"));
    EXPECT_EQ(Valor("select BDLIQUIDO from KPXF_EMP_T13SAL where BDCODCOL = 20 and BDREF13 = 202612"), M("2839,40"));
    EXPECT_EQ(Pagamentos(), "2026-12-18");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_T13SAL_RAT where BDCODCOL = 20"), 1) << "apportioned with the save";
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS where BDFORM = ? and BDTIPOACAO = 0", {std::string(kTela13)}), 1);
    d.Close();

    FormDriver reaberto(Abre13());
    Digita(reaberto, "20", "12/2026");
    EXPECT_EQ(reaberto.Cell("sgVerbas", C::colProvento, Linha(reaberto, kSalario13)), "3.100,00");
    EXPECT_EQ(reaberto.Caption("pnValorINSS13"), "260,60");
    // the stored FGTS of the 13th: 8 % of 3.100,00 = 248,00
    EXPECT_EQ(reaberto.Caption("pnBaseFGTS13"), "3.100,00");
    EXPECT_EQ(reaberto.Caption("pnValorFGTS13"), "248,00");
    EXPECT_TRUE(reaberto.Enabled("spExcluir"));
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    reaberto.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_T13SAL"), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBA13"), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_T13SAL_RAT"), 0);
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS where BDFORM = ? and BDTIPOACAO = 2", {std::string(kTela13)}), 1);
    reaberto.Close();
}

// The first calculation of the year asks the company's decision, saying what each answer does:
// No records nothing, opens no other screen and calculates; asked again next time, Yes keeps the
// decision with an audit entry and calculates.
TEST_F(DecimoTerceiroIndividualTest, NegativeComplementDecisionBeforeTheFirstCalculation) {
    {
        FormDriver d(Abre13());
        dialogs.Expect(kPerguntaEstouro, mrNo);
        Digita(d, "20", "12/2026");
        dialogs.VerifyAllShown();
        EXPECT_GT(Linha(d, kSalario13), 0) << "the 13th is calculated";
        EXPECT_TRUE(db.QueryValue("select BDPAGTOESTDEC from TEMPRESAS where BDCODEMP = 1").IsNull());
        bool cadastro = false;
        for (int i = 0; i < d.Form().ComponentCount(); ++i)
            cadastro = cadastro || d.Form().Components(i)->ClassName() == "TfrCadEmpresas";
        EXPECT_FALSE(cadastro) << "no company register is opened";
        d.Close();
    }
    FormDriver d(Abre13());
    dialogs.Expect(kPerguntaEstouro, mrYes);
    Digita(d, "20", "12/2026");
    dialogs.VerifyAllShown();
    EXPECT_GT(Linha(d, kSalario13), 0);
    EXPECT_EQ(db.QueryValue("select BDPAGTOESTDEC from TEMPRESAS where BDCODEMP = 1").AsInt32(), 2026);
    EXPECT_EQ(db.QueryValue("select BDTEXTO from TLOG_EVENTOS where BDTABELA = 'TEMPRESAS' and BDTIPOACAO = 4").AsString(),
              "** DESCONTO de complemento de 13º salário quando negativo em JANEIRO (Ano base: 2026) **\n"
              "   Deseja realmente lançar esse desconto em JANEIRO?\n   SIM");
    d.Close();
}

// Outside December the notice is shown on leaving the competence; the 13th is calculated all the
// same, but the recalculate button only repeats the notice.
TEST_F(DecimoTerceiroIndividualTest, OutsideDecemberTheNoticeAndNoRecalculation) {
    Decidido();
    FormDriver d(Abre13());
    dialogs.Expect(kDezembro);
    Digita(d, "20", "11/2026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kSalario13)), "3.000,00");
    dialogs.Expect(kDezembro);
    d.Click("spRecalcularFolha");
    dialogs.VerifyAllShown();
    d.Close();
}

struct CasoOutroMes {
    const char* nome;
    int resposta;
    std::string pagamentos;  // after the choice and, when the grid opened, the save
    std::string competencia;
};

// A 13th stored in November and the person types 12/2026: the three choices.
TEST_F(DecimoTerceiroIndividualTest, OneThirteenthAYearTheThreeChoices) {
    Decidido();
    const std::string texto = "Esse colaborador/contribuinte já possui 13º salário calculado em 11/2026.\nO que fazer?";
    const CasoOutroMes casos[] = {
        {"excluir 11/2026 e calcular 12/2026", mrYes, "2026-12-18", "12/2026"},
        {"recalcular 11/2026", mrNo, "2026-11-19", "11/2026"},
        {"cancelar", mrCancel, "2026-11-19", "12/2026"},
    };
    for (const CasoOutroMes& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* tabela : {"KPXF_EMP_TVERBA_13_RAT", "KPXF_EMP_T13SAL_RAT", "KPXF_EMP_TVERBA13_DET",
                                   "KPXF_EMP_TVERBA13", "KPXF_EMP_T13SAL"})
            db.Execute(std::string("delete from ") + tabela);
        Salva("11/2026");
        FormDriver d(Abre13());
        dialogs.Expect(TMsgDlgType::mtConfirmation, texto, c.resposta);
        Digita(d, "20", "12/2026");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Pagamentos(), "2026-11-19") << "the November 13th stays until a save";
        EXPECT_EQ(d.Text("edREFFN"), c.competencia);
        if (c.resposta == mrYes) d.Click("spOK");
        if (c.resposta == mrNo) {
            EXPECT_EQ(d.Caption("pnLiquido"), "2.751,40") << "the stored November 13th is shown";
        }
        if (c.resposta == mrCancel) {
            EXPECT_FALSE(d.Enabled("spOK"));
        }
        EXPECT_EQ(Pagamentos(), c.pagamentos);
        d.Close();
    }
}

// November locked for the 13th: no choice, only the refusal naming the user.
TEST_F(DecimoTerceiroIndividualTest, ALockedMonthOfTheStoredThirteenthIsRefused) {
    Decidido();
    Salva("11/2026");
    db.Insert("TBLOQLAN", {{"BDCODBLQ", 1}, {"BDRECURSO", "frCalculoIndividual13Salario"}});
    db.Insert("TBLOQLAN_EMPRESA", {{"BDCODEMP", 1}, {"BDCODBLQ", 1}, {"BDCODBLE", 1},
                                   {"BDDATAINICIAL", TDateTime_VEK::FromYmd(2026, 11, 1)},
                                   {"BDDATAFINAL", TDateTime_VEK::FromYmd(2026, 11, 30)}});
    FormDriver d(Abre13());
    dialogs.Expect("Esse colaborador/contribuinte já possui 13º salário calculado em 11/2026.\n\nAna, você não tem "
                   "permissão para excluir ou recalcular 13º salário em 11/2026.");
    Digita(d, "20", "12/2026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linha(d, kSalario13), -1);
    EXPECT_EQ(Pagamentos(), "2026-11-19");
    d.Close();
}

// Transferred in from company 2, which paid his 13th in November: told, and the calculation goes on.
TEST_F(DecimoTerceiroIndividualTest, ThirteenthPaidByTheOriginCompanyOfATransfer) {
    Decidido();
    db.Insert("TEMPRESAS", {{"BDCODEMP", 2}});
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 2}, {"BDCODCOL", 5}, {"BDREF13", 202612},
                                  {"BDDATAPGTO13", TDateTime_VEK::FromYmd(2026, 11, 20)}});
    db.Insert("KPX_EMP_TTRANSCOL", {{"BDCODEMPORIG", 2}, {"BDCODCOLORIG", 5}, {"BDCODEMPDEST", 1}, {"BDCODCOLDEST", 20},
                                    {"BDDATATRF", TDateTime_VEK::FromYmd(2026, 12, 1)}});
    FormDriver d(Abre13());
    dialogs.Expect("Esse colaborador/contribuinte já possui 13º salário calculado na sua empresa de origem em 11/2026.");
    Digita(d, "20", "12/2026");
    dialogs.VerifyAllShown();
    EXPECT_GT(Linha(d, kSalario13), 0);
    d.Close();
}

// The November 13th was sent to eSocial: its exclusion is requested with the save that replaces it,
// in the same transaction, and not before.
TEST_F(DecimoTerceiroIndividualTest, ReplacingASentThirteenthRequestsItsExclusionWithTheSave) {
    Decidido();
    Salva("11/2026");
    db.Execute("update KPXF_EMP_T13SAL set BDIDDEMONSTRATIVO = 'ID13NOV' where BDCODCOL = 20");
    // The annual remuneration that declared it, accepted with its receipt.
    db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", 899}, {"BDCODTIPO", kEvtS1200}, {"BDCODCOL", 20},
                                       {"BDSTATUS", kStatusEvtAceito}, {"BDREFARQ", 2026},
                                       {"BDRECIBO", "1.1.0000000000000000899"}, {"BDIDDEMONSTRATIVO", "ID13NOV"}});
    const std::string exclusoes = "select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ? and BDIDDEMONSTRATIVO = ? "
                                  "and BDRECIBO = '1.1.0000000000000000899'";
    FormDriver d(Abre13());
    dialogs.Expect(TMsgDlgType::mtConfirmation,
                   "Esse colaborador/contribuinte já possui 13º salário calculado em 11/2026.\nO que fazer?", mrYes);
    Digita(d, "20", "12/2026");
    EXPECT_EQ(Conta(exclusoes, {kEvtS3000, std::string("ID13NOV")}), 0);
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta(exclusoes, {kEvtS3000, std::string("ID13NOV")}), 1);
    EXPECT_EQ(Pagamentos(), "2026-12-18");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_T13SAL where BDIDDEMONSTRATIVO is not null"), 0)
        << "the December 13th does not take over the statement of the one it replaced";
    d.Close();
}

// Another employment link whose 13th of the year is not stored yet must be calculated first: the
// calculation warns, and the save refuses until it is.
TEST_F(DecimoTerceiroIndividualTest, ALinkWhose13thIsStillToBeCalculatedKeepsItFromBeingSaved) {
    Decidido();
    Grava(FolhaNormalFixture::Colaborador(3, "1000,00"));
    db.Insert("KPXF_EMP_TCOLCON_MVINC", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODMV", 1}, {"BDREFCOL", 202601},
                                         {"BDREFFIM", 0}, {"BDTIPOCALC", 1}, {"BDCODEMPVINC", 1}, {"BDCODCOLVINC", 3}});
    dialogs.ExpectList({"O cálculo da folha de 13º salário do colaborador 3 da empresa 1 na competência 12/2026 ainda não "
                        "foi gravado. Conforme está definido no processo de Múltiplo vínculo, é necessário calcular "
                        "primeiro a folha anterior."});
    FormDriver d(Abre13());
    Digita(d, "20", "12/2026");
    dialogs.Expect("O cálculo não pode ser gravado: resolva antes as inconsistências mostradas no cálculo.");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_T13SAL"), 0);
    d.Close();

    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 3}, {"BDREF13", 202612}, {"BDANO13", 2026}});
    Salva("12/2026");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_T13SAL where BDCODCOL = 20"), 1);
}

}  // namespace
}  // namespace
}  // namespace pm::test
