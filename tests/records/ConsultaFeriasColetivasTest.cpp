// The collective vacations of 06/07/2026 as the clerk browses and deletes them: stored by the
// general collective-vacation run, their leaves accepted by the government.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ConsultaCalculosTest.h"
#include "calc/general/TfrCalculoGeralFerias.h"
#include "platform/ui/Events.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TMenuItem.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TNoGrupo.h"
#include "platform/vekcontrols/UserPasswords.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "records/TfrConsultaFeriasColetivas.h"
#include "support/FormDriver.h"

namespace pm {
namespace local_records_ConsultaFeriasColetivasTest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kConsulta = "TfrConsultaFeriasColetivas";

class ConsultaFeriasColetivasTest : public test::ConsultaCalculosTest {
protected:
    ConsultaFeriasColetivasTest() {
        Grant("TfrCalculoGeralFerias", TPermissoes::Todas());
        db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 3}, {"BDDESCSINTRAB", "Sindicato"}, {"BDCNPJSINTRAB", "11222333000181"}});
        Empresa(1, 4);
        Empresa(2, 1);
        for (int empresa : {1, 2}) {
            for (int colaborador = 1; colaborador <= (empresa == 1 ? 4 : 1); ++colaborador) DadosDeAdmissao(empresa, colaborador);
            // the employer's non-periodic events began during the vacation: the workers were declared
            // away, and are declared again once it is gone
            db.Execute("update or insert into KPX_ESOCIAL_TFASEAMENTO (BDCODEMP, BDDATAININAOPERIOD) values (?, ?) "
                       "matching (BDCODEMP)",
                       {empresa, TDateTime_VEK::FromYmd(2026, 7, 8)});
        }
        // employees 1 to 3 take 20 days, employee 4 10 days from the same Monday
        Coletivas("1", {1, 2, 3}, "20");
        Coletivas("1", {4}, "10");
        Coletivas("2", {}, "20");
        // every leave sent and accepted: a deletion excludes it (S-3000)
        db.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ?, BDRECIBO = '1.1.' || lpad(BDCODIGO, 19, '0') where "
                   "BDCODTIPO = ?",
                   {kStatusEvtAceito, kEvtS2230});
        db.Execute("delete from KPX_ESOCIAL_TARQUIVO where BDCODTIPO <> ?", {kEvtS2230});
    }

    // What an admission declares besides the fixture's record, so that an S-2200 is valid.
    void DadosDeAdmissao(int empresa, int colaborador) {
        const DbParams chave{empresa, colaborador};
        db.Execute("update KPX_EMP_TCOLCON_CAD set BDSEXOCOL = 1, BDESTCIVCOL = 1, BDGRAUINSTCOL = 7 where BDCODEMP = ? and "
                   "BDCODCOL = ?",
                   chave);
        db.Execute("update or insert into KPX_EMP_TCOLCON_FIS (BDCODEMP, BDCODCOL, BDREFCOL, BDCORCOL) values (?, ?, 202001, 1) "
                   "matching (BDCODEMP, BDCODCOL, BDREFCOL)",
                   chave);
        db.Execute("update KPX_EMP_TCOLCON set BDDATANASCCOL = ? where BDCODEMP = ? and BDCODCOL = ?",
                   {TDateTime_VEK::FromYmd(1990, 5, 10), empresa, colaborador});
        db.Execute("update or insert into KPX_EMP_TCOL_HIST (BDCODEMP, BDCODCOL, BDCODPAISNAS, BDCODPAIS) values (?, ?, 105, 105) "
                   "matching (BDCODEMP, BDCODCOL)",
                   chave);
        db.Execute("update or insert into KPX_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODSINTRAB) values (?, ?, 202001, 3) "
                   "matching (BDCODEMP, BDCODCOL, BDREFCOL)",
                   chave);
    }

    // The general run of the collective vacation from 06/07/2026, as the automated task runs it.
    void Coletivas(const char* empresa, const std::vector<int64_t>& colaboradores, const char* dias) {
        auto* tela = dynamic_cast<TfrCalculoGeralFerias*>(classes.CreateInstance("TfrCalculoGeralFerias", app.get()));
        ASSERT_NE(tela, nullptr);
        tela->Show();
        FormDriver d(*tela);
        d.Fill("edCODEMP", empresa);
        d.Fill("edINIPERGOZOFE", "06/07/2026").Fill("edQTDGOZOFE", dias);
        if (!colaboradores.empty()) tela->SetMultiSelecao(tela->edCODCOL, colaboradores);
        tela->SetAutomatico(true);
        tela->ExecutaProcesso();
        app->DestroyComponent(tela);
    }

    TfrConsultaFeriasColetivas& Abre() {
        auto& tela = dynamic_cast<TfrConsultaFeriasColetivas&>(AbreConsulta(kConsulta));
        // every start, whatever the workstation's month
        tela.pmiTodosOsMeses->Click();
        return tela;
    }

    DbRows Linhas(const std::string& sql, const DbParams& params) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows linhas = t.Query(sql, params);
        t.Commit();
        return linhas;
    }

    // The employees of the company with a collective vacation stored, and with their portal rows.
    std::vector<int> ComColetivas(int empresa) {
        std::vector<int> codigos;
        for (const DbRow& r : Linhas("select distinct BDCODCOL from KPX_EMP_TFERIAS_COLETIVAS where BDCODEMP = ? order by 1",
                                       {empresa})
                                  .rows)
            codigos.push_back(r[0].AsInt32());
        return codigos;
    }
    std::vector<int> ComPortal(int empresa) {
        std::vector<int> codigos;
        for (const DbRow& r :
             Linhas("select distinct BDCODCOL from KPXF_EMP_NORDA_FERIAS where BDCODEMP = ? order by 1", {empresa}).rows)
            codigos.push_back(r[0].AsInt32());
        return codigos;
    }
    // The employees an event kind was requested for since `desde` (a log code), each valid
    // against its schema.
    std::vector<int> Eventos(int tipo, int desde = 0) {
        std::vector<int> codigos;
        for (const DbRow& r : Linhas("select BDCODCOL, BDSTATUS, BDCODEMP from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ? and "
                                       "BDCODIGO > ? order by BDCODEMP, BDCODCOL",
                                       {tipo, desde})
                                  .rows) {
            EXPECT_EQ(r[1].AsInt32(), kStatusEvtGerado) << "event " << tipo << " of " << r[0].AsInt32();
            codigos.push_back(r[2].AsInt32() * 100 + r[0].AsInt32());
        }
        return codigos;
    }
    int UltimoEvento() { return db.QueryValue("select coalesce(max(BDCODIGO), 0) from KPX_ESOCIAL_TARQUIVO").AsInt32(); }

    void Autoriza() {
        CadastraUsuario(db.Context(), 9, "Carlos", true, "segredo-do-carlos", 1000);
        modals.On("TfrSeguranca", [](FormDriver& s) { s.Fill("edUsuario", "carlos").Fill("edSenha", "segredo-do-carlos").Click("btOK"); });
    }
};

TEST_F(ConsultaFeriasColetivasTest, TheTreeGoesFromTheStartToTheVacationWhosePanelAndVerbasItShows) {
    auto& tela = Abre();
    EXPECT_EQ(tela.Caption(), "Consulta férias coletivas");
    EXPECT_EQ(Raizes(tela), (std::vector<std::string>{"1 - Empresa 1", "2 - Empresa 2"}));
    TTreeNode* inicio = No(tela, {"1 - ", "Início de gozo: 06/07/2026"});
    EXPECT_EQ(Filhos(inicio), (std::vector<std::string>{"10 Dias", "20 Dias"}));
    EXPECT_EQ(Filhos(No(tela, {"1 - ", "Início de gozo", "20 Dias"})),
              (std::vector<std::string>{"1 - Colaborador 1", "2 - Colaborador 2", "3 - Colaborador 3"}));
    TTreeNode* periodo = No(tela, {"1 - ", "Início de gozo", "10 Dias", "4 - "});
    EXPECT_THAT(Filhos(periodo), ElementsAre("Período aquisitivo: 03/02/2020 - código de férias: 1"));

    // the delete button: on a start, its days and an employee, not on the company nor the period
    const std::pair<std::vector<std::string>, bool> botao[] = {
        {{"1 - "}, false},
        {{"1 - ", "Início"}, true},
        {{"1 - ", "Início", "10 Dias"}, true},
        {{"1 - ", "Início", "10 Dias", "4 - "}, true},
        {{"1 - ", "Início", "10 Dias", "4 - ", "Período"}, false},
    };
    for (const auto& [caminho, habilitado] : botao) {
        Seleciona(tela, caminho);
        EXPECT_EQ(tela.spExcluir->Enabled(), habilitado) << caminho.back();
    }
    // the period selected shows its vacation: 10 days of 3.000,00 = 1.000,00, a third 333,33
    EXPECT_EQ(tela.edINIPERGOZOFE->Text(), "06/07/2026");
    EXPECT_EQ(tela.edFIMPERGOZOFE->Text(), "15/07/2026");
    EXPECT_EQ(tela.edINIPERAQUISFE->Text(), "03/02/2020");
    EXPECT_EQ(tela.edFIMPERAQUISFE->Text(), "02/02/2021");
    EXPECT_EQ(tela.edCODFE->Text(), "1");
    EXPECT_EQ(tela.edQTDGOZOFE->GetValor(), Currency::Parse("10"));
    EXPECT_GT(tela.grGrid->RegistroCount(), 0);
    EXPECT_EQ(tela.grGrid->Colunas().front().titulo, "Códigos");
    EXPECT_GT(tela.Totais().proventos, Currency::Parse("1333"));
    // any other node empties grid and panel
    Seleciona(tela, {"1 - ", "Início"});
    EXPECT_EQ(tela.grGrid->RegistroCount(), 0);
    EXPECT_EQ(tela.edINIPERGOZOFE->Text(), "");
}

// Level 3 removes the employee within his start and days; level 2 that start's days; level 1 the
// whole start of the company. Each removes its employees' portal rows, excludes their leaves and
// declares their starts again, for them alone, and leaves one audit entry.
TEST_F(ConsultaFeriasColetivasTest, EachLevelDeletesExactlyItsEmployeesWithTheirEvents) {
    auto& tela = Abre();
    int desde = UltimoEvento();
    Seleciona(tela, {"1 - ", "Início", "20 Dias", "2 - "});
    dialogs.Expect("deseja realmente excluir este registro?", mrYes);
    tela.tvGrupos->UserKey(VK_DELETE);
    dialogs.VerifyAllShown();
    EXPECT_EQ(ComColetivas(1), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(ComPortal(1), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Eventos(kEvtS3000, desde), std::vector<int>{102});
    EXPECT_EQ(Eventos(kEvtS2200, desde), std::vector<int>{102});
    EXPECT_TRUE(Eventos(kEvtS2300, desde).empty());
    EXPECT_EQ(tela.ListaCol(), "2");
    const auto log = Log(1, kConsulta, 2);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.front(), "Cálculo férias coletivas\nColaborador(es): 2\nInício de gozo: 06/07/2026\nDias de gozo: 20");

    // the second deletion sends nothing again for the first one's employee
    desde = UltimoEvento();
    Autoriza();
    Seleciona(tela, {"1 - ", "Início", "10 Dias"});
    dialogs.Expect("deseja realmente excluir estas férias coletivas?", mrYes);
    tela.spExcluir->Click();
    dialogs.VerifyAllShown();
    EXPECT_EQ(ComColetivas(1), (std::vector<int>{1, 3}));
    EXPECT_EQ(Eventos(kEvtS3000, desde), std::vector<int>{104});
    EXPECT_EQ(Eventos(kEvtS2200, desde), std::vector<int>{104});

    // employee 3 is now a director without an employment bond: his start is the S-2300
    db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIAESOCIAL = 721 where BDCODEMP = 1 and BDCODCOL = 3");
    desde = UltimoEvento();
    Seleciona(tela, {"1 - ", "Início"});
    dialogs.Expect("deseja realmente excluir estas férias coletivas?", mrYes);
    tela.spExcluir->Click();
    dialogs.VerifyAllShown();
    EXPECT_TRUE(ComColetivas(1).empty());
    EXPECT_TRUE(ComPortal(1).empty());
    EXPECT_EQ(ComColetivas(2), std::vector<int>{1}) << "the other company's start is its own";
    EXPECT_EQ(ComPortal(2), std::vector<int>{1});
    EXPECT_EQ(Eventos(kEvtS3000, desde), (std::vector<int>{101, 103}));
    EXPECT_EQ(Eventos(kEvtS2200, desde), std::vector<int>{101});
    EXPECT_EQ(Eventos(kEvtS2300, desde), std::vector<int>{103});
    EXPECT_THAT(Log(1, kConsulta, 2).back(), HasSubstr("Colaborador(es): 1,3\nInício de gozo: 06/07/2026"));
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TFERIAS where BDCODEMP = 1 and BDINIPERGOZOFE = ?",
                            {TDateTime_VEK::FromYmd(2026, 7, 6)})
                  .AsInt32(),
              0)
        << "the vacations went with their collective rows";
    EXPECT_EQ(Raizes(tela), std::vector<std::string>{"2 - Empresa 2"}) << "the tree is built again";
}

TEST_F(ConsultaFeriasColetivasTest, ARefusedConfirmationDeletesNothing) {
    auto& tela = Abre();
    Seleciona(tela, {"1 - ", "Início"});
    dialogs.Expect("deseja realmente excluir estas férias coletivas?", mrNo);
    tela.spExcluir->Click();
    dialogs.VerifyAllShown();
    modals.On("TfrSeguranca", [](FormDriver& s) { s.Click("btCancelar"); });
    dialogs.Expect("deseja realmente excluir estas férias coletivas?", mrYes);
    dialogs.Expect(TMsgDlgType::mtWarning, "Exclusão não foi realizada!");
    tela.spExcluir->Click();
    dialogs.VerifyAllShown();
    EXPECT_EQ(ComColetivas(1), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(ComPortal(1), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(Eventos(kEvtS3000).empty());
    EXPECT_TRUE(Log(1, kConsulta).empty());
}

// A start node whose date cannot be read would have taken every collective vacation of the
// company: it deletes nothing and says so.
TEST_F(ConsultaFeriasColetivasTest, ANodeWithoutItsStartDeletesNothing) {
    auto& tela = Abre();
    TTreeNode* empresa = No(tela, {"1 - "});
    TTreeNode* semData = tela.AddChild(empresa, "", {{"BDCODEMP", 1}, {"BDINIFER", DbValue()}});
    tela.tvGrupos->UserExpandNode(empresa, true);
    tela.tvGrupos->UserSelectNode(semData);
    ASSERT_TRUE(tela.spExcluir->Enabled());
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "As férias coletivas do item selecionado não puderam ser identificadas. Nenhum registro foi excluído.");
    tela.spExcluir->Click();
    dialogs.VerifyAllShown();
    EXPECT_EQ(ComColetivas(1), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(ConsultaFeriasColetivasTest, TheCollectiveVacationRunOpensTheConsultOnItsCompany) {
    auto* tela = dynamic_cast<TfrCalculoGeralFerias*>(classes.CreateInstance("TfrCalculoGeralFerias", app.get()));
    ASSERT_NE(tela, nullptr);
    tela->Show();
    FormDriver d(*tela);
    d.Fill("edCODEMP", "2").Fill("edINIPERGOZOFE", "06/07/2026").Fill("edQTDGOZOFE", "20");
    ASSERT_TRUE(d.Visible("spConsulta"));
    d.Click("spConsulta");
    auto& consulta = dynamic_cast<TfrConsultaFeriasColetivas&>(Aberta(kConsulta));
    EXPECT_EQ(consulta.edCODEMP->Text(), "2");
    consulta.pmiTodosOsMeses->Click();
    EXPECT_EQ(Raizes(consulta), std::vector<std::string>{"2 - Empresa 2"});
}

}  // namespace
}  // namespace
}  // namespace pm
