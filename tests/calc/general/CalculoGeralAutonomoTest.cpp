// The general calculation of the self-employed services of a period, as a person runs it.
#include <gmock/gmock.h>

#include "CalculoGeralTest.h"
#include "calc/general/TfrCalculoGeralAutonomo.h"
#include "platform/core/CpfCnpj.h"
#include "platform/paycontrols/autonomo_Fixture.h"
#include "platform/paycontrols/calculo/TDescritorCalculo.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols2/TevtRemunZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm::test {
namespace {

using ::testing::HasSubstr;

// Company 1 with contributors 3 and 4 (4 a cargo carrier) and 5 without class; Ana may run the screen.
class CalculoGeralAutonomoTest : public CalculoGeralTest {
protected:
    CalculoGeralAutonomoTest() : cad(db) {
        Grant("TfrCalculoGeralAutonomo", TPermissoes::Todas());
        cad.Terceiro(3);
        cad.Terceiro(4);
        cad.Transporte(4, 16, "20", "10");
        cad.Terceiro(5, true, 0);
    }
    static TDateTime_VEK Dia(int dia, int mes = 3) { return TDateTime_VEK::FromYmd(2026, mes, dia); }

    FormDriver AbreAutonomo() {
        auto* form = classes.CreateInstance("TfrCalculoGeralAutonomo", app.get());
        if (form == nullptr) throw Error("TfrCalculoGeralAutonomo não abriu");
        tela_ = dynamic_cast<TfrCalculoGeralAutonomo*>(form);
        tela_->Show();
        return FormDriver(*tela_);
    }
    // The deletion of the period typed, confirmed, ending in success.
    void Exclui(FormDriver& d) {
        dialogs.Expect(TMsgDlgType::mtConfirmation, "Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?",
                       mrYes);
        tela_->FPedeSenhaAdm = false;
        dialogs.Expect("Processo de exclusão realizado com sucesso!");
        d.Click("spExcluir");
        dialogs.VerifyAllShown();
    }
    int Conta(const std::string& sql, const DbParams& params = {}) { return db.QueryValue(sql, params).AsInt32(); }
    int Calculos() { return Conta("select count(*) from KPXF_BASE_CALC_TERC"); }

    CadastroAutonomo cad;
    TfrCalculoGeralAutonomo* tela_ = nullptr;
};

TEST_F(CalculoGeralAutonomoTest, TheRunCalculatesTheServicesOfThePeriodToTheCent) {
    cad.Servico(3, 1, Dia(10), "2.500,00", {}, "08:00", "5");
    cad.Servico(4, 1, Dia(12), "6.000,00");
    cad.Servico(3, 2, Dia(2, 4), "1.000,00");  // April: out of the period
    FormDriver d = AbreAutonomo();
    EXPECT_EQ(tela_->Caption(), "Calculo de autônomo geral");
    d.Fill("edCODEMP", "1").Fill("edInicioServicos", "01/03/2026").Fill("edFimServicos", "31/03/2026");
    dialogs.Expect("Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Calculos(), 2);
    EXPECT_EQ(cad.Gravado("BDLIQUIDO", 3, 1), M("2.100,00"));
    EXPECT_EQ(cad.Gravado("BDLIQUIDO", 4, 1), M("5.838,00"));
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS where BDTEXTO containing 'Cálculo geral autônomo' and BDTEXTO "
                    "containing 'Autônomo(s): 3, 4'"),
              1);
}

// A stored service is left as it is unless the run recalculates; an incomplete register is told.
TEST_F(CalculoGeralAutonomoTest, StoredServicesAreKeptAndIncompleteRegistersTold) {
    cad.Servico(3, 1, Dia(10), "1.000,00");
    cad.Calcula(3, 1);
    db.Execute("update KPXF_BASE_CALC_TERC set BDLIQUIDO = 1");
    cad.Servico(5, 1, Dia(11), "1.000,00");
    FormDriver d = AbreAutonomo();
    d.Fill("edCODEMP", "1").Fill("edInicioServicos", "01/03/2026").Fill("edFimServicos", "31/03/2026");
    dialogs.ExpectList({"Autônomo: 000005 - Autônomo 5  com cadastro incompleto! Complete o cadastro para poder realizar o "
                        "cálculo."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(cad.Gravado("BDLIQUIDO", 3, 1), M("1"));
    d.Click("gbcFiltrosCalculo").Check("ckRecalculaFolhas", true);
    dialogs.ExpectList({"Autônomo: 000005 - Autônomo 5  com cadastro incompleto! Complete o cadastro para poder realizar o "
                        "cálculo."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(cad.Gravado("BDLIQUIDO", 3, 1), M("890,00"));
}

// A stored service whose verba a person froze is recalculated over it only by who may unfreeze
// verbas on the individual self-employed screen; one of another period does not count.
TEST_F(CalculoGeralAutonomoTest, RecalculatingAFrozenVerbaNeedsTheRightToUnfreezeIt) {
    cad.Servico(3, 1, Dia(10), "1.000,00");
    cad.Servico(4, 1, Dia(2, 4), "1.000,00");
    cad.Calcula(3, 1);
    cad.Calcula(4, 1);
    db.Execute("update KPXF_BASE_CALC_TERC set BDLIQUIDO = 1");
    db.Execute("update KPXF_BASE_CALC_TERC_VERBAS set BDIGNFORVAL = 'TRUE'");
    host.SetUsuario({7, "Ana", false});
    Grant("TfrCalculoGeralAutonomo", TPermissoes::Todas());
    FormDriver d = AbreAutonomo();
    d.Fill("edCODEMP", "1").Fill("edInicioServicos", "01/03/2026").Fill("edFimServicos", "31/03/2026");
    d.Click("gbcFiltrosCalculo").Check("ckRecalculaFolhas", true);
    dialogs.Expect(TMsgDlgType::mtWarning, "^Ana, você não tem permissão para descongelar verbas do cálculo ^Empresa: 1, "
                                           "^Colaborador: 3. Verifique as permissões do ^Grupo de usuários");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(cad.Gravado("BDLIQUIDO", 3, 1), M("1"));

    Grant("TfrCalculoIndividualAutonomo.Descongelar verbas", {TPrivilegio::Execucao});
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(cad.Gravado("BDLIQUIDO", 3, 1), M("890,00"));
    EXPECT_EQ(cad.Gravado("BDLIQUIDO", 4, 1), M("1")) << "April's service is not of the run";
}

// The calculation lock holds per service date: the other dates of the company are calculated.
TEST_F(CalculoGeralAutonomoTest, TheLockOfAServiceDateLeavesTheOtherDatesFree) {
    cad.Servico(3, 1, Dia(10), "1.000,00");
    cad.Servico(3, 2, Dia(11), "1.000,00");
    cad.Servico(3, 3, Dia(11), "1.000,00", {}, "09:00");
    db.Insert("TBLOQLAN", {{"BDCODBLQ", 1}, {"BDRECURSO", "frCalculoIndividualAutonomo"}, {"BDTIPOBLQ", 1}});
    db.Insert("TBLOQLAN_EMPRESA",
              {{"BDCODEMP", 1}, {"BDCODBLQ", 1}, {"BDCODBLE", 1}, {"BDDATAINICIAL", Dia(11)}, {"BDDATAFINAL", Dia(11)}});
    FormDriver d = AbreAutonomo();
    // every company: with the company typed, a locked month of the period stops the whole run
    d.Fill("edCODEMP", "").Fill("edInicioServicos", "01/03/2026").Fill("edFimServicos", "31/03/2026");
    dialogs.ExpectList({"Empresa: 1 possui bloqueio para cálculos de autônomo nesta data: 11/03/2026"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_CALC_TERC where BDCODSERV = 1"), 1);
    EXPECT_EQ(Calculos(), 1);
}

// The deletion takes the company's service calculations of the period, and the exclusion of each
// statement they had sent goes with them.
TEST_F(CalculoGeralAutonomoTest, TheDeletionRemovesThePeriodsCalculations) {
    cad.Servico(3, 1, Dia(10), "1.000,00");
    cad.Servico(4, 1, Dia(12), "6.000,00");
    cad.Servico(3, 2, Dia(2, 4), "1.000,00");
    for (auto [t, s] : {std::pair(3, 1), std::pair(4, 1), std::pair(3, 2)}) cad.Calcula(t, s);
    FormDriver d = AbreAutonomo();
    d.Fill("edCODEMP", "1").Fill("edInicioServicos", "01/03/2026").Fill("edFimServicos", "31/03/2026");
    Exclui(d);
    EXPECT_EQ(Calculos(), 1);
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_CALC_TERC where BDDATASERV = ?", {Dia(2, 4)}), 1);
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS where BDTEXTO containing 'Exclusão geral autônomos'"), 1);
}

// A declared statement of a deleted service is answered by an S-3000 valid against its schema,
// naming the receipt of the S-1200 the government accepted.
TEST_F(CalculoGeralAutonomoTest, TheDeletionOfADeclaredServiceSendsAValidExclusion) {
    cad.Terceiro(7);
    cad.Servico(7, 1, Dia(5), "1.000,00");
    db.Execute("update KPX_BASE_TTERC_VINC set BDCATEGORIAESOCIAL = 701, BDCBO = '411010' where BDCODTER = 7");
    db.Execute("update TEMPRESAS set BDCODLOTACAO = 'LOT1'");
    FormDriver d = AbreAutonomo();
    d.Fill("edCODEMP", "1").Fill("edInicioServicos", "01/03/2026").Fill("edFimServicos", "31/03/2026");
    dialogs.Expect("Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    TevtRemunZorel remuneracao(db.Context(), nullptr);
    remuneracao.SetCodigoEmpresa(1);
    remuneracao.FCodigoTerceiro = 7;
    remuneracao.FReferencia = 202603;
    const int declarado = remuneracao.ExecuteColCon_Terc(false);
    ASSERT_GT(declarado, 0);
    db.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ?, BDRECIBO = '1.1.0000000000000054321' where BDCODIGO = ?",
               {kStatusEvtAceito, declarado});

    Exclui(d);
    EXPECT_EQ(Calculos(), 0);
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO A join KPX_ESOCIAL_TARQUIVO_XML X on X.BDCODEMP = A.BDCODEMP "
                    "and X.BDCODIGO = A.BDCODIGO where A.BDCODTIPO = ? and A.BDSTATUS = ? and X.BDXML containing "
                    "'1.1.0000000000000054321' and X.BDXML containing 'S-1200'",
                    {kEvtS3000, kStatusEvtGerado}),
              1)
        << "the exclusion, valid against the S-3000 schema";
}

// The services of the demo company: the run calculates each to the cent beside the employees'
// payroll data the demo holds, and the deletion takes them all back.
TEST_F(CalculoGeralAutonomoTest, TheDemoCompanysServicesAreCalculatedAndDeleted) {
    const TDemoResumo demo = Demo(12);
    ASSERT_NE(demo.empresa, CadastroAutonomo::kEmpresa);
    cad.empresaServicos = demo.empresa;
    cad.Servico(3, 1, Dia(10), "2.500,00", {}, "08:00", "5");
    cad.Servico(4, 1, Dia(12), "6.000,00");
    cad.Servico(3, 2, Dia(20), "1.000,00");
    const auto liquido = [&](int terceiro, int servico) {
        return db.QueryValue("select BDLIQUIDO from KPXF_BASE_CALC_TERC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
                             {demo.empresa, terceiro, servico})
            .AsCurrency();
    };
    FormDriver d = AbreAutonomo();
    d.Fill("edCODEMP", std::to_string(demo.empresa)).Fill("edInicioServicos", "01/03/2026").Fill("edFimServicos", "31/03/2026");
    dialogs.Expect("Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_CALC_TERC where BDCODEMP = ?", {demo.empresa}), 3);
    // 2.500,00: INSS 11 % 275,00, ISS 5 % 125,00, IR below the table's first band
    EXPECT_EQ(liquido(3, 1), M("2.100,00"));
    // the freight: INSS 11 % of its 20 % (132,00), SEST/SENAT 2,5 % of the same 1.200,00 (30,00), no IR
    EXPECT_EQ(liquido(4, 1), M("5.838,00"));
    // the second service of the month: INSS 11 % 110,00 (3.500,00 in the month, under the ceiling);
    // the month's 3.500,00 less the simplified deduction is in the band the 2026 reduction clears
    EXPECT_EQ(liquido(3, 2), M("890,00"));
    Exclui(d);
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_CALC_TERC where BDCODEMP = ?", {demo.empresa}), 0);
    EXPECT_EQ(Conta("select count(*) from KPX_BASE_TSERVTERC where BDCODEMP = ?", {demo.empresa}), 3) << "the services stay";
}

// The rows of the services' calculations of company 1, their verbas and the CPF's memory, as text.
std::vector<std::string> CalculosGravados(TestDatabase& db) {
    const char* consultas[] = {
        "select BDCODTER, BDCODSERV, BDBASEINSS, BDVALORINSS, BDBASEINSSNMVNOVO, BDBASEINSSOUTROS, BDTETOINSS, BDBASEIRSERV, "
        "BDBASEIRBRUTO, BDDEDUCOESIR, BDBASEIR, BDVALORIRBRUTO, BDREDUCAOIR, BDVALORIR, BDLIQUIDO from KPXF_BASE_CALC_TERC "
        "where BDCODEMP = 1 order by BDCODTER, BDCODSERV",
        "select BDCODTER, BDCODSERV, BDCODVER, BDREFERENCIA, BDVALOR from KPXF_BASE_CALC_TERC_VERBAS where BDCODEMP = 1 "
        "order by BDCODTER, BDCODSERV, BDCODVER",
        "select BDCPF, BDCODTER, BDCODSERV, BDBASEINSS, BDVALORINSS, BDBASEIRRF, BDVALORIRRF from KPXF_EMP_MV_AUT_CALC "
        "where BDCODEMP = 1 order by BDCODTER, BDCODSERV"};
    std::vector<std::string> linhas;
    Transaction t(db.Context().Connection(), db.Context().ReadOptions());
    for (const char* sql : consultas)
        for (const DbRow& l : t.Query(sql).rows) {
            std::string texto;
            for (const DbValue& v : l) texto += v.AsString() + ";";
            linhas.push_back(std::move(texto));
        }
    t.Commit();
    return linhas;
}

// A contributor's services of a month calculated in one run, in one batch, come out as they do
// calculated alone one after the other: each sees the ones before it (their alimony too), the same
// person's other contract, his declared link and his service at another company that the run does
// not take.
TEST_F(CalculoGeralAutonomoTest, ServicesOfOneMonthInOneBatchSeeTheOnesBeforeThem) {
    EmpresaDeTeste(db, 2, "Outra empresa");
    cad.Terceiro(6, true, CadastroAutonomo::kClasse, 0, FolhaNormalFixture::Cpf(3));
    cad.OutroVinculo(3, 202603, "800,00");
    cad.empresaServicos = 2;
    cad.Servico(3, 1, Dia(5), "1.500,00");
    cad.Calcula(3, 1);
    cad.empresaServicos = 1;
    cad.Servico(6, 1, Dia(8), "1.200,00");
    cad.Servico(3, 1, Dia(10), "3.000,00");
    cad.VerbaServico(3, 1, 60, "300,00");  // alimony: it deducts in the month's IR of the later ones
    cad.Servico(3, 2, Dia(12), "2.500,00");
    cad.Servico(3, 3, Dia(14), "2.000,00");
    for (auto [t, s] : {std::pair(6, 1), std::pair(3, 1), std::pair(3, 2), std::pair(3, 3)}) cad.Calcula(t, s);
    const std::vector<std::string> sozinhos = CalculosGravados(db);
    // 800,00 + 1.200,00 + 1.500,00 + 3.000,00 based before it: 11 % of what is left up to 8.475,55
    EXPECT_EQ(cad.Gravado("BDVALORINSS", 3, 2), M("217,31"));
    EXPECT_EQ(cad.Gravado("BDBASEINSSOUTROS", 3, 3), M("8.475,55")) << "the second service based up to the ceiling";
    EXPECT_EQ(cad.Gravado("BDVALORINSS", 3, 3), M("0"));
    EXPECT_EQ(cad.Gravado("BDBASEIRBRUTO", 3, 3), M("8.700,00")) << "the month's services and the other contract at company 1";
    EXPECT_EQ(cad.Gravado("BDDEDUCOESIR", 3, 3), M("979,31")) << "the month's INSS 330,00 + 217,31 + 132,00 and the alimony";
    for (const char* tabela : {"KPXF_BASE_CALC_TERC", "KPXF_BASE_CALC_TERC_VERBAS", "KPXF_EMP_MV_AUT_CALC"})
        db.Execute(std::string("delete from ") + tabela + " where BDCODEMP = 1");

    FormDriver d = AbreAutonomo();
    d.Fill("edCODEMP", "1").Fill("edInicioServicos", "01/03/2026").Fill("edFimServicos", "31/03/2026");
    dialogs.Expect("Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(CalculosGravados(db), sozinhos);
}

// Each service is told when the organiser's links of its CPF were changed by hand and when a
// linked record has no calculation of the month: a contributor none of whose services is stored,
// an employee without his stored payroll; a linked contributor calculated before the run is not.
TEST_F(CalculoGeralAutonomoTest, EachServiceTellsChangedLinksAndLinkedRecordsWithoutCalculation) {
    cad.Terceiro(7);
    cad.Servico(4, 1, Dia(5), "1.000,00");
    cad.Calcula(4, 1);
    for (auto [codigo, terceiro, colaborador] : {std::tuple(1, 4, 0), std::tuple(2, 7, 0), std::tuple(3, 0, 9)})
        db.Insert("KPXF_BASE_TTERC_MVINC", {{"BDIDEMP", 1},
                                            {"BDCODEMP", 1},
                                            {"BDCODTER", 3},
                                            {"BDCODMV", codigo},
                                            {"BDREFTERC", 202601},
                                            {"BDCNPJRESP", "11222333000181"},
                                            {"BDCATEGORIAESOCIAL", 701},
                                            {"BDBASEINSSNTER", M("0")},
                                            {"BDCODTERVINC", terceiro == 0 ? DbValue() : DbValue(terceiro)},
                                            {"BDCODEMPVINC", colaborador == 0 ? DbValue() : DbValue(1)},
                                            {"BDCODCOLVINC", colaborador == 0 ? DbValue() : DbValue(colaborador)}});
    const std::string cpf = MaskCpf(FolhaNormalFixture::Cpf(3));
    db.Insert("KPXF_MVAUT", {{"BDCPF", cpf}, {"BDCODMVAUT", 1}, {"BDREFINI", 202601}, {"BDREFFIM", 0}, {"BDMODIFICADO", "TRUE"}});
    cad.Servico(3, 1, Dia(10), "1.000,00");
    cad.Servico(3, 2, Dia(12), "1.000,00");
    FormDriver d = AbreAutonomo();
    d.Fill("edCODEMP", "1").Fill("edInicioServicos", "01/03/2026").Fill("edFimServicos", "31/03/2026");
    std::vector<std::string> avisos;
    for (int servico : {1, 2}) {
        const std::string descricao = " Empresa: 00001. Autônomo: 000003 - Autônomo 3. Serviço 00000" + std::to_string(servico) +
                                      " de " + Dia(8 + 2 * servico).GetParseToStr(FmtDate) + ".";
        avisos.push_back("Os múltiplos vínculos do CPF " + cpf +
                         " foram alterados. Organize novamente para o sistema corrigir os lançamentos. Empresa: 00001. "
                         "Colaborador: 000003 - Autônomo 3.");
        avisos.push_back("Múltiplo vínculo não encontrou valores para o colaborador 9 da empresa 1 na competência 03/2026." +
                         descricao);
        avisos.push_back("Múltiplo vínculo não encontrou valores para o autônomo 7 na competência 03/2026." + descricao);
    }
    dialogs.ExpectList(avisos);
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Calculos(), 3);
}

// The class and centre/taker filters narrow the services the run takes.
TEST_F(CalculoGeralAutonomoTest, TheClassAndCentreFiltersNarrowTheServices) {
    db.Insert("KPX_BASE_TCLASSE", {{"BDCODCLA", 21}, {"BDDESCCLA", "Outra classe"}, {"BDGRUPOCLA", 2}});
    db.Execute("update KPX_BASE_TTERC_VINC set BDCODCLA = 21 where BDCODTER = 4");
    cad.Servico(3, 1, Dia(10), "1.000,00");
    cad.Servico(3, 2, Dia(11), "1.000,00");
    cad.Servico(4, 1, Dia(12), "1.000,00");
    db.Execute("update KPX_BASE_TSERVTERC set BDCODTPCC = 7 where BDCODSERV = 2 or BDCODTER = 4");
    FormDriver d = AbreAutonomo();
    d.Fill("edCODEMP", "1").Fill("edInicioServicos", "01/03/2026").Fill("edFimServicos", "31/03/2026");
    tela_->SetMultiSelecao(tela_->edCODCLA, {21});
    dialogs.Expect("Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Calculos(), 1);
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_CALC_TERC where BDCODTER = 4"), 1);
    tela_->SetMultiSelecao(tela_->edCODCLA, {});
    tela_->SetMultiSelecao(tela_->edCODTPCC, {7});
    dialogs.Expect("Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Calculos(), 2);
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_CALC_TERC where BDCODTER = 3 and BDCODSERV = 2"), 1);
}

// Leaving the company tells it inactive at the workstation's competence; after the run a rural
// producer whose calculations go to a plan of postings is reminded to enter the producer there.
TEST_F(CalculoGeralAutonomoTest, AnInactiveCompanyAndARuralProducerWithAPlanAreTold) {
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202603}, {"BDNOMEMP", "Empresa de teste"}, {"BDSITEMP", "TRUE"},
                                {"BDCODNATJUR", 4120}});
    db.Execute("update TEMPRESAS set BDTIPOCAEPF = 2 where BDCODEMP = 1");
    db.Insert("KPXF_BASE_TEMPVINC", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDCODPLANOONLINE", 3}, {"BDCODBAIXA", 5}});
    cad.Servico(3, 1, Dia(10), "1.000,00");
    FormDriver d = AbreAutonomo();
    dialogs.ExpectList({"Empresa: 1 está inativa para cálculo de autônomo nesta competência: 03/2026"});
    d.Fill("edCODEMP", "1");
    dialogs.VerifyAllShown();
    d.Fill("edInicioServicos", "01/03/2026").Fill("edFimServicos", "31/03/2026");
    dialogs.ExpectList({"Empresa: 1, produtor rural com plano de baixa de cálculos configurado. É necessário fazer o lançamento "
                        "do produtor rural na baixa de cálculos."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Calculos(), 1);
}

// A closed eSocial period of a service's month is reopened only when the person agrees: the
// S-1298 goes to the head office of a branch, and the reopening is audited.
TEST_F(CalculoGeralAutonomoTest, AClosedPeriodIsReopenedForTheHeadOfficeWhenThePersonAgrees) {
    EmpresaDeTeste(db, 9, "Matriz");
    db.Execute("update TEMPRESAS set BDCODMATRIZ = 9 where BDCODEMP = 1");
    db.Insert("KPX_ESOCIAL_TPERIODO", {{"BDCODEMP", 9}, {"BDPERAPUR", 202603}, {"BDFECHADO", "TRUE"}});
    cad.Servico(3, 1, Dia(10), "1.000,00");
    FormDriver d = AbreAutonomo();
    d.Fill("edCODEMP", "1").Fill("edInicioServicos", "01/03/2026").Fill("edFimServicos", "31/03/2026");
    const char* pergunta = "Empresa: 1 - Empresa de teste.\r\rEste período encontra-se fechado no eSocial, ao executar o cálculo geral "
                           "será gerado automaticamente o evento\rS-1298 de reabertura e após deverá ser realizado o processo de "
                           "fechamento dos eventos periódicos do eSocial.\r\rDeseja continuar?";
    dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrNo);
    dialogs.ExpectList({"Empresa: 1 já realizou processo de fechamento do eSocial no período: 03/2026"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Calculos(), 0);
    dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrYes);
    dialogs.Expect("Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Calculos(), 1);
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODEMP = 9"), 1);
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS where BDTEXTO containing 'S-1298 Reabertura dos eventos periódicos(Matriz)' "
                    "and BDTEXTO containing 'Cálculo geral - Autônomo'"),
              1);
}

}  // namespace
}  // namespace pm::test
