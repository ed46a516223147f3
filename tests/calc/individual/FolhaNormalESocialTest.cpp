// The eSocial requests a save or a deletion of the normal payroll makes land with it or not at all.
#include <tuple>

#include <gmock/gmock.h>

#include "FolhaNormalIndividualTest.h"
#include "platform/ui/Events.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "support/HeldTable.h"

namespace pm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// kind, employee, status, competence, statement
using Pedido = std::tuple<int, int, int, int, std::string>;

// Every test starts from Lotado() and compares the request log as whole tuples, so a missing or
// surplus request fails just as a wrong one does.
class FolhaNormalESocial : public FolhaNormalIndividualTest {
protected:
    FolhaNormalESocial() { Lotado(); }

    // Reads the log in BDCODIGO order inside its own transaction. A null competence comes back as
    // 0 and a null statement as an empty string, which is why the expectations write "" for an
    // event without a statement.
    std::vector<Pedido> Pedidos() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<Pedido> pedidos;
        for (const DbRow& r : t.Query("select BDCODTIPO, BDCODCOL, BDSTATUS, coalesce(BDREFARQ, 0), "
                                      "coalesce(BDIDDEMONSTRATIVO, '') from KPX_ESOCIAL_TARQUIVO order by BDCODIGO")
                                  .rows)
            pedidos.emplace_back(r[0].AsInt32(), r[1].AsInt32(), r[2].AsInt32(), r[3].AsInt32(), r[4].AsString());
        return pedidos;
    }
    // Only stores the termination. The event is requested when the month is saved afterwards, so
    // call this before SalvaMes() or before pressing spOK.
    void DemiteNoMes() {
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 2},
                                        {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDREFRESCISAO", 202603}});
    }
    // Log row `codigo`, an event of kind `tipo` of employee 20 in 03/2026 the government accepted
    // with its receipt; `demonstrativo` is the statement it declared (empty: none).
    static std::string Recibo(int codigo) {
        const std::string numero = std::to_string(codigo);
        // Pads the code with zeros to 19 digits after the prefix: 899 becomes "1.1.", sixteen
        // zeros and "899". Each code therefore has its own receipt, and a test can tell which
        // event an exclusion names.
        return "1.1." + std::string(19 - numero.size(), '0') + numero;
    }
    void Aceito(int codigo, int tipo, const std::string& demonstrativo = {}) {
        // An empty statement is stored as null, not as an empty string, so the row looks like an
        // event that declared none.
        db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", codigo}, {"BDCODTIPO", tipo}, {"BDCODCOL", 20},
                                           {"BDSTATUS", kStatusEvtAceito}, {"BDREFARQ", 202603}, {"BDRECIBO", Recibo(codigo)},
                                           {"BDIDDEMONSTRATIVO", demonstrativo.empty() ? DbValue() : DbValue(demonstrativo)},
                                           {"BDDATAEVENTO", TDateTime_VEK::FromYmd(2026, 3, 10)}});
    }
    // The receipt the exclusion of log row `codigo` names.
    std::string ReciboExcluido(int codigo) {
        // Searches by the excluded row's code, not by the receipt, so comparing the result with
        // Recibo(codigo) checks that both references point at the same event.
        return db.QueryValue("select BDRECIBO from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ? and BDCODIGOEXCLUIDO = ?",
                             {kEvtS3000, codigo})
            .AsString();
    }
};

TEST_F(FolhaNormalESocial, ATerminationInTheMonthRequestsTheEndOfTheLinkWithTheSave) {
    struct Caso {
        int categoria;
        int evento;
    };
    // An employee's termination (S-2299); the end of a worker without employment bond (S-2399); of
    // the public agents, a commission post has a bond and a servant holding a mandate none.
    for (const Caso caso : {Caso{101, 34}, Caso{721, 37}, Caso{302, 34}, Caso{304, 37}}) {
        SCOPED_TRACE(caso.categoria);
        // The four categories share one database. Without this clearing, the request and the
        // stored month of the previous category would still be there, and the single-element
        // expectation below would fail from the second turn on. Details go before the rows they
        // belong to.
        for (const char* tabela : {"KPX_ESOCIAL_TARQUIVO", "KPX_EMP_TRESCISAO", "KPXF_EMP_TVERBAFN_DET", "KPXF_EMP_TVERBAFN",
                                   "KPXF_EMP_TFOLHANORMAL"})
            db.Execute(std::string("delete from ") + tabela);
        db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIAESOCIAL = ? where BDCODCOL = 20", {caso.categoria});
        DemiteNoMes();
        SalvaMes();
        // The statement is RESC followed by the competence of the termination, 202603. Only the
        // event kind changes with the category: 34 for 101 and 302, 37 for 721 and 304.
        EXPECT_THAT(Pedidos(), ElementsAre(Pedido{caso.evento, 20, kStatusEvtGerado, 202603, "RESC202603"}))
            << "generated, valid, with the month's pay items as the termination's statement";
    }
}

TEST_F(FolhaNormalESocial, ATerminationItsEventCannotDeclareIsSavedWithTheEventsProblemsListed) {
    // A cost centre whose lotação was never filled in: the termination cannot say where he worked.
    db.Execute("update KPX_BASE_TCUSTOM set BDCODLOTACAO = null");
    DemiteNoMes();
    // The expected list has to be announced before the save, because it is the save that shows it.
    // The path in the text ends at the element the layout rejected.
    dialogs.ExpectList({"S-2299 do colaborador 20: o evento não foi gerado, o elemento detVerbas não era esperado aí; o "
                        "leiaute pede codLotacao (eSocial/evtDeslig/infoDeslig/verbasResc/dmDev/infoPerApur/ideEstabLot/"
                        "detVerbas)"});
    SalvaMes();
    dialogs.VerifyAllShown();
    // An invalid event does not undo the save, unlike a request that cannot be written at all: the
    // month stays stored and the request stays in the log with the invalid status.
    EXPECT_GT(LiquidoGravado(), Currency()) << "the calculation is stored";
    EXPECT_THAT(Pedidos(), ElementsAre(Pedido{kEvtS2299, 20, kStatusEvtInvalido, 202603, "RESC202603"}))
        << "kept to be mended, never sent as it is";
}

TEST_F(FolhaNormalESocial, ARequestThatCannotBeWrittenLeavesTheMonthUnsaved) {
    DemiteNoMes();
    // Only the request table is held. The payroll tables remain free to be written, so their zero
    // counts below come from the save being undone as a whole, not from a lock on them.
    HeldTable preso(db, host, "KPX_ESOCIAL_TARQUIVO");
    FormDriver d(Abre());
    Digita(d);
    dialogs.Expect(TMsgDlgType::mtError, "O cálculo não foi gravado: registro em uso por outro usuário");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // Header and verbas are counted separately, so a save that left just one of them behind would
    // be caught.
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL"), 0) << "the calculation lands with its event or not at all";
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFN"), 0);
    EXPECT_TRUE(Log().empty());
    d.Close();
}

TEST_F(FolhaNormalESocial, DeletingASentMonthRequestsTheExclusionOfItsStatements) {
    SalvaMes();
    // Puts on the month what a sending would have left there: the statement and the kind of event
    // that carried it, 11 being the S-1200 accepted just below.
    db.Execute("update KPXF_EMP_TFOLHANORMAL set BDIDDEMONSTRATIVO = 'FN1202603000020', BDTIPOEVT = 11");
    Aceito(899, kEvtS1200, "FN1202603000020");
    // This event has no statement, so the month's BDIDDEMONSTRATIVO cannot lead to it. The
    // deletion has to find it by its kind, for the same employee and month.
    Aceito(900, kEvtS2399);
    FormDriver d(Abre());
    Digita(d);
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    d.Click("spExcluir");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL"), 0);
    // The accepted events keep their rows and status, and each exclusion is a new row beside them.
    // The order is left open, as the test does not depend on which exclusion is written first.
    EXPECT_THAT(Pedidos(), UnorderedElementsAre(Pedido{kEvtS1200, 20, kStatusEvtAceito, 202603, "FN1202603000020"},
                                                Pedido{kEvtS2399, 20, kStatusEvtAceito, 202603, ""},
                                                Pedido{kEvtS3000, 20, kStatusEvtGerado, 202603, "FN1202603000020"},
                                                Pedido{kEvtS3000, 20, kStatusEvtGerado, 202603, ""}))
        << "the statement sent with the month and the stored end of the worker, each excluded once";
    EXPECT_EQ(ReciboExcluido(899), Recibo(899));
    EXPECT_EQ(ReciboExcluido(900), Recibo(900));
    EXPECT_EQ(Conta("select BDCODTIPOEXCLUIDO from KPX_ESOCIAL_TARQUIVO where BDCODIGOEXCLUIDO = 900"), kEvtS2399);
    d.Close();
}

TEST_F(FolhaNormalESocial, DeletingAMonthItsTerminationDeclaredExcludesTheTerminationOnce) {
    SalvaMes();
    // Here the month's statement and the worker's end are the same log row, 900. A deletion that
    // looked up statements and kinds separately without comparing them would exclude it twice.
    db.Execute("update KPXF_EMP_TFOLHANORMAL set BDIDDEMONSTRATIVO = 'RESC202603', BDTIPOEVT = 37");
    Aceito(900, kEvtS2399, "RESC202603");
    FormDriver d(Abre());
    Digita(d);
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    d.Click("spExcluir");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL"), 0);
    const auto pedidos = Pedidos();
    // Stops the test here when the count is wrong, since the next lines index into the list.
    ASSERT_EQ(pedidos.size(), 2u) << "the end of the worker and one exclusion, though both its statement and its kind ask";
    // The exclusion is first although it was requested last: the list is sorted by BDCODIGO and
    // the new row's code is below the 900 given by hand.
    EXPECT_EQ(std::get<0>(pedidos[0]), kEvtS3000);
    EXPECT_EQ(std::get<2>(pedidos[0]), kStatusEvtGerado);
    EXPECT_EQ(ReciboExcluido(900), Recibo(900));
    d.Close();
}

TEST_F(FolhaNormalESocial, ADeletionWhoseExclusionCannotBeGeneratedListsWhyOnceDeleted) {
    SalvaMes();
    db.Execute("update KPXF_EMP_TFOLHANORMAL set BDIDDEMONSTRATIVO = 'FN1202603000020', BDTIPOEVT = 11");
    Aceito(899, kEvtS1200, "FN1202603000020");
    // A digit missing in the company's register: no exclusion can name the employer.
    db.Execute("update TEMPRESAS set BDCNPJEMP = '6119810100011'");
    FormDriver d(Abre());
    Digita(d);
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    // The register now holds 13 digits. The layout's pattern takes 8 characters, 11 digits, or 12
    // characters and 2 digits, so 13 fit none of them. The entry also names the event to be
    // excluded and its receipt.
    dialogs.ExpectList({"S-3000 do S-1200 do demonstrativo FN1202603000020 (recibo " + Recibo(899) +
                        "): o evento não foi gerado, o valor '6119810100011' de nrInsc não tem o formato do leiaute "
                        "([A-Z0-9]{8}|\\d{11}|[A-Z0-9]{12}\\d{2}) (eSocial/evtExclusao/ideEmpregador/nrInsc)"});
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    // The deletion stands even though its exclusion is invalid; the problem is listed, not used to
    // hold the month back.
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL"), 0);
    EXPECT_THAT(Pedidos(), UnorderedElementsAre(Pedido{kEvtS1200, 20, kStatusEvtAceito, 202603, "FN1202603000020"},
                                                Pedido{kEvtS3000, 20, kStatusEvtInvalido, 202603, "FN1202603000020"}))
        << "kept to be mended, never sent as it is";
    d.Close();
}

TEST_F(FolhaNormalESocial, ARecalculatedMonthKeepsItsStatementForTheLaterDeletion) {
    SalvaMes();
    // The net pay of 1 is a marker. After the recalculation it must be gone, while the three
    // columns written by the sending must still hold these values.
    db.Execute("update KPXF_EMP_TFOLHANORMAL set BDIDDEMONSTRATIVO = 'FN1202603000020', BDTIPOEVT = 11, "
               "BDENVIOUESOCIAL = 'TRUE', BDLIQUIDO = 1");
    Aceito(899, kEvtS1200, "FN1202603000020");
    FormDriver d(Abre());
    Digita(d);
    d.Key(VK_F5, ssCtrl);
    d.Click("spOK");
    d.Close();
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL where BDIDDEMONSTRATIVO = 'FN1202603000020' and "
                    "BDTIPOEVT = 11 and BDENVIOUESOCIAL = 'TRUE'"),
              1)
        << "what the eSocial sending wrote outlives the new calculation";
    EXPECT_GT(LiquidoGravado(), Currency::FromInteger(2000)) << "the new calculation is the one stored";
    // The same tuple is expected after the save and again after the deletion, which shows that
    // neither step alters the accepted event.
    const Pedido enviado{kEvtS1200, 20, kStatusEvtAceito, 202603, "FN1202603000020"};
    EXPECT_THAT(Pedidos(), ElementsAre(enviado)) << "an ordinary statement is not excluded by a save";

    // The deletion can only find what to exclude through the statement the recalculation
    // preserved, so this second half fails if the save had cleared it.
    FormDriver e(Abre());
    Digita(e);
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    e.Click("spExcluir");
    EXPECT_THAT(Pedidos(), UnorderedElementsAre(enviado, Pedido{kEvtS3000, 20, kStatusEvtGerado, 202603, "FN1202603000020"}));
    EXPECT_EQ(ReciboExcluido(899), Recibo(899));
    e.Close();
}

TEST_F(FolhaNormalESocial, SavingAgainWithoutTheTerminationExcludesTheTerminationsStatement) {
    SalvaMes();
    // The statement is that of a termination, but no termination is stored for the employee. That
    // mismatch is what makes the save request an exclusion, whereas the ordinary FN statement of
    // the previous test survives a save.
    db.Execute("update KPXF_EMP_TFOLHANORMAL set BDIDDEMONSTRATIVO = 'RESC1202603000020'");
    Aceito(899, kEvtS2299, "RESC1202603000020");
    FormDriver d(Abre());
    Digita(d);
    d.Key(VK_F5, ssCtrl);
    d.Click("spOK");
    EXPECT_THAT(Pedidos(), UnorderedElementsAre(Pedido{kEvtS2299, 20, kStatusEvtAceito, 202603, "RESC1202603000020"},
                                                Pedido{kEvtS3000, 20, kStatusEvtGerado, 202603, "RESC1202603000020"}));
    EXPECT_EQ(ReciboExcluido(899), Recibo(899));
    // The column goes back to null along with the exclusion, while the accepted event itself stays
    // in the log.
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL where BDIDDEMONSTRATIVO is not null"), 0)
        << "the month no longer carries the excluded statement";
    d.Close();
}

}  // namespace
}  // namespace pm::test
