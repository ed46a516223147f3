// The general intermittent run over a company of monthly employees and intermittent workers: each
// accepted call of the month paid as the individual screen pays it, each landing on its own before
// the next; a call without acceptance told; the payment date proposed for a typed call; a call whose
// storage fails leaving nothing of it; the deletion by the run's own filters.
#include <gmock/gmock.h>

#include <algorithm>

#include "CalculoGeralTest.h"
#include "calc/general/TfrCalculoGeralFolhaInt.h"
#include "calc/individual/CalculoIndividualUnits.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm::test {
namespace local_calc_general_CalculoGeralFolhaIntTest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kTela = "TfrCalculoGeralFolhaInt";
constexpr const char* kConfirma = "Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?";

// Company 1 with two monthly employees (1, 2), and intermittent workers paid 60,00 an hour (8 hours
// a day): 20 with two accepted calls of March 2026, 1 from 02/03 to 06/03 (40 h, paid 10/03) and 2
// from 16/03 to 27/03 (80 h, paid 31/03); 21 with one call nobody accepted.
class CalculoGeralFolhaIntTest : public CalculoGeralTest {
protected:
    CalculoGeralFolhaIntTest() {
        Grant(kTela, TPermissoes::Todas());
        host.SetUsuario({7, "Ana", true});
        Empresa(1, 2);
        for (int codigo : {20, 21}) {
            TColaboradorContrato c = FolhaNormalFixture::Colaborador(codigo, "60,00");
            c.tipoSalario = TTipoSalario::Horista;
            c.categoriaESocial = 111;
            c.horasDiarias = M("8");
            Transaction t(db.Context().Connection(), db.Context().WriteOptions());
            TEmployeeWriter(t).Write(c, TReferencia_VEK(202001));
            t.Commit();
        }
        Chamado(20, 1, Dia(2), Dia(6), Dia(10), "40", true);
        Chamado(20, 2, Dia(16), Dia(27), Dia(31), "80", true);
        Chamado(21, 1, Dia(9), Dia(13), Dia(16), "40", false);
    }
    static TDateTime_VEK Dia(int dia, int mes = 3) { return TDateTime_VEK::FromYmd(2026, mes, dia); }
    void Chamado(int colaborador, int contrato, const TDateTime_VEK& inicio, const TDateTime_VEK& fim,
                 const TDateTime_VEK& pagamento, const char* horas, bool aceito) {
        db.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDCODCONTTI", contrato},
                                            {"BDDATAINISERVTI", inicio}, {"BDDATAFIMSERVTI", fim},
                                            {"BDDATAPAGTI", pagamento}, {"BDHORASTI", M(horas)},
                                            {"BDCODCONTESOCIAL", "CONV" + std::to_string(contrato)}});
        if (aceito)
            db.Insert("KPX_EMP_TINTERMITENTE_ACEI", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDCODCONTTI", contrato},
                                                     {"BDCODACEITETI", 1}, {"BDDATAACEITETI", inicio}});
    }
    TfrCalculoGeralFolhaInt& AbreInt() {
        auto* form = dynamic_cast<TfrCalculoGeralFolhaInt*>(classes.CreateInstance(kTela, app.get()));
        if (form == nullptr) throw Error("TfrCalculoGeralFolhaInt não abriu");
        form->Show();
        return *form;
    }
    Currency Gravado(const char* coluna, int colaborador, int contrato) {
        return db.QueryValue(std::string("select ") + coluna + " from KPXF_EMP_TFOLHAINT where BDCODEMP = 1 and "
                             "BDCODCOL = ? and BDCODCONTTI = ? and BDREFFN = 202603",
                             {colaborador, contrato})
            .AsCurrency();
    }
    int Chamados() { return db.QueryValue("select count(*) from KPXF_EMP_TFOLHAINT").AsInt32(); }
    // The run of what is typed, which tells the call without acceptance.
    void Roda(FormDriver& d) {
        dialogs.ExpectList({kSemAceite});
        d.Click("spOK");
        dialogs.VerifyAllShown();
    }
    static constexpr const char* kSemAceite = "Empresa: 1, colaborador: 21, contrato: 1 não possui aceite informado, ou foi "
                                              "recusado";
};

// Worked by hand from the 2026 tables (INSS 7,5 % to 1.621,00, 9 % to 2.902,84, 12 % to 4.354,27,
// 14 % to 8.475,55): call 1 pays 40 h x 60,00 = 2.400,00, its rest 2.400/26 x 5 = 461,54, 1/12 of
// vacation and of 13th on that (238,46 each) and the third of the vacation (79,49): INSS 270,14 on
// 3.179,49, 13th INSS 17,88 on 238,46. Call 2 (80 h) brings the month to the ceiling: it withholds
// 988,09 less what call 1 did, 717,95, and the IRRF of its own payment month, 1.442,62.
TEST_F(CalculoGeralFolhaIntTest, EachAcceptedCallIsPaidAndLandsAloneWithTheMonthsINSSAndTheUnacceptedOneIsTold) {
    RegistraLotes("KPXF_EMP_TFOLHAINT");
    TfrCalculoGeralFolhaInt& tela = AbreInt();
    FormDriver d(tela);
    Digita(d, "1");
    Roda(d);
    EXPECT_EQ(Chamados(), 2) << "only the accepted calls of the intermittent workers";
    EXPECT_EQ(Gravado("BDINSSFN", 20, 1), M("270,14"));
    EXPECT_EQ(Gravado("BDINSS13FN", 20, 1), M("17,88"));
    EXPECT_EQ(Gravado("BDIRRFFN", 20, 1), Currency());
    EXPECT_EQ(Gravado("BDINSSFN", 20, 2), M("717,95"));
    EXPECT_EQ(Gravado("BDIRRFFN", 20, 2), M("1442,62"));
    EXPECT_EQ(Gravado("BDLIQUIDO", 20, 2), M("4639,55"));
    EXPECT_EQ(db.QueryValue("select BDDATAPGTOFN from KPXF_EMP_TFOLHAINT where BDCODCONTTI = 2").AsDate(), Dia(31));
    EXPECT_THAT(Lotes(), ElementsAre(ElementsAre(1020), ElementsAre(1020))) << "each call in a transaction of its own";
    EXPECT_THAT(Log(1, kTela), ElementsAre("Cálculo geral folha intermitente\nColaborador(es): 20\nCompetência: 03/2026\n"
                                           "Centro de custo: \nSindicato: \nClasse: \nFunção: "));
    EXPECT_TRUE(tela.spAviso->Visible());

    // again for employee 20: both calls stored, passed over; nothing is calculated and the run says so
    d.Fill("edCODCOL", "20");
    dialogs.Expect(TMsgDlgType::mtInformation, "Nenhum cálculo foi realizado!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Log(1, kTela).size(), 1u);
}

// A worker whose situation (from April) has no end is told at each of his calls, the calls paid
// all the same.
TEST_F(CalculoGeralFolhaIntTest, AWorkerWithASituationWithoutEndIsToldAtEachCall) {
    db.Execute("insert into KPX_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISEFIP, BDDATAINISIT) "
               "select 1, 20, min(BDCODSIT), '2026-04-10', '2026-04-10' from KPX_BASE_TPREPSIT");
    TfrCalculoGeralFolhaInt& tela = AbreInt();
    FormDriver d(tela);
    Digita(d, "1");
    tela.SetAutomatico(true);
    tela.ExecutaProcesso();
    tela.SetAutomatico(false);
    const auto textos = tela.Inconsistencias->Textos();
    EXPECT_EQ(std::count(textos.begin(), textos.end(), std::string("Colaborador sem data final de situação.")), 2)
        << ::testing::PrintToString(textos);
    EXPECT_EQ(Chamados(), 2);
    EXPECT_EQ(Gravado("BDINSSFN", 20, 2), M("717,95"));
}

// A worker dismissed in the month: his last call lands with the termination event, valid against
// the S-2299 schema; the earlier call asks none.
TEST_F(CalculoGeralFolhaIntTest, ADismissedWorkersCallLandsWithATerminationEventValidAgainstItsSchema) {
    db.Execute("insert into KPX_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDCODPRES, BDDATARESCISAO, BDREFRESCISAO, "
               "BDDATAPAGRESCISAO, BDREFPAGRESCISAO, BDDATANOTIF, BDDATAAVPREVIO, BDCALCFGTSMESANT) "
               "values (1, 20, 1, ?, 202603, ?, 202603, ?, ?, 'FALSE')",
               {Dia(27), Dia(31), Dia(27), Dia(27)});
    TfrCalculoGeralFolhaInt& tela = AbreInt();
    FormDriver d(tela);
    Digita(d, "1");
    d.Fill("edCODCOL", "20").Check("ckCalcularDemitidos", true);
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Chamados(), 2);
    EXPECT_EQ(db.QueryValue("select list(BDSTATUS) from KPX_ESOCIAL_TARQUIVO where BDCODEMP = 1 and BDCODCOL = 20 and "
                            "BDCODTIPO = ?",
                            {kEvtS2299})
                  .AsString(),
              std::to_string(kStatusEvtGerado));
}

TEST_F(CalculoGeralFolhaIntTest, ATypedCallIsProposedItsNextWeekdayAndAnEarlierPaymentIsTold) {
    // 06/03/2026 is a Friday and 27/03 too; 14/03 a Saturday
    EXPECT_EQ(TfrCalculoGeralFolhaInt::DataPagamentoProposta(Dia(6)), Dia(9));
    EXPECT_EQ(TfrCalculoGeralFolhaInt::DataPagamentoProposta(Dia(14)), Dia(16));
    EXPECT_EQ(TfrCalculoGeralFolhaInt::DataPagamentoProposta(Dia(10)), Dia(11));
    TfrCalculoGeralFolhaInt& tela = AbreInt();
    FormDriver d(tela);
    d.Fill("edCODEMP", "1").Fill("edReferencia", "03/2026");
    EXPECT_FALSE(tela.edCODCONTTI->Enabled()) << "a call belongs to one employee";
    d.Fill("edCODCOL", "20");
    ASSERT_TRUE(tela.edCODCONTTI->Enabled());
    EXPECT_FALSE(tela.dtPagto->Enabled());
    d.Fill("edCODCONTTI", "2");
    EXPECT_EQ(tela.dtPagto->Text(), "30/03/2026") << "the Monday after the service ends";
    dialogs.Expect(TMsgDlgType::mtInformation, "A data de pagamento não pode ser anterior a data final do contrato!");
    d.Fill("dtPagto", "20/03/2026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(tela.ActiveControl(), tela.dtPagto);
    d.Fill("dtPagto", "01/04/2026");
    // only the typed call, on the date typed
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Chamados(), 1);
    EXPECT_EQ(db.QueryValue("select BDDATAPGTOFN from KPXF_EMP_TFOLHAINT where BDCODCONTTI = 2").AsDate(), Dia(1, 4));

    // a monthly employee typed is refused as no intermittent worker
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "O contrato deste colaborador não é do tipo ^Intermitente!\r\r^Verifique os campos categoria e categoria "
                   "^eSocial, na aba ^Folha/^FGTS ^GPS do cadastro de colaboradores");
    d.Fill("edCODCOL", "1");
    dialogs.VerifyAllShown();
}

// The storage of the second call fails in the database: nothing of it lands (its verbas neither),
// the first stays whole, and the run names it as not stored instead of a success.
TEST_F(CalculoGeralFolhaIntTest, ACallWhoseStorageFailsLeavesNothingOfItAndIsNamed) {
    db.Execute("create exception E_TESTE 'registro em uso'");
    db.Execute("create trigger TR_FALHA for KPXF_EMP_TVERBAINT before insert as begin "
               "if (new.BDCODCONTTI = 2) then exception E_TESTE; end");
    TfrCalculoGeralFolhaInt& tela = AbreInt();
    FormDriver d(tela);
    Digita(d, "1");
    dialogs.ExpectList({kSemAceite,
                        "Erro ao gravar os cálculos da folha intermitente (Erro do banco de dados (detalhe: exception 1; "
                        "E_TESTE; registro em uso; At trigger 'TR_FALHA' line: 1, col: 101)). Empresa: 00001.",
                        "Cálculos não gravados (empresa/colaborador): 1/20."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Chamados(), 1);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBAINT where BDCODCONTTI = 2").AsInt32(), 0);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFICHAIRRF where BDCODCONTTI = 2").AsInt32(), 0);
    EXPECT_EQ(Gravado("BDINSSFN", 20, 1), M("270,14")) << "the first call whole";
}

TEST_F(CalculoGeralFolhaIntTest, TheDeletionRemovesTheMonthsCallsOfTheCompaniesNotLockedAndNamesTheLockedOne) {
    EmpresaDeTeste(db, 2, "Empresa 2");
    TfrCalculoGeralFolhaInt& tela = AbreInt();
    FormDriver d(tela);
    Digita(d, "1");
    Roda(d);
    ASSERT_EQ(Chamados(), 2);
    db.Insert("KPXF_EMP_TFOLHATOMINT", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODCONTTI", 2}, {"BDORDEM", 1},
                                        {"BDREFTOMADOR", kCompetencia}});
    Bloqueia(2, "frCalculoIndividualIntermitente");
    Digita(d, "");
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirma, mrYes);
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "A empresa 2 possui bloqueio nesta competência e não foi excluída. Exclusão realizada nas demais empresas.");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Chamados(), 0);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBAINT").AsInt32(), 0);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFOLHATOMINT").AsInt32(), 0);
    const std::vector<std::string> log = Log(1, kTela, 2);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log.front(), HasSubstr("Exclusão geral Folha intermitente\nColaborador(es): Todos\nCompetência: 03/2026"));
    EXPECT_THAT(log.front(), HasSubstr("Recalcula folhas já gravadas no mês Não\nIndividualização do FGTS Não"));
}

// Recalculating with "Manter verbas" keeps the stored call's verbas and values; without it the
// call's new entry comes in.
TEST_F(CalculoGeralFolhaIntTest, KeepingTheVerbasRecalculatesTheCallFromItsStoredVerbas) {
    TfrCalculoGeralFolhaInt& tela = AbreInt();
    FormDriver d(tela);
    Digita(d, "1");
    Roda(d);
    const Currency liquido = Gravado("BDLIQUIDO", 20, 1);
    db.Insert("KPX_BASE_TPLA_TCONTRATO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODCONTTI", 1}, {"BDCODVER", 40},
                                          {"BDREFLANC", M("2")}, {"BDCODTIPO", 201}});
    auto horasExtras = [this] {
        return db.QueryValue("select count(*) from KPXF_EMP_TVERBAINT where BDCODCOL = 20 and BDCODCONTTI = 1 and BDCODVER = 40")
            .AsInt32();
    };
    EXPECT_FALSE(tela.ckManterVerbas->Enabled());
    d.Click("gbcFiltrosCalculo").Check("ckRecalculaFolhas", true).Check("ckManterVerbas", true);
    Roda(d);
    EXPECT_EQ(horasExtras(), 0) << "the call keeps the verbas it had";
    EXPECT_EQ(Gravado("BDLIQUIDO", 20, 1), liquido);
    d.Check("ckManterVerbas", false);
    Roda(d);
    EXPECT_EQ(horasExtras(), 1);
    EXPECT_GT(Gravado("BDLIQUIDO", 20, 1), liquido);
}

// A call whose stored verba a person froze is recalculated over it only by who may unfreeze verbas
// on the individual screen; keeping the verbas needs no such right.
TEST_F(CalculoGeralFolhaIntTest, RecalculatingAFrozenVerbaNeedsTheRightToUnfreezeIt) {
    TfrCalculoGeralFolhaInt& tela = AbreInt();
    FormDriver d(tela);
    Digita(d, "1");
    Roda(d);
    const Currency liquido = Gravado("BDLIQUIDO", 20, 2);
    db.Execute("update KPXF_EMP_TVERBAINT set BDIGNVALVFN = 'TRUE' where BDCODCOL = 20 and BDCODCONTTI = 2 and "
               "BDCODVER = (select min(BDCODVER) from KPXF_EMP_TVERBAINT where BDCODCOL = 20 and BDCODCONTTI = 2)");
    db.Insert("KPX_BASE_TPLA_TCONTRATO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODCONTTI", 2}, {"BDCODVER", 40},
                                          {"BDREFLANC", M("2")}, {"BDCODTIPO", 201}});
    auto horasExtras = [this] {
        return db.QueryValue("select count(*) from KPXF_EMP_TVERBAINT where BDCODCOL = 20 and BDCODCONTTI = 2 and BDCODVER = 40")
            .AsInt32();
    };
    host.SetUsuario({7, "Ana", false});

    // without recalculating, the stored calls are passed over and the frozen verba stays
    dialogs.Expect(TMsgDlgType::mtInformation, "Nenhum cálculo foi realizado!");
    d.Fill("edCODCOL", "20").Click("spOK");
    dialogs.VerifyAllShown();

    d.Click("gbcFiltrosCalculo").Check("ckRecalculaFolhas", true);
    dialogs.Expect(TMsgDlgType::mtWarning, "^Ana, você não tem permissão para descongelar verbas do cálculo ^Empresa: 1, "
                                           "^Colaborador: 20. Verifique as permissões do ^Grupo de usuários");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(horasExtras(), 0) << "the run did not begin";
    EXPECT_EQ(Gravado("BDLIQUIDO", 20, 2), liquido);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBAINT where BDIGNVALVFN = 'TRUE'").AsInt32(), 1);

    // keeping the verbas keeps the frozen value: the run goes on
    d.Check("ckManterVerbas", true);
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(horasExtras(), 0);

    d.Check("ckManterVerbas", false);
    Grant("TfrCalculoIndividualIntermitente.Descongelar verbas", {TPrivilegio::Execucao});
    d.Fill("edCODCOL", "20");
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(horasExtras(), 1) << "recalculated with the new entry";
}

// The demo company with three intermittent workers, one accepted call each in March 2026 (a
// short one, one reaching the IRRF and one over the INSS ceiling): the run stores each call as
// the individual screen calculates it.
class CalculoGeralFolhaIntDemoTest : public CalculoGeralTest {
protected:
    struct Trabalhador {
        int codigo;
        const char* hora;
        const char* horas;
    };
    static constexpr Trabalhador kTrabalhadores[] = {{901, "60,00", "40"}, {902, "90,00", "80"}, {903, "150,00", "160"}};

    CalculoGeralFolhaIntDemoTest() {
        for (const TPackageUnit& unit : CalculoIndividualUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        Grant("TfrCalculoIndividualIntermitente", TPermissoes::Todas());
        empresa = Demo().empresa;
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter escritor(t);
        for (const Trabalhador& w : kTrabalhadores) {
            TColaboradorContrato c = FolhaNormalFixture::Colaborador(w.codigo, w.hora);
            c.empresa = empresa;
            c.cpf = FolhaNormalFixture::Cpf(empresa * 1000 + w.codigo);
            c.tipoSalario = TTipoSalario::Horista;
            c.categoriaESocial = 111;
            c.horasDiarias = M("8");
            escritor.Write(c, TReferencia_VEK(202001));
        }
        t.Commit();
        for (const Trabalhador& w : kTrabalhadores) {
            db.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", empresa}, {"BDCODCOL", w.codigo}, {"BDCODCONTTI", 1},
                                                {"BDDATAINISERVTI", TDateTime_VEK::FromYmd(2026, 3, 2)},
                                                {"BDDATAFIMSERVTI", TDateTime_VEK::FromYmd(2026, 3, 27)},
                                                {"BDDATAPAGTI", TDateTime_VEK::FromYmd(2026, 3, 31)}, {"BDHORASTI", M(w.horas)},
                                                {"BDCODCONTESOCIAL", "CONV1"}});
            db.Insert("KPX_EMP_TINTERMITENTE_ACEI", {{"BDCODEMP", empresa}, {"BDCODCOL", w.codigo}, {"BDCODCONTTI", 1},
                                                     {"BDCODACEITETI", 1}, {"BDDATAACEITETI", TDateTime_VEK::FromYmd(2026, 3, 2)}});
        }
    }
    // The call as a clerk opens it on the individual screen, left without saving.
    std::string LiquidoIndividual(int colaborador) {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance("TfrCalculoIndividualIntermitente", app.get()));
        form->Show();
        FormDriver d(*form);
        d.Fill("edCODEMP", std::to_string(empresa)).Fill("edCODCOL", std::to_string(colaborador));
        d.Fill("edREFFN", "03/2026").Fill("edCODCONTTI", "1");
        d.Key(VK_TAB);
        const std::string liquido = d.Caption("pnLiquido");
        d.Close();
        return liquido;
    }
    int empresa = 0;
};

TEST_F(CalculoGeralFolhaIntDemoTest, TheDemoCompanysCallsAgreeWithTheIndividualScreen) {
    std::vector<std::string> individuais;
    for (const Trabalhador& w : kTrabalhadores) individuais.push_back(LiquidoIndividual(w.codigo));
    ASSERT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFOLHAINT").AsInt32(), 0) << "the individual screens saved nothing";
    TfrCalculoGeralFolhaInt& tela = *dynamic_cast<TfrCalculoGeralFolhaInt*>(classes.CreateInstance(kTela, app.get()));
    tela.Show();
    FormDriver d(tela);
    Digita(d, std::to_string(empresa));
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFOLHAINT where BDCODEMP = ?", {empresa}).AsInt32(),
              static_cast<int>(std::size(kTrabalhadores)))
        << "only the intermittent workers' calls";
    for (size_t i = 0; i < std::size(kTrabalhadores); ++i) {
        const Currency liquido = db.QueryValue("select BDLIQUIDO from KPXF_EMP_TFOLHAINT where BDCODEMP = ? and BDCODCOL = ?",
                                               {empresa, kTrabalhadores[i].codigo})
                                     .AsCurrency();
        EXPECT_GT(liquido, Currency()) << kTrabalhadores[i].codigo;
        EXPECT_EQ(liquido.ToString(2), individuais[i]) << kTrabalhadores[i].codigo;
    }
    app->DestroyComponent(&tela);
}

}  // namespace
}  // namespace
}  // namespace pm::test
