/*
 * Runs the eSocial event generators against a test database and compares the rows they leave in
 * KPX_ESOCIAL_TARQUIVO. A typical test seeds a worker or earlier events, gives a generator its
 * company, employee and date or reference, calls one of its Execute methods and reads the table
 * back through Log. The tests pin down the results: a positive code for a request made, 0 when
 * there is nothing to ask for, std::runtime_error when the call cannot be honoured. A generator
 * handed a transaction through SetTransacao writes inside it, so its rows stay or vanish with that
 * transaction.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TevtDesligZorel.h"
#include "platform/vekcontrols2/TevtExclusaoZorel.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/vekcontrols2/TevtTSVTerminoZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "support/GeradoresEventosGravados.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_platform_vekcontrols2_GeradoresEventosTest {
namespace {

// company, kind, key, employee, status, competence, statement, excluded kind, excluded row
using Linha = std::tuple<int, int, std::string, int, int, int, std::string, int, int>;

class GeradoresEventosTest : public ::testing::Test {
protected:
    // Must stay declared before ctx, which is a reference obtained from it; members are
    // initialised in declaration order.
    test::TestDatabase db;
    DbContext& ctx = db.Context();

    // Returns the rows of every company and status, seeded ones included, in ascending BDCODIGO,
    // so expected vectors must list them in that order. The select list follows the field order of
    // Linha, and coalesce turns NULL into '' or 0 so that a row without a statement or an excluded
    // event still compares equal to plain literals.
    std::vector<Linha> Log() {
        Transaction t(ctx.Connection(), DbContext::ReadOptions());
        std::vector<Linha> linhas;
        for (const DbRow& r : t.Query("select BDCODEMP, BDCODTIPO, BDCHAVE, BDCODCOL, BDSTATUS, BDREFARQ, "
                                      "coalesce(BDIDDEMONSTRATIVO, ''), coalesce(BDCODTIPOEXCLUIDO, 0), "
                                      "coalesce(BDCODIGOEXCLUIDO, 0) from KPX_ESOCIAL_TARQUIVO order by BDCODIGO")
                 .rows)
            linhas.emplace_back(r[0].AsInt32(), r[1].AsInt32(), r[2].AsString(), r[3].AsInt32(), r[4].AsInt32(),
                                r[5].AsInt32(), r[6].AsString(), r[7].AsInt32(), r[8].AsInt32());
        return linhas;
    }

    // A company with its CNPJ, and its worker `colaborador` of eSocial category `categoria` terminated on `data`.
    void Desligado(int empresa, int colaborador, int categoria, const char* data) {
        // Tests call this several times for the same company, so the company row is inserted only
        // the first time.
        if (db.QueryValue("select count(*) from TEMPRESAS where BDCODEMP = ?", {empresa}).AsInt32() == 0)
            db.Insert("TEMPRESAS", {{"BDCODEMP", empresa}, {"BDCNPJEMP", "48271936000150"}});
        const TDateTime_VEK dia = TDateTime_VEK::Parse(data);
        db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDCPFCOL", "52998224725"}});
        // The category is what separates the two termination generators in these tests: 701 goes
        // with TevtTSVTerminoZorel and 101 stands for the other kind of worker. Its reference,
        // 202001, precedes all the termination dates used here.
        db.Insert("KPXF_EMP_TCOLCON_FGTSGPS", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREFCOL", 202001},
                                               {"BDCATEGORIAESOCIAL", categoria}});
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDCODPRES", 1},
                                        {"BDDATARESCISAO", dia}, {"BDREFRESCISAO", dia.GetAnoMes()}});
    }
};

TEST_F(GeradoresEventosTest, TerminationsAreRequestedOnceWhileTheyWaitAndOnlyWhereThereIsOne) {
    Desligado(3, 40, 701, "31/03/2026");
    Desligado(3, 12, 101, "15/03/2026");
    TevtTSVTerminoZorel termino(ctx, nullptr);
    termino.SetCodigoEmpresa(3);
    termino.SetCodigoColaborador(40);
    termino.FDataEvento = TDateTime_VEK::Parse("31/03/2026");
    termino.FReferencia = 202603;
    const int codigo = termino.ExecuteColCon_Terc(true);
    // Stops the test here on failure, because the comparison with the second call means nothing
    // without a real code.
    ASSERT_GT(codigo, 0);
    // Saving the same calculation again asks for the same event: the waiting request is refreshed.
    EXPECT_EQ(termino.ExecuteColCon_Terc(true), codigo);

    // The screens ask on every save: nothing where the worker has no termination of his kind in the period.
    struct Caso {
        int colaborador;
        int referencia;
        bool semVinculo;
    };
    // Each case misses for a different reason: worker 40 ended in March, not April; worker 41 was
    // never seeded; worker 12 has category 101, which the first generator does not handle; worker
    // 40 has category 701, which TevtDesligZorel does not handle.
    for (const Caso& c : {Caso{40, 202604, true}, Caso{41, 202603, true}, Caso{12, 202603, true}, Caso{40, 202603, false}}) {
        std::unique_ptr<TevtPadraoVEK> g;
        if (c.semVinculo) g = std::make_unique<TevtTSVTerminoZorel>(ctx, nullptr);
        else g = std::make_unique<TevtDesligZorel>(ctx, nullptr);
        g->SetCodigoEmpresa(3);
        g->SetCodigoColaborador(c.colaborador);
        g->FReferencia = c.referencia;
        // FDataEvento is left unset, yet this yields 0 and not an exception, since the reference
        // is given.
        EXPECT_EQ(g->ExecuteColCon_Terc(true), 0) << c.colaborador << " " << c.referencia;
    }
    // One row proves both halves: the repeated request added none, and neither did the four
    // misses. The key joins event, company, employee and the date as ddmmyyyy.
    EXPECT_EQ(Log(), (std::vector<Linha>{{3, kEvtS2399, "S2399_3_40_31032026", 40, kStatusEvtGerado, 202603, "", 0, 0}}));
}

TEST_F(GeradoresEventosTest, RemunerationExclusionOnlyInTheDeletingTransaction) {
    TevtPadraoVEK evt(ctx, nullptr);
    evt.SetCodigoEmpresa(1);
    evt.SetCodigoColaborador(7);
    // The empty statement is accepted even though no transaction has been set, so that check comes
    // before the one exercised next.
    EXPECT_EQ(evt.ExecuteExclusaoRemun("", 1, 202603, 1), 0) << "a statement never sent asks for nothing";
    EXPECT_THROW(evt.ExecuteExclusaoRemun("FN202603", 1, 202603, 1), std::runtime_error)
        << "an exclusion lands only with the deletion of the statement, in its transaction";
    Transaction exclusao(ctx.Connection(), ctx.WriteOptions());
    evt.SetTransacao(exclusao);
    evt.ExecuteExclusaoRemun("FN202603", 1, 202603, 1);
    exclusao.Commit();
    EXPECT_TRUE(Log().empty()) << "no event declared the statement: there is nothing to exclude";
}

TEST_F(GeradoresEventosTest, ExclusionTakesTheLatestAcceptedEventOfTheKind) {
    db.Insert("TEMPRESAS", {{"BDCODEMP", 1}, {"BDCNPJEMP", "48271936000150"}});
    // Rows 10 and 11 are accepted and 12 is only requested, so the right choice is 11: neither the
    // first accepted row nor the highest code.
    for (auto [codigo, status] : {std::pair{10, kStatusEvtAceito}, {11, kStatusEvtAceito}, {12, kStatusEvtSolicitado}})
        db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", codigo}, {"BDCODTIPO", kEvtS2399},
                                           {"BDCODCOL", 7}, {"BDSTATUS", status}, {"BDREFARQ", 202602},
                                           {"BDRECIBO", "1.2.00000000000000000" + std::to_string(codigo)}});
    Transaction exclusao(ctx.Connection(), ctx.WriteOptions());
    TevtExclusaoZorel excl(ctx, nullptr);
    excl.SetTransacao(exclusao);
    excl.SetCodigoEmpresa(1);
    excl.SetCodigoColaborador(7);
    excl.FReferencia = 202603;
    EXPECT_EQ(excl.Execute(kEvtS2399), 0) << "nothing accepted in 03/2026";
    // A reference of 0 lifts the period filter; the seeded rows are all in 202602, which is why
    // 202603 found nothing.
    excl.FReferencia = 0;
    ASSERT_GT(excl.Execute(kEvtS2399), 0);
    exclusao.Commit();
    std::vector<Linha> exclusoes;
    // The three seeded rows are in the log too, so only the exclusion is kept.
    for (const Linha& l : Log())
        if (std::get<1>(l) == kEvtS3000) exclusoes.push_back(l);
    // The competence 202602 comes from the excluded event, as the generator's own reference is 0
    // by now. Code 11 shows up both at the end of the key and as the excluded row.
    EXPECT_EQ(exclusoes, (std::vector<Linha>{{1, kEvtS3000, "S3000_1_7_11", 7, kStatusEvtGerado, 202602, "", kEvtS2399, 11}}));
    // The seeded receipts end in their row's code, so the ending 11 shows that the XML cites the
    // same event as the row does.
    EXPECT_NE(db.QueryValue("select X.BDXML from KPX_ESOCIAL_TARQUIVO_XML X join KPX_ESOCIAL_TARQUIVO A on A.BDCODEMP = "
                            "X.BDCODEMP and A.BDCODIGO = X.BDCODIGO where A.BDCODTIPO = ?",
                            {kEvtS3000})
                  .AsString()
                  .find("<tpEvento>S-2399</tpEvento><nrRecEvt>1.2.0000000000000000011</nrRecEvt>"),
              std::string::npos);
}

TEST_F(GeradoresEventosTest, RequestsLandWithTheCallersTransaction) {
    Desligado(1, 2, 701, "01/04/2026");
    {
        // Declared before the generator that uses it, so it is destroyed last; the block closes
        // before Log reads, by which time the uncommitted request is rolled back.
        Transaction t(ctx.Connection(), ctx.WriteOptions());
        TevtTSVTerminoZorel deslig(ctx, nullptr);
        deslig.SetTransacao(t);
        deslig.SetCodigoEmpresa(1);
        deslig.SetCodigoColaborador(2);
        deslig.FDataEvento = TDateTime_VEK::Parse("01/04/2026");
        ASSERT_GT(deslig.ExecuteColCon_Terc(true), 0);
        // left without commit: the save failed after the request
    }
    EXPECT_TRUE(Log().empty());
}

TEST_F(GeradoresEventosTest, TheRecordingFakeKeepsWhatTheScreenAskedInOrder) {
    Desligado(3, 12, 701, "15/03/2026");
    Desligado(3, 13, 701, "15/03/2026");
    // A remuneration statement of employee 12 the government accepted.
    db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 3}, {"BDCODIGO", 900}, {"BDCODTIPO", kEvtS1200}, {"BDCODCOL", 12},
                                       {"BDSTATUS", kStatusEvtAceito}, {"BDREFARQ", 202603}, {"BDIDDEMONSTRATIVO", "FN202603"},
                                       {"BDRECIBO", "1.1.0000000000000000900"}});
    std::vector<TEventoSolicitado> esperados;
    {
        // Records requests on ctx only while it lives. The rows are still written to the table, as
        // the final count shows.
        test::GeradoresEventosGravados gravados(ctx);
        TevtTSVTerminoZorel deslig(ctx, nullptr);
        deslig.SetCodigoEmpresa(3);
        deslig.SetCodigoColaborador(12);
        deslig.FDataEvento = TDateTime_VEK::Parse("15/03/2026");
        const int desligamento = deslig.ExecuteColCon_Terc(true);
        // Each call opens its own transaction and, unless confirma is true, lets it roll back on
        // leaving the lambda.
        const auto exclui = [&](bool confirma) {
            Transaction t(ctx.Connection(), ctx.WriteOptions());
            TevtPadraoVEK evt(ctx, nullptr);
            evt.SetTransacao(t);
            evt.SetCodigoEmpresa(3);
            evt.SetCodigoColaborador(12);
            evt.ExecuteExclusaoRemun("FN202603", 1, 202603, 1);
            if (confirma) t.Commit();
        };
        exclui(false);  // the deletion fails: rolled back before anything was decided
        // The reference 202603 is expected although the test set only the date, 15/03/2026. The
        // exclusion that was rolled back must not appear in the list.
        esperados = {{3, desligamento, kEvtS2399, "S2399_3_12_15032026", 12, 0, 202603, kStatusEvtGerado, 0, "", 0}};
        EXPECT_EQ(gravados.Eventos(), esperados);
        exclui(true);
        // Guards the access to element 1 below.
        ASSERT_EQ(gravados.Eventos().size(), 2u);
        const TEventoSolicitado exclusao = gravados.Eventos()[1];
        // Key ends in 900, the code of the accepted event that declared statement FN202603.
        EXPECT_EQ(exclusao.chave, "S3000_3_12_900");
        EXPECT_EQ(exclusao.status, kStatusEvtGerado);
        EXPECT_EQ(gravados.DoTipo(kEvtS3000), std::vector<TEventoSolicitado>{exclusao});
    }
    TevtTSVTerminoZorel depois(ctx, nullptr);
    depois.SetCodigoEmpresa(3);
    depois.SetCodigoColaborador(13);
    depois.FDataEvento = TDateTime_VEK::Parse("15/03/2026");
    depois.ExecuteColCon_Terc(true);  // nobody records it any more, and nothing breaks
    EXPECT_EQ(Log().size(), 4u) << "the accepted statement, the two terminations and one exclusion";
}

// Missing keys throw, unlike a worker without a termination, which gives 0. No data is seeded, so
// the final check covers anything a failed call might have left behind.
TEST_F(GeradoresEventosTest, RequestsWithoutTheirKeysAreFaults) {
    TevtDesligZorel semEmpresa(ctx, nullptr);
    semEmpresa.SetCodigoColaborador(2);
    semEmpresa.FDataEvento = TDateTime_VEK::Parse("01/04/2026");
    EXPECT_THROW(semEmpresa.ExecuteColCon_Terc(true), std::runtime_error);
    // Has neither a date nor a reference, so no period can be determined.
    TevtDesligZorel semData(ctx, nullptr);
    semData.SetCodigoEmpresa(1);
    semData.SetCodigoColaborador(2);
    EXPECT_THROW(semData.ExecuteColCon_Terc(true), std::runtime_error);
    // All the keys are present here, so the exception can only come from using the base class
    // itself.
    TevtPadraoVEK padrao(ctx, nullptr);
    padrao.SetCodigoEmpresa(1);
    padrao.SetCodigoColaborador(2);
    padrao.FDataEvento = TDateTime_VEK::Parse("01/04/2026");
    EXPECT_THROW(padrao.ExecuteColCon_Terc(true), std::runtime_error) << "the base generator has no event of its own";
    EXPECT_TRUE(Log().empty());
}

}  // namespace
}  // namespace
}  // namespace pm
