// The intermittent payroll as a clerk works it: company, employee and competence typed, the call
// proposed or typed, its payment date proposed, the grid calculating; each call of the month saved,
// reopened and deleted apart, with the eSocial requests a delete asks for.
#include <gmock/gmock.h>

#include "FolhaNormalIndividualTest.h"
#include "calc/general/CalculoGeralUnits.h"
#include "esocial/events/EventosESocialUnits.h"
#include "calc/general/TfrConsultaBasesFolha.h"
#include "platform/screens/paycontrols/TfrConsulta_Padrao_Calculos_Treeview.h"
#include "platform/ui/Events.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "records/ConsultasCalculosUnits.h"
#include "platform/ui/TStatusBar.h"
#include "platform/ui/TTabSheet.h"
#include "platform/vekcontrols2/TevtRemunZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "calc/individual/LinhasConsultaBases.h"

namespace pm::test {
namespace local_calc_individual_IntermitenteIndividualTest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using C = TStringGrid_Calculo;

// kind, employee, status, competence, statement
using Pedido = std::tuple<int, int, int, int, std::string>;

constexpr int kDsrHorista = 32, kDecimoIntermitente = 35, kComissoes = 10;

// Employee 30 of company 1, an intermittent worker (eSocial category 111) paid 60,00 an hour, with
// two accepted calls of March 2026: 1 from 02/03 to 06/03 (40 h, paid 10/03) and 2 from 16/03 to
// 27/03 (80 h, paid 31/03).
class IntermitenteIndividualTest : public FolhaNormalIndividualTest {
protected:
    static constexpr const char* kTelaInt = "TfrCalculoIndividualIntermitente";

    IntermitenteIndividualTest() {
        for (const TPackageUnit& unit : EventosESocialUnits()) classes.RegisterUnit(unit);
        Grant(kTelaInt, TPermissoes::Todas());
        TColaboradorContrato c = FolhaNormalFixture::Colaborador(30, "60,00");
        c.tipoSalario = TTipoSalario::Horista;
        c.categoriaESocial = 111;
        c.horasDiarias = M("8");
        Grava(c);
        Chamado(1, TDateTime_VEK::FromYmd(2026, 3, 2), TDateTime_VEK::FromYmd(2026, 3, 6), TDateTime_VEK::FromYmd(2026, 3, 10), "40");
        Chamado(2, TDateTime_VEK::FromYmd(2026, 3, 16), TDateTime_VEK::FromYmd(2026, 3, 27), TDateTime_VEK::FromYmd(2026, 3, 31),
                "80");
    }

    void Chamado(int contrato, const TDateTime_VEK& inicio, const TDateTime_VEK& fim, const TDateTime_VEK& pagamento,
                 const char* horas, bool automatico = false) {
        db.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", contrato},
                                            {"BDDATAINISERVTI", inicio}, {"BDDATAFIMSERVTI", fim}, {"BDDATAPAGTI", pagamento},
                                            {"BDHORASTI", M(horas)}, {"BDCODCONTESOCIAL", "CONV" + std::to_string(contrato)},
                                            {"BDLANCSITUACAO", automatico ? "TRUE" : "FALSE"}});
        db.Insert("KPX_EMP_TINTERMITENTE_ACEI", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", contrato},
                                                 {"BDCODACEITETI", 1}, {"BDDATAACEITETI", inicio}});
    }

    TForm& AbreInt() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTelaInt, app.get()));
        if (form == nullptr) throw Error(std::string(kTelaInt) + " não abriu");
        form->Show();
        return *form;
    }
    // Company, employee, competence and call typed; the payment date proposed is left forwards.
    static void DigitaInt(FormDriver& d, const char* contrato) {
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "30").Fill("edREFFN", "03/2026").Fill("edCODCONTTI", contrato);
        d.Key(VK_TAB);
    }
    Currency Cabecalho(const char* coluna, int contrato) {
        return Valor(std::string("select ") + coluna + " from KPXF_EMP_TFOLHAINT where BDCODEMP = 1 and BDCODCOL = 30 "
                     "and BDCODCONTTI = ? and BDREFFN = 202603",
                     {contrato});
    }
    int Linhas(int contrato) {
        return Conta("select count(*) from KPXF_EMP_TFOLHAINT where BDCODCONTTI = ?", {contrato}) +
               Conta("select count(*) from KPXF_EMP_TVERBAINT where BDCODCONTTI = ?", {contrato});
    }
    std::vector<Pedido> Pedidos() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<Pedido> pedidos;
        for (const DbRow& r : t.Query("select BDCODTIPO, BDCODCOL, BDSTATUS, coalesce(BDREFARQ, 0), "
                                      "coalesce(BDIDDEMONSTRATIVO, '') from KPX_ESOCIAL_TARQUIVO order by BDCODIGO")
                                  .rows)
            pedidos.emplace_back(r[0].AsInt32(), r[1].AsInt32(), r[2].AsInt32(), r[3].AsInt32(), r[4].AsString());
        return pedidos;
    }
};

// The two calls of March, each calculated from its own hours and saved apart; the second takes
// the INSS and IRRF of the month's sum (717,95 and 1.442,62, worked in the engine's cases);
// reopened, each shows its stored payroll; deleting the first excludes only its statement.
TEST_F(IntermitenteIndividualTest, TwoCallsOfTheMonthAreSavedReopenedAndDeletedApart) {
    {
        FormDriver d(AbreInt());
        DigitaInt(d, "1");
        EXPECT_EQ(d.Text("dtPagto"), "10/03/2026") << "the call's payment date";
        EXPECT_EQ(d.FocusedName(), "sgVerbas");
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, verba::kSalarioHorista)), "2.400,00");
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kDsrHorista)), "461,54");
        EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, verba::kInss)), "270,14");
        d.Key('S', ssCtrl);
        EXPECT_EQ(Cabecalho("BDINSSFN", 1), M("270,14"));

        // the other call typed on the same screen opens its own payroll
        d.Fill("edCODCONTTI", "2");
        d.Key(VK_TAB);
        EXPECT_EQ(d.Text("dtPagto"), "31/03/2026");
        EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, verba::kInss)), "717,95");
        EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, verba::kIrrf)), "1.442,62");
        d.Key('S', ssCtrl);
        // the INSS panel shows the month's base the call's INSS was reached on: both calls'
        EXPECT_EQ(d.Caption("pnBaseINSSN"), (Cabecalho("BDBINSSFN", 1) + Cabecalho("BDBINSSFN", 2)).ToString(2));
        EXPECT_EQ(d.Caption("pnBaseGRRF"), "0,00") << "no termination";
        d.Close();
    }
    EXPECT_EQ(db.QueryValue("select BDDATAPGTOFN from KPXF_EMP_TFOLHAINT where BDCODCONTTI = 2").AsDate(),
              TDateTime_VEK::FromYmd(2026, 3, 31));
    EXPECT_EQ(Cabecalho("BDIRRFFN", 2), M("1442,62"));
    EXPECT_THAT(Pedidos(), ::testing::IsEmpty()) << "a worker not terminated in the month: no termination event";
    db.Execute("update KPXF_EMP_TFOLHAINT set BDIDDEMONSTRATIVO = 'INT' || BDCODCONTTI");
    // both statements sent and accepted
    for (int contrato : {1, 2})
        db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", 900 + contrato}, {"BDCODTIPO", kEvtS1200},
                                           {"BDCODCOL", 30}, {"BDSTATUS", kStatusEvtAceito}, {"BDREFARQ", 202603},
                                           {"BDRECIBO", "1.1.000000000000000090" + std::to_string(contrato)},
                                           {"BDIDDEMONSTRATIVO", "INT" + std::to_string(contrato)}});

    FormDriver d(AbreInt());
    DigitaInt(d, "1");
    EXPECT_EQ(d.Get<TStatusBar>("sbStatus").SimpleText(), "Cálculo gravado.");
    EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, verba::kInss)), "270,14");
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linhas(1), 0);
    EXPECT_GT(Linhas(2), 1) << "the other call of the month stays";
    EXPECT_THAT(Pedidos(), ::testing::UnorderedElementsAre(Pedido{kEvtS1200, 30, kStatusEvtAceito, 202603, "INT1"},
                                       Pedido{kEvtS1200, 30, kStatusEvtAceito, 202603, "INT2"},
                                       Pedido{kEvtS3000, 30, kStatusEvtGerado, 202603, "INT1"}))
        << "only the deleted call's statement is excluded";
    d.Close();
}

// The INSS base panel of call 2 opens the real intermittent consult: call 1, saved before, is the
// other payment of the month (2.400,00 + DSR 461,54 + the vacation's 1/12 238,46 and its third
// 79,49 = 3.179,49, INSS 270,14 paid) that the base of the rate adds.
TEST_F(IntermitenteIndividualTest, TheBasesPanelOpensTheCallsConsultWithTheOtherCallOfTheMonth) {
    for (const TPackageUnit& unit : CalculoGeralUnits()) classes.RegisterUnit(unit);
    Grant("TfrConsultaBasesFolhaInt", TPermissoes::Todas());
    FormDriver d(AbreInt());
    DigitaInt(d, "1");
    d.Key('S', ssCtrl);
    d.Fill("edCODCONTTI", "2");
    d.Key(VK_TAB);
    d.SelectTab("pcCalculo", "tsBases").Click("pnBaseINSSN");
    auto* c = dynamic_cast<TfrConsultaBasesFolha*>(app->FindOpenForm("TfrConsultaBasesFolhaInt"));
    ASSERT_NE(c, nullptr);
    const auto outros = LinhasDaBase(c->BaseINSS(), 60);
    EXPECT_THAT(outros, ElementsAre(std::pair<std::string, Currency>("Contrato: 1, pagamento 10/03/2026", M("3179,49")),
                                    std::pair<std::string, Currency>("Valor INSS pago", M("270,14"))));
    EXPECT_EQ(c->BasesAnteriores().folha, M("3179,49"));
    EXPECT_EQ(c->GetTipoCalculo(), 0) << "the normal payroll's kind";
    FormDriver(*c).Close();
    d.Close();
}

// What keeps the grid closed, each with its message and the focus where the clerk mends it.
TEST_F(IntermitenteIndividualTest, TheGridIsRefusedWithThePartsMessages) {
    {
        SCOPED_TRACE("not intermittent");
        FormDriver d(AbreInt());
        dialogs.Expect(TMsgDlgType::mtWarning,
                       "O contrato deste colaborador não é do tipo ^Intermitente!\r\r^Verifique os campos categoria e "
                       "categoria ^eSocial, na aba ^Folha/^FGTS ^GPS do cadastro de colaboradores");
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "20");
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.FocusedName(), "edCODCOL");
        d.Close();
    }
    {
        SCOPED_TRACE("paid before the call ends");
        FormDriver d(AbreInt());
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "30").Fill("edREFFN", "03/2026").Fill("edCODCONTTI", "2");
        dialogs.Expect(TMsgDlgType::mtWarning, "A data de pagamento não pode ser anterior a data final do contrato!");
        d.Fill("dtPagto", "20/03/2026");
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.FocusedName(), "dtPagto");
        EXPECT_EQ(Linhas(2), 0);
        d.Close();
    }
    {
        SCOPED_TRACE("automatic call");
        Chamado(3, TDateTime_VEK::FromYmd(2026, 3, 28), TDateTime_VEK::FromYmd(2026, 3, 30), TDateTime_VEK::FromYmd(2026, 4, 5),
                "16", true);
        FormDriver d(AbreInt());
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "30").Fill("edREFFN", "03/2026").Fill("edCODCONTTI", "3");
        EXPECT_EQ(d.Text("dtPagto"), "05/04/2026");
        dialogs.Expect(TMsgDlgType::mtWarning, "Não é possível alterar a data de pagamento de uma folha com contrato gerado "
                                               "automaticamente pelo lançamento de situação.");
        d.Fill("dtPagto", "06/04/2026");
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.Text("dtPagto"), "05/04/2026") << "the call's date is put back";
        EXPECT_EQ(d.FocusedName(), "dtPagto");
        d.Close();
    }
}

// With a single call in the month, leaving the competence proposes it.
TEST_F(IntermitenteIndividualTest, TheOnlyCallOfTheMonthIsProposed) {
    db.Execute("delete from KPX_EMP_TINTERMITENTE_ACEI where BDCODCONTTI = 2");
    db.Execute("delete from KPX_EMP_TINTERMITENTE where BDCODCONTTI = 2");
    FormDriver d(AbreInt());
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "30").Fill("edREFFN", "03/2026");
    EXPECT_EQ(d.Text("edCODCONTTI"), "1");
    EXPECT_EQ(d.Caption("pnCODCONTTI_DESC"), "CONV1");
    d.Close();
}

// The month's remuneration declares each call as a statement of its own, with the days the worker
// served (2 to 6 and 16 to 27), valid against the layout, and each call keeps its statement's id.
TEST_F(IntermitenteIndividualTest, TheRemunerationDeclaresEachCallAndTheDaysWorked) {
    Lotado();
    db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2020, 2, 3)},
                                   {"BDCODCENTRO", 9}, {"BDCODTPCC", 1}});
    {
        FormDriver d(AbreInt());
        DigitaInt(d, "1");
        d.Key('S', ssCtrl);
        d.Fill("edCODCONTTI", "2");
        d.Key(VK_TAB);
        d.Key('S', ssCtrl);
        d.Close();
    }
    {
        TevtRemunZorel s1200(db.Context(), nullptr);
        s1200.SetCodigoEmpresa(1);
        s1200.SetCodigoColaborador(30);
        s1200.FReferencia = 202603;
        ASSERT_GT(s1200.ExecuteColCon_Terc(true), 0);
    }
    ASSERT_THAT(Pedidos(), ElementsAre(Pedido{kEvtS1200, 30, kStatusEvtGerado, 202603, "FI202603000001"}))
        << db.QueryValue("select BDMOTIVO from KPX_ESOCIAL_TARQUIVO").AsString();
    const std::string xml = db.QueryValue("select BDXML from KPX_ESOCIAL_TARQUIVO_XML").AsString();
    EXPECT_THAT(xml, HasSubstr("<ideDmDev>FI202603000001</ideDmDev>"));
    EXPECT_THAT(xml, HasSubstr("<ideDmDev>FI202603000002</ideDmDev>"));
    EXPECT_THAT(xml, HasSubstr("<dia>2</dia>"));
    EXPECT_THAT(xml, HasSubstr("<dia>27</dia>"));
    EXPECT_THAT(xml, ::testing::Not(HasSubstr("<dia>10</dia>")));
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHAINT where BDIDDEMONSTRATIVO starting with 'FI2026030000'"), 2);
}

// The first call's 40 hours typed in its worksheet: zeroing them in the grid may delete the entry
// (the second call's stays), and the call is then calculated again without it.
TEST_F(IntermitenteIndividualTest, ZeroingAWorksheetVerbaMayDeleteItsEntry) {
    for (int contrato : {1, 2})
        db.Insert("KPX_BASE_TPLA_TCONTRATO", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", contrato},
                                              {"BDCODVER", verba::kSalarioHorista}, {"BDREFLANC", M("40")}});
    FormDriver d(AbreInt());
    DigitaInt(d, "1");
    ASSERT_EQ(d.FocusedName(), "sgVerbas");
    const int salario = Linha(d, verba::kSalarioHorista);
    ASSERT_EQ(d.Cell("sgVerbas", C::colProvento, salario), "2.400,00");
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Esta verba está lançada na planilha de lançamentos.\rO que fazer?", mrNo);
    d.EditCell("sgVerbas", C::colProvento, salario, "0");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, salario), "") << "zeroed";
    EXPECT_EQ(Conta("select count(*) from KPX_BASE_TPLA_TCONTRATO where BDCODCONTTI = 1"), 0);
    EXPECT_EQ(Conta("select count(*) from KPX_BASE_TPLA_TCONTRATO where BDCODCONTTI = 2"), 1);
    dialogs.Expect(TMsgDlgType::mtConfirmation, "O cálculo foi alterado e ainda não foi gravado. O que fazer?", mrNo);
    d.Close();
    dialogs.VerifyAllShown();
}

// Worker 30 terminated on 15/04/2026 (paid 20/04) with no call in April: the call left empty takes
// the termination's payment date, locks it and enters the grid with the termination's call (2, the
// last begun by then), which pays its own entry only, 500,00 of commissions owed, with their DSR
// over April's 24 working days and 6 rest days (4 Sundays, 03/04 and 21/04): 125,00. On 625,00 the
// vacation's 1/12 52,08, its third 17,36 and the 13th's 1/12 52,08; INSS 7,5 % of 694,44 = 52,08;
// FGTS 8 %: 55,56. The termination tab shows it, and the save requests his S-2299, valid against
// its schema.
TEST_F(IntermitenteIndividualTest, ATerminatedWorkerWithoutACallOfTheMonthIsPaidOnTheTerminationsCall) {
    Lotado();
    db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2020, 2, 3)},
                                   {"BDCODCENTRO", 9}, {"BDCODTPCC", 1}});
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODPRES", 2},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 4, 15)}, {"BDREFRESCISAO", 202604},
                                    {"BDDATAPAGRESCISAO", TDateTime_VEK::FromYmd(2026, 4, 20)}});
    db.Insert("KPX_BASE_TPLA_TCONTRATO", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", 2}, {"BDCODVER", kComissoes},
                                          {"BDVALLANC", M("500,00")}});
    FormDriver d(AbreInt());
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "30").Fill("edREFFN", "04/2026");
    ASSERT_EQ(d.FocusedName(), "edCODCONTTI");
    d.Key(VK_TAB);
    EXPECT_EQ(d.Text("dtPagto"), "20/04/2026") << "the termination's payment";
    EXPECT_FALSE(d.Enabled("dtPagto"));
    ASSERT_EQ(d.FocusedName(), "sgVerbas");
    EXPECT_EQ(d.Text("pnDATARESCISAO"), "15/04/2026");
    EXPECT_EQ(d.Text("pnDATAPAGRESCISAO"), "20/04/2026");
    EXPECT_EQ(d.Get<TTabSheet>("tsRescisao").ImageIndex(), 1) << "terminated in the competence";
    EXPECT_EQ(Linha(d, verba::kSalarioHorista), -1) << "no hour of service in April";
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kComissoes)), "500,00");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kDecimoIntermitente)), "52,08");
    EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, verba::kInss)), "52,08");
    EXPECT_EQ(d.Caption("pnBaseINSSN"), "694,44");
    EXPECT_EQ(d.Caption("pnValorFGTSN"), "55,56");
    d.Key('S', ssCtrl);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHAINT where BDCODCONTTI = 2 and BDREFFN = 202604"), 1)
        << "stored under the termination's call";
    const auto pedidos = Pedidos();
    ASSERT_FALSE(pedidos.empty());
    EXPECT_EQ(std::get<0>(pedidos.front()), kEvtS2299);
    EXPECT_EQ(std::get<2>(pedidos.front()), kStatusEvtGerado) << db.QueryValue("select first 1 BDMOTIVO from KPX_ESOCIAL_TARQUIVO").AsString();
    d.Close();
}

// The consult button opens the stored calls of the employee: the month adds up both calls as the
// calculation stored them (INSS 270,14 + 717,95 and the 13th's, IRRF 1.442,62 on the month's
// sum), each call shows its own.
TEST_F(IntermitenteIndividualTest, TheConsultButtonShowsTheMonthsCallsAsStored) {
    for (const TPackageUnit& unit : ConsultasCalculosUnits()) classes.RegisterUnit(unit);
    Grant("TfrConsultaCalculosIntermitenteTreeview", TPermissoes::Todas());
    FormDriver d(AbreInt());
    for (const char* contrato : {"1", "2"}) {
        DigitaInt(d, contrato);
        d.Key('S', ssCtrl);
    }
    ASSERT_TRUE(d.Visible("spConsulta"));
    d.Click("spConsulta");
    auto& consulta = dynamic_cast<TfrConsulta_Padrao_Calculos_Treeview&>(Aberta("TfrConsultaCalculosIntermitenteTreeview"));
    auto abre = [&consulta](TTreeNode* pai, const std::string& inicio) {
        for (TTreeNode* c = pai == nullptr ? consulta.tvGrupos->Items().GetFirstNode() : pai->GetFirstChild(); c != nullptr;
             c = c->GetNextSibling())
            if (c->Text().rfind(inicio, 0) == 0) {
                consulta.tvGrupos->UserSelectNode(c);
                if (c->HasChildren() && !c->Expanded()) consulta.tvGrupos->UserExpandNode(c, true);
                return c;
            }
        throw Error("a árvore não tem o nó " + inicio);
    };
    TTreeNode* mes = abre(abre(abre(nullptr, "1 - "), "30 - "), "03/2026");
    ASSERT_EQ(mes->Count(), 2);
    EXPECT_EQ(mes->GetFirstChild()->Text(), "Contrato: 1. Data: 02/03/2026 até 06/03/2026. Pagamento: 10/03/2026");
    // the panel adds the INSS of the 13th salary the calls pay
    const Currency inss13 = Cabecalho("BDINSS13FN", 1) + Cabecalho("BDINSS13FN", 2);
    EXPECT_EQ(consulta.Totais().inss, M("270,14") + M("717,95") + inss13);
    EXPECT_EQ(consulta.Totais().inss, Cabecalho("BDINSSFN", 1) + Cabecalho("BDINSSFN", 2) + inss13);
    EXPECT_EQ(consulta.Totais().irrf, M("1442,62"));
    EXPECT_EQ(consulta.Totais().fgts, Cabecalho("BDFGTSFN", 1) + Cabecalho("BDFGTSFN", 2));
    abre(mes, "Contrato: 2.");
    EXPECT_EQ(consulta.Totais().inss, M("717,95") + Cabecalho("BDINSS13FN", 2));
    EXPECT_EQ(consulta.Totais().irrf, M("1442,62"));
    app->DestroyComponent(&consulta);
    d.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test
