// The general complementary payroll of a raise over a range of competences, run as a clerk runs it:
// each employee's every competence calculated by the grouped engine and stored whole; the start
// refused with every problem of the fields listed; the deletion removing the whole range and
// excluding in the eSocial each statement it removed, not only the first competence's.
#include <gmock/gmock.h>

#include "CalculoGeralTest.h"
#include "calc/general/TfrCalculoGeralFolhaComp.h"
#include "calc/individual/CalculoIndividualUnits.h"
#include "platform/ui/TComboBox.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/paycontrols/calculo/TTravaCalculoGeral.h"
#include "platform/screens/paycontrols/TDadosInconsFolha.h"
#include "platform/vekcontrols2/TevtRemunZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm::test {
namespace local_calc_general_CalculoGeralFolhaCompTest {
namespace {

using namespace test::verba;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kTela = "TfrCalculoGeralFolhaComp";
constexpr const char* kConfirma = "Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?";
constexpr const char* kDialogo = "TfrDadosFolhaComplementarGeral";

// Company 1 and what its employees' complements rest on: their contracts and normal payrolls.
class FolhaCompGeralTest : public CalculoGeralTest {
protected:
    FolhaCompGeralTest() {
        Grant(kTela, TPermissoes::Todas());
        host.SetUsuario({7, "Ana", true});
        EmpresaDeTeste(db, 1, "Empresa 1");
    }
    void Escreve(const TColaboradorContrato& c, int referencia) {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(c, TReferencia_VEK(referencia));
        t.Commit();
    }
    // The employee's contract raised to `salario` from the first day of `referencia`.
    void Aumento(int colaborador, const char* salario, int referencia) {
        TColaboradorContrato c = FolhaNormalFixture::Colaborador(colaborador, salario);
        c.dataAlteracao = TReferencia_VEK(referencia).GetPriDiaToDate();
        Escreve(c, referencia);
    }
    void FolhasNormais(int de, int ate, int colaborador = 40, int dia = 28) {
        for (TReferencia_VEK r(de); r.GetAnoMesDB() <= ate; r = r.AddMonths(1)) {
            auto motor = TCalculo_FolhaNormal::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                      "KPX_EMP_TCOLCON", 0, 0);
            motor->pGravaCalculo(false);
            TInconsistenciasCalc problemas;
            motor->SetInconsistencia(problemas);
            motor->SetDataPagamento(TDateTime_VEK::FromYmd(r.Year(), r.Month(), dia));
            TTabelasCalculo tabelas;
            TParCalculo par = FolhaNormalFixture::ParametrosIndividual();
            motor->Select_Calc(TSelecaoCalculo::DoColaborador(r.GetAnoMesDB(), 1, colaborador)
                                   .NoPeriodo(r.GetPriDiaToDate(), r.GetUltDiaToDate()),
                               tabelas, par);
            motor->ExecuteTodos();
            motor->CommitCalculo();
            ASSERT_EQ(problemas.Textos(), std::vector<std::string>{});
        }
    }
    TfrCalculoGeralFolhaComp& AbreComp() {
        auto* form = dynamic_cast<TfrCalculoGeralFolhaComp*>(classes.CreateInstance(kTela, app.get()));
        if (form == nullptr) throw Error("TfrCalculoGeralFolhaComp não abriu");
        form->Show();
        return *form;
    }
};

// Employee 40 of company 1, 3.000,00 a month with his normal payrolls of 09/2025 to 02/2026 paid on
// the 28th, then raised 6 % from 09/2025 (3.180,00) and paid April's normal payroll.
class CalculoGeralFolhaCompTest : public FolhaCompGeralTest {
protected:
    CalculoGeralFolhaCompTest() {
        Escreve(FolhaNormalFixture::Colaborador(40, "3000,00"), 202001);
        FolhasNormais(202509, 202602);
        Aumento(40, "3180,00", 202509);
        FolhasNormais(202604, 202604);
    }
    static void Digita(FormDriver& d, const char* de, const char* ate, const char* pagamento) {
        d.Fill("edCODEMP", "1").Fill("edRefFNormal", de).Fill("edRefFNAte", ate).Fill("edDataPagFolhaComp", pagamento);
    }
    Currency Cabecalho(const char* coluna, int mes) {
        return db.QueryValue(std::string("select ") + coluna + " from KPXF_EMP_TFOLHACOMP where BDCODEMP = 1 and BDCODCOL = 40 "
                             "and BDREFFN = ? and BDREFFC = 20260415",
                             {mes})
            .AsCurrency();
    }
    Currency Verba(int verba, int mes) {
        return db.QueryValue("select coalesce(sum(BDVALVFC), 0) from KPXF_EMP_TVERBAFC where BDCODEMP = 1 and BDCODCOL = 40 "
                             "and BDREFFN = ? and BDREFFC = 20260415 and BDCODVER = ?",
                             {mes, verba})
            .AsCurrency();
    }
    int Complementos() { return db.QueryValue("select count(*) from KPXF_EMP_TFOLHACOMP").AsInt32(); }
    // The range reaches back into 2025: OK asks the process data first, and runs once they are
    // given (leaving the description confirms them).
    void Calcula(FormDriver& d) {
        Digita(d, "09/2025", "02/2026", "15/04/2026");
        modals.On(kDialogo, [](FormDriver& f) {
            EXPECT_EQ(f.Form().Caption(), "Informações adicionais da folha complementar");
            EXPECT_EQ(f.Get<TComboBox>("cbTipoProcesso").Text(), "Administrativo");
            EXPECT_FALSE(f.Enabled("cbTipoProcesso"));
            EXPECT_FALSE(f.Enabled("edTotDespJudicial"));
            f.Fill("edNumeroProcesso", "123456").Fill("mmDescRRA", "Reajuste de 2025");
        });
        dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
        d.Click("spOK");
        dialogs.VerifyAllShown();
        EXPECT_EQ(modals.Runs(kDialogo), 1);
    }
    // Agreement 7, its range 09/2025 to 02/2026, paid inside the normal payroll of 04/2026.
    void AcordoNaFolhaNormal() {
        db.Insert("KPX_EMP_TACCONV", {{"BDCODEMP", 1},
                                      {"BDCODACCONV", 7},
                                      {"BDDESCACCONV", "Dissídio 2025"},
                                      {"BDTIPOFC", 3},
                                      {"BDCODTPACCONV", 1},
                                      {"BDDTACCONV", TDateTime_VEK::FromYmd(2026, 2, 10)},
                                      {"BDDTEFACCONV", TDateTime_VEK::FromYmd(2025, 9, 1)},
                                      {"BDDTEFACCONVFIM", TDateTime_VEK::FromYmd(2026, 2, 1)},
                                      {"BDCOMPACCONV", TDateTime_VEK::FromYmd(2026, 4, 15)},
                                      {"BDPAGAMENTO", 1},
                                      {"BDCOMPETENCIA", 202604},
                                      {"BDTIPOPROCESSO", 2},
                                      {"BDNUMPROCESSO", "00012345620258010001"},
                                      {"BDDESCRRA", "Dissídio coletivo"},
                                      {"BDTOTALDESPJDC", M("1.000,00")}});
        db.Insert("KPX_EMP_TACCONV_ADV", {{"BDCODEMP", 1}, {"BDCODACCONV", 7}, {"BDSEQADV", 1}, {"BDVALORPAGO", M("300,00")}});
        db.Insert("KPX_EMP_TACCONV_ADV", {{"BDCODEMP", 1}, {"BDCODACCONV", 7}, {"BDSEQADV", 2}, {"BDVALORPAGO", M("200,00")}});
    }
    // The complements of 10/2025 and 01/2026 declared in the statements the government accepted; their receipts.
    std::vector<std::string> Declara() {
        std::vector<std::string> recibos;
        for (const auto& [mes, id] : {std::pair(202510, "FC202510-40"), std::pair(202601, "FC202601-40")}) {
            db.Execute("update KPXF_EMP_TFOLHACOMP set BDIDDEMONSTRATIVO = ? where BDREFFN = ?", {id, mes});
            const int codigo = db.QueryValue("select next value for GEN_KPX_ESOCIAL_TARQUIVO from RDB$DATABASE").AsInt32();
            const std::string numero = std::to_string(codigo);
            recibos.push_back("1.1." + std::string(19 - numero.size(), '0') + numero);
            db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", codigo}, {"BDCODTIPO", 11}, {"BDCODCOL", 40},
                                               {"BDSTATUS", 2}, {"BDREFARQ", mes}, {"BDIDDEMONSTRATIVO", id}, {"BDTIPOCALC", 7},
                                               {"BDRECIBO", recibos.back()}});
        }
        return recibos;
    }
    void Bloqueia(int codigo, TDateTime_VEK dia) {
        db.Insert("TBLOQLAN", {{"BDCODBLQ", codigo}, {"BDRECURSO", "frCalculoIndividualFolhaComp"}, {"BDTIPOBLQ", 1}});
        db.Insert("TBLOQLAN_EMPRESA", {{"BDCODEMP", 1}, {"BDCODBLQ", codigo}, {"BDCODBLE", 1}, {"BDDATAINICIAL", dia},
                                       {"BDDATAFINAL", dia}});
    }
};

// Worked by hand: 180,00 a month; INSS per competence on its own year's table: 2025 3.000,00 takes
// 253,41 and 3.180,00 275,01, 2026 248,60 and 270,20: 21,60 withheld each month; FGTS 8 % = 14,40.
// IRRF: the 2025 months are received in arrears over 5 months (December twice), 4 x 158,40 = 633,60
// under the exempt 5 x 2.428,80; the 2026 ones with April's income, reduced away. Net 158,40.
TEST_F(CalculoGeralFolhaCompTest, ARaiseOverARangeIsPaidCompetenceByCompetenceAndTheEarlierYearAsRRA) {
    TfrCalculoGeralFolhaComp& tela = AbreComp();
    FormDriver d(tela);
    ASSERT_EQ(tela.TipoFC(), 1);
    Calcula(d);
    ASSERT_EQ(Complementos(), 6);
    for (int mes : {202509, 202510, 202511, 202512, 202601, 202602}) {
        SCOPED_TRACE(mes);
        EXPECT_EQ(Verba(kSalario, mes), M("180,00"));
        EXPECT_EQ(Verba(kInss, mes), M("21,60"));
        EXPECT_EQ(Verba(kFgts, mes), M("14,40"));
        EXPECT_EQ(Verba(kIrrf, mes), M("0,00"));
        EXPECT_EQ(Cabecalho("BDLIQUIDO", mes), M("158,40"));
        EXPECT_EQ(Cabecalho("BDMESESRRA", mes), Currency::FromInteger(mes < 202601 ? 5 : 0));
    }
    // the process data typed go with the stored complements, and hold for that run only
    EXPECT_EQ(db.QueryValue("select max(BDDESCRRA) from KPXF_EMP_TFOLHACOMP where BDREFFN = 202509").AsString(),
              "Reajuste de 2025");
    EXPECT_EQ(tela.FDescRRA, "");
    EXPECT_THAT(Log(1, kTela), ElementsAre(HasSubstr("Cálculo geral folha complementar\nColaborador(es): 40\n"
                                                     "Comp. Folha normal de: 09/2025 até: 02/2026\n"
                                                     "Data de pagamento: 15/04/2026")));
}

// A stored complement with a frozen verba is recalculated over it only by who may unfreeze verbas
// on the individual complementary screen; a run paying on another date does not touch it (and,
// the raise paid, has nothing to store).
TEST_F(CalculoGeralFolhaCompTest, RecalculatingAFrozenVerbaNeedsTheRightToUnfreezeIt) {
    TfrCalculoGeralFolhaComp& tela = AbreComp();
    FormDriver d(tela);
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    Digita(d, "01/2026", "02/2026", "15/04/2026");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    ASSERT_EQ(Complementos(), 2);
    db.Execute("update KPXF_EMP_TVERBAFC set BDIGNREFVFC = 'TRUE' where BDREFFN = 202602 and BDCODVER = ?", {kSalario});
    host.SetUsuario({7, "Ana", false});
    Grant(kTela, TPermissoes::Todas());
    d.Click("gbcFiltrosCalculo").Check("ckRecalculaFolhas", true);
    dialogs.Expect(TMsgDlgType::mtWarning, "^Ana, você não tem permissão para descongelar verbas do cálculo ^Empresa: 1, "
                                           "^Colaborador: 40. Verifique as permissões do ^Grupo de usuários");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBAFC where BDIGNREFVFC = 'TRUE'").AsInt32(), 1);

    // paid on another date the raise owes nothing more (the 15th's complements are subtracted):
    // nothing is stored, the frozen one stays as it is
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Fill("edDataPagFolhaComp", "16/04/2026").Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Complementos(), 2) << "no row of the 16th";
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBAFC where BDIGNREFVFC = 'TRUE'").AsInt32(), 1);

    Grant("TfrCalculoIndividualFolhaComp.Descongelar verbas", {TPrivilegio::Execucao});
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Fill("edDataPagFolhaComp", "15/04/2026").Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBAFC where BDIGNREFVFC = 'TRUE'").AsInt32(), 0);
    EXPECT_EQ(Complementos(), 2);
}

TEST_F(CalculoGeralFolhaCompTest, TheStartListsEveryProblemOfTheFieldsInTwoGroups) {
    TfrCalculoGeralFolhaComp& tela = AbreComp();
    FormDriver d(tela);
    d.Fill("edCODEMP", "1");
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "Campos necessários para o cálculo da folha complementar não informados: \r^Referência inicial\r"
                   "^Referência final\r^Data de pagamento\r");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // the field's own check is told when it is left, and again by the start
    d.Fill("edRefFNormal", "01/2026").Fill("edRefFNAte", "03/2026");
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "A data de pagamento da folha complementar não pode ser menor que a competência final da folha normal");
    d.Fill("edDataPagFolhaComp", "10/02/2026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(tela.ActiveControl(), tela.edDataPagFolhaComp);
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "Verifique as seguintes inconsistências: \r^A data de pagamento da folha complementar não pode ser "
                   "menor que a competência final da folha normal\r");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Complementos(), 0);
}

// Two of the range's complements had their statements sent, one of the range's first competence
// and one of a later one: both are answered, after the removal, in the company's transaction.
TEST_F(CalculoGeralFolhaCompTest, TheDeletionRemovesTheWholeRangeAndExcludesEveryStatementItRemoved) {
    TfrCalculoGeralFolhaComp& tela = AbreComp();
    FormDriver d(tela);
    Calcula(d);
    ASSERT_EQ(Complementos(), 6);
    Declara();
    // each month's remuneration is declared again without its complement; the company's register
    // lacks the establishment's lotação, so both are told, and no success is claimed over them
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirma, mrYes);
    dialogs.ExpectList({"S-1200 do colaborador 40 em 10/2025: o evento não foi gerado, o elemento remunPerApur não era "
                        "esperado aí; o leiaute pede codLotacao (eSocial/evtRemun/dmDev/infoPerApur/ideEstabLot/remunPerApur)",
                        "S-1200 do colaborador 40 em 01/2026: o evento não foi gerado, o elemento remunPerApur não era "
                        "esperado aí; o leiaute pede codLotacao (eSocial/evtRemun/dmDev/infoPerApur/ideEstabLot/remunPerApur)"});
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Complementos(), 0);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBAFC").AsInt32(), 0);
    const std::vector<std::string> log = Log(1, kTela, 2);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log.front(), HasSubstr("Exclusão geral folha complementar\nColaborador(es): Todos\n"
                                       "Comp. Folha normal de: 09/2025 até: 02/2026"));
}

// With the employee's lotação registered, each month's statement the government accepted is
// rectified without the complement it lost, valid against the S-1200 schema.
TEST_F(CalculoGeralFolhaCompTest, TheDeletionRectifiesEachAcceptedMonthValidAgainstItsSchema) {
    db.Execute("delete from KPXF_EMP_TPREPFN where BDCODCOL = 40");
    db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 40}, {"BDORDEM", 1},
                                   {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2020, 1, 1)}, {"BDCODCENTRO", 1}, {"BDCODTPCC", 1}});
    db.Insert("KPX_BASE_TCUSTOM", {{"BDCODCENTRO", 1}, {"BDCODTPCC", 1}, {"BDCODLOT", 1}, {"BDCODLOTACAO", "LOT1"}});
    TfrCalculoGeralFolhaComp& tela = AbreComp();
    FormDriver d(tela);
    Calcula(d);
    std::vector<std::string> recibos;
    for (int mes : {202510, 202601}) {
        TevtRemunZorel remuneracao(db.Context(), nullptr);
        remuneracao.SetCodigoEmpresa(1);
        remuneracao.SetCodigoColaborador(40);
        remuneracao.FReferencia = mes;
        const int codigo = remuneracao.ExecuteColCon_Terc(true);
        ASSERT_GT(codigo, 0) << mes;
        recibos.push_back("1.1.00000000000000" + std::to_string(mes / 100 * 10 + mes % 10));
        db.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ?, BDRECIBO = ? where BDCODIGO = ?",
                   {kStatusEvtAceito, recibos.back(), codigo});
    }
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirma, mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo de exclusão realizado com sucesso!");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Complementos(), 0);
    for (const std::string& recibo : recibos)
        EXPECT_EQ(db.QueryValue("select count(*) from KPX_ESOCIAL_TARQUIVO A join KPX_ESOCIAL_TARQUIVO_XML X on X.BDCODEMP = "
                                "A.BDCODEMP and X.BDCODIGO = A.BDCODIGO where A.BDCODTIPO = ? and A.BDSTATUS = ? and "
                                "X.BDXML containing ? and X.BDXML containing '<indRetif>2</indRetif>' and X.BDXML not "
                                "containing '<ideDmDev>FC'",
                                {kEvtS1200, kStatusEvtGerado, recibo})
                      .AsInt32(),
                  1)
            << recibo;
}

// The additional data of an ordinary complement in the payment's year have nothing to give; over
// an earlier year, closing them without a description is asked about, and OK asks them again.
TEST_F(CalculoGeralFolhaCompTest, TheAdditionalDataAreAskedOnlyOfAnEarlierYearAndLeavingThemIsConfirmed) {
    TfrCalculoGeralFolhaComp& tela = AbreComp();
    FormDriver d(tela);
    Digita(d, "01/2026", "02/2026", "15/04/2026");
    modals.On(kDialogo, [](FormDriver& f) {
        for (const char* c : {"cbTipoProcesso", "edNumeroProcesso", "mmDescRRA", "edTotDespJudicial", "spConfirmar"})
            EXPECT_FALSE(f.Enabled(c)) << c;
        f.Close();
    });
    d.Click("spOutDados");
    EXPECT_EQ(modals.Runs(kDialogo), 1);
    Digita(d, "09/2025", "02/2026", "15/04/2026");
    const char* pergunta = "Dados obrigatórios do ^R^R^A não foram informados !\rDeseja abandonar sem gravar as informações ?";
    modals.On(kDialogo, [&](FormDriver& f) {
        EXPECT_TRUE(f.Enabled("mmDescRRA"));
        dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrNo);
        dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrYes);
        f.Close();
        EXPECT_TRUE(f.Form().Visible());
        f.Close();
    });
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(modals.Runs(kDialogo), 2);
    EXPECT_EQ(Complementos(), 0);
}

// An agreement paid inside the normal payroll of 04/2026: its register fixes the range, shows its
// process data and its lawyers' fees in the additional data, and each employee is paid at his
// own normal payroll's date; a company is refused only when every one of those dates is locked.
TEST_F(CalculoGeralFolhaCompTest, AnAgreementPaidInsideTheNormalPayrollPaysEachEmployeeAtHisOwnPayrollsDate) {
    AcordoNaFolhaNormal();
    Escreve(FolhaNormalFixture::Colaborador(41, "3000,00"), 202001);
    FolhasNormais(202604, 202604, 41, 29);
    TfrCalculoGeralFolhaComp& tela = AbreComp();
    FormDriver d(tela);
    d.Fill("edCODEMP", "1").Pick("cbTipoFC", "Acordo/convenção coletiva (dissídio)").Fill("edCODACCONV", "7");
    EXPECT_EQ(d.Text("edRefFNormal"), "09/2025");
    EXPECT_EQ(d.Text("edRefFNAte"), "02/2026");
    EXPECT_TRUE(d.Checked("ckVincFN"));
    EXPECT_EQ(d.Text("edRefVincFN"), "04/2026");
    modals.On(kDialogo, [](FormDriver& f) {
        EXPECT_EQ(f.Get<TComboBox>("cbTipoProcesso").Text(), "Judiciário");
        EXPECT_EQ(f.Text("edNumeroProcesso"), "00012345620258010001");
        EXPECT_EQ(f.Text("mmDescRRA"), "Dissídio coletivo");
        EXPECT_EQ(f.Text("edTotDespJudicial"), "1.000,00");
        EXPECT_EQ(f.Text("edValorDespAdv"), "500,00");
        EXPECT_FALSE(f.Enabled("mmDescRRA"));
        f.Close();
    });
    d.Click("spOutDados");
    Bloqueia(1, TDateTime_VEK::FromYmd(2026, 4, 28));
    Bloqueia(2, TDateTime_VEK::FromYmd(2026, 4, 29));
    dialogs.Expect(TMsgDlgType::mtInformation, "Empresa: 1 possui bloqueio para cálculo de folha complementar nesta data: 29/04/2026");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Complementos(), 0);
    // one of the two dates open: the run starts, the locked employee's date is told once
    db.Execute("delete from TBLOQLAN_EMPRESA where BDDATAINICIAL = ?", {TDateTime_VEK::FromYmd(2026, 4, 28)});
    dialogs.ExpectList({"Empresa: 1 possui bloqueio para cálculo de folha complementar nesta data: 29/04/2026"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFOLHACOMP where BDCODCOL = 40 and BDREFVINCFN = 202604 and "
                            "BDDATAPAGFC = ?",
                            {TDateTime_VEK::FromYmd(2026, 4, 28)})
                  .AsInt32(),
              6);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFOLHACOMP where BDCODCOL = 41").AsInt32(), 0);
}

// The company is checked as every general run checks it, at the payment date: the fiscal year of
// 2026 closed (a period of the company's closings covering 15/04/2026) stores nothing and says so;
// a run of the same kind holding the company in the range's second competence, on another
// workstation, refuses this one too. Neither stores a complement nor writes an audit entry.
TEST_F(CalculoGeralFolhaCompTest, TheCompanyChecksOfEveryGeneralRunHoldTheComplementBack) {
    DbContext outra(db.Settings());
    TTravaCalculoGeral outraExecucao(outra, 9, "Bruno");
    const struct {
        const char* caso;
        std::function<void()> prepara;
        std::string aviso;
    } casos[] = {
        {"exercício de 2026 encerrado",
         [&] {
             db.Insert("KQMB_EMPRESAS_TENCEXE", {{"BDCODEMP", 1}, {"BDDATAINIZER", TDateTime_VEK::FromYmd(2026, 1, 1)},
                                                 {"BDDATAFIMZER", TDateTime_VEK::FromYmd(2026, 12, 31)}});
         },
         "Empresa: 1 encerramento de exercício (zeramento) nesta data: 15/04/2026"},
        {"a mesma execução em outra estação",
         [&] { ASSERT_FALSE(outraExecucao.Trava("frCalculoIndividualFolhaComp", 1, 202602).has_value()); },
         "Empresa: 1 está sendo calculada (folha complementar, 02/2026)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (const char* tabela : {"KQMB_EMPRESAS_TENCEXE", "KPXF_EMP_TVERBAFC_DET", "KPXF_EMP_TVERBAFC", "KPXF_EMP_TFOLHACOMP",
                                   "TLOG_EVENTOS"})
            db.Execute(std::string("delete from ") + tabela);
        outraExecucao.Libera();
        c.prepara();
        TfrCalculoGeralFolhaComp& tela = AbreComp();
        FormDriver d(tela);
        Digita(d, "01/2026", "02/2026", "15/04/2026");
        dialogs.ExpectListStart({c.aviso});
        d.Click("spOK");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Complementos(), 0);
        EXPECT_THAT(Log(1, kTela), ::testing::IsEmpty());
        app->DestroyComponent(&tela);
    }
    outraExecucao.Libera();
}

// A problem the engine finds in an employee's month (an entry made after his normal payroll was
// stored) is listed with his normal payroll of the range's first competence, whose individual
// screen opens to fix it.
TEST_F(CalculoGeralFolhaCompTest, AnEmployeesProblemOpensHisNormalPayrollToFixIt) {
    FolhasNormais(202603, 202603);
    db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1}, {"BDCODCOL", 40}, {"BDCODVER", 9999},
                                     {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDCOMPLANC", 202603},
                                     {"BDVALLANC", Currency::Parse("10")}});
    TfrCalculoGeralFolhaComp& tela = AbreComp();
    FormDriver d(tela);
    Digita(d, "03/2026", "03/2026", "15/04/2026");
    dialogs.ExpectList({"Colaborador 40 - Colaborador 40: A verba 9999 informada para o colaborador não está cadastrada."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Complementos(), 0);
    const TItemInconsistencia& item = tela.Inconsistencias->Items(0);
    EXPECT_EQ(item.classeCorrecao, "TfrCalculoIndividualFolhaNormal");
    auto* dados = item.listaCorrecao.As<TDadosInconsFolha>(0);
    ASSERT_NE(dados, nullptr);
    EXPECT_EQ(std::tuple(dados->FCodEmp, dados->FCodCol, dados->FRefFN), std::tuple(1, 40, 202603));
}

// Agreement 7 of company 1: a 5 % raise effective in 10/2026 alone, signed on 15/10/2026 and paid
// on its own date, 30/10/2026. The normal payroll of 10/2026 was stored (paid on the 28th) before
// the raise for employees 1, 2, 4 and 5; employee 3 has none. Employees 1 (3.000,00) and 2
// (8.000,00) were raised; 4 and 5 (3.000,00) were not; 3 and 5 were dismissed without cause on
// 20/10/2026, the normal payroll of 5 paying his termination (balance, notice, vacation) with the
// month.
class CalculoGeralFolhaCompAcordoTest : public FolhaCompGeralTest {
protected:
    CalculoGeralFolhaCompAcordoTest() {
        for (const auto& [codigo, salario] : {std::pair(1, "3000,00"), std::pair(2, "8000,00"), std::pair(3, "3000,00"),
                                              std::pair(4, "3000,00"), std::pair(5, "3000,00")})
            Escreve(FolhaNormalFixture::Colaborador(codigo, salario), 202001);
        for (int codigo : {3, 5})
            db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", codigo}, {"BDCODPRES", 1},
                                            {"BDDATARESCISAO", Dia(20)}, {"BDREFRESCISAO", 202610},
                                            {"BDDATAPAGRESCISAO", Dia(30)}, {"BDREFPAGRESCISAO", 202610},
                                            {"BDDATANOTIF", Dia(20)}, {"BDDATAAVPREVIO", Dia(20)}, {"BDTIPOAVPREV", 0},
                                            {"BDDIASINDENIZADOS", 48}, {"BDCALCFGTSMESANT", "FALSE"}});
        for (int codigo : {1, 2, 4, 5}) FolhasNormais(202610, 202610, codigo);
        Aumento(1, "3150,00", 202610);
        Aumento(2, "8400,00", 202610);
        db.Insert("KPX_EMP_TACCONV", {{"BDCODEMP", 1},
                                      {"BDCODACCONV", 7},
                                      {"BDDESCACCONV", "Convenção 2026"},
                                      {"BDTIPOFC", 3},
                                      {"BDCODTPACCONV", 1},
                                      {"BDDTACCONV", Dia(15)},
                                      {"BDDTEFACCONV", Dia(1)},
                                      {"BDDTEFACCONVFIM", Dia(1)},
                                      {"BDCOMPACCONV", Dia(30)},
                                      {"BDPAGAMENTO", 3}});
    }
    static TDateTime_VEK Dia(int dia) { return TDateTime_VEK::FromYmd(2026, 10, dia); }
    Currency Verba(int colaborador, int verba) {
        return db.QueryValue("select coalesce(sum(BDVALVFC), 0) from KPXF_EMP_TVERBAFC where BDCODEMP = 1 and BDCODCOL = ? "
                             "and BDREFFN = 202610 and BDREFFC = 20261030 and BDCODVER = ?",
                             {colaborador, verba})
            .AsCurrency();
    }
    Currency Liquido(int colaborador) {
        return db.QueryValue("select BDLIQUIDO from KPXF_EMP_TFOLHACOMP where BDCODEMP = 1 and BDCODCOL = ? and BDREFFN = 202610 "
                             "and BDREFFC = 20261030",
                             {colaborador})
            .AsCurrency();
    }
    std::vector<int> Complementados() {
        Transaction leitura(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<int> codigos;
        for (const DbRow& r : leitura.Query("select BDCODCOL from KPXF_EMP_TFOLHACOMP order by BDCODCOL").rows)
            codigos.push_back(r[0].AsInt32());
        leitura.Commit();
        return codigos;
    }
};

// Worked by hand from the 2026 tables (INSS 12 % - 111,4002 from 2.902,85 to 4.354,27 and 14 % -
// 198,4856 to 8.475,55; IRRF 7,5 % - 182,16 from 2.428,81 and 27,5 % - 908,73 from 4.664,69, the
// simplified 607,20, the reduction of Lei 15.270/2025 up to 5.000,00 of income and none above
// 7.350,00), October's normal payroll paid in October with the complement:
//  - employee 1, 3.000,00 -> 3.150,00: 150,00; INSS 266,60 less 248,60 = 18,00; FGTS 8 % 12,00;
//    IRRF 3.150,00 less the simplified 607,20 = 2.542,80 taxes 8,55, reduced away: 0,00; net 132,00;
//  - employee 2, 8.000,00 -> 8.400,00: 400,00; INSS 977,51 less 921,51 = 56,00; FGTS 32,00; IRRF on
//    8.400,00 - 977,51 = 7.422,49, 1.132,45, less the 1.037,85 the normal payroll withheld on
//    8.000,00 - 921,51 = 7.078,49: 94,60; net 249,40;
//  - employees 4 and 5 owe nothing (5's notice and vacation were paid by his stored payroll): no row;
//  - employee 3 has no normal payroll to subtract: named and left out, so the run is no success
//    and stores, and audits, 1 and 2 alone.
// Attended the warning is shown with the list; unattended it is the run's occurrence as well. Its
// item opens employee 3's normal payroll of 10/2026.
TEST_F(CalculoGeralFolhaCompAcordoTest, TheAgreementPaysOnlyDifferencesAndNamesWhoHasNoNormalPayrollToSubtract) {
    const std::string aviso = "Não existe folha normal calculada em 10/2026. Empresa: 00001. Colaborador: 000003 - Colaborador 3.";
    for (const bool automatico : {false, true}) {
        SCOPED_TRACE(automatico ? "sem usuário" : "atendido");
        for (const char* tabela : {"KPXF_EMP_TVERBAFC_DET", "KPXF_EMP_TVERBAFC", "KPXF_EMP_TFOLHACOMP", "TLOG_EVENTOS"})
            db.Execute(std::string("delete from ") + tabela);
        TfrCalculoGeralFolhaComp& tela = AbreComp();
        FormDriver d(tela);
        d.Fill("edCODEMP", "1").Pick("cbTipoFC", "Acordo/convenção coletiva (dissídio)").Fill("edCODACCONV", "7");
        ASSERT_EQ(d.Text("edRefFNormal"), "10/2026");
        ASSERT_EQ(d.Text("edRefFNAte"), "10/2026");
        ASSERT_EQ(d.Text("edDataPagFolhaComp"), "30/10/2026");
        tela.SetAutomatico(automatico);
        if (!automatico) dialogs.ExpectList({aviso});
        d.Click("spOK");
        dialogs.VerifyAllShown();
        ASSERT_EQ(tela.Inconsistencias->Textos(), std::vector<std::string>{aviso});
        const TItemInconsistencia& item = tela.Inconsistencias->Items(0);
        EXPECT_EQ(item.tipo, TTipoInconsistencia::Atencao);
        EXPECT_EQ(item.classeCorrecao, "TfrCalculoIndividualFolhaNormal");
        const auto* dados = item.listaCorrecao.As<TDadosInconsFolha>(0);
        ASSERT_NE(dados, nullptr);
        EXPECT_EQ(std::tuple(dados->FCodEmp, dados->FCodCol, dados->FRefFN), std::tuple(1, 3, 202610));

        EXPECT_EQ(Complementados(), (std::vector<int>{1, 2}));
        const struct {
            int colaborador;
            const char *salario, *inss, *fgts, *irrf, *liquido;
        } esperados[] = {{1, "150,00", "18,00", "12,00", "0,00", "132,00"}, {2, "400,00", "56,00", "32,00", "94,60", "249,40"}};
        for (const auto& e : esperados) {
            SCOPED_TRACE(e.colaborador);
            EXPECT_EQ(Verba(e.colaborador, kSalario), M(e.salario));
            EXPECT_EQ(Verba(e.colaborador, kInss), M(e.inss));
            EXPECT_EQ(Verba(e.colaborador, kFgts), M(e.fgts));
            EXPECT_EQ(Verba(e.colaborador, kIrrf), M(e.irrf));
            EXPECT_EQ(Liquido(e.colaborador), M(e.liquido));
        }
        EXPECT_EQ(tela.ContaCalculos(), 2);
        EXPECT_THAT(Log(1, kTela), ElementsAre(HasSubstr("Colaborador(es): 1, 2\n")));
        app->DestroyComponent(&tela);
    }
}

// The demo company's normal payroll of 03/2026 stored, then every salary raised 6 % back to
// before it: the run pays each employee's complement of the month as the individual screen
// calculates it (three compared: a plain one, the one on leave and the one admitted in the month).
class CalculoGeralFolhaCompDemoTest : public CalculoGeralTest {
protected:
    static constexpr const char* kIndividual = "TfrCalculoIndividualFolhaCompAntigo";
    CalculoGeralFolhaCompDemoTest() {
        for (const TPackageUnit& unit : CalculoIndividualUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        Grant(kIndividual, TPermissoes::Todas());
        demo = Demo();
        Calcula(std::to_string(demo.empresa));
        db.Execute("update KPX_EMP_TCOLCON_CALCDIA set BDSALBASECOL = cast(BDSALBASECOL * 1.06 as numeric(18,2)) "
                   "where BDCODEMP = ?",
                   {demo.empresa});
    }
    // The complement as a clerk opens it on the individual screen, its dialog confirmed, left without saving.
    std::string LiquidoIndividual(int colaborador) {
        modals.On("TfrDadosFolhaComplementar", [](FormDriver& f) { f.Click("spConfirmar"); });
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kIndividual, app.get()));
        form->Show();
        FormDriver d(*form);
        d.Fill("edCODEMP", std::to_string(demo.empresa)).Fill("edCODCOL", std::to_string(colaborador));
        d.Fill("edREFFN", "03/2026").Fill("edDataPagFolhaComp", "10/04/2026");
        const std::string liquido = d.Caption("pnLiquido");
        d.Close();
        return liquido;
    }
    // The run over the demo company, or over one of its employees alone, recalculating what is
    // stored unless told to keep it.
    int Executa(int colaborador = 0, const char* pagamento = "10/04/2026", bool recalcula = true) {
        TfrCalculoGeralFolhaComp& tela = *dynamic_cast<TfrCalculoGeralFolhaComp*>(classes.CreateInstance(kTela, app.get()));
        tela.Show();
        FormDriver d(tela);
        d.Fill("edCODEMP", std::to_string(demo.empresa));
        if (colaborador != 0) d.Fill("edCODCOL", std::to_string(colaborador));
        d.Fill("edRefFNormal", "03/2026").Fill("edRefFNAte", "03/2026").Fill("edDataPagFolhaComp", pagamento);
        d.Check("ckRecalculaFolhas", recalcula);
        dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
        d.Click("spOK");
        dialogs.VerifyAllShown();
        const int calculados = tela.ContaCalculos();
        app->DestroyComponent(&tela);
        return calculados;
    }
    // Every row the complement stored for the employee, column by column.
    std::vector<std::string> Gravado(int colaborador) {
        std::vector<std::string> linhas;
        Transaction t(db.Context().Connection(), db.Context().ReadOptions());
        for (const char* tabela : {"KPXF_EMP_TFOLHACOMP", "KPXF_EMP_TVERBAFC", "KPXF_EMP_TVERBAFC_DET", "KPXF_EMP_TFOLTOMCOMP",
                                   "KPXF_EMP_TVERBAFCTOMADOR", "KPXF_EMP_TFICHAIRRF"})
            for (const DbRow& r : t.Query(std::string("select * from ") + tabela + " where BDCODEMP = ? and BDCODCOL = ?",
                                          {demo.empresa, colaborador})
                                      .rows) {
                std::string linha = tabela;
                for (const DbValue& v : r) linha += "|" + (v.IsNull() ? std::string("null") : v.AsString());
                linhas.push_back(std::move(linha));
            }
        t.Commit();
        std::sort(linhas.begin(), linhas.end());
        return linhas;
    }
    int Complementos() {
        return db.QueryValue("select count(*) from KPXF_EMP_TFOLHACOMP where BDCODEMP = ?", {demo.empresa}).AsInt32();
    }
    TDemoResumo demo;
};

TEST_F(CalculoGeralFolhaCompDemoTest, TheDemoCompanysComplementsAgreeWithTheIndividualScreen) {
    const int colaboradores[] = {2, demo.afastado, demo.admitido};
    std::vector<std::string> individuais;
    for (int c : colaboradores) individuais.push_back(LiquidoIndividual(c));
    ASSERT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFOLHACOMP").AsInt32(), 0) << "the individual screens saved nothing";
    TfrCalculoGeralFolhaComp& tela = *dynamic_cast<TfrCalculoGeralFolhaComp*>(classes.CreateInstance(kTela, app.get()));
    tela.Show();
    FormDriver d(tela);
    d.Fill("edCODEMP", std::to_string(demo.empresa)).Fill("edRefFNormal", "03/2026").Fill("edRefFNAte", "03/2026");
    d.Fill("edDataPagFolhaComp", "10/04/2026");
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    for (size_t i = 0; i < std::size(colaboradores); ++i) {
        const Currency liquido = db.QueryValue("select BDLIQUIDO from KPXF_EMP_TFOLHACOMP where BDCODEMP = ? and BDCODCOL = ? "
                                               "and BDREFFN = 202603",
                                               {demo.empresa, colaboradores[i]})
                                     .AsCurrency();
        EXPECT_GT(liquido, Currency()) << colaboradores[i];
        EXPECT_EQ(liquido.ToString(2), individuais[i]) << colaboradores[i];
    }
    app->DestroyComponent(&tela);
}

// Each employee alone stores what he stores inside the company's run, which reads every contract
// at once; and both runs count whom they calculated.
TEST_F(CalculoGeralFolhaCompDemoTest, AnEmployeeAloneStoresTheSameRowsAsInsideTheCompanysRun) {
    const int colaboradores[] = {2, demo.afastado, demo.admitido};
    std::vector<std::vector<std::string>> sozinhos;
    for (int colaborador : colaboradores) {
        ASSERT_EQ(Executa(colaborador), 1) << colaborador;
        sozinhos.push_back(Gravado(colaborador));
        ASSERT_FALSE(sozinhos.back().empty()) << colaborador;
    }
    const int calculados = Executa();
    EXPECT_EQ(calculados, Complementos());
    EXPECT_GT(calculados, 8) << "the company's contracts are read whole";
    for (size_t i = 0; i < std::size(colaboradores); ++i) EXPECT_EQ(Gravado(colaboradores[i]), sozinhos[i]) << colaboradores[i];
}

// What the company's run asks of the whole company once (who has earlier complements of the
// competence, complements paid in the month, loose payrolls, verbas stored under the key, the
// complement stored already) leaves no employee's own rows out: one paid an earlier complement of
// the month and raised again since, and one with loose payrolls of the competence and of the
// payment month, store inside the run what they store alone; a run that keeps what is stored
// calculates only the employee whose complement is missing.
TEST_F(CalculoGeralFolhaCompDemoTest, WhatTheCompanysRunReadsOnceLeavesNoEmployeesOwnRowsOut) {
    constexpr int kAnterior = 12, kAvulsas = 13;
    ASSERT_EQ(Executa(kAnterior, "05/04/2026"), 1);
    db.Execute("update KPX_EMP_TCOLCON_CALCDIA set BDSALBASECOL = cast(BDSALBASECOL * 1.05 as numeric(18,2)) "
               "where BDCODEMP = ? and BDCODCOL = ?",
               {demo.empresa, kAnterior});
    ASSERT_EQ(Executa(kAvulsas), 1);
    const std::vector<std::string> semAvulsas = Gravado(kAvulsas);
    for (const auto& [dia, base, inss, rendimento, ir] :
         {std::tuple(TDateTime_VEK::FromYmd(2026, 3, 20), "6.000,00", "600,00", "6.000,00", "900,00"),
          std::tuple(TDateTime_VEK::FromYmd(2026, 4, 6), "2.000,00", "160,00", "9.000,00", "1.500,00")})
        db.Insert("KPXF_EMP_TFOLHAAVULSA", {{"BDCODEMP", demo.empresa}, {"BDCODCOL", kAvulsas}, {"BDCODTCA", 1},
                                            {"BDDATAFA", dia}, {"BDBINSSFA", M(base)}, {"BDINSSFA", M(inss)},
                                            {"BDRENDIRFA", M(rendimento)}, {"BDIRRFFA", M(ir)}});
    std::vector<std::vector<std::string>> sozinhos;
    for (int colaborador : {kAnterior, kAvulsas}) {
        ASSERT_EQ(Executa(colaborador), 1) << colaborador;
        sozinhos.push_back(Gravado(colaborador));
    }
    ASSERT_NE(sozinhos[1], semAvulsas) << "the loose payrolls change the complement's taxes";
    const int complementos = Complementos();
    EXPECT_GT(Executa(), 8);
    EXPECT_EQ(Gravado(kAnterior), sozinhos[0]);
    EXPECT_EQ(Gravado(kAvulsas), sozinhos[1]);

    // kept as stored: only the employee whose complement of the 10th was removed is calculated
    const int complementosDepois = Complementos();
    ASSERT_GT(complementosDepois, complementos);
    for (const char* tabela : {"KPXF_EMP_TVERBAFC_DET", "KPXF_EMP_TVERBAFC", "KPXF_EMP_TFOLHACOMP"})
        db.Execute(std::string("delete from ") + tabela + " where BDCODEMP = ? and BDCODCOL = ? and BDREFFC = 20260410",
                   {demo.empresa, kAvulsas});
    EXPECT_EQ(Executa(0, "10/04/2026", false), 1);
    EXPECT_EQ(Complementos(), complementosDepois);
    EXPECT_EQ(Gravado(kAvulsas), sozinhos[1]);
}

}  // namespace
}  // namespace
}  // namespace pm::test
