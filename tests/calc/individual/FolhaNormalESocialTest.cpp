// The eSocial requests a save or a deletion of the normal payroll makes land with it or not at all.
#include <tuple>

#include <gmock/gmock.h>

#include "FolhaNormalIndividualTest.h"
#include "platform/ui/Events.h"
#include "support/HeldTable.h"

namespace pm::test {
namespace {

using ::testing::ElementsAre;

// kind, employee, status, competence, statement
using Pedido = std::tuple<int, int, int, int, std::string>;

class FolhaNormalESocial : public FolhaNormalIndividualTest {
protected:
    std::vector<Pedido> Pedidos() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<Pedido> pedidos;
        for (const DbRow& r : t.Query("select BDCODTIPO, BDCODCOL, BDSTATUS, coalesce(BDREFARQ, 0), "
                                      "coalesce(BDIDDEMONSTRATIVO, '') from KPX_ESOCIAL_TARQUIVO order by BDCODIGO")
                                  .rows)
            pedidos.emplace_back(r[0].AsInt32(), r[1].AsInt32(), r[2].AsInt32(), r[3].AsInt32(), r[4].AsString());
        return pedidos;
    }
    void DemiteNoMes() {
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 2},
                                        {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDREFRESCISAO", 202603}});
    }
};

TEST_F(FolhaNormalESocial, ATerminationInTheMonthRequestsTheEndOfTheLinkWithTheSave) {
    struct Caso {
        int categoria;
        int evento;
    };
    // An employee's termination (S-2299); the end of a worker without employment bond (S-2399).
    for (const Caso caso : {Caso{101, 34}, Caso{721, 37}}) {
        SCOPED_TRACE(caso.categoria);
        for (const char* tabela : {"KPX_ESOCIAL_TARQUIVO", "KPX_EMP_TRESCISAO", "KPXF_EMP_TVERBAFN_DET", "KPXF_EMP_TVERBAFN",
                                   "KPXF_EMP_TFOLHANORMAL"})
            db.Execute(std::string("delete from ") + tabela);
        db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIAESOCIAL = ? where BDCODCOL = 20", {caso.categoria});
        DemiteNoMes();
        SalvaMes();
        EXPECT_THAT(Pedidos(), ElementsAre(Pedido{caso.evento, 20, 0, 202603, ""}));
    }
}

TEST_F(FolhaNormalESocial, ARequestThatCannotBeWrittenLeavesTheMonthUnsaved) {
    DemiteNoMes();
    HeldTable preso(db, host, "KPX_ESOCIAL_TARQUIVO");
    FormDriver d(Abre());
    Digita(d);
    dialogs.Expect(TMsgDlgType::mtError, "O cálculo não foi gravado: registro em uso por outro usuário");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL"), 0) << "the calculation lands with its event or not at all";
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFN"), 0);
    EXPECT_TRUE(Log().empty());
    d.Close();
}

TEST_F(FolhaNormalESocial, DeletingASentMonthRequestsTheExclusionOfItsStatements) {
    SalvaMes();
    db.Execute("update KPXF_EMP_TFOLHANORMAL set BDIDDEMONSTRATIVO = 'FN1202603000020', BDTIPOEVT = 11");
    db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", 900}, {"BDCODTIPO", 37}, {"BDCODCOL", 20},
                                       {"BDSTATUS", 2}, {"BDREFARQ", 202603},
                                       {"BDDATAEVENTO", TDateTime_VEK::FromYmd(2026, 3, 10)}});
    FormDriver d(Abre());
    Digita(d);
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    d.Click("spExcluir");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL"), 0);
    const auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(pedidos[0], (Pedido{38, 20, 0, 202603, "FN1202603000020"})) << "the statement sent with the month";
    EXPECT_EQ(std::get<0>(pedidos[1]), 38) << "the stored end of the worker";
    EXPECT_EQ(Conta("select BDCODTIPOEXCLUIDO from KPX_ESOCIAL_TARQUIVO where BDCODIGOEXCLUIDO = 900"), 37);
    d.Close();
}

TEST_F(FolhaNormalESocial, SavingAgainWithoutTheTerminationExcludesTheTerminationsStatement) {
    SalvaMes();
    db.Execute("update KPXF_EMP_TFOLHANORMAL set BDIDDEMONSTRATIVO = 'RESC1202603000020'");
    FormDriver d(Abre());
    Digita(d);
    d.Key(VK_F5, ssCtrl);
    d.Click("spOK");
    EXPECT_THAT(Pedidos(), ElementsAre(Pedido{38, 20, 0, 0, "RESC1202603000020"}));
    d.Close();
}

}  // namespace
}  // namespace pm::test
