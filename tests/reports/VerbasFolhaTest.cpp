// The list of the verbas a kind of payroll paid over a period, as a clerk prints it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Currency.h"
#include "reports/RelatoriosUnits.h"
#include "reports/TfrRelatorioVerbasFolha.h"
#include "support/DbScreenTest.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_reports_VerbasFolhaTest {
namespace {

constexpr const char* kTela = "TfrRelatorioVerbasFolha";
Currency M(const char* texto) { return Currency::FromDbText(texto); }

// Company 7 "Construtora Alfa Ltda", employee 1 Ana: the normal payroll of 01/2024 paid salary
// 3.000,00 and deducted INSS; a complementary payroll of the same month paid 500,00.
class VerbasFolhaTest : public test::DbScreenTest {
protected:
    VerbasFolhaTest() {
        for (const TPackageUnit& unit : RelatoriosUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        db.Insert("TEMPRESAS", {{"BDCODEMP", 7}, {"BDCNPJEMP", "11222333000181"}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 7}, {"BDREFEMP", 201901}, {"BDNOMEMP", "Construtora Alfa Ltda"}});
        db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", 7}, {"BDCODCOL", 1}, {"BDCPFCOL", "12345678909"}});
        db.Insert("KPX_EMP_TCOLCON_CAD", {{"BDCODEMP", 7}, {"BDCODCOL", 1}, {"BDREFCOL", 201901}, {"BDNOMCOL", "Ana"}});
        for (auto [codigo, descricao, classe, tipo] : {std::tuple(100, "Salário", "0.001", 0), std::tuple(200, "INSS", "9.010.0.0", 1),
                                                      std::tuple(300, "Diferença", "0.002", 0)})
            db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", codigo}, {"BDDESCVER", descricao}, {"BDCLAVER", classe},
                                           {"BDTIPOCODVER", tipo}});
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 7}, {"BDCODCOL", 1}, {"BDREFFN", 202401}});
        db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 7}, {"BDCODCOL", 1}, {"BDREFFN", 202401}, {"BDREFFC", 202402}});
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 7}, {"BDCODCOL", 1}, {"BDREFFN", 202401}, {"BDCODVER", 100}, {"BDVALVFN", M("3000")}});
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 7}, {"BDCODCOL", 1}, {"BDREFFN", 202401}, {"BDCODVER", 200}, {"BDVALVFN", M("253.41")}});
        db.Insert("KPXF_EMP_TVERBAFC", {{"BDCODEMP", 7}, {"BDCODCOL", 1}, {"BDREFFN", 202401}, {"BDREFFC", 202402}, {"BDCODVER", 300},
                                        {"BDVALVFC", M("500")}});
    }
    FormDriver Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        form->Show();
        return FormDriver(*form);
    }
    static TfrRelatorioVerbasFolha& Tela(FormDriver& d) { return dynamic_cast<TfrRelatorioVerbasFolha&>(d.Form()); }
    static std::vector<int> Verbas(FormDriver& d) {
        std::vector<int> v;
        const DbRows& l = Tela(d).Linhas();
        for (size_t i = 0; i < l.rows.size(); ++i) v.push_back(l.At(i, "BDCODVER").AsInt32());
        return v;
    }
};

// The first kind is the normal payroll itself, not "all kinds": its list holds its own verbas only.
TEST_F(VerbasFolhaTest, TheNormalPayrollListsOnlyItsVerbas) {
    FormDriver d = Abre();
    EXPECT_EQ(d.Text("cbTipoFolha"), "Folha normal");
    EXPECT_EQ(Tela(d).TipoFolha(), 1);
    d.Fill("edCODEMP", "7");
    EXPECT_EQ(d.Form().Caption(), "Relatório de verbas na folha da empresa 7 - ^Construtora ^Alfa ^Ltda");
    d.Fill("edRefIni", "01/2024").Fill("edRefFin", "01/2024");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Verbas(d), (std::vector<int>{100, 200}));
    EXPECT_EQ(Tela(d).Linhas().At(1, "BDVALVFN").AsCurrency(), M("253.41"));
    EXPECT_EQ(Tela(d).ExportFileName(), "E00007_VERBASFOLHA_012024");

    d.Pick("cbTipoFolha", "Folha complementar");
    d.Click("spPreviaImpressao");
    EXPECT_EQ(Verbas(d), (std::vector<int>{300}));

    d.Fill("edCODEMP", "");
    EXPECT_EQ(d.Form().Caption(), "Relatório de verbas na folha de todas as empresas");
    d.Pick("cbTipoFolha", "13º salário");
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Tela(d).ExportFileName(), "EMPRESAS_VERBASFOLHA_012024");
}

}  // namespace
}  // namespace
}  // namespace pm
