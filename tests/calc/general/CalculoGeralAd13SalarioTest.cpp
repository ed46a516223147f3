// The general 13th-advance run over the demo company: every eligible employee stored with the
// advance the individual screen calculates, the earlier advances left, joined or replaced as
// "Competência anterior:" says, and the deletion with the eSocial exclusions of what it deletes.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "CalculoGeralTest.h"
#include "calc/general/TfrCalculoGeralAd13Salario.h"
#include "calc/individual/CalculoIndividualUnits.h"
#include "platform/paycontrols/decimo/TextoDuasParcelas.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "platform/ui/TComboBox.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekmodule/TUnattendedRun.h"

namespace pm::test {
namespace {

constexpr int kJulho = 202607;
constexpr int kExclusao = kEvtS3000;

class CalculoGeralAd13SalarioTest : public CalculoGeralTest {
protected:
    CalculoGeralAd13SalarioTest() {
        for (const TPackageUnit& unit : CalculoIndividualUnits()) classes.RegisterUnit(unit);
        Grant("TfrCalculoGeralAd13Salario", TPermissoes::Todas());
        Grant("TfrCalculoIndividualAd13Salario", TPermissoes::Todas());
    }
    TDemoResumo DemoJulho() {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TDemoResumo resumo = GeraDadosDemonstracao(t, {12, TReferencia_VEK(kJulho)});
        t.Commit();
        return resumo;
    }
    TfrCalculoGeralAd13Salario& Abre() {
        auto* form = dynamic_cast<TfrCalculoGeralAd13Salario*>(classes.CreateInstance("TfrCalculoGeralAd13Salario", app.get()));
        if (form == nullptr) throw Error("TfrCalculoGeralAd13Salario não abriu");
        form->Show();
        return *form;
    }
    // "Até o mês atual" and 50 %, the run's first choices.
    std::string LiquidoIndividual(int empresa, int colaborador) {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance("TfrCalculoIndividualAd13Salario", app.get()));
        form->Show();
        FormDriver d(*form);
        d.Fill("edCODEMP", std::to_string(empresa)).Fill("edCODCOL", std::to_string(colaborador));
        d.Pick("cbProporc", "Até o mês atual");
        d.Fill("edREFFN", "07/2026");
        const std::string liquido = d.Caption("pnLiquido");
        d.Close();
        return liquido;
    }
    void Executa(const std::string& empresa, const char* competencia, int anterior = 0) {
        TfrCalculoGeralAd13Salario& tela = Abre();
        FormDriver d(tela);
        Digita(d, empresa, competencia);
        tela.cbRecalcCompAnterior->SetItemIndex(anterior);
        d.Click("spOK");
        app->DestroyComponent(&tela);
    }
    std::string Adiantamentos(int empresa, int colaborador) {
        const DbValue v = db.QueryValue(
            "select list(BDREFA13 || ':' || cast(BDLIQUIDO as numeric(18,2)), ' ') from (select BDREFA13, BDLIQUIDO from "
            "KPXF_EMP_TA13SAL where BDCODEMP = ? and BDCODCOL = ? order by BDREFA13)",
            {empresa, colaborador});
        return v.IsNull() ? std::string() : v.AsString();
    }
    int Gravados(int empresa, int referencia) {
        return db.QueryValue("select count(*) from KPXF_EMP_TA13SAL where BDCODEMP = ? and BDREFA13 = ?",
                             {empresa, referencia})
            .AsInt32();
    }
    int Exclusoes(const char* demonstrativo) {
        return db.QueryValue("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ? and BDIDDEMONSTRATIVO = ?",
                             {kExclusao, std::string(demonstrativo)})
            .AsInt32();
    }
};

TEST_F(CalculoGeralAd13SalarioTest, TheDemoCompanyIsStoredAndAgreesWithTheIndividualScreen) {
    const TDemoResumo demo = DemoJulho();
    const int colaboradores[] = {2, demo.aprendiz, demo.admitido};
    std::vector<std::string> individuais;
    for (int c : colaboradores) individuais.push_back(LiquidoIndividual(demo.empresa, c));
    ASSERT_EQ(Gravados(demo.empresa, kJulho), 0) << "the individual screens saved nothing";
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    Executa(std::to_string(demo.empresa), "07/2026");
    dialogs.VerifyAllShown();
    // every employee but the partner (a contributor has no 13th) and the one terminated in the month
    EXPECT_EQ(Gravados(demo.empresa, kJulho), demo.colaboradores - 2);
    for (size_t i = 0; i < std::size(colaboradores); ++i) {
        EXPECT_EQ(db.QueryValue("select BDLIQUIDO from KPXF_EMP_TA13SAL where BDCODEMP = ? and BDCODCOL = ?",
                                {demo.empresa, colaboradores[i]})
                      .AsCurrency()
                      .ToString(2),
                  individuais[i])
            << colaboradores[i];
    }
    EXPECT_THAT(db.QueryValue("select BDTEXTO from TLOG_EVENTOS where BDFORM = 'TfrCalculoGeralAd13Salario' and "
                              "BDCODEMP = ?",
                              {demo.empresa})
                    .AsString(),
                ::testing::StartsWith("Cálculo geral adiantamento de 13º salário\nColaborador(es): "));
}

struct CasoAnterior {
    const char* nome;
    int escolha;
    std::string gravados;  // employee 2's advances after the October run
    int exclusoes;         // of June's statement
};

// June's advance of employee 2 (sent to eSocial), the run in October: "Competência anterior:".
//   Full year at 3.000,00 to October, 50 %: 3.000,00 x 50 % x 10/12 = 1.250,00; less June's 900,00
//   when June stays: 350,00.
TEST_F(CalculoGeralAd13SalarioTest, TheEarlierAdvanceLeftJoinedOrReplaced) {
    Empresa(1, 3);
    const CasoAnterior casos[] = {
        {"não calcula", 0, "202606:900.00", 0},
        {"gerando mais de um cálculo", 1, "202606:900.00 202610:350.00", 0},
        {"excluindo a competência anterior", 2, "202610:1250.00", 1},
    };
    for (const CasoAnterior& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* tabela : {"KPXF_EMP_TVERBAA13", "KPXF_EMP_TA13SAL", "KPX_ESOCIAL_TARQUIVO"})
            db.Execute(std::string("delete from ") + tabela, {});
        db.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREFA13", 202606}, {"BDLIQUIDO", M("900,00")},
                                       {"BDIDDEMONSTRATIVO", "A13202606000002"}});
        db.Insert("KPXF_EMP_TVERBAA13", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREFA13", 202606}, {"BDCODVER", 90510},
                                         {"BDVALVA13", M("900,00")}});
        // the remuneration that declared June's statement, accepted with its receipt
        db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", 899}, {"BDCODTIPO", kEvtS1200}, {"BDCODCOL", 2},
                                           {"BDSTATUS", kStatusEvtAceito}, {"BDREFARQ", 202606},
                                           {"BDRECIBO", "1.1.0000000000000000899"}, {"BDIDDEMONSTRATIVO", "A13202606000002"}});
        dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
        Executa("1", "10/2026", c.escolha);
        dialogs.VerifyAllShown();
        EXPECT_EQ(Adiantamentos(1, 2), c.gravados);
        EXPECT_EQ(Gravados(1, 202610), c.escolha == 0 ? 2 : 3) << "the others are calculated in every case";
        EXPECT_EQ(Exclusoes("A13202606000002"), c.exclusoes);
    }
}

// December and January are no months of the advance.
TEST_F(CalculoGeralAd13SalarioTest, NotInDecember) {
    Empresa(1, 1);
    TfrCalculoGeralAd13Salario& tela = Abre();
    FormDriver d(tela);
    dialogs.Expect(kTextoDuasParcelas);
    Digita(d, "1", "12/2026");
    dialogs.VerifyAllShown();
    EXPECT_FALSE(d.Enabled("spOK"));
    EXPECT_EQ(Gravados(1, 202612), 0);
    app->DestroyComponent(&tela);
}

// The deletion takes the competence's advances the filters select, never one paid with the
// vacation, and excludes the statements of those it deletes only.
TEST_F(CalculoGeralAd13SalarioTest, DeletionWithTheExclusionsOfWhatItDeletes) {
    Empresa(1, 3);
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    Executa("1", "07/2026");
    ASSERT_EQ(Gravados(1, kJulho), 3);
    db.Execute("update KPXF_EMP_TA13SAL set BDIDDEMONSTRATIVO = 'A1320260700000' || BDCODCOL", {});
    db.Execute("update KPXF_EMP_TA13SAL set BDCALCFERA13 = 'TRUE' where BDCODCOL = 3", {});
    // the three statements were declared by remunerations the government accepted
    for (int colaborador : {1, 2, 3})
        db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", 900 + colaborador}, {"BDCODTIPO", kEvtS1200},
                                           {"BDCODCOL", colaborador}, {"BDSTATUS", kStatusEvtAceito}, {"BDREFARQ", kJulho},
                                           {"BDRECIBO", "1.1.000000000000000090" + std::to_string(colaborador)},
                                           {"BDIDDEMONSTRATIVO", "A1320260700000" + std::to_string(colaborador)}});
    TfrCalculoGeralAd13Salario& tela = Abre();
    tela.FPedeSenhaAdm = false;
    FormDriver d(tela);
    Digita(d, "1", "07/2026");
    tela.SetMultiSelecao(tela.edCODCOL, {1, 3});
    dialogs.Expect("Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?", mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo de exclusão realizado com sucesso!");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Adiantamentos(1, 1), "") << "selected and deleted";
    EXPECT_EQ(Adiantamentos(1, 2), "202607:875.00") << "not selected";
    EXPECT_EQ(Gravados(1, kJulho), 2) << "the one paid with the vacation stays";
    EXPECT_EQ(Exclusoes("A13202607000001"), 1);
    EXPECT_EQ(Exclusoes("A13202607000002"), 0);
    EXPECT_EQ(Exclusoes("A13202607000003"), 0);
    app->DestroyComponent(&tela);
}

// Two cost centres of plan 5, employees 1 to 5 in centre 1 and 6 to 10 in centre 2 (more than a
// few: the company's contracts are read whole), each with July's advance sent to the eSocial.
class ExclusaoAd13PorCentroTest : public CalculoGeralAd13SalarioTest {
protected:
    static constexpr int kColaboradores = 10;
    static constexpr const char* kConfirma = "Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?";
    static int Centro(int colaborador) { return colaborador <= 5 ? 1 : 2; }
    static std::string Demonstrativo(int colaborador) { return "A13202607" + std::to_string(100 + colaborador); }

    ExclusaoAd13PorCentroTest() {
        Empresa(1, kColaboradores);
        db.Insert("TCENTROS", {{"BDCODCENTRO", 5}, {"BDNOME", "Plano"}});
        for (int c : {1, 2})
            db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 5}, {"BDCODTPCC", c}, {"BDNOMCTA", "Centro " + std::to_string(c)}});
        for (int colaborador = 1; colaborador <= kColaboradores; ++colaborador)
            db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDORDEM", 1},
                                           {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2025, 1, 1)}, {"BDCODCENTRO", 5},
                                           {"BDCODTPCC", Centro(colaborador)}});
        dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
        Executa("1", "07/2026");
        dialogs.VerifyAllShown();
        for (int colaborador = 1; colaborador <= kColaboradores; ++colaborador) {
            db.Execute("update KPXF_EMP_TA13SAL set BDIDDEMONSTRATIVO = ? where BDCODCOL = ?",
                       {Demonstrativo(colaborador), colaborador});
            db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", 900 + colaborador}, {"BDCODTIPO", kEvtS1200},
                                               {"BDCODCOL", colaborador}, {"BDSTATUS", kStatusEvtAceito}, {"BDREFARQ", kJulho},
                                               {"BDRECIBO", "1.1.0000000000000000" + std::to_string(900 + colaborador)},
                                               {"BDIDDEMONSTRATIVO", Demonstrativo(colaborador)}});
        }
    }
    // The advances of `centro` deleted with their statements' exclusions (0: none deleted), the
    // others as the run stored them: 3.000,00 x 50 % x 7/12 = 875,00 each.
    void EsperaExcluidoCentro(int centro) {
        for (int colaborador = 1; colaborador <= kColaboradores; ++colaborador) {
            SCOPED_TRACE(colaborador);
            const bool excluido = Centro(colaborador) == centro;
            EXPECT_EQ(Adiantamentos(1, colaborador), excluido ? "" : "202607:875.00");
            EXPECT_EQ(Exclusoes(Demonstrativo(colaborador).c_str()), excluido ? 1 : 0);
        }
    }
};

// The centre typed deletes its own centre's advances and excludes their statements; the other
// centre's stay as they were.
TEST_F(ExclusaoAd13PorCentroTest, TheCostCentreTypedDeletesOnlyItsCentre) {
    ASSERT_EQ(Gravados(1, kJulho), kColaboradores);
    TfrCalculoGeralAd13Salario& tela = Abre();
    tela.FPedeSenhaAdm = false;
    FormDriver d(tela);
    Digita(d, "1", "07/2026");
    d.Fill("edCODTPCC", "2");
    dialogs.Expect(kConfirma, mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo de exclusão realizado com sucesso!");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EsperaExcluidoCentro(2);
    app->DestroyComponent(&tela);
}

// A task deletes with the values it was given, its confirmation answered by them. The deletion asks
// an administrator's authorisation, which nobody can type in a task: the task's user must be an
// administrator himself; another is refused with the reason, nothing deleted.
TEST_F(ExclusaoAd13PorCentroTest, ATaskDeletesWithTheCentreItWasGivenWhenItsUserIsAnAdministrator) {
    const struct {
        bool administrador;
        int excluido;  // the centre deleted, 0: none
        const char* mensagem;
    } casos[] = {
        {false, 0, TfrPadraoCalculo_Geral::kExclusaoSemAdministrador},
        {true, 2, "Processo de exclusão realizado com sucesso!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.administrador ? "administrador" : "outro usuário");
        host.SetUsuario({7, "Ana", c.administrador});
        const nlohmann::ordered_json valores = {
            {"cod_empresa", 1},
            {"edCODTPCC", 2},
            {"referencia", 202607},
            {"acao", "spExcluir"},
            {"respostas", {{"Todos os dados serão excluídos!\rDeseja continuar o processo de exclusão?", "Sim"}}}};
        // the deletion is the run's action: its filters filled, its button pressed by the run
        TUnattendedRun execucao(*app, valores);
        const TUnattendedOutcome fim = execucao.Run("TfrCalculoGeralAd13Salario");
        std::vector<std::string> mensagens;
        for (const auto& ocorrencia : fim.occurrences) mensagens.push_back(ocorrencia.texto);
        EXPECT_THAT(mensagens, ::testing::Contains(std::string(c.mensagem)));
        EXPECT_EQ(fim.concluded, c.excluido != 0);
        EXPECT_EQ(fim.ExitStatus(), c.excluido != 0 ? 0 : 1);
        EXPECT_EQ(modals.Runs("TfrSeguranca"), 0) << "no dialog a task cannot answer";
        EsperaExcluidoCentro(c.excluido);
    }
}

}  // namespace
}  // namespace pm::test
