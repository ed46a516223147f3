// The individual 13th-advance screen driven as a person does: the rule and the percentage, the
// months without an advance, several advances a year, the transfers, save, reopen and delete.
#include <tuple>

#include <gmock/gmock.h>

#include "FolhaNormalIndividualTest.h"
#include "calc/general/CalculoGeralUnits.h"
#include "platform/screens/paycontrols/TfrConsultaBasesPadrao.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "platform/ui/Events.h"

namespace pm::test {

namespace local_calc_individual_Ad13SalarioIndividualTest {
namespace {

using C = TStringGrid_Calculo;
constexpr int kSalario13 = 90510, kFgts13 = 201;
constexpr int kExclusao = kEvtS3000;

const char* const kDuasParcelas =
    "Em conformidade com a ^Lei 4.749/1965 e o ^Decreto n° 57.155/65 o décimo terceiro deverá ser pago em duas "
    "parcelas.\n\n^De acordo com o artigo 2º da ^Lei 4.749/1965, bem como o artigo 3º do ^Decreto n° 57.155/65 o "
    "empregador deverá realizar o pagamento da primeira parcela entre os meses de fevereiro e novembro de cada ano.\n\n"
    "^Com base no artigo 1º do ^Decreto 57.155/65 e artigo 1º da ^Lei 4.749/1965 a segunda parcela será paga pelo "
    "empregador em dezembro, até o dia 20/12 de cada ano.";

class Ad13SalarioIndividualTest : public FolhaNormalIndividualTest {
protected:
    static constexpr const char* kTelaAd13 = "TfrCalculoIndividualAd13Salario";

    Ad13SalarioIndividualTest() { Grant(kTelaAd13, TPermissoes::Todas()); }

    TForm& AbreAd13() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTelaAd13, app.get()));
        if (form == nullptr) throw Error(std::string(kTelaAd13) + " não abriu");
        form->Show();
        return *form;
    }
    // An advance of employee 20 stored as the vacation or an earlier run left it.
    void Gravado(int referencia, const char* valor, bool ferias = false, const char* demonstrativo = nullptr) {
        db.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFA13", referencia},
                                       {"BDCALCFERA13", ferias ? "TRUE" : "FALSE"}, {"BDLIQUIDO", M(valor)},
                                       {"BDIDDEMONSTRATIVO", demonstrativo ? DbValue(demonstrativo) : DbValue()}});
        db.Insert("KPXF_EMP_TVERBAA13", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFA13", referencia},
                                         {"BDCODVER", kSalario13}, {"BDVALVA13", M(valor)}});
    }
    std::string Adiantamentos() {
        const DbValue v = db.QueryValue(
            "select list(BDREFA13 || ':' || cast(BDLIQUIDO as numeric(18,2)), ' ') from (select BDREFA13, BDLIQUIDO from "
            "KPXF_EMP_TA13SAL where BDCODEMP = 1 and BDCODCOL = 20 order by BDREFA13)");
        return v.IsNull() ? std::string() : v.AsString();
    }
    // kind, competence, statement of the eSocial requests
    // The remuneration that declared `demonstrativo`, accepted with its receipt.
    void Aceito(int referencia, const std::string& demonstrativo) {
        db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", 899}, {"BDCODTIPO", kEvtS1200}, {"BDCODCOL", 20},
                                           {"BDSTATUS", kStatusEvtAceito}, {"BDREFARQ", referencia},
                                           {"BDRECIBO", "1.1.0000000000000000899"}, {"BDIDDEMONSTRATIVO", demonstrativo}});
    }
    std::vector<std::tuple<int, int, std::string>> Pedidos() {
        std::vector<std::tuple<int, int, std::string>> pedidos;
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        for (const DbRow& r : t.Query("select BDCODTIPO, coalesce(BDREFARQ, 0), coalesce(BDIDDEMONSTRATIVO, '') from "
                                      "KPX_ESOCIAL_TARQUIVO order by BDCODIGO")
                                  .rows)
            pedidos.emplace_back(r[0].AsInt32(), r[1].AsInt32(), r[2].AsString());
        t.Commit();
        return pedidos;
    }
};

// July, the starting rule ("Até dezembro" for one admitted before the year) and 50 %:
//   3.000,00 x 50 % x 12/12 = 1.500,00, FGTS 120,00. "Até o mês atual": 7/12 = 875,00, FGTS 70,00.
// Saved with its rule and percentage, reopened as saved, deleted with the exclusion of its statement.
TEST_F(Ad13SalarioIndividualTest, CalculateChangeTheRuleSaveReopenAndDelete) {
    FormDriver d(AbreAd13());
    EXPECT_EQ(d.Text("edPerc"), "50,00");
    EXPECT_EQ(d.Text("cbProporc"), "Até dezembro. Para admitidos após 17/01 até mês atual");
    Digita(d, "20", "07/2026");
    dialogs.VerifyAllShown();
    ASSERT_GT(Linha(d, kSalario13), 0);
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kSalario13)), "1.500,00");
    EXPECT_EQ(d.Caption("pnLiquido"), "1.500,00");
    d.Pick("cbProporc", "Até o mês atual");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kSalario13)), "875,00");
    EXPECT_EQ(d.Caption("pnValorFGTS13"), "70,00");
    EXPECT_EQ(d.Caption("pnValorFGTSN"), "0,00") << "not the month's FGTS";
    EXPECT_EQ(Adiantamentos(), "") << "nothing stored before the save";
    d.Click("spOK");
    EXPECT_EQ(Adiantamentos(), "202607:875.00");
    EXPECT_EQ(db.QueryValue("select BDPROPORC13 from KPXF_EMP_TA13SAL").AsInt32(), 0);
    EXPECT_EQ(Valor("select sum(BDVALVA13) from KPXF_EMP_TVERBAA13 where BDCODVER = ?", {kFgts13}), M("70,00"));
    EXPECT_THAT(db.QueryValue("select BDTEXTO from TLOG_EVENTOS where BDFORM = ? and BDTIPOACAO = 0",
                              {std::string(kTelaAd13)})
                    .AsString(),
                ::testing::AllOf(::testing::HasSubstr("Proporcionalidade: Até o mês atual"),
                                 ::testing::HasSubstr("Percentual (%): 50,00"), ::testing::HasSubstr("Líquido: 875,00")));
    d.Close();

    db.Execute("update KPXF_EMP_TA13SAL set BDIDDEMONSTRATIVO = 'A13202607000020'");
    Aceito(202607, "A13202607000020");
    FormDriver reaberto(AbreAd13());
    Digita(reaberto, "20", "07/2026");
    EXPECT_EQ(reaberto.Text("cbProporc"), "Até o mês atual");
    EXPECT_EQ(reaberto.Cell("sgVerbas", C::colProvento, Linha(reaberto, kSalario13)), "875,00");
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    reaberto.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Adiantamentos(), "");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAA13"), 0);
    EXPECT_THAT(Pedidos(), ::testing::UnorderedElementsAre(std::tuple(kEvtS1200, 202607, std::string("A13202607000020")),
                                                           std::tuple(kExclusao, 202607, std::string("A13202607000020"))));
    reaberto.Close();
}

// The IR base panel opens the real consult of the 13th advance, a calculation of the 13th's kind:
// the advance of 1.500,00 in July is the base of the 13th's FGTS.
TEST_F(Ad13SalarioIndividualTest, TheBasesPanelOpensTheAdvancesConsult) {
    for (const TPackageUnit& unit : CalculoGeralUnits()) classes.RegisterUnit(unit);
    Grant("TfrConsultaBasesAd13Salario", TPermissoes::Todas());
    FormDriver d(AbreAd13());
    Digita(d, "20", "07/2026");
    dialogs.VerifyAllShown();
    d.SelectTab("pcCalculo", "tsBases").Click("pnBaseIRN");
    auto* c = dynamic_cast<TfrConsultaBasesPadrao*>(app->FindOpenForm("TfrConsultaBasesAd13Salario"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetTipoCalculo(), 6);
    const TBaseConsultaBase* fgts = c->BaseFGTS().GetItem_ID(TfrConsultaBasesPadrao::kFGTS13);
    ASSERT_NE(fgts, nullptr);
    EXPECT_EQ(fgts->GetTotal(), M("1500,00"));
    FormDriver(*c).Close();
    d.Close();
}

// A stored advance reopened and its percentage changed: the save calculates it anew with it. July,
// "Até o mês atual": 3.000,00 x 50 % x 7/12 = 875,00 stored; 3.000,00 x 40 % x 7/12 = 700,00,
// FGTS 8 % = 56,00.
TEST_F(Ad13SalarioIndividualTest, ASaveAfterThePercentageOfAStoredAdvanceChangedCalculatesItAnew) {
    {
        FormDriver d(AbreAd13());
        Digita(d, "20", "07/2026");
        d.Pick("cbProporc", "Até o mês atual");
        d.Click("spOK");
        d.Close();
    }
    ASSERT_EQ(Adiantamentos(), "202607:875.00");
    FormDriver d(AbreAd13());
    Digita(d, "20", "07/2026");
    ASSERT_EQ(d.Text("edPerc"), "50,00");
    d.Fill("edPerc", "40");
    d.Click("spOK");
    EXPECT_EQ(Adiantamentos(), "202607:700.00");
    EXPECT_EQ(Valor("select sum(BDVALVA13) from KPXF_EMP_TVERBAA13 where BDCODVER = ?", {kFgts13}), M("56,00"));
    d.Close();
}

// 40 % typed before the month: 3.000,00 x 40 % x 12/12 = 1.200,00.
TEST_F(Ad13SalarioIndividualTest, ThePercentageTyped) {
    FormDriver d(AbreAd13());
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").Fill("edPerc", "40").Fill("edREFFN", "11/2026");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kSalario13)), "1.200,00");
    d.Close();
}

// December and January: the two instalments are recalled; December calculates nothing, January
// calculates but does not recalculate.
TEST_F(Ad13SalarioIndividualTest, DecemberAndJanuary) {
    FormDriver d(AbreAd13());
    dialogs.Expect(kDuasParcelas);
    Digita(d, "20", "12/2026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linha(d, kSalario13), -1);
    d.Close();

    FormDriver janeiro(AbreAd13());
    dialogs.Expect(kDuasParcelas);
    Digita(janeiro, "20", "01/2026");
    dialogs.VerifyAllShown();
    // January 2026, to December: 12/12 = 1.500,00
    EXPECT_EQ(janeiro.Cell("sgVerbas", C::colProvento, Linha(janeiro, kSalario13)), "1.500,00");
    EXPECT_FALSE(janeiro.Enabled("spRecalcularFolha"));
    EXPECT_TRUE(janeiro.Enabled("spOK"));
    janeiro.Close();
}

struct CasoSegundo {
    const char* nome;
    int resposta;
    std::string competencia;  // the competence the screen stays on
    std::string gravados;     // after the choice and, when a new one is calculated, the save
    bool exclusao;            // the June statement excluded
};

// 30 % stored in June (900,00, sent to eSocial); the person types 10/2026: the four choices.
//   Excluir: October is 1.500,00 and June goes only with the save, with its statement excluded.
//   Recalcular: back on June, as stored.  Novo cálculo: 1.500,00 - 900,00 = 600,00 beside June.
TEST_F(Ad13SalarioIndividualTest, ASecondAdvanceOfTheYearTheFourChoices) {
    const std::string texto = "Esse colaborador/contribuinte já possui adiantamento de 13º salário calculado em: \n"
                              " - 06/2026.\n\nO que fazer?";
    const CasoSegundo casos[] = {
        {"excluir 06/2026 e calcular 10/2026", mrYes, "10/2026", "202610:1500.00", true},
        {"recalcular 06/2026", mrNo, "06/2026", "202606:900.00", false},
        {"novo cálculo em 10/2026", mrAll, "10/2026", "202606:900.00 202610:600.00", false},
        {"cancelar", mrCancel, "10/2026", "202606:900.00", false},
    };
    for (const CasoSegundo& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* tabela : {"KPXF_EMP_TVERBAA13", "KPXF_EMP_TA13SAL", "KPX_ESOCIAL_TARQUIVO"})
            db.Execute(std::string("delete from ") + tabela);
        Gravado(202606, "900,00", false, "A13202606000020");
        Aceito(202606, "A13202606000020");
        FormDriver d(AbreAd13());
        dialogs.Expect(TMsgDlgType::mtConfirmation, texto, c.resposta);
        Digita(d, "20", "10/2026");
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.Text("edREFFN"), c.competencia);
        EXPECT_EQ(Adiantamentos(), "202606:900.00") << "June stays until a save";
        if (c.resposta == mrYes || c.resposta == mrAll) d.Click("spOK");
        if (c.resposta == mrNo) {
            EXPECT_EQ(d.Caption("pnLiquido"), "900,00") << "the stored June advance is shown";
        }
        if (c.resposta == mrCancel) {
            EXPECT_FALSE(d.Enabled("spOK"));
        }
        EXPECT_EQ(Adiantamentos(), c.gravados);
        const auto exclusao = std::tuple(kExclusao, 202606, std::string("A13202606000020"));
        if (c.exclusao) EXPECT_THAT(Pedidos(), ::testing::Contains(exclusao));
        else EXPECT_THAT(Pedidos(), ::testing::Not(::testing::Contains(exclusao)));
        d.Close();
    }
}

// A locked month among the earlier advances leaves only a new calculation.
TEST_F(Ad13SalarioIndividualTest, ALockedEarlierAdvanceLeavesOnlyANewCalculation) {
    Gravado(202605, "500,00");
    Gravado(202606, "400,00");
    db.Insert("TBLOQLAN", {{"BDCODBLQ", 1}, {"BDRECURSO", "frCalculoIndividualAd13Salario"}});
    db.Insert("TBLOQLAN_EMPRESA", {{"BDCODEMP", 1}, {"BDCODBLQ", 1}, {"BDCODBLE", 1},
                                   {"BDDATAINICIAL", TDateTime_VEK::FromYmd(2026, 5, 1)},
                                   {"BDDATAFINAL", TDateTime_VEK::FromYmd(2026, 5, 31)}});
    FormDriver d(AbreAd13());
    dialogs.Expect(TMsgDlgType::mtConfirmation,
                   "Esse colaborador/contribuinte já possui adiantamentos de 13º salário calculados em: \n"
                   " - 05/2026 (Cálculo bloqueado)\n - 06/2026\n\nO que fazer?",
                   mrYes);
    Digita(d, "20", "10/2026");
    dialogs.VerifyAllShown();
    // 1.500,00 - 500,00 - 400,00
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kSalario13)), "600,00");
    d.Close();
}

// With the host in December the screen opens on November.
TEST_F(Ad13SalarioIndividualTest, OpensOnNovemberWhenTheHostIsInDecember) {
    host.SetWP_REFERENCIA(202612);
    FormDriver d(AbreAd13());
    EXPECT_EQ(d.Text("edREFFN"), "11/2026");
    d.Close();
}

// Advances paid with the vacation: in another month they leave only a new calculation; of the
// month itself, they are shown and changed only by the vacation.
TEST_F(Ad13SalarioIndividualTest, PaidWithTheVacation) {
    Gravado(202603, "700,00", true);
    {
        FormDriver d(AbreAd13());
        dialogs.Expect(TMsgDlgType::mtConfirmation,
                       "Esse colaborador/contribuinte já possui adiantamento de 13º salário calculado em: \n"
                       " - 03/2026 (Pago nas férias).\n\nO que fazer?",
                       mrYes);
        Digita(d, "20", "11/2026");
        dialogs.VerifyAllShown();
        // 1.500,00 - the 700,00 paid with the vacation
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kSalario13)), "800,00");
        d.Close();
    }
    FormDriver d(AbreAd13());
    dialogs.Expect("Esse colaborador/contribuinte já possui adiantamento de 13º salário calculado nas férias em 03/2026.\n"
                   "^Esse cálculo só pode ser alterado pelo cálculo de férias.");
    Digita(d, "20", "03/2026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Caption("lbPagoFerias"), "Pago nas férias");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kSalario13)), "700,00");
    EXPECT_FALSE(d.Enabled("spOK"));
    EXPECT_FALSE(d.Enabled("spExcluir"));
    EXPECT_FALSE(d.Enabled("spRecalcularFolha"));
    d.Close();
}

// A 13th already paid in October: no advance after it; before it, the advance is still possible.
TEST_F(Ad13SalarioIndividualTest, The13thAlreadyPaid) {
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREF13", 202612},
                                  {"BDDATAPGTO13", TDateTime_VEK::FromYmd(2026, 10, 20)}});
    FormDriver d(AbreAd13());
    dialogs.Expect("Esse colaborador/contribuinte já possui 13º salário calculado em 10/2026.");
    Digita(d, "20", "11/2026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linha(d, kSalario13), -1);
    d.Fill("edREFFN", "09/2026");
    EXPECT_GT(Linha(d, kSalario13), 0);
    d.Close();
}

// Transfers: an advance of the year two transfers back refuses the entry; a chain that comes back
// to the employee is told and ends.
TEST_F(Ad13SalarioIndividualTest, TransfersIntoTheEmployee) {
    auto transfere = [&](int empresa, int colaborador, int destino, int colDestino) {
        db.Insert("KPX_EMP_TTRANSCOL", {{"BDCODEMPORIG", empresa}, {"BDCODCOLORIG", colaborador},
                                        {"BDCODEMPDEST", destino}, {"BDCODCOLDEST", colDestino},
                                        {"BDDATATRF", TDateTime_VEK::FromYmd(2026, 12, 1)}});
    };
    transfere(2, 5, 1, 20);
    transfere(1, 20, 2, 5);
    {
        FormDriver d(AbreAd13());
        dialogs.Expect("As transferências do colaborador voltam à empresa 1, colaborador 20, já percorrida: verifique o "
                       "cadastro de transferências.");
        Digita(d, "20", "07/2026");
        dialogs.VerifyAllShown();
        EXPECT_GT(Linha(d, kSalario13), 0) << "nothing else stops the advance";
        d.Close();
    }
    db.Execute("delete from KPX_EMP_TTRANSCOL");
    transfere(3, 7, 2, 5);
    transfere(2, 5, 1, 20);
    db.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", 3}, {"BDCODCOL", 7}, {"BDREFA13", 202602}});
    FormDriver d(AbreAd13());
    dialogs.Expect("Esse colaborador possui cálculo de adiantamento de 13º na empresa origem (3) na competência 02/2026");
    Digita(d, "20", "07/2026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linha(d, kSalario13), -1);
    d.Close();
}

// Nothing calculated in the year, but the RAIS record holds an imported advance: told, then calculated.
TEST_F(Ad13SalarioIndividualTest, AnAdvanceImportedIntoTheRaisRecord) {
    db.Insert("KPXF_EMP_TFICHARAIS", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFRAIS", 202604},
                                      {"BDA13FRAIS", M("1500,00")}});
    FormDriver d(AbreAd13());
    dialogs.Expect("Esse colaborador/contribuinte já possui adiantamento de 13º salário importado, e consta na ficha de "
                   "^Rais.\n^Competência: 04/2026\n^Valor: 1.500,00");
    Digita(d, "20", "07/2026");
    dialogs.VerifyAllShown();
    EXPECT_GT(Linha(d, kSalario13), 0);
    d.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test
