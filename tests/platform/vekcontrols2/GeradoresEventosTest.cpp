#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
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
namespace {

// company, kind, key, employee, status, competence, statement, excluded kind, excluded row
using Linha = std::tuple<int, int, std::string, int, int, int, std::string, int, int>;

class GeradoresEventosTest : public ::testing::Test {
protected:
    test::TestDatabase db;
    DbContext& ctx = db.Context();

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
};

TEST_F(GeradoresEventosTest, TerminationsAreRequestedOnceWhileTheyWait) {
    TevtDesligZorel deslig(ctx, nullptr);
    deslig.SetCodigoEmpresa(3);
    deslig.SetCodigoColaborador(12);
    deslig.FDataEvento = TDateTime_VEK::Parse("15/03/2026");
    const int codigo = deslig.ExecuteColCon_Terc(true);
    // Saving the same calculation again asks for the same event: the waiting request is refreshed.
    EXPECT_EQ(deslig.ExecuteColCon_Terc(true), codigo);

    TevtTSVTerminoZorel termino(ctx, nullptr);
    termino.SetCodigoEmpresa(3);
    termino.SetCodigoColaborador(40);
    termino.FDataEvento = TDateTime_VEK::Parse("31/03/2026");
    termino.FReferencia = 202603;
    EXPECT_NE(termino.ExecuteColCon_Terc(true), codigo);

    EXPECT_EQ(Log(), (std::vector<Linha>{{3, kEvtS2299, "S2299_3_12_15032026", 12, kStatusEvtSolicitado, 202603, "", 0, 0},
                                         {3, kEvtS2399, "S2399_3_40_31032026", 40, kStatusEvtSolicitado, 202603, "", 0, 0}}));
}

TEST_F(GeradoresEventosTest, RemunerationExclusionNamesTheStatement) {
    TevtPadraoVEK evt(ctx, nullptr);
    evt.SetCodigoEmpresa(1);
    evt.SetCodigoColaborador(7);
    EXPECT_EQ(evt.ExecuteExclusaoRemun("", 1, 202603, 1), 0) << "a statement never sent asks for nothing";
    EXPECT_THROW(evt.ExecuteExclusaoRemun("FN202603RESC", 1, 202603, 1), std::runtime_error)
        << "an exclusion lands only with the deletion of the statement, in its transaction";
    Transaction exclusao(ctx.Connection(), ctx.WriteOptions());
    evt.SetTransacao(exclusao);
    evt.ExecuteExclusaoRemun("FN202603RESC", 1, 202603, 1);
    exclusao.Commit();
    EXPECT_EQ(Log(), (std::vector<Linha>{{1, kEvtS3000, "S3000_1_7_FN202603RESC", 7, kStatusEvtSolicitado, 202603,
                                          "FN202603RESC", kEvtS1200, 0}}));
}

TEST_F(GeradoresEventosTest, ExclusionTakesTheLatestAcceptedEventOfTheKind) {
    for (auto [codigo, status] : {std::pair{10, kStatusEvtAceito}, {11, kStatusEvtAceito}, {12, kStatusEvtSolicitado}})
        db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", codigo}, {"BDCODTIPO", kEvtS2399},
                                           {"BDCODCOL", 7}, {"BDSTATUS", status}, {"BDREFARQ", 202602},
                                           {"BDRECIBO", "1.2." + std::to_string(codigo)}});
    Transaction exclusao(ctx.Connection(), ctx.WriteOptions());
    TevtExclusaoZorel excl(ctx, nullptr);
    excl.SetTransacao(exclusao);
    excl.SetCodigoEmpresa(1);
    excl.SetCodigoColaborador(7);
    excl.FReferencia = 202603;
    EXPECT_EQ(excl.Execute(kEvtS2399), 0) << "nothing accepted in 03/2026";
    excl.FReferencia = 0;
    ASSERT_GT(excl.Execute(kEvtS2399), 0);
    exclusao.Commit();
    std::vector<Linha> exclusoes;
    for (const Linha& l : Log())
        if (std::get<1>(l) == kEvtS3000) exclusoes.push_back(l);
    EXPECT_EQ(exclusoes, (std::vector<Linha>{{1, kEvtS3000, "S3000_1_7_11", 7, kStatusEvtSolicitado, 202602, "", kEvtS2399, 11}}));
}

TEST_F(GeradoresEventosTest, RequestsLandWithTheCallersTransaction) {
    {
        Transaction t(ctx.Connection(), ctx.WriteOptions());
        TevtDesligZorel deslig(ctx, nullptr);
        deslig.SetTransacao(t);
        deslig.SetCodigoEmpresa(1);
        deslig.SetCodigoColaborador(2);
        deslig.FDataEvento = TDateTime_VEK::Parse("01/04/2026");
        deslig.ExecuteColCon_Terc(true);
        // left without commit: the save failed after the request
    }
    EXPECT_TRUE(Log().empty());
}

TEST_F(GeradoresEventosTest, TheRecordingFakeKeepsWhatTheScreenAskedInOrder) {
    std::vector<TEventoSolicitado> esperados;
    {
        test::GeradoresEventosGravados gravados(ctx);
        TevtDesligZorel deslig(ctx, nullptr);
        deslig.SetCodigoEmpresa(3);
        deslig.SetCodigoColaborador(12);
        deslig.FDataEvento = TDateTime_VEK::Parse("15/03/2026");
        const int desligamento = deslig.ExecuteColCon_Terc(true);
        int exclusao = 0;
        {
            Transaction t(ctx.Connection(), ctx.WriteOptions());
            TevtPadraoVEK evt(ctx, nullptr);
            evt.SetTransacao(t);
            evt.SetCodigoEmpresa(3);
            evt.SetCodigoColaborador(12);
            exclusao = evt.ExecuteExclusaoRemun("FN202603", 1, 202603, 1);
            // the deletion fails: rolled back, but the screen did ask
        }
        esperados = {{3, desligamento, kEvtS2299, "S2299_3_12_15032026", 12, 0, 202603, kStatusEvtSolicitado, 0, "", 0},
                     {3, exclusao, kEvtS3000, "S3000_3_12_FN202603", 12, 0, 202603, kStatusEvtSolicitado, 0, "FN202603", 0}};
        EXPECT_EQ(gravados.Eventos(), esperados);
        EXPECT_EQ(gravados.DoTipo(kEvtS3000), std::vector<TEventoSolicitado>{esperados[1]});
    }
    TevtDesligZorel depois(ctx, nullptr);
    depois.SetCodigoEmpresa(3);
    depois.SetCodigoColaborador(13);
    depois.FDataEvento = TDateTime_VEK::Parse("15/03/2026");
    depois.ExecuteColCon_Terc(true);  // nobody records it any more, and nothing breaks
    EXPECT_EQ(Log().size(), 2u) << "the rolled-back exclusion is not in the log";
}

TEST_F(GeradoresEventosTest, RequestsWithoutTheirKeysAreFaults) {
    TevtDesligZorel semEmpresa(ctx, nullptr);
    semEmpresa.SetCodigoColaborador(2);
    semEmpresa.FDataEvento = TDateTime_VEK::Parse("01/04/2026");
    EXPECT_THROW(semEmpresa.ExecuteColCon_Terc(true), std::runtime_error);
    TevtDesligZorel semData(ctx, nullptr);
    semData.SetCodigoEmpresa(1);
    semData.SetCodigoColaborador(2);
    EXPECT_THROW(semData.ExecuteColCon_Terc(true), std::runtime_error);
    TevtPadraoVEK padrao(ctx, nullptr);
    padrao.SetCodigoEmpresa(1);
    padrao.SetCodigoColaborador(2);
    padrao.FDataEvento = TDateTime_VEK::Parse("01/04/2026");
    EXPECT_THROW(padrao.ExecuteColCon_Terc(true), std::runtime_error) << "the base generator has no event of its own";
    EXPECT_TRUE(Log().empty());
}

}  // namespace
}  // namespace pm
