/*
 * Drives the eSocial event listing screen through a form driver over a seeded database. Setup
 * fills a demo company, then runs two rubric events and one job event, and the log rows these
 * leave are what both tests read. The first test checks order, texts and filters of the grid. The
 * second opens the XML of one event and meets the refusal for an event that has none. Both address
 * rows by number, so they depend on the order in which setup runs the events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "esocial/events/EventosESocialUnits.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/ui/TMemo.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols2/TevtTabCargoZorel.h"
#include "platform/vekcontrols2/TevtTabRubricaZorel.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

class ConsultaEventosESocialTest : public test::DbScreenTest {
protected:
    ConsultaEventosESocialTest() : DbScreenTest(test::TestDatabase::Content::Seeded) {}

    void SetUp() override {
        for (const TPackageUnit& unit : EventosESocialUnits()) classes.RegisterUnit(unit);
        Grant("TfrConsultaEventosESocial", TPermissoes{TPrivilegio::Consulta});
        DbContext& ctx = db.Context();
        {
            // The demo company is committed and its transaction ended in this block, before the
            // update and the event objects below work on the stored rows.
            Transaction t(ctx.Connection(), ctx.WriteOptions());
            TDemoOpcoes opcoes;
            opcoes.colaboradores = kMinimoColaboradoresDemo;
            opcoes.competencia = TReferencia_VEK(202603);
            empresa = GeraDadosDemonstracao(t, opcoes).empresa;
            t.Commit();
        }
        // Verba 2 loses its nature code, so its S-1010 fails validation and is logged as
        // "Inválido" with natRubr in the motive. Verba 1 stays complete and gives the "Gerado"
        // row.
        db.Execute("update KPX_BASE_TVERBAS set BDNATRUBRVER = null where BDCODVER = 2");
        TInconsistencias_VEK lista(nullptr);
        // With the newest event listed first, verba 1 ends on row 3, verba 2 on row 2 and the job
        // event below on row 1.
        for (int verba : {1, 2}) {
            TevtTabRubricaZorel rubrica(ctx, nullptr);
            rubrica.SetCodigoEmpresa(empresa);
            rubrica.FReferencia = 202603;
            rubrica.FCodVerba = verba;
            rubrica.SetInconsistencia(lista);
            rubrica.ExecuteTabela();
        }
        TevtTabCargoZorel cargo(ctx, nullptr);
        cargo.SetCodigoEmpresa(empresa);
        // The job event runs last but carries the earlier month. Its place on row 1 therefore
        // shows that the grid goes by newest entry and not by competence.
        cargo.FReferencia = 202602;
        cargo.FCodPlanoFuncao = 1;
        cargo.FCodFuncao = 3;
        cargo.ExecuteTabela();
    }

    // Row 0 holds the column titles, so events start at row 1.
    static std::vector<std::string> Linha(FormDriver& d, int row, std::vector<int> colunas) {
        std::vector<std::string> textos;
        for (int col : colunas) textos.push_back(d.Cell("grGrid_Padrao_VEK", col, row));
        return textos;
    }
    // Counts events without the title row: 3 here means grid rows 1 to 3.
    static int Linhas(FormDriver& d) { return d.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK").RegistroCount(); }

    int empresa = 0;
};

TEST_F(ConsultaEventosESocialTest, ListsTheCompanysEventsByKindStatusAndCompetence) {
    ASSERT_EQ(empresa, host.Empresa()) << "the demo company is the host's";
    FormDriver d(*TPackages_Padrao_VEK::CarregaForm("TfrConsultaEventosESocial", app.get()));
    EXPECT_EQ(d.Form().Caption(), "Consulta de eventos do eSocial");
    EXPECT_EQ(d.Text("edCODEMP"), std::to_string(empresa));
    EXPECT_THAT(Linha(d, 0, {1, 3, 4}), ElementsAre("Evento", "Competência", "Situação"));
    // Newest first: the job request, then the two rubricas.
    ASSERT_EQ(Linhas(d), 3);
    EXPECT_THAT(Linha(d, 1, {1, 3, 4, 5}), ElementsAre("S-1030", "02/2026", "Layout sem evento no S-1.3", "layout sem evento no S-1.3"));
    EXPECT_THAT(Linha(d, 2, {1, 3, 4}), ElementsAre("S-1010", "03/2026", "Inválido"));
    EXPECT_NE(d.Cell("grGrid_Padrao_VEK", 5, 2).find("natRubr"), std::string::npos) << "the motive names the element";
    EXPECT_THAT(Linha(d, 3, {1, 3, 4}), ElementsAre("S-1010", "03/2026", "Gerado"));

    struct Caso {
        const char* tipo;
        const char* status;
        const char* de;
        const char* ate;
        int linhas;
    };
    // An empty limit leaves that side of the period open: from 03/2026 the two rubrics remain, up
    // to 02/2026 just the job event. A kind with no events gives an empty grid.
    const std::vector<Caso> casos{
        {"S-1010 - Tabela de rubricas", "Todos", "", "", 2},
        {"Todos", "Gerado", "", "", 1},
        {"S-1010 - Tabela de rubricas", "Inválido", "", "", 1},
        {"Todos", "Todos", "03/2026", "", 2},
        {"Todos", "Todos", "", "02/2026", 1},
        {"S-1000 - Informações do empregador", "Todos", "", "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " / " + c.status + " / " + c.de + " - " + c.ate);
        // Each case sets all four filters, so nothing carries over from the case before.
        d.Pick("cbTipo", c.tipo).Pick("cbStatus", c.status).Fill("edREFINI", c.de).Fill("edREFFIM", c.ate).Click("spFiltrar");
        EXPECT_EQ(Linhas(d), c.linhas);
    }
    // The filters are cleared first, so the empty grid can be due to the company code alone.
    d.Pick("cbTipo", "Todos").Pick("cbStatus", "Todos").Fill("edREFINI", "").Fill("edREFFIM", "");
    d.Fill("edCODEMP", std::to_string(empresa + 1)).Click("spFiltrar");
    EXPECT_EQ(Linhas(d), 0) << "another company's log";
}

TEST_F(ConsultaEventosESocialTest, OpensTheXmlOfTheSelectedEvent) {
    FormDriver d(*TPackages_Padrao_VEK::CarregaForm("TfrConsultaEventosESocial", app.get()));
    std::string id;
    // The handler has to be in place before the click, because the viewer runs as a modal within
    // it. The caption is copied out since the viewer is closed by the time it is compared with
    // column 6.
    modals.On("TfrXmlEventoESocial", [&](FormDriver& visor) {
        const TStrings& linhas = visor.Get<TMemo>("mmXml").Lines();
        ASSERT_GT(linhas.Count(), 1);
        EXPECT_EQ(linhas[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        EXPECT_NE(linhas[1].find("<codRubr>1</codRubr>"), std::string::npos) << linhas[1];
        id = visor.Form().Caption();
        visor.Close();
    });
    // Row 3 is verba 1, the event that was generated, which is why the XML must hold codRubr 1.
    d.SelectCell("grGrid_Padrao_VEK", 1, 3).Click("spAbrirXml");
    EXPECT_EQ(modals.Runs("TfrXmlEventoESocial"), 1);
    EXPECT_EQ(id, "XML do evento " + d.Cell("grGrid_Padrao_VEK", 6, 3));

    // A request without a layout has no XML to open.
    const std::string codigo = d.Cell("grGrid_Padrao_VEK", 0, 1);
    dialogs.Expect(TMsgDlgType::mtInformation, "O evento " + codigo + " não tem XML: layout sem evento no S-1.3.");
    d.SelectCell("grGrid_Padrao_VEK", 1, 1).DblClick("grGrid_Padrao_VEK");
    // The count is still the 1 of the first opening: the double click showed the message and no
    // viewer.
    EXPECT_EQ(modals.Runs("TfrXmlEventoESocial"), 1);
}

}  // namespace
}  // namespace pm
