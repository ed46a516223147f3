// The payment of a self-employed contributor's service as a clerk works it: the contributor and
// the service typed, the grid calculating the RPA, the save, the second service of the month on
// the sum, the stored one reopened, the next contributor, the deletion; the refusals and notices.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "calc/general/CalculoGeralUnits.h"
#include "calc/individual/CalculoIndividualUnits.h"
#include "entries/MultiplosVinculosAutUnits.h"
#include "entries/TfrOrganizaMultiplosVinculosTreeView.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/autonomo_Fixture.h"
#include "platform/paycontrols/autonomo/TCalculoAutonomoMGR.h"
#include "platform/paycontrols/autonomo/TServicosAutonomoMes.h"
#include "platform/paycontrols/autonomo/TKPXF_EMP_MV_AUT_CALCMGR.h"
#include "platform/paycontrols/autonomo/TTerc_MVincMGR.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/screens/paycontrols/TfrConsultaBasesPadrao.h"
#include "platform/screens/paycontrols/TfrConsulta_Padrao_Calculos_Treeview.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/ui/Events.h"
#include "platform/ui/TStatusBar.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "records/ConsultasCalculosUnits.h"
#include "platform/vekcontrols2/TevtRemunZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/TestEngineLock.h"
#include "support/DbScreenTest.h"
#include "calc/individual/LinhasConsultaBases.h"

namespace pm::test {
namespace local_calc_individual_AutonomoIndividualTest {
namespace {

using ::testing::HasSubstr;
using C = TStringGrid_Calculo;

// The class name serves three purposes: the form is created by it, the rights are granted to it,
// and the log entries of the screen are found by it in BDFORM.
constexpr const char* kTela = "TfrCalculoIndividualAutonomo";

class AutonomoIndividualTest : public DbScreenTest {
protected:
    // The units are registered and the rights granted here because Abre looks the screen up by
    // class name, so both must be in place before a test calls it. cad is built on the db of the
    // base class, which exists before the members of this class.
    AutonomoIndividualTest() : DbScreenTest(TestDatabase::Content::Seeded), cad(db) {
        for (const TPackageUnit& unit : CalculoIndividualUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
    }

    // Creates the screen through the class registry, as the program does, with the application as
    // its owner. A class that is not registered or is no form ends the test with an Error rather
    // than a null reference.
    TForm& Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        if (form == nullptr) throw Error("a tela de autônomos não abriu");
        form->Show();
        return *form;
    }

    // Searches the grid for the verba's code as text. Row 0 holds the headings, so a row found is
    // at least 1, and -1 means the verba is not in the calculation; tests check for both.
    static int Linha(FormDriver& d, int verba) {
        auto& g = d.Get<TStringGrid>("sgVerbas");
        for (int row = 1; row < g.RowCount(); ++row)
            if (g.Cells(C::colCodigo, row) == std::to_string(verba)) return row;
        return -1;
    }
    // An absent verba gives an empty string, so a comparison with an amount fails readably instead
    // of reading the cell of row -1.
    static std::string Desconto(FormDriver& d, int verba) {
        const int linha = Linha(d, verba);
        return linha < 0 ? std::string() : d.Cell("sgVerbas", C::colDesconto, linha);
    }
    // Takes the first value of the query as an integer. It serves the counts, and also a single
    // status code such as BDSTATUS.
    int Conta(const std::string& sql, const DbParams& params = {}) { return db.QueryValue(sql, params).AsInt32(); }
    // Reads the screen's log texts in the order of BDCODLOG, so index 0 is the first action logged
    // and back() the latest. The rows are already held in memory when the transaction is
    // committed, and the strings are built from them afterwards.
    std::vector<std::string> Log() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query("select BDTEXTO from TLOG_EVENTOS where BDFORM = ? order by BDCODLOG", {std::string(kTela)});
        t.Commit();
        std::vector<std::string> log;
        for (const DbRow& r : rows.rows) log.push_back(r[0].AsString());
        return log;
    }

    // Writes the contributors, services and other links the tests start from, and reads back
    // single stored fields of a service through Gravado.
    CadastroAutonomo cad;
};

// One story over a single database: what the first screen saves is what the second reopens and
// deletes, so the blocks depend on their order. Between them March is declared to the eSocial, to
// show what the deletion does to a month already accepted.
TEST_F(AutonomoIndividualTest, AClerkCalculatesSavesReopensAndDeletesTheServicesOfAContributor) {
    cad.Terceiro(7);
    cad.Terceiro(9);
    // 3.000,00 - INSS 11 % 330,00 - ISS 5 % 150,00 = 2.520,00 (the IR base 2.670,00 is exempt)
    cad.Servico(7, 1, TDateTime_VEK::FromYmd(2026, 3, 5), "3.000,00", {}, "08:00", "5");
    // Same contributor and month as service 1, so its contributions are worked out on 3.000,00 +
    // 4.000,00 = 7.000,00.
    cad.Servico(7, 2, TDateTime_VEK::FromYmd(2026, 3, 20), "4.000,00");
    // Gives Ctrl+PageDown a contributor to move on to after 7.
    cad.Servico(9, 1, TDateTime_VEK::FromYmd(2026, 3, 12), "1.000,00");
    // A link with a base of zero: it gives the grid of other links a row to show without changing
    // any INSS or IRRF amount expected below.
    cad.OutroVinculo(7, 202603, "0");
    {
        FormDriver d(Abre());
        EXPECT_EQ(d.Caption("lbCODCOL"), "Autônomo:");
        EXPECT_FALSE(d.Visible("edREFFN"));
        // The order matters: the service is looked up for the company and contributor already
        // typed, and leaving the last edit is what takes the focus into the grid and starts the
        // calculation.
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "7").Fill("edCodServ", "1");
        EXPECT_EQ(d.Caption("pnDataServ"), "05/03/2026");
        EXPECT_EQ(d.Caption("pnPercISS"), "5,00");
        EXPECT_EQ(d.FocusedName(), "sgVerbas");
        // An assertion rather than an expectation, because the next line reads a cell at the row
        // found and cannot do so with -1.
        ASSERT_GT(Linha(d, TCalculo_Autonomo::kVerbaServico), 0) << "entering the grid calculated the service";
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, TCalculo_Autonomo::kVerbaServico)), "3.000,00");
        EXPECT_EQ(Desconto(d, TCalculo_Autonomo::kVerbaInss), "330,00");
        // The simplified discount is 3.000,00 - 2.392,80 = 607,20. It is more than the INSS of
        // 330,00, which would leave 2.670,00, so it is the one used, and the verba does not appear
        // at all when the tax is zero.
        EXPECT_EQ(Linha(d, TCalculo_Autonomo::kVerbaIrrf), -1) << "2.392,80 after the simplified discount is exempt";
        EXPECT_EQ(d.Caption("pnLiquido"), "2.520,00");
        EXPECT_EQ(d.Caption("pnBaseIRN"), "2.392,80");
        // The service was registered without a payment date, so the date of the service stands for
        // it.
        EXPECT_EQ(d.Caption("pnDataPagamento"), "05/03/2026");
        EXPECT_EQ(d.Caption("pnValor"), "3.000,00");
        EXPECT_EQ(d.Caption("pnDepIR"), "0");
        EXPECT_TRUE(d.Enabled("spRecalcularFolha"));
        EXPECT_EQ(Conta("select count(*) from KPXF_BASE_CALC_TERC"), 0) << "stored only by the save";
        d.Key('S', ssCtrl);
        // The net comes from the row written by Ctrl+S: 3.000,00 - 330,00 - 150,00.
        EXPECT_EQ(cad.Gravado("BDLIQUIDO", 7, 1), M("2.520,00"));

        // the second service of the month: INSS 440,00 up to the ceiling over the first, IRRF
        // 757,91 on the sum; F5 recalculates it the same
        d.Get<TWinControl>("edCodServ").UserFocus();
        // The focus has to be brought back from the grid first; leaving the edit again with
        // another number loads and calculates that service. By now service 1 is stored, which is
        // how it enters the sums of service 2.
        d.Fill("edCodServ", "2");
        EXPECT_EQ(Desconto(d, TCalculo_Autonomo::kVerbaInss), "440,00");
        EXPECT_EQ(Desconto(d, TCalculo_Autonomo::kVerbaIrrf), "757,91");
        EXPECT_EQ(d.Caption("pnBaseINSSN"), "7.000,00");
        // Recalculating must not add service 2 to the month a second time, which would raise both
        // the base and the tax.
        d.Key(VK_F5);
        EXPECT_EQ(Desconto(d, TCalculo_Autonomo::kVerbaIrrf), "757,91");
        d.Click("spOK");
        // The tax is worked out on the month's sum, but service 1 withheld none, so the whole
        // 757,91 is stored on service 2.
        EXPECT_EQ(cad.Gravado("BDVALORIR", 7, 2), M("757,91"));
        EXPECT_EQ(cad.Gravado("BDBASEINSSNMVNOVO", 7, 2), M("7.000,00"));
        EXPECT_EQ(d.Get<TStringGrid>("sgMV").Cells(0, 1), "11222333000181") << "the other link of the month is listed";

        // the next contributor with services of the month
        d.Key(VK_NEXT, ssCtrl);
        // There is no contributor 8 here, so the next one after 7 is 9.
        EXPECT_EQ(d.Text("edCODCOL"), "9");
        d.Close();
    }
    // March is declared and accepted before the clerk deletes its second service
    db.Execute("update KPX_BASE_TTERC_VINC set BDCATEGORIAESOCIAL = 701, BDCBO = '411010' where BDCODTER = 7");
    // The category, the CBO and the lotação are what the S-1200 needs of the registers. The test
    // of the closed month further down shows the generation refused when the lotação is missing.
    db.Execute("update TEMPRESAS set BDCODLOTACAO = 'LOT1'");
    // The event is generated directly, without a screen, for contributor 7 and March. Both
    // services are stored at this point, so both are declared.
    TevtRemunZorel remuneracao(db.Context(), nullptr);
    remuneracao.SetCodigoEmpresa(1);
    remuneracao.FCodigoTerceiro = 7;
    remuneracao.FReferencia = 202603;
    // The value returned is the code of the event's row in KPX_ESOCIAL_TARQUIVO; the two
    // statements below find the row by it.
    const int declarado = remuneracao.ExecuteColCon_Terc(false);
    ASSERT_EQ(Conta("select BDSTATUS from KPX_ESOCIAL_TARQUIVO where BDCODIGO = ?", {declarado}), kStatusEvtGerado);
    // Plays the government's answer: accepted, with a receipt. The receipt number is what the new
    // declaration must quote after the deletion.
    db.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ?, BDRECIBO = '1.1.0000000000000054321' where BDCODIGO = ?",
               {kStatusEvtAceito, declarado});
    {
        FormDriver d(Abre());
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "7").Fill("edCodServ", "2");
        // This text in the status bar tells a stored calculation that was reopened from one just
        // calculated; the amounts alone would be equal in both cases.
        EXPECT_EQ(d.Get<TStatusBar>("sbStatus").SimpleText(), "Cálculo gravado.");
        EXPECT_EQ(Desconto(d, TCalculo_Autonomo::kVerbaIrrf), "757,91");
        // The answer is queued before the click, because the question is asked while the click is
        // still being handled.
        dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
        d.Click("spExcluir");
        // A deletion takes the calculation, its verbas and the CPF's memory of the service
        // together; the counts that follow check each table and that service 1 is left alone.
        EXPECT_EQ(Conta("select count(*) from KPXF_BASE_CALC_TERC where BDCODSERV = 2"), 0);
        EXPECT_EQ(Conta("select count(*) from KPXF_BASE_CALC_TERC_VERBAS where BDCODSERV = 2"), 0);
        EXPECT_EQ(Conta("select count(*) from KPXF_EMP_MV_AUT_CALC where BDCODSERV = 2"), 0);
        EXPECT_EQ(Conta("select count(*) from KPXF_BASE_CALC_TERC where BDCODSERV = 1"), 1);
        // S-3000 excludes a whole event. With service 1 still to be declared, the month is
        // corrected by a new S-1200 instead, which the next query looks for.
        EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ?", {kEvtS3000}), 0)
            << "the month keeps its first service";
        // Looks inside the XML for three things at once: the receipt of the accepted event, the
        // identifier of service 1, and the absence of that of service 2. The status narrows it to
        // the event just generated, as the declared one was set to accepted.
        EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO A join KPX_ESOCIAL_TARQUIVO_XML X on X.BDCODEMP = "
                        "A.BDCODEMP and X.BDCODIGO = A.BDCODIGO where A.BDCODTIPO = ? and A.BDSTATUS = ? and X.BDXML "
                        "containing '<nrRecibo>1.1.0000000000000054321</nrRecibo>' and X.BDXML containing 'RPA7-1' and "
                        "X.BDXML not containing 'RPA7-2'",
                        {kEvtS1200, kStatusEvtGerado}),
                  1)
            << "March is declared again without the deleted service, correcting what was accepted";
        d.Close();
    }
    const auto log = Log();
    // Two saves and one deletion. Calculating, pressing F5 and moving to the next contributor
    // leave no entry.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "[Inclusão] Cálculo de serviços para autônomos individual\nEmpresa: 1 - Empresa de teste\n"
                      "Autônomo: 7 - Autônomo 7\nServiço: 1 - Documento 1001 05/03/2026\nCompetência: \nLíquido: 2.520,00");
    EXPECT_THAT(log[2], HasSubstr("[Exclusão] Cálculo de serviços para autônomos individual"));
    EXPECT_THAT(log[2], HasSubstr("Serviço: 2 - Documento 1002 20/03/2026"));
}

// The third argument of Terceiro is the contributor's class, here 0 for none. The missing data
// belongs to the contributor, so the focus returns to his edit and not to the service's, and the
// grid stays empty.
TEST_F(AutonomoIndividualTest, AContributorWithoutClassIsKeptOutOfTheGrid) {
    cad.Terceiro(7, true, 0);
    cad.Servico(7, 1, TDateTime_VEK::FromYmd(2026, 3, 5), "3.000,00");
    FormDriver d(Abre());
    dialogs.Expect("Autônomo com cadastro incompleto! Complete o cadastro para poder realizar o cálculo.");
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "7").Fill("edCodServ", "1");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edCODCOL");
    EXPECT_EQ(Linha(d, TCalculo_Autonomo::kVerbaServico), -1);
    d.Close();
}

// A company inactive for self-employed calculations in the working competence is told as Enter
// or Tab goes down on it, and again as the key comes up where the company keeps the focus.
TEST_F(AutonomoIndividualTest, AnInactiveCompanyIsToldOnTheKeyAndAgainOnItsRelease) {
    // The row is of 02/2026 while the warning names 03/2026: the company's state in an earlier
    // reference holds until another row changes it.
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202602}, {"BDNOMEMP", "Empresa de teste"}, {"BDSITEMP", "TRUE"}});
    const std::string aviso = "Empresa: 1 está inativa para cálculos de autônomo nesta competência: 03/2026";
    FormDriver d(Abre());
    // Type leaves the focus in the edit, so each key that follows can be observed on its own.
    d.Type("edCODEMP", "1");
    // Two warnings are queued for a single key press: one as Enter goes down, another as it comes
    // up.
    dialogs.ExpectList({aviso}).ExpectList({aviso});
    // Shift+Enter leaves the focus on the company, so the release of the key reaches the same edit
    // and repeats the warning.
    d.KeyOn("edCODEMP", VK_RETURN, ssShift);
    dialogs.VerifyAllShown();
    dialogs.ExpectList({aviso});
    // Tab moves the focus on, so the release no longer reaches the company and one warning is
    // enough. The company is told of, not refused: the focus does arrive at the contributor.
    d.Tab();
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edCODCOL");
    d.Close();
}

// Carriers are told of the halved SEST/SENAT for services of 04/2020 to 06/2020 only (the
// months' tables are not in this database: the run tells that too).
TEST_F(AutonomoIndividualTest, TheHalvedSestSenatIsToldForServicesFromAprilToJune2020) {
    cad.Terceiro(7);
    cad.Transporte(7, 15, "20", "60", 201901);
    // The two sides of each limit: 03/2020 and 07/2020 lie just outside the period, 04/2020 and
    // 06/2020 are its first and last months. Service numbers follow this order, starting at 1.
    const std::vector<std::pair<int, bool>> casos = {{202003, false}, {202004, true}, {202006, true}, {202007, false}};
    int servico = 0;
    for (auto [referencia, avisa] : casos)
        cad.Servico(7, ++servico, TDateTime_VEK::FromYmd(referencia / 100, referencia % 100, 10), "1.000,00");
    FormDriver d(Abre());
    // Counts again from the start, so that each case meets the service created for it in the loop
    // above.
    servico = 0;
    for (auto [referencia, avisa] : casos) {
        SCOPED_TRACE(referencia);
        ++servico;
        const std::string mes = TReferencia_VEK(referencia).GetParseToStr(FmtMonthYear);
        const std::string chave = "Serviço " + std::to_string(servico) + " do autônomo 7: ";
        // The list is compared whole, so the messages on the missing tables have to be expected in
        // each month, even where the Sest/Senat notice is not.
        std::vector<std::string> lista = {chave + "Tabela de INSS 1 não cadastrada para a competência " + mes + ".",
                                          chave + "Tabela de IRRF 1 não cadastrada para a competência " + mes + "."};
        if (avisa)
            lista.push_back("Conforme MP 932/2020 publicada em 31/03/2020 o desconto de Sest e Senat terá redução de 50%, "
                            "passando para 1,25% entre o período de 01/04/2020 até 30/06/2020.");
        // Queued before the service is typed, since the list appears during the calculation that
        // leaving the edit starts.
        dialogs.ExpectList(lista);
        if (servico > 1) d.Get<TWinControl>("edCodServ").UserFocus();
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "7").Fill("edCodServ", std::to_string(servico));
        dialogs.VerifyAllShown();
    }
    d.Close();
}

// The organisation of the CPF's multiple links changed after it was made: the calculation says
// so, and says nothing once it is organised again.
TEST_F(AutonomoIndividualTest, AChangedOrganisationOfTheCpfsLinksIsToldWhenTheServiceIsCalculated) {
    cad.Terceiro(7);
    cad.Servico(7, 1, TDateTime_VEK::FromYmd(2026, 3, 5), "1.000,00");
    const std::string cpf = FolhaNormalFixture::Cpf(7);
    // The organisation starts in 01/2026 and its end is 0, which leaves it open: it still covers
    // the service of 03/2026. The CPF is stored with its mask, and BDMODIFICADO is what raises the
    // warning.
    db.Insert("KPXF_MVAUT", {{"BDCPF", MaskCpf(cpf)}, {"BDCODMVAUT", 1}, {"BDREFINI", 202601}, {"BDREFFIM", 0},
                             {"BDMODIFICADO", "TRUE"}});
    FormDriver d(Abre());
    dialogs.ExpectList({"Os múltiplos vínculos do CPF " + MaskCpf(cpf) +
                        " foram alterados. Organize novamente para o sistema corrigir os lançamentos."});
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "7").Fill("edCodServ", "1");
    dialogs.VerifyAllShown();
    // The calculation goes on in spite of the warning: 1.000,00 x 11 % = 110,00.
    EXPECT_EQ(Desconto(d, TCalculo_Autonomo::kVerbaInss), "110,00") << "a warning only";
    // Changed behind the open screen: F5 reads the flag again, so no list is queued for it.
    db.Execute("update KPXF_MVAUT set BDMODIFICADO = 'FALSE'");
    d.Key(VK_F5);
    dialogs.VerifyAllShown();
    // After F5 there is a change not yet saved, and closing asks about it. Tests that only
    // calculate on entering the grid, such as the one on Sest/Senat, close without the question.
    // The answer No leaves nothing stored.
    dialogs.Expect(TMsgDlgType::mtConfirmation, "O cálculo foi alterado e ainda não foi gravado. O que fazer?", mrNo);
    d.Close();

    // Chosen in the list, the warning opens the organiser of the person's links at the competence.
    db.Execute("update KPXF_MVAUT set BDMODIFICADO = 'TRUE'");
    for (const TPackageUnit& unit : MultiplosVinculosAutUnits()) classes.RegisterUnit(unit);
    // The right needed is that of the filter screen, although the form that opens is the tree view
    // of the organisation.
    Grant("TfrFiltroOrganizaMultiplosVinculos", TPermissoes::Todas());
    // The second argument is the position of the item chosen in the list, here the first; without
    // it, as above, the list is only shown.
    dialogs.ExpectList({"Os múltiplos vínculos do CPF " + MaskCpf(cpf) +
                            " foram alterados. Organize novamente para o sistema corrigir os lançamentos."},
                       0);
    FormDriver e(Abre());
    e.Fill("edCODEMP", "1").Fill("edCODCOL", "7").Fill("edCodServ", "1");
    dialogs.VerifyAllShown();
    // A form of another type would end the test here with std::bad_cast.
    auto& organizador = dynamic_cast<TfrOrganizaMultiplosVinculosTreeView&>(Aberta("TfrOrganizaMultiplosVinculosTreeView"));
    // The organiser opens at the month of the service, not at 01/2026, where the organisation
    // begins.
    EXPECT_EQ(organizador.Referencia(), 202603);
    EXPECT_EQ(organizador.CPFSelecionado(), MaskCpf(cpf));
}

// Choosing the contributor brings his recurring services' entries up to the working competence
// (03/2026 here), which the service edit then finds; a recurring service that cannot give its
// entries is told.
TEST_F(AutonomoIndividualTest, ChoosingTheContributorGeneratesTheEntriesOfHisRecurringServices) {
    // Two recurring services from 01/2026 on: sequence 1 on day 10, and sequence 2 on day 40,
    // which no month has. The second must not keep the first from generating.
    cad.Terceiro(7);
    for (auto [seq, dia] : {std::pair(1, 10), std::pair(2, 40)})
        db.Insert("KPX_BASE_TSERV_PERIODO", {{"BDCODEMP", 1}, {"BDCODTER", 7}, {"BDCODSEQ", seq}, {"BDREFINI", 202601},
                                             {"BDDIASERV", dia}, {"BDAPENASUTEIS", "TRUE"}, {"BDVALORSERV", M("2.000,00")},
                                             {"BDCODTIPOSERV", 1}});
    FormDriver d(Abre());
    // The message is expected before any service number is typed, because the entries are
    // generated when the contributor is chosen.
    dialogs.ExpectList({"Serviço periódico 2 do autônomo 7: o dia do serviço 40 não é um dia do mês; nenhum serviço foi gerado "
                        "por ele."});
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "7");
    dialogs.VerifyAllShown();
    // One entry for each of January, February and March; nothing beyond the working competence.
    EXPECT_EQ(Conta("select count(*) from KPX_BASE_TSERVTERC where BDCODTER = 7 and BDCODSEQ = 1"), 3);
    // 10/01/2026 is a Saturday
    EXPECT_EQ(db.QueryValue("select BDDATASERV from KPX_BASE_TSERVTERC where BDCODTER = 7 and BDCODSERV = 1").AsDate(),
              TDateTime_VEK::FromYmd(2026, 1, 12));
    // The entries are numbered by month, so 3 is March's. 10/03/2026 is a working day and stays as
    // it is, unlike January's, which moves forward from Saturday to Monday. INSS: 2.000,00 x 11 %
    // = 220,00.
    d.Fill("edCodServ", "3");
    EXPECT_EQ(d.Caption("pnDataServ"), "10/03/2026");
    EXPECT_EQ(Desconto(d, TCalculo_Autonomo::kVerbaInss), "220,00");
    d.Close();
    // Counted without the sequence this time, so it also shows that sequence 2 gave no entry.
    EXPECT_EQ(Conta("select count(*) from KPX_BASE_TSERVTERC where BDCODTER = 7"), 3) << "generated once";
}

// The accounting of a service: the preview of the one calculated, the stored entries once saved
// (the same), and nothing before the company's payroll is posted.
TEST_F(AutonomoIndividualTest, TheAccountingPreviewShowsThePendingAndThenTheStoredEntries) {
    cad.Terceiro(7);
    // Registered with a payment date other than the service's, to show which of the two dates the
    // entries: it is 09/03/2026, the payment.
    cad.Servico(7, 1, TDateTime_VEK::FromYmd(2026, 3, 5), "10.000,00", TDateTime_VEK::FromYmd(2026, 3, 9));
    // The part shared by the preview and the stored entries; only the title before it differs. 11
    // % of 10.000,00 would be 1.100,00, but the INSS stops at the ceiling's 932,31. The credits
    // close with the debit: 932,31 + 1.584,88 + 7.482,81 = 10.000,00.
    const std::string lancamentos =
        " - 09/03/2026\rD 520 - Valor do serviço: 10.000,00\rC 521 - INSS sobre serviços de autônomo: 932,31"
        "\rC 524 - IRRF sobre serviços de autônomo: 1.584,88\rC Líquido a pagar ao autônomo: 7.482,81"
        "\rDébito: 10.000,00\rCrédito: 10.000,00";
    FormDriver d(Abre());
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "7").Fill("edCodServ", "1");
    EXPECT_EQ(d.Caption("pnDescContab"), "Contabilização") << "a link, not a value";
    // Nothing is stored yet, so these entries come from the calculation on the screen, which the
    // title tells by the word prévia.
    dialogs.Expect("Contabilização do cálculo (prévia)" + lancamentos);
    d.Click("pnDescContab");
    dialogs.VerifyAllShown();
    d.Key('S', ssCtrl);
    d.Get<TWinControl>("edCodServ").UserFocus();
    // Typing the same number again reloads the service from the database, so the next click shows
    // what was stored and not what the screen still held.
    d.Fill("edCodServ", "1");
    ASSERT_EQ(d.Get<TStatusBar>("sbStatus").SimpleText(), "Cálculo gravado.");
    dialogs.Expect("Contabilização do cálculo gravado" + lancamentos);
    d.Click("pnDescContab");
    dialogs.VerifyAllShown();
    // Posting now starts on 01/04/2026, after the payment of 09/03/2026, so the stored service has
    // no entries any more. The start date is read on the click; the screen need not be reopened.
    db.Insert("TINICIO_CONTABILIZACAO", {{"BDCODEMP", 1}, {"BDCODSIS", 2}, {"BDDATA", TDateTime_VEK::FromYmd(2026, 4, 1)}});
    dialogs.Expect("Contabilização do cálculo gravado\rNão há lançamentos contábeis para o serviço.");
    d.Click("pnDescContab");
    dialogs.VerifyAllShown();
    d.Close();
}

// A MEI's service of an activity the fiscal bookkeeping posts as a legal entity's invoice is not
// posted by the payroll, neither in the preview nor once stored; the same activity of a contributor
// who is no MEI, or a MEI's service of another activity, is.
TEST_F(AutonomoIndividualTest, TheMeisServicesOfAnActivityPostedByTheFiscalBookkeepingAreNotPosted) {
    // The activities differ only in BDCONTABILIZAEFPJMEI, the mark that leaves the posting to the
    // fiscal bookkeeping.
    db.Insert("TATVMUNICIPAL", {{"BDCODEMP", 1}, {"BDCODATVM", 10}, {"BDDESCATVM", "Manutenção"}, {"BDCONTABILIZAEFPJMEI", "TRUE"}});
    db.Insert("TATVMUNICIPAL", {{"BDCODEMP", 1}, {"BDCODATVM", 11}, {"BDDESCATVM", "Limpeza"}, {"BDCONTABILIZAEFPJMEI", "FALSE"}});
    const std::string nenhum = "\rNão há lançamentos contábeis para o serviço.";
    struct Caso {
        int enquadramento, atividade;
        bool contabiliza;
    };
    int terceiro = 20;
    // Posting is left out only where both conditions meet: Simples 3, which is the MEI, and
    // activity 10, which carries the mark. The other cases drop one condition each, the last by
    // having no activity at all.
    for (const Caso& c : {Caso{3, 10, false}, Caso{2, 10, true}, Caso{3, 11, true}, Caso{3, 0, true}}) {
        SCOPED_TRACE("Simples " + std::to_string(c.enquadramento) + ", activity " + std::to_string(c.atividade));
        // A new contributor for each case, 21 to 24, so that no service adds to the month of
        // another and the amounts stay the same.
        ++terceiro;
        cad.Terceiro(terceiro);
        db.Execute("update TTERCEIROS set BDENQSIMPLESFEDTER = ? where BDCODTER = ?", {c.enquadramento, terceiro});
        cad.Servico(terceiro, 1, TDateTime_VEK::FromYmd(2026, 3, 5), "1.000,00");
        if (c.atividade > 0)
            db.Execute("update KPX_BASE_TSERVTERC set BDCODATVM = ? where BDCODTER = ?", {c.atividade, terceiro});
        FormDriver d(Abre());
        d.Fill("edCODEMP", "1").Fill("edCODCOL", std::to_string(terceiro)).Fill("edCodServ", "1");
        // The same entries are asked for twice on one screen: first as a preview, then after the
        // save and the reload made in the branch for the second title.
        for (const char* titulo : {"Contabilização do cálculo (prévia)", "Contabilização do cálculo gravado"}) {
            if (std::string(titulo).ends_with("gravado")) {
                d.Key('S', ssCtrl);
                d.Get<TWinControl>("edCodServ").UserFocus();
                d.Fill("edCodServ", "1");
                ASSERT_EQ(d.Get<TStatusBar>("sbStatus").SimpleText(), "Cálculo gravado.");
            }
            // 1.000,00 x 11 % = 110,00 and the net is 890,00, too little for IRRF, so no line for
            // it. Without a payment date the entries bear the date of the service.
            if (c.contabiliza)
                dialogs.Expect(std::string(titulo) +
                               " - 05/03/2026\rD 520 - Valor do serviço: 1.000,00\rC 521 - INSS sobre serviços de autônomo: "
                               "110,00\rC Líquido a pagar ao autônomo: 890,00\rDébito: 1.000,00\rCrédito: 1.000,00");
            else
                dialogs.Expect(titulo + nenhum);
            d.Click("pnDescContab");
            dialogs.VerifyAllShown();
        }
        d.Close();
    }
}

// The INSS base panel of the second service of March opens the real consult: the first service
// of the month (1.000,00 on 04/03/2026, INSS 11 %: 110,00 paid) is listed before it.
TEST_F(AutonomoIndividualTest, TheBasesPanelOpensTheServicesConsultWithTheEarlierServiceOfTheMonth) {
    for (const TPackageUnit& unit : CalculoGeralUnits()) classes.RegisterUnit(unit);
    Grant("TfrConsultaBasesAut", TPermissoes::Todas());
    cad.Terceiro(7);
    // Both services are of March and paid in April. The INSS goes by the month of the service, so
    // this one is found under March.
    cad.Servico(7, 1, TDateTime_VEK::FromYmd(2026, 3, 4), "1.000,00", TDateTime_VEK::FromYmd(2026, 4, 6));
    cad.Servico(7, 2, TDateTime_VEK::FromYmd(2026, 3, 9), "3.000,00", TDateTime_VEK::FromYmd(2026, 4, 8));
    FormDriver d(Abre());
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "7").Fill("edCodServ", "1");
    // Only stored services are listed as earlier ones, so service 1 has to be saved before service
    // 2 is calculated.
    d.Key('S', ssCtrl);
    d.Get<TWinControl>("edCodServ").UserFocus();
    d.Fill("edCodServ", "2");
    ASSERT_GT(Linha(d, TCalculo_Autonomo::kVerbaServico), 0);
    d.Click("pnBaseINSSN");
    auto* c = dynamic_cast<TfrConsultaBasesPadrao*>(app->FindOpenForm("TfrConsultaBasesAut"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetTipoCalculo(), 2);
    const auto anteriores = LinhasDaBase(c->BaseINSS(), 60);
    using L = std::pair<std::string, Currency>;
    EXPECT_THAT(anteriores, ::testing::ElementsAre(L("Serviço: 1 Autonomo: 7. Data: 04/03/2026", M("1000,00")),
                                                   L("Valor INSS pago", M("110,00"))));
    EXPECT_FALSE(c->tsINSSDet13->TabVisible()) << "a contributor has no 13th salary";
    // The consult is closed before the screen that opened it.
    FormDriver(*c).Close();
    d.Close();
}

// The bases consult of the services, as it receives its list.
class ConsultaBasesAutGravada : public TfrSimples_VEK {
public:
    using TfrSimples_VEK::TfrSimples_VEK;
    // Answers to the name the screen asks for, so this recorder is opened where the real consult
    // would be.
    std::string ClassName() const override { return "TfrConsultaBasesAut"; }
    // Keeps the list for the test to examine and shows nothing.
    void SetListaObj(const TListaObj& lista) override { recebida = lista; }
    // Static because the screen creates the form through the registry and the test never holds it.
    // It outlives the test, which therefore has to empty it.
    static inline TListaObj recebida;
};

// The bases consult opens on the service with, after the frame's objects, ten of its own: the
// other links and the earlier services of the service month (INSS) and of the payment month
// (IRRF), the FGTS/GPS data, the service date, the service, its hour and payment date, and what
// the CPF's other contracts based, the INSS one read over BDREFAPUINSS.
TEST_F(AutonomoIndividualTest, TheBasesConsultGetsTheServicesTenObjects) {
    // Registered in place of the units that bring the real consult, which this test leaves out.
    classes.RegisterUnit(TPackageUnit{
        "uConsultaBasesAutTeste",
        TRegisteredClass{"TfrConsultaBasesAut", TClassKind::Consult, "Consulta de bases de autônomos",
                         [](TComponent* owner) { return TOwnedPtr<TComponent>(new ConsultaBasesAutGravada(owner)); }, {}, {}}});
    cad.Terceiro(7);
    // Contributor 8 gets the CPF of 7: one person under two codes, whose contracts must be told
    // apart from his own services.
    cad.Terceiro(8, true, CadastroAutonomo::kClasse, 0, FolhaNormalFixture::Cpf(7));
    cad.Transporte(7, 13, "0", "0");
    cad.OutroVinculo(7, 202603, "1.500,00", "120,00");
    cad.Servico(8, 1, TDateTime_VEK::FromYmd(2026, 3, 2), "2.000,00", TDateTime_VEK::FromYmd(2026, 4, 6));
    cad.Servico(7, 1, TDateTime_VEK::FromYmd(2026, 3, 4), "1.000,00", TDateTime_VEK::FromYmd(2026, 4, 6));
    cad.Servico(7, 2, TDateTime_VEK::FromYmd(2026, 3, 9), "3.000,00", TDateTime_VEK::FromYmd(2026, 4, 8), "14:30");
    FormDriver d(Abre());
    // Contributor 8's service and the first of 7 are saved, and the second of 7 is calculated
    // only. That gives one stored service for each of the two sources checked below, and one that
    // must appear in neither.
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "8").Fill("edCodServ", "1");
    d.Key('S', ssCtrl);
    d.Get<TWinControl>("edCODCOL").UserFocus();
    d.Fill("edCODCOL", "7").Fill("edCodServ", "1");
    d.Key('S', ssCtrl);
    d.Get<TWinControl>("edCodServ").UserFocus();
    d.Fill("edCodServ", "2");
    ASSERT_EQ(Conta("select count(*) from KPXF_BASE_CALC_TERC"), 2);
    ASSERT_GT(Linha(d, TCalculo_Autonomo::kVerbaServico), 0);
    d.Click("pnBaseINSSN");
    const TListaObj& l = ConsultaBasesAutGravada::recebida;
    // The objects are found by position. Those checked below run from 4 to 15, so an object added
    // or removed before them would shift them all.
    ASSERT_EQ(l.Count(), 16);
    const auto* vinculos = l.As<TCopiaNaLista<std::vector<TTerc_MVinc>>>(4);
    ASSERT_NE(vinculos, nullptr);
    ASSERT_EQ(vinculos->objeto.size(), 1u);
    EXPECT_EQ(vinculos->objeto.front().baseInss, M("1.500,00"));
    // The same kind of object twice: the INSS one sums the earlier services of 03/2026, the
    // service month, and the IRRF one those of 04/2026, the payment month. Contributor 8's service
    // is in neither, even though the CPF is the same.
    const auto* inss = l.As<TCopiaNaLista<TCalculoAutonomoMGR::MVAutonomo>>(5);
    const auto* irrf = l.As<TCopiaNaLista<TCalculoAutonomoMGR::MVAutonomo>>(6);
    ASSERT_NE(inss, nullptr);
    ASSERT_NE(irrf, nullptr);
    EXPECT_EQ(inss->objeto.tipoBase, 1);
    EXPECT_EQ(inss->objeto.competencia, 202603);
    EXPECT_EQ(inss->objeto.base, cad.Gravado("BDBASEINSS", 7, 1)) << "the first service of contributor 7 only";
    EXPECT_EQ(irrf->objeto.tipoBase, 2);
    EXPECT_EQ(irrf->objeto.competencia, 202604);
    EXPECT_EQ(irrf->objeto.base, cad.Gravado("BDBASEIRSERV", 7, 1));
    const auto* fgtsGps = l.As<TCopiaNaLista<TTerc_FgtsGps>>(7);
    ASSERT_NE(fgtsGps, nullptr);
    EXPECT_EQ(fgtsGps->objeto.categoria, 13);
    // Positions 8 and 9 are the screen's own controls, not copies; the comparison is of addresses.
    EXPECT_EQ(l.Items(8), &d.Get<TPanel>("pnDataServ"));
    EXPECT_EQ(l.Items(9), &d.Get<TWinControl>("edCodServ"));
    ASSERT_NE(l.As<TString_Padrao_VEK>(10), nullptr);
    EXPECT_EQ(l.As<TString_Padrao_VEK>(10)->GetValor(), "14:30");
    ASSERT_NE(l.As<TDateTime_Padrao_VEK>(11), nullptr);
    EXPECT_EQ(l.As<TDateTime_Padrao_VEK>(11)->GetValor(), TDateTime_VEK::FromYmd(2026, 4, 8));
    // What the CPF's other codes based, here the service of contributor 8. The two selections
    // differ in the month they go by, so only the command of the INSS one may name REFAPUINSS.
    const auto* contratosInss = l.As<TCopiaNaLista<TKPXF_EMP_MV_AUT_CALCMGR::Selecao>>(12);
    const auto* contratosIrrf = l.As<TCopiaNaLista<TKPXF_EMP_MV_AUT_CALCMGR::Selecao>>(13);
    ASSERT_NE(contratosInss, nullptr);
    ASSERT_NE(contratosIrrf, nullptr);
    EXPECT_THAT(contratosInss->objeto.comando, HasSubstr("REFAPUINSS"));
    EXPECT_THAT(contratosIrrf->objeto.comando, ::testing::Not(HasSubstr("REFAPUINSS")));
    EXPECT_EQ(contratosInss->objeto.baseInss, cad.Gravado("BDBASEINSS", 8, 1)) << "the other code of the CPF";
    EXPECT_EQ(contratosIrrf->objeto.baseBrutaIr, cad.Gravado("BDBASEIRSERV", 8, 1));
    // the services one by one: of the service month for INSS, of the payment month for IRRF
    const auto* servicosInss = l.As<TCopiaNaLista<TServicosAutonomoMes>>(14);
    const auto* servicosIrrf = l.As<TCopiaNaLista<TServicosAutonomoMes>>(15);
    ASSERT_NE(servicosInss, nullptr);
    ASSERT_NE(servicosIrrf, nullptr);
    EXPECT_TRUE(servicosInss->objeto.inss);
    EXPECT_FALSE(servicosIrrf->objeto.inss);
    // contributor 7's service 1 is stored; service 2 is the one being calculated
    ASSERT_EQ(servicosInss->objeto.linhas.size(), 1u);
    EXPECT_EQ(servicosInss->objeto.linhas[0].servico, 1);
    EXPECT_EQ(servicosInss->objeto.linhas[0].baseInss, cad.Gravado("BDBASEINSS", 7, 1));
    // Emptied before the screen closes, as the list points to controls of that screen.
    ConsultaBasesAutGravada::recebida = {};
    d.Close();
}

// A declared service deleted in a month the eSocial has closed: the month is reopened and
// declared again without it, all in the deletion; a deletion the month cannot be declared
// without is not made.
TEST_F(AutonomoIndividualTest, DeletingADeclaredServiceReopensItsClosedMonthOrIsRefusedWhole) {
    cad.Terceiro(7);
    // Dated 05, 06 and 07/03/2026, from 4 plus the number of the service.
    for (int servico : {1, 2, 3}) cad.Servico(7, servico, TDateTime_VEK::FromYmd(2026, 3, 4 + servico), "1.000,00");
    db.Execute("update KPX_BASE_TTERC_VINC set BDCATEGORIAESOCIAL = 701, BDCBO = '411010' where BDCODTER = 7");
    db.Execute("update TEMPRESAS set BDCODLOTACAO = 'LOT1'");
    FormDriver d(Abre());
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "7");
    // All three are saved before March is declared, so the accepted event carries each of them.
    for (int servico : {1, 2, 3}) {
        // After the first service the focus is in the grid and must return; at the first, the
        // edits are still being filled in order.
        if (servico > 1) d.Get<TWinControl>("edCodServ").UserFocus();
        d.Fill("edCodServ", std::to_string(servico));
        d.Key('S', ssCtrl);
    }
    TevtRemunZorel remuneracao(db.Context(), nullptr);
    remuneracao.SetCodigoEmpresa(1);
    remuneracao.FCodigoTerceiro = 7;
    remuneracao.FReferencia = 202603;
    const int declarado = remuneracao.ExecuteColCon_Terc(false);
    db.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ?, BDRECIBO = '1.1.0000000000000054321' where BDCODIGO = ?",
               {kStatusEvtAceito, declarado});
    // Marks March as closed after the declaration, so the deletion finds a month that takes no
    // event before it is reopened.
    db.Insert("KPX_ESOCIAL_TPERIODO", {{"BDCODEMP", 1}, {"BDPERAPUR", 202603}, {"BDFECHADO", "TRUE"}});

    d.Get<TWinControl>("edCodServ").UserFocus();
    d.Fill("edCodServ", "3");
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_CALC_TERC where BDCODSERV = 3"), 0);
    // S-1298 is the event that reopens a closed month; exactly one is generated, and the month's
    // own mark must change with it.
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ? and BDREFARQ = 202603", {kEvtS1298}), 1);
    EXPECT_EQ(db.QueryValue("select BDFECHADO from KPX_ESOCIAL_TPERIODO where BDCODEMP = 1 and BDPERAPUR = 202603").AsString(),
              "FALSE");
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO A join KPX_ESOCIAL_TARQUIVO_XML X on X.BDCODEMP = A.BDCODEMP "
                    "and X.BDCODIGO = A.BDCODIGO where A.BDCODTIPO = ? and A.BDSTATUS = ? and X.BDXML containing 'RPA7-2' "
                    "and X.BDXML not containing 'RPA7-3'",
                    {kEvtS1200, kStatusEvtGerado}),
              1)
        << "March declared again without the deleted service";

    // the company's lotação went missing: March cannot be declared without service 2
    db.Execute("update TEMPRESAS set BDCODLOTACAO = null");
    // Service 3 is gone, so deleting 2 would leave service 1 alone to be declared; that is why the
    // error names service 1 and not the one being deleted.
    d.Get<TWinControl>("edCodServ").UserFocus();
    d.Fill("edCodServ", "2");
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    dialogs.Expect(TMsgDlgType::mtError,
                   "O cálculo não foi excluído: o S-1200 de 03/2026 do autônomo 7 sem o serviço excluído não pôde ser gerado. "
                   "Autônomo 7: o serviço 1 não tem lotação tributária (nem o centro de custo nem a empresa a informam); o "
                   "S-1200 não foi gerado.");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    // The declaration failed after the deletion was confirmed, so everything is undone: the
    // calculation and its verbas are both still there.
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_CALC_TERC where BDCODSERV = 2"), 1);
    EXPECT_GT(Conta("select count(*) from KPXF_BASE_CALC_TERC_VERBAS where BDCODSERV = 2"), 0);
    d.Close();
}

// The child: with its database set, this binary saves a service of contributor 7 (or deletes its
// stored calculation) on the screen, as a clerk does. It holds itself the row its script
// stops at, and tells once the script got there: by then part of the save or the deletion is written.
constexpr const char* kBancoDoFilho = "PM_AUTONOMO_BANCO";
// The service follows the first space: "grava 2" saves service 2 and "exclui 1" deletes service 1.
constexpr const char* kAcaoDoFilho = "PM_AUTONOMO_ACAO";  // "grava" or "exclui", then the service
// Told while the save or deletion stands half done: the parent waits for it to kill the child.
constexpr const char* kNoMeio = "servico-pela-metade";
// Told after the work is over. The parent knows by it that the child was not stopped midway.
constexpr const char* kFim = "servico-concluido";

// Does not use the fixture, because the database is the one its parent prepared. In an ordinary
// run the two variables are not set and the test is skipped. Its suite has a name of its own so
// that the parent's filter runs nothing else.
TEST(AutonomoIndividualFilho, GravaOuExcluiOServico) {
    const char* banco = std::getenv(kBancoDoFilho);
    const char* acao = std::getenv(kAcaoDoFilho);
    if (banco == nullptr || acao == nullptr) GTEST_SKIP() << "the child of the interruption tests";
    const ConnectionSettings settings = ChildSettings(banco);
    // In place before the screen does anything, since the trigger set by the parent waits on the
    // row held here.
    MidwayHold parada(settings, kNoMeio);
    ChildScreenHost filho(settings, {.usuario = {7, "Ana", false},
                                     .units = CalculoIndividualUnits(),
                                     .empresa = 1,
                                     .referencia = 202603,
                                     .rights = true});
    ScriptedDialogs& dialogs = filho.dialogs;
    auto* form = dynamic_cast<TForm*>(filho.classes.CreateInstance(kTela, filho.app.get()));
    ASSERT_NE(form, nullptr);
    form->Show();
    FormDriver d(*form);
    const std::string oque(acao);
    // Takes what comes after the space as the number of the service.
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "7").Fill("edCodServ", oque.substr(oque.find(' ') + 1));
    if (oque.starts_with("exclui")) {
        dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
        d.Click("spExcluir");
    } else {
        d.Key('S', ssCtrl);
    }
    // While the trigger waits, the click or key above does not return, so this line and the next
    // are reached only if the save or deletion was able to end.
    parada.Release();
    // std::endl flushes, so the parent gets the text at once and not when a buffer fills.
    std::cout << kFim << std::endl;
}

// A program killed in the middle of the save or of the deletion of a service: the calculation,
// its verbas and the CPF's memory stay all as they were.
TEST_F(AutonomoIndividualTest, AProgramKilledWhileItSavesOrDeletesAServiceLeavesItWhole) {
    cad.Terceiro(7);
    cad.Servico(7, 1, TDateTime_VEK::FromYmd(2026, 3, 5), "3.000,00");
    cad.Servico(7, 2, TDateTime_VEK::FromYmd(2026, 3, 20), "4.000,00");
    {
        // the calculation the deletion is killed in
        FormDriver d(Abre());
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "7").Fill("edCodServ", "1");
        d.Key('S', ssCtrl);
        d.Close();
    }
    // The starting point of the deletion case: 3.000,00 - 330,00, with no ISS this time.
    ASSERT_EQ(cad.Gravado("BDLIQUIDO", 7, 1), M("2.670,00"));
    // Four counts taken together: calculations, verbas, the CPF's memory and the log. The log is
    // included because an entry for a save that did not happen would be as wrong as half of a
    // calculation.
    const auto Guardado = [this] {
        return std::vector<int>{Conta("select count(*) from KPXF_BASE_CALC_TERC"),
                                Conta("select count(*) from KPXF_BASE_CALC_TERC_VERBAS"),
                                Conta("select count(*) from KPXF_EMP_MV_AUT_CALC"),
                                Conta("select count(*) from TLOG_EVENTOS where BDFORM = ?", {std::string(kTela)})};
    };
    // Goes before the loop, whose statements use G_PROGRESSO and T_TRAVA; this test does not
    // create them itself.
    MidwayHold::Prepare(db);
    struct Caso {
        const char* acao;
        const char* gatilho;  // fires once the calculation's row is written or gone
    };
    // The deletion needs service 1 stored and the save needs service 2 not stored. Since neither
    // case may leave a trace, both hold whatever the order.
    const Caso casos[] = {{"exclui 1", "before delete"}, {"grava 2", "before insert"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.acao);
        const std::vector<int> antes = Guardado();
        // Starts the progress from zero for each case. A generator keeps its value outside
        // transactions, so the step is visible to other connections although the child has
        // committed nothing.
        db.Execute("alter sequence G_PROGRESSO restart with 0");
        // Fires on the verbas, which are written or removed along with the calculation. It first
        // records the progress, then tries to update the row the child holds on another
        // connection, and there the save or deletion waits.
        db.Execute(std::string("create or alter trigger T_ESPERA for KPXF_BASE_CALC_TERC_VERBAS ") + c.gatilho +
                   " as declare x bigint; begin x = gen_id(G_PROGRESSO, 1); update T_TRAVA set ID = ID; end");
        // The parent gives up its own connection before the child opens the same database.
        db.CloseContext();
        // /proc/self/exe leads to the running test binary, so the child is this very build,
        // narrowed by the filter to the one test that plays the clerk.
        ChildProcess filho(std::filesystem::read_symlink("/proc/self/exe").string(),
                           {"--gtest_filter=AutonomoIndividualFilho.*"},
                           {{"HOME=" + db.Folder().string(), std::string(kBancoDoFilho) + "=" + db.Path(),
                             std::string(kAcaoDoFilho) + "=" + c.acao, SeparateEngineLock()}});
        ASSERT_TRUE(MidwayHold::KillAt(filho, kNoMeio, kFim));
        // The vectors are compared whole, so a failure shows which of the four counts moved.
        EXPECT_EQ(Guardado(), antes) << "nothing of the killed save or deletion stays";
        // Removed so that nothing later waits on it; the next case creates its own for another
        // event.
        db.Execute("drop trigger T_ESPERA");
    }
}

// The consult button opens the contributor's services of the month as they were saved: INSS
// 330,00 + 440,00 up to the ceiling, IRRF 757,91 on the month's sum; each service its own.
TEST_F(AutonomoIndividualTest, TheConsultButtonShowsTheServicesOfTheMonthAsSaved) {
    for (const TPackageUnit& unit : ConsultasCalculosUnits()) classes.RegisterUnit(unit);
    Grant("TfrConsultaCalculosAutonomos", TPermissoes::Todas());
    host.SetWP_REFERENCIA(202603);
    cad.Terceiro(7);
    cad.Servico(7, 1, TDateTime_VEK::FromYmd(2026, 3, 5), "3.000,00", {}, "08:00", "5");
    cad.Servico(7, 2, TDateTime_VEK::FromYmd(2026, 3, 20), "4.000,00");
    cad.OutroVinculo(7, 202603, "0");
    FormDriver d(Abre());
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "7").Fill("edCodServ", "1");
    d.Key('S', ssCtrl);
    d.Get<TWinControl>("edCodServ").UserFocus();
    d.Fill("edCodServ", "2");
    d.Click("spOK");
    ASSERT_TRUE(d.Visible("spConsulta"));
    d.Click("spConsulta");
    auto& consulta = dynamic_cast<TfrConsulta_Padrao_Calculos_Treeview&>(Aberta("TfrConsultaCalculosAutonomos"));
    // Finds the first node whose text begins with inicio, among the roots when pai is null and
    // among its children otherwise. It selects the node as a user would, which is what changes the
    // totals, and opens it so that the next call can search below it. A missing node ends the test
    // with its name.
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
    // Read from the inside out: company 1, contributor 7, then the month. The month is selected
    // last, so the totals that follow are the month's.
    TTreeNode* mes = abre(abre(abre(nullptr, "1 - "), "7 - "), "03/2026");
    ASSERT_EQ(mes->Count(), 2);
    EXPECT_EQ(mes->GetFirstChild()->Text(), "Data: 05/03/2026. Serviço: 1");
    // 330,00 + 440,00 = 770,00, while the whole IRRF of 757,91 comes from service 2.
    EXPECT_EQ(consulta.Totais().inss, M("770,00"));
    EXPECT_EQ(consulta.Totais().irrf, M("757,91"));
    EXPECT_EQ(consulta.Totais().proventos, M("7.000,00"));
    // Selecting one service narrows the totals to it: service 1 has its own INSS and no IRRF,
    // though the month as a whole has some.
    abre(mes, "Data: 05/03/2026");
    EXPECT_EQ(consulta.Totais().inss, M("330,00"));
    EXPECT_EQ(consulta.Totais().irrf, Currency());
    // The application owns the consult, so it is destroyed through it, before the screen is
    // closed.
    app->DestroyComponent(&consulta);
    d.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test
