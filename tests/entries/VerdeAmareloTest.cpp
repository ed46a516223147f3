// The Contrato Verde e Amarelo periods of an employee, as a clerk types them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "entries/VerdeAmareloUnits.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace {

constexpr const char* kTela = "TfrLancamentoTrabalhoVerdeAmarelo";
constexpr const char* kLimite =
    "A quantidade de dias do contrato ^Verde e ^Amarelo não pode ser superior a 24 meses, ou seja, 730 dias";

// The demo company of 03/2026 with its first employee hired under the contract on 01/03/2021
// (category 7, eSocial 108) and its second a plain employee (eSocial 101).
class VerdeAmareloTest : public test::DbScreenTest {
protected:
    VerdeAmareloTest() : DbScreenTest(test::TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : VerdeAmareloUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TDemoOpcoes opcoes;
        opcoes.colaboradores = 5;
        opcoes.competencia = TReferencia_VEK(202603);
        demo = GeraDadosDemonstracao(t, opcoes);
        t.Commit();
        db.Execute("update KPX_EMP_TCOLCON set BDDATAADMCOL = ? where BDCODEMP = ? and BDCODCOL = 1",
                   {TDateTime_VEK::FromYmd(2021, 3, 1), demo.empresa});
        db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIACOL = 7, BDCATEGORIAESOCIAL = 108 where BDCODEMP = ? "
                   "and BDCODCOL = 1",
                   {demo.empresa});
        db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIACOL = 1, BDCATEGORIAESOCIAL = 101 where BDCODEMP = ? "
                   "and BDCODCOL = 2",
                   {demo.empresa});
    }

    FormDriver Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        form->Show();
        FormDriver d(*form);
        d.Fill("edCODEMP", std::to_string(demo.empresa));
        return d;
    }
    void Periodo(int codigo, TDateTime_VEK inicio, int dias) {
        db.Insert("KPX_EMP_TVERDE_AMARELO", {{"BDCODEMP", demo.empresa}, {"BDCODCOL", 1}, {"BDCODCONT", codigo},
                                             {"BDDATAINI", inicio}, {"BDDATAFIM", inicio.AddDays(dias - 1)},
                                             {"BDDIASPRAZO", dias}});
    }
    int Eventos(int tipo) {
        return db.QueryValue("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODCOL = 1 and BDCODTIPO = ?",
                             {demo.empresa, tipo})
            .AsInt32();
    }

    TDemoResumo demo;
};

TEST_F(VerdeAmareloTest, OnlyAnEmployeeOfTheContractsCategoriesHasPeriods) {
    FormDriver d = Abre();
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "Contrato ^Verde e ^Amarelo só pode ser informado para colaboradores com a categoria igual a 7 e "
                   "categoria ^eSocial igual a 107 ou 108.");
    d.Fill("edCODCOL", "2");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edCODCOL");
    d.Fill("edCODCOL", "1");
    EXPECT_TRUE(d.Checked("ckCONVRESCTI")) << "108: the FGTS fine is paid monthly";
    EXPECT_FALSE(d.Enabled("ckCONVRESCTI"));
}

// Days and end agree whichever was left last: days = end − start + 1.
TEST_F(VerdeAmareloTest, TheDaysAndTheEndAlwaysAgree) {
    FormDriver d = Abre();
    d.Fill("edCODCOL", "1").Fill("edCODCONT", "1");
    EXPECT_EQ(d.Text("dtDATAINI"), "01/03/2021") << "the first period starts with the contract";
    EXPECT_FALSE(d.Enabled("dtDATAINI"));
    d.Fill("edDIASPRAZO", "730");
    EXPECT_EQ(d.Text("dtDATAFIM"), "28/02/2023");
    d.Fill("dtDATAFIM", "28022023");
    EXPECT_EQ(d.Text("edDIASPRAZO"), "730") << "leaving the end gives back the same days";
    d.Focus("dtDATAFIM").Type("dtDATAFIM", "31082021").Tab();
    EXPECT_EQ(d.Text("edDIASPRAZO"), "184");
    d.Fill("edDIASPRAZO", "184");
    EXPECT_EQ(d.Text("dtDATAFIM"), "31/08/2021");
    d.Key('S', ssCtrl);
    EXPECT_EQ(db.QueryValue("select BDDIASPRAZO from KPX_EMP_TVERDE_AMARELO where BDCODEMP = ? and BDCODCOL = 1 and "
                            "BDCODCONT = 1",
                            {demo.empresa})
                  .AsInt32(),
              184);
    EXPECT_EQ(Eventos(kEvtS2200), 1) << "a period on the admission declares the admission";
}

struct CasoData {
    const char* caso;
    const char* inicio;
    const char* mensagem;  // nullptr: accepted
};

TEST_F(VerdeAmareloTest, TheStartLiesInTheWindowAndAfterTheAdmission) {
    Periodo(1, TDateTime_VEK::FromYmd(2021, 3, 1), 30);
    const CasoData casos[] = {
        {"antes da admissão", "01022021", "A data de início do contrato deve ser maior ou igual a data de admissão do colaborador!"},
        {"depois da janela", "01012023", "A data inicial não pode ser anterior a 01/01/2020 e nem posterior a 31/12/2022"},
        {"último dia", "31122022", nullptr},
    };
    for (const CasoData& c : casos) {
        SCOPED_TRACE(c.caso);
        FormDriver d = Abre();
        d.Fill("edCODCOL", "1").Fill("edCODCONT", "2");
        EXPECT_EQ(d.Text("dtDATAINI"), "31/03/2021") << "the day after the last period";
        if (c.mensagem != nullptr) dialogs.Expect(TMsgDlgType::mtInformation, c.mensagem);
        d.Fill("dtDATAINI", c.inicio);
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.FocusedName(), c.mensagem != nullptr ? "dtDATAINI" : "dtDATAFIM");
        dialogs.Expect(TMsgDlgType::mtConfirmation, "O registro foi alterado. Deseja gravar as alterações?", mrNo);
        d.Close();
        dialogs.VerifyAllShown();
    }
}

TEST_F(VerdeAmareloTest, TwoPeriodsTogetherStayWithin730Days) {
    Periodo(1, TDateTime_VEK::FromYmd(2021, 3, 1), 400);
    FormDriver d = Abre();
    d.Fill("edCODCOL", "1").Fill("edCODCONT", "2");
    dialogs.Expect(TMsgDlgType::mtInformation, kLimite);
    d.Fill("dtDATAINI", "01052022").Fill("edDIASPRAZO", "331");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edDIASPRAZO");
    d.Fill("edDIASPRAZO", "330");
    EXPECT_EQ(d.Text("dtDATAFIM"), "26/03/2023");
    // 330 days with the first 400: within the days, but the end is past 730 days from the first start.
    dialogs.Expect(TMsgDlgType::mtInformation, kLimite);
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TVERDE_AMARELO").AsInt32(), 1);
    d.Fill("dtDATAINI", "05042022").Fill("edDIASPRAZO", "300").Key('S', ssCtrl);
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TVERDE_AMARELO").AsInt32(), 2);
    EXPECT_EQ(Eventos(kEvtS2206), 1) << "a later period is a contract change";
}

}  // namespace
}  // namespace pm
