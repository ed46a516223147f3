// The complementary payroll of a collective agreement over a range of competences as a clerk works
// it: the agreement's type and code typed, its register filling the range and the payment date, the
// dialog confirmed, the grid calculating every competence, F5, the save, the stored complement
// reopened and deleted; the entry checks and the payment-date refusals with their messages.
#include <gmock/gmock.h>

#include "FolhaNormalIndividualTest.h"
#include "calc/individual/TfrCalculoIndividualFolhaComp.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TStatusBar.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols2/TevtRemunZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using C = TStringGrid_Calculo;

// Employee 20 of company 1 paid 3.000,00 from 09/2025 to 02/2026 and in 04/2026 (paid on the last
// day of each month); agreement 7 raises him 6 % from 09/2025 to 02/2026, signed on 10/02/2026 and
// paid on 15/04/2026: 180,00 a month, INSS 21,60 and FGTS 14,40 of each competence.
class FolhaComplementarAgrupadaIndividualTest : public FolhaNormalIndividualTest {
protected:
    static constexpr const char* kTela = "TfrCalculoIndividualFolhaComp";
    static constexpr const char* kDialogo = "TfrDadosFolhaComplementar";

    FolhaComplementarAgrupadaIndividualTest() {
        Grant(kTela, TPermissoes::Todas());
        Lotado();
        for (int mes : {202509, 202510, 202511, 202512, 202601, 202602}) FolhaNormal(mes);
        TColaboradorContrato c = FolhaNormalFixture::Colaborador(20, "3180,00");
        c.dataAlteracao = TDateTime_VEK::FromYmd(2025, 9, 1);
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(c, TReferencia_VEK(202509));
        t.Commit();
        FolhaNormal(202604);
        Acordo(7, 3);
    }

    void FolhaNormal(int mes) {
        TTabelasCalculo tabelas;
        TParCalculo par = FolhaNormalFixture::ParametrosIndividual();
        TInconsistenciasCalc inconsistencias;
        auto motor = TCalculo_FolhaNormal::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON",
                                                  0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        const TReferencia_VEK ref(mes);
        motor->SetDataPagamento(ref.GetUltDiaToDate());
        motor->Select_Calc(nullptr, mes, "BDCODEMP = 1", "BDCODCOL = 20", "", "", "", "", tabelas, par,
                           ref.GetPriDiaToDate().ToString(), ref.GetUltDiaToDate().ToString(), 0, 0, 0, -1);
        motor->ExecuteTodos();
        motor->CommitCalculo();
        ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
    }
    // Agreement `codigo` paid as `pagamento` says (0: not informed, 1 inside the normal payroll of 04/2026).
    void Acordo(int codigo, int pagamento, int tipoAcordo = 1) {
        db.Execute("delete from KPX_EMP_TACCONV where BDCODEMP = 1 and BDCODACCONV = ?", {codigo});
        db.Insert("KPX_EMP_TACCONV", {{"BDCODEMP", 1},
                                      {"BDCODACCONV", codigo},
                                      {"BDDESCACCONV", "Dissídio 2025"},
                                      {"BDTIPOFC", 3},
                                      {"BDCODTPACCONV", tipoAcordo},
                                      {"BDDTACCONV", TDateTime_VEK::FromYmd(2026, 2, 10)},
                                      {"BDDTEFACCONV", TDateTime_VEK::FromYmd(2025, 9, 1)},
                                      {"BDDTEFACCONVFIM", TDateTime_VEK::FromYmd(2026, 2, 1)},
                                      {"BDCOMPACCONV", TDateTime_VEK::FromYmd(2026, 4, 15)},
                                      {"BDPAGAMENTO", pagamento},
                                      {"BDCOMPETENCIA", 202604},
                                      {"BDTIPOPROCESSO", 2},
                                      {"BDNUMPROCESSO", "00012345620258010001"},
                                      {"BDDESCRRA", "Dissídio coletivo"},
                                      {"BDTOTALDESPJDC", M("0,00")}});
    }
    TForm& Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        if (form == nullptr) throw Error(std::string(kTela) + " não abriu");
        form->Show();
        return *form;
    }
    void ConfirmaDialogo() {
        modals.On(kDialogo, [](FormDriver& d) { d.Click("spConfirmar"); });
    }
    static void DigitaADC(FormDriver& d, const char* acordo = "7") {
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").PickIndex("cbTipoFC", 1).Fill("edCODACCONV", acordo);
    }
    int Gravados(int pagamento = 20260415) {
        return Conta("select count(*) from KPXF_EMP_TFOLHACOMP where BDREFFC = " + std::to_string(pagamento));
    }
    std::vector<std::string> Log() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query("select BDTEXTO from TLOG_EVENTOS where BDFORM = ? order by BDCODLOG", {std::string(kTela)});
        t.Commit();
        std::vector<std::string> log;
        for (const DbRow& r : rows.rows) log.push_back(r[0].AsString());
        return log;
    }
};

TEST_F(FolhaComplementarAgrupadaIndividualTest, AClerkCalculatesSavesReopensAndDeletesAnAgreementsComplement) {
    ConfirmaDialogo();
    {
        FormDriver d(Abre());
        DigitaADC(d);
        EXPECT_EQ(d.Text("edREFFN"), "09/2025") << "the range and the date are the agreement's";
        EXPECT_EQ(d.Text("edREFFNFim"), "02/2026");
        EXPECT_EQ(d.Text("edDataPagFolhaComp"), "15/04/2026");
        EXPECT_FALSE(d.Enabled("edREFFN"));
        EXPECT_FALSE(d.Enabled("edDataPagFolhaComp"));
        EXPECT_EQ(modals.Runs(kDialogo), 1);
        EXPECT_EQ(d.FocusedName(), "sgVerbas");
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, verba::kSalario)), "1.080,00");
        EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, verba::kInss)), "129,60");
        EXPECT_EQ(d.Caption("pnLiquido"), "950,40");
        d.Key(VK_F5);
        EXPECT_EQ(d.Caption("pnLiquido"), "950,40") << "F5 without edits";
        d.Key('S', ssCtrl);
        EXPECT_EQ(Gravados(), 6);
        EXPECT_EQ(Valor("select sum(BDVALVFC) from KPXF_EMP_TVERBAFC where BDCODVER = ? and BDREFFC = 20260415",
                        {verba::kSalario}),
                  M("1080,00"));
        EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHACOMP where BDREFFNINI = 202509 and BDREFFNFIM = 202602 and "
                        "BDCODACCONV = 7 and BDCODTIPOFC = 3"),
                  6);
        d.Close();
    }
    auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0], HasSubstr("Comp. folha normal: 09/2025 até 02/2026\nData de pagamento: 15/04/2026\n"
                                  "Tipo de folha complementar: 7 - Acordo/convenção coletiva (dissídio)\nLíquido: 950,40\n"
                                  "Tipo de processo: 2\nNúmero do processo: 00012345620258010001\n"
                                  "Descrição RRA: Dissídio coletivo\nTotal despesas judiciais: R$ 0,00\n"
                                  "Total despesas advogado: R$ 0,00"));

    FormDriver d(Abre());
    DigitaADC(d);
    EXPECT_EQ(modals.Runs(kDialogo), 1) << "a stored complement opens without the dialog";
    EXPECT_EQ(d.Get<TStatusBar>("sbStatus").SimpleText(), "Cálculo gravado.");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, verba::kSalario)), "1.080,00");
    EXPECT_EQ(d.Caption("pnLiquido"), "950,40");
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Gravados(), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFC"), 0);
    d.Close();
}

// The remuneration of 04/2026, the month that pays the agreement, declares each competence of its
// range as a period before (infoPerAnt, ideADC) with the stored complement's values, valid against
// the layout's schema.
TEST_F(FolhaComplementarAgrupadaIndividualTest, TheMonthThatPaysTheAgreementDeclaresItsCompetencesAsPeriodsBefore) {
    ConfirmaDialogo();
    {
        FormDriver d(Abre());
        DigitaADC(d);
        d.Key('S', ssCtrl);
        d.Close();
    }
    ASSERT_EQ(Gravados(), 6);
    TInconsistencias_VEK lista(nullptr);
    TevtRemunZorel g(db.Context(), nullptr);
    g.SetCodigoEmpresa(1);
    g.SetCodigoColaborador(20);
    g.FReferencia = 202604;
    g.SetInconsistencia(lista);
    const int codigo = g.ExecuteColCon_Terc(true);
    ASSERT_GT(codigo, 0) << ::testing::PrintToString(lista.Textos());
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    const DbRows r = t.Query("select A.BDSTATUS, coalesce(A.BDMOTIVO, ''), X.BDXML from KPX_ESOCIAL_TARQUIVO A join "
                             "KPX_ESOCIAL_TARQUIVO_XML X on X.BDCODEMP = A.BDCODEMP and X.BDCODIGO = A.BDCODIGO where "
                             "A.BDCODIGO = ?",
                             {codigo});
    t.Commit();
    ASSERT_EQ(r.rows.size(), 1u);
    const std::string xml = r.rows[0][2].AsString();
    EXPECT_EQ(r.rows[0][0].AsInt32(), kStatusEvtGerado) << r.rows[0][1].AsString() << "\n" << xml;
    EXPECT_THAT(xml, HasSubstr("<ideDmDev>FC20260415</ideDmDev>"));
    EXPECT_THAT(xml, HasSubstr("<dtAcConv>2026-02-10</dtAcConv><tpAcConv>A</tpAcConv><dsc>Dissídio 2025</dsc>"
                               "<remunSuc>N</remunSuc>"));
    for (const char* mes : {"2025-09", "2025-10", "2025-11", "2025-12", "2026-01", "2026-02"})
        EXPECT_THAT(xml, HasSubstr(std::string("<perRef>") + mes + "</perRef>"));
    EXPECT_THAT(xml, HasSubstr("<vrRubr>180.00</vrRubr>"));
    EXPECT_THAT(xml, HasSubstr("<indRRA>S</indRRA><infoRRA><tpProcRRA>2</tpProcRRA><nrProcRRA>00012345620258010001</nrProcRRA>"
                               "<descRRA>Dissídio coletivo</descRRA><qtdMesesRRA>5</qtdMesesRRA></infoRRA>"));
}

// An agreement paid inside the normal payroll of 04/2026 takes that payroll's payment date and
// shows the link.
TEST_F(FolhaComplementarAgrupadaIndividualTest, AnAgreementPaidInsideTheNormalPayrollTakesItsDate) {
    Acordo(7, 1);
    // the dialog given up keeps the header as the agreement filled it
    modals.On(kDialogo, [](FormDriver& m) { m.Close(); });
    FormDriver d(Abre());
    DigitaADC(d);
    EXPECT_EQ(d.Text("edDataPagFolhaComp"), "30/04/2026");
    EXPECT_EQ(d.Caption("lbRefVincFN"), "Pagamento na folha normal de 04/2026");
    d.Close();
}

// An agreement whose payment kind is not informed keeps competence and date editable and offers
// its register; no keeps the focus on the agreement.
TEST_F(FolhaComplementarAgrupadaIndividualTest, AnIncompleteAgreementOffersItsRegister) {
    Acordo(7, 0);
    dialogs.Expect("Este ^A^D^C selecionado não possui todas as informações obrigatórias. \r\rAcesse o cadastro e informe o "
                   "tipo de pagamento e demais campos faltantes.\r\rDeseja abrir a tela de cadastro do ^A^D^C ?",
                   mrNo);
    FormDriver d(Abre());
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").PickIndex("cbTipoFC", 1).Fill("edCODACCONV", "7");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(d.Enabled("edREFFN"));
    EXPECT_TRUE(d.Enabled("edDataPagFolhaComp"));
    EXPECT_EQ(d.Text("edDataPagFolhaComp"), "15/04/2026") << "the register's date";
    EXPECT_EQ(d.FocusedName(), "edCODACCONV");
    d.Close();
}

// The agreement's kind and the complement's must match; type 3 without an agreement is refused.
TEST_F(FolhaComplementarAgrupadaIndividualTest, TheEntryChecksTellWhatIsWrong) {
    {
        Acordo(8, 3, 5);
        dialogs.Expect("Acordo/convenção coletiva (dissídio) inválido para esse motivo!", mrOk);
        FormDriver d(Abre());
        DigitaADC(d, "8");
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.FocusedName(), "edCODACCONV");
        d.Close();
    }
    {
        dialogs.Expect("Código do acordo/convenção coletiva (dissídio) não informado!", mrOk);
        FormDriver d(Abre());
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").PickIndex("cbTipoFC", 1).Fill("edCODACCONV", "");
        d.Fill("edREFFN", "02/2026").Fill("edDataPagFolhaComp", "15/04/2026");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Gravados(), 0);
        d.Close();
    }
}

// The employee terminated on 15/12/2025 inside the range: the grid is entered and the mark tells
// the competences left out.
TEST_F(FolhaComplementarAgrupadaIndividualTest, ATerminationInsideTheRangeLeavesTheLaterCompetencesOut) {
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 1},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2025, 12, 15)}, {"BDREFRESCISAO", 202512},
                                    {"BDTIPOAVPREV", 0}, {"BDDIASINDENIZADOS", 33}, {"BDSALDOFGTS", M("9.000,00")}});
    ConfirmaDialogo();
    FormDriver d(Abre());
    DigitaADC(d);
    EXPECT_EQ(d.FocusedName(), "sgVerbas");
    EXPECT_TRUE(d.Get<TImage>("imgInformADC").Visible());
    EXPECT_EQ(d.Get<TImage>("imgInformADC").Hint(),
              "Colaborador demitido em 15/12/2025, as competências de 01/2026 a 02/2026 não serão calculadas, pois a data de "
              "demissão é anterior ao fim do período.");
    d.Close();
}

// The payment date of an agreement against the first competence: in or before its month only with
// the company's option or a termination paid before it, and then not in the agreement's own month.
TEST_F(FolhaComplementarAgrupadaIndividualTest, ThePaymentDateOfAnAgreementIsCheckedAgainstTheCompetence) {
    struct Caso {
        bool opcaoEmpresa;
        int pagamento;  // BDPAGAMENTO of the register
        const char* data;
        bool recusa;
    };
    const Caso casos[] = {
        {false, 3, "20/02/2026", true},   // in the competence's month without the option
        {true, 3, "20/02/2026", false},   // the option allows it
        {false, 3, "10/03/2026", false},  // after the competence: always
    };
    Acordo(9, 0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data);
        db.Execute("delete from KPXF_BASE_TEMPCALC where BDCODEMP = 1", {});
        if (c.opcaoEmpresa) db.Insert("KPXF_BASE_TEMPCALC", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDPAGEMP", 1}});
        db.Execute("update KPX_EMP_TACCONV set BDPAGAMENTO = ?, BDCOMPACCONV = ? where BDCODACCONV = 9",
                   {c.pagamento, TDateTime_VEK::FromYmd(2026, 4, 15)});
        auto& tela = dynamic_cast<TfrCalculoIndividualFolhaComp&>(Abre());
        FormDriver d(tela);
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").PickIndex("cbTipoFC", 1);
        tela.edCODACCONV->SetText("9");
        tela.edREFFN->SetData_AnoMesBD(202602);
        tela.edDataPagFolhaComp->SetEnabled(true);
        if (c.recusa) dialogs.Expect("Data de pagamento da folha complementar incompatível com a competência da folha normal!", mrOk);
        tela.edDataPagFolhaComp->SetText(c.data);
        tela.edDataPagFolhaComp->SetInconsistente(false);
        bool aceita = true;
        try {
            tela.edDataPagFolhaComp->OnExit(tela.edDataPagFolhaComp);
        } catch (const EAbort&) {
            aceita = false;
        }
        dialogs.VerifyAllShown();
        EXPECT_EQ(aceita, !c.recusa);
        d.Close();
    }
}

}  // namespace
}  // namespace pm::test
