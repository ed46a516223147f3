// The totals of non-port casual work, as a clerk types them, and the taker's lotação for the eSocial.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "entries/VerdeAmareloUnits.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace local_entries_TrabAvulsoTest {
namespace {

constexpr const char* kTela = "TfrLancaTrabAvulsoNaoPortuario";

// The demo company, whose cost centres 1 to 3 carry the lotações LOT1 to LOT3; centre 4 has none.
class TrabAvulsoTest : public test::DbScreenTest {
protected:
    // The screen's units and permissions are registered before a test creates the form by class
    // name. The demo data is written in its own transaction and committed, so the queries and the
    // form that come afterwards can see it.
    TrabAvulsoTest() : DbScreenTest(test::TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : VerdeAmareloUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TDemoOpcoes opcoes;
        opcoes.colaboradores = 5;
        opcoes.competencia = TReferencia_VEK(202603);
        demo = GeraDadosDemonstracao(t, opcoes);
        t.Commit();
        // The company's cost-centre plan. Centre 4 is added under this same plan but gets no
        // lotação, which gives the tests a taker the screen has to refuse.
        plano = db.QueryValue("select BDCODCENTROS from TEMPRESAS_REF where BDCODEMP = ?", {demo.empresa}).AsInt32();
        db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", plano}, {"BDCODTPCC", 4}, {"BDNOMCTA", "Sem lotação"}, {"BDTIPO", 1}});
    }

    FormDriver Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        form->Show();
        FormDriver d(*form);
        d.Fill("edCODEMP", std::to_string(demo.empresa)).Fill("edREF", "032026");
        return d;
    }
    // Counts the company's S-1020 records whatever their status, so a declaration that was
    // replaced still counts. LotacoesVivas filters by status; comparing the two shows whether a
    // save added a record beside the old one or in its place.
    int Lotacoes() {
        return db.QueryValue("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODTIPO = ?",
                             {demo.empresa, kEvtS1020})
            .AsInt32();
    }

    // The live declarations of a lotação, oldest first: "operation status".
    std::vector<std::string> LotacoesVivas(const char* lotacao) {
        std::vector<std::string> linhas;
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        for (const DbRow& r : t.Query("select BDOPERACAO, BDSTATUS from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ? and BDCHAVE = ? "
                                      "and BDSTATUS in (?, ?, ?, ?) order by BDCODIGO",
                                      {kEvtS1020, lotacao, kStatusEvtSolicitado, kStatusEvtGerado, kStatusEvtEnviado,
                                       kStatusEvtAceito})
                                  .rows)
            linhas.push_back(std::to_string(r[0].AsInt32()) + " " + std::to_string(r[1].AsInt32()));
        return linhas;
    }

    TDemoResumo demo;
    int plano = 0;
};

TEST_F(TrabAvulsoTest, TheTakersLotacaoGoesOnceAndATakerWithoutOneIsRefused) {
    FormDriver d = Abre();
    // With the key field empty, Ctrl+N proposes the next key, which is 1 while the table has no
    // rows.
    d.Fill("edChave", "").Key('N', ssCtrl);
    EXPECT_EQ(d.Text("edChave"), "1");
    d.Fill("edCODTPCC", "4").Fill("edContrPatronal", "15000,00").Fill("edFGTS", "15000,00");
    dialogs.Expect(TMsgDlgType::mtWarning, "O tomador informado não possui código de lotação tributária cadastrado!");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TTRABAVULSO").AsInt32(), 0);

    // Taken after the refused save. The later counts are all relative to it, so records already
    // present do not disturb them.
    const int antes = Lotacoes();
    // The key and both amounts are still on the screen from the refused save, so changing the
    // taker is enough to save.
    d.Fill("edCODTPCC", "2").Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    // BDCODCENTRO holds the plan, not the centre typed; the centre itself goes to BDCODTPCC.
    EXPECT_EQ(db.QueryValue("select BDCODCENTRO from KPX_EMP_TTRABAVULSO where BDCODEMP = ? and BDREF = 202603 and "
                            "BDCHAVE = 1",
                            {demo.empresa})
                  .AsInt32(),
              plano);
    ASSERT_EQ(Lotacoes(), antes + 1);
    EXPECT_EQ(db.QueryValue("select BDSTATUS from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODTIPO = ? and BDCHAVE = "
                            "'LOT2'",
                            {demo.empresa, kEvtS1020})
                  .AsInt32(),
              kStatusEvtGerado)
        << "valid against the S-1020 schema";

    // Only an amount changed: the lotação is not declared again.
    d.Fill("edChave", "1").Fill("edFGTS", "16000,00").Key('S', ssCtrl);
    EXPECT_EQ(Lotacoes(), antes + 1);

    // The taker's lotação changed in its register while its declaration still waits to be sent: the
    // next save declares it anew in its place, never a second inclusion beside it.
    db.Execute("update KPX_BASE_TCUSTOM set BDCODLOT = 2, BDCNPJTOM = '11222333000181' where BDCODCENTRO = ? and "
               "BDCODTPCC = 2",
               {plano});
    d.Fill("edChave", "1").Fill("edFGTS", "16500,00").Key('S', ssCtrl);
    // The total grows to antes + 2 while a single live record remains: the waiting declaration was
    // moved to a status outside the four that LotacoesVivas accepts.
    EXPECT_EQ(Lotacoes(), antes + 2);
    // Each text is operation, then status: "1 1" is an inclusion that has been generated and not
    // yet sent.
    EXPECT_EQ(LotacoesVivas("LOT2"), (std::vector<std::string>{"1 1"})) << "one inclusion, valid, with the new data";
    EXPECT_THAT(db.QueryValue("select first 1 X.BDXML from KPX_ESOCIAL_TARQUIVO A join KPX_ESOCIAL_TARQUIVO_XML X on "
                              "X.BDCODEMP = A.BDCODEMP and X.BDCODIGO = A.BDCODIGO where A.BDCODTIPO = ? and A.BDCHAVE = 'LOT2' "
                              "order by A.BDCODIGO desc",
                              {kEvtS1020})
                    .AsString(),
                ::testing::HasSubstr("<nrInsc>11222333000181</nrInsc>"));

    // Once the government accepted it, a change of the register goes out as a change of that version.
    db.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ? where BDCODTIPO = ? and BDCHAVE = 'LOT2' and BDSTATUS = ?",
               {kStatusEvtAceito, kEvtS1020, kStatusEvtGerado});
    // The amount differs but the register still matches the accepted declaration, so the count
    // must stand still.
    d.Fill("edChave", "1").Fill("edFGTS", "16600,00").Key('S', ssCtrl);
    EXPECT_EQ(Lotacoes(), antes + 2) << "the register as accepted: nothing to declare";
    db.Execute("update KPX_BASE_TCUSTOM set BDCNPJTOM = '11444777000161' where BDCODCENTRO = ? and BDCODTPCC = 2", {plano});
    d.Fill("edChave", "1").Fill("edFGTS", "16700,00").Key('S', ssCtrl);
    EXPECT_EQ(Lotacoes(), antes + 3);
    // The accepted inclusion stays live as "1 2", and the change follows as operation 2 with
    // status 1. The order is by BDCODIGO, so the older record comes first.
    EXPECT_EQ(LotacoesVivas("LOT2"), (std::vector<std::string>{"1 2", "2 1"})) << "the accepted inclusion and its change";

    // Become an entry for the company itself: the taker and its plan go.
    d.Fill("edChave", "1").Check("ckPropriaEmpresa", true);
    // Ticking the box empties and disables the taker field at once, before anything is saved.
    EXPECT_EQ(d.Text("edCODTPCC"), "");
    EXPECT_FALSE(d.Enabled("edCODTPCC"));
    d.Key('S', ssCtrl);
    EXPECT_TRUE(db.QueryValue("select BDCODTPCC from KPX_EMP_TTRABAVULSO where BDCODEMP = ?", {demo.empresa}).IsNull());
    EXPECT_TRUE(db.QueryValue("select BDCODCENTRO from KPX_EMP_TTRABAVULSO where BDCODEMP = ?", {demo.empresa}).IsNull());
    // 16700 is the amount of the last save before the switch. It shows that turning the entry into
    // the company's own clears the taker and the plan but keeps the values.
    EXPECT_EQ(db.QueryValue("select BDFGTS from KPX_EMP_TTRABAVULSO where BDCODEMP = ?", {demo.empresa}).AsCurrency(),
              Currency::Parse("16700"));
    dialogs.VerifyAllShown();
}

}  // namespace
}  // namespace
}  // namespace pm
