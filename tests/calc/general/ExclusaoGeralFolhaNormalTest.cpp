#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CalculoGeralTest.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/UserPasswords.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {
namespace {

using ::testing::HasSubstr;

constexpr const char* kConfirma = "Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?";

// Companies 1 and 2 with their month stored, and Carlos, an administrator with his password.
class ExclusaoGeralFolhaNormalTest : public test::CalculoGeralTest {
protected:
    ExclusaoGeralFolhaNormalTest() {
        Empresa(1, 4);
        Empresa(2, 3);
        Calcula("");
        CadastraUsuario(db.Context(), 9, "Carlos", true, "segredo-do-carlos", 1000);
    }
    // An accepted remuneration statement (S-1200) of the employee in the month, of calculation kind
    // `tipo`, with the receipt the government gave it; its log row's code.
    int Enviado(int empresa, int colaborador, int tipo, const char* id) {
        const int codigo = db.QueryValue("select next value for GEN_KPX_ESOCIAL_TARQUIVO from RDB$DATABASE").AsInt32();
        db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", empresa}, {"BDCODIGO", codigo}, {"BDCODTIPO", 11},
                                           {"BDCODCOL", colaborador}, {"BDSTATUS", 2}, {"BDREFARQ", kCompetencia},
                                           {"BDIDDEMONSTRATIVO", id}, {"BDTIPOCALC", tipo}, {"BDRECIBO", Recibo(codigo)}});
        return codigo;
    }
    static std::string Recibo(int codigo) {
        const std::string numero = std::to_string(codigo);
        return "1.1." + std::string(19 - numero.size(), '0') + numero;
    }
    // The administrator's dialog answered with the login and password given, then closed.
    void Autoriza(const char* usuario, const char* senha, bool confirma = true) {
        modals.On("TfrSeguranca", [=](FormDriver& s) {
            s.Fill("edUsuario", usuario).Fill("edSenha", senha).Click("btOK");
            if (!confirma) s.Click("btCancelar");
        });
    }
};

TEST_F(ExclusaoGeralFolhaNormalTest, AnAdministratorAuthorisesTheDeletionOfEveryCompanyAndALockedOneIsNamed) {
    Bloqueia(2, "frCalculoIndividualFolhaNormal");
    // Remuneration statements the government accepted: the deleted month's must be excluded.
    Enviado(1, 1, 1, "FN202603-1-1");
    Enviado(1, 2, 1, "FN202603-1-2");
    Enviado(1, 2, 9, "RS202603-1-2");  // of a termination preview: stays
    Enviado(2, 1, 1, "FN202603-2-1");  // of the locked company: stays
    TfrCalculoGeralFolhaNormal& tela = Abre();
    FormDriver d(tela);
    Digita(d, "");
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirma, mrYes);
    Autoriza("carlos", "segredo-do-carlos");
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "A empresa 2 possui bloqueio nesta competência e não foi excluída. Exclusão realizada nas demais empresas.");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(modals.Runs("TfrSeguranca"), 1);
    EXPECT_EQ(Armazenados(1), 0);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBAFN where BDCODEMP = 1").AsInt32(), 0);
    EXPECT_EQ(Armazenados(2), 3) << "the locked company is not touched";
    const std::vector<std::string> log = Log(1);
    ASSERT_EQ(log.size(), 2u) << "the run's entry and the deletion's";
    EXPECT_EQ(log.back(),
              "Exclusão geral Folha normal\nColaborador(es): Todos\nCompetência: 03/2026\nCentro de custo: \nSindicato: \n"
              "Classe: \nFunção: \nCalcula colaboradores demitidos no mês Não\nCalcula colaboradores transferidos no mês "
              "Sim\nCalcula colaboradores em férias no mês Sim\nCalcula colaboradores em situação no mês Sim\n"
              "Recalcula folhas já gravadas no mês Não\nIndividualização do FGTS Não\n"
              "Usuário administrador que autorizou o processo: Carlos");
    EXPECT_EQ(Log(2).size(), 1u);
    Transaction leitura(db.Context().Connection(), DbContext::ReadOptions());
    const DbRows exclusoes = leitura.Query(
        "select A.BDCODCOL, A.BDIDDEMONSTRATIVO, A.BDCODTIPOEXCLUIDO, A.BDREFARQ, A.BDRECIBO, E.BDRECIBO from "
        "KPX_ESOCIAL_TARQUIVO A join KPX_ESOCIAL_TARQUIVO E on E.BDCODEMP = A.BDCODEMP and E.BDCODIGO = "
        "A.BDCODIGOEXCLUIDO where A.BDCODTIPO = 38 and A.BDSTATUS = 1 order by A.BDCODEMP, A.BDCODCOL");
    leitura.Commit();
    ASSERT_EQ(exclusoes.rows.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(exclusoes.rows[i][0].AsInt32(), i + 1);
        EXPECT_EQ(exclusoes.rows[i][1].AsString(), "FN202603-1-" + std::to_string(i + 1));
        EXPECT_EQ(exclusoes.rows[i][2].AsInt32(), 11) << "of the remuneration event";
        EXPECT_EQ(exclusoes.rows[i][3].AsInt32(), kCompetencia);
        EXPECT_EQ(exclusoes.rows[i][4].AsString(), exclusoes.rows[i][5].AsString()) << "named by its receipt";
    }
}

TEST_F(ExclusaoGeralFolhaNormalTest, ADeletionThatFailsKeepsTheCompanyWholeWithItsExclusionsAndSaysWhatWasDeleted) {
    host.SetUsuario({7, "Ana", true});
    Enviado(2, 1, 1, "FN202603-2-1");
    db.Execute("create exception E_TESTE 'registro em uso'");
    db.Execute("create trigger TR_EXCLUSAO for KPXF_EMP_TFOLHANORMAL before delete as begin "
               "if (old.BDCODEMP = 2 and old.BDCODCOL = 3) then exception E_TESTE; end");
    TfrCalculoGeralFolhaNormal& tela = Abre();
    FormDriver d(tela);
    Digita(d, "");
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirma, mrYes);
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "Erro ao excluir o cálculo de folha normal: Erro do banco de dados (detalhe: exception 1; E_TESTE; "
                   "registro em uso; At trigger 'TR_EXCLUSAO' line: 1, col: 125)\rEmpresas já excluídas: 1.");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Armazenados(1), 0);
    EXPECT_EQ(Armazenados(2), 3) << "nothing of the company that failed";
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = 38").AsInt32(), 0);
    EXPECT_EQ(Log(2).size(), 1u) << "no deletion entry for it";
    EXPECT_EQ(db.QueryValue("select count(*) from TLOG_EVENTOS where BDTIPOACAO = 3").AsInt32(), 1) << "its error entry";
}

TEST_F(ExclusaoGeralFolhaNormalTest, AnExclusionThatCannotBeGeneratedIsListedInsteadOfASuccess) {
    host.SetUsuario({7, "Ana", true});
    const int enviado = Enviado(1, 1, 1, "FN202603-1-1");
    // A digit missing in the company's register: no exclusion can name the employer.
    db.Execute("update TEMPRESAS set BDCNPJEMP = '6119810100011' where BDCODEMP = 1");
    TfrCalculoGeralFolhaNormal& tela = Abre();
    FormDriver d(tela);
    Digita(d, "1");
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirma, mrYes);
    dialogs.ExpectList({"S-3000 do S-1200 do demonstrativo FN202603-1-1 (recibo " + Recibo(enviado) +
                        "): o evento não foi gerado, o valor '6119810100011' de nrInsc não tem o formato do leiaute "
                        "([A-Z0-9]{8}|\\d{11}|[A-Z0-9]{12}\\d{2}) (eSocial/evtExclusao/ideEmpregador/nrInsc)"});
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Armazenados(1), 0) << "the calculations are deleted all the same";
    EXPECT_EQ(db.QueryValue("select BDSTATUS from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = 38 and BDCODIGOEXCLUIDO = ?",
                            {enviado})
                  .AsInt32(),
              kStatusEvtInvalido)
        << "kept to be mended, never sent as it is";
}

TEST_F(ExclusaoGeralFolhaNormalTest, WithoutAnAdministratorsPasswordNothingIsDeleted) {
    TfrCalculoGeralFolhaNormal& tela = Abre();
    FormDriver d(tela);
    Digita(d, "1");
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirma, mrYes);
    Autoriza("Carlos", "errada-de-todo", false);
    dialogs.Expect(TMsgDlgType::mtWarning, "Usuário ou senha inválidos!");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();

    // A login that is no administrator does not authorise, whatever its password.
    CadastraUsuario(db.Context(), 10, "Bia", false, "senha-da-bia", 1000);
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirma, mrYes);
    Autoriza("Bia", "senha-da-bia", false);
    dialogs.Expect(TMsgDlgType::mtWarning, "O usuário informado não é administrador!");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();

    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirma, mrNo);
    d.Click("spExcluir");
    EXPECT_EQ(modals.Runs("TfrSeguranca"), 2);
    EXPECT_EQ(Armazenados(1), 4);
}

TEST_F(ExclusaoGeralFolhaNormalTest, ALockedCompanyTypedAloneIsRefusedWithTheLockMessage) {
    Bloqueia(1, "frCalculoIndividualFolhaNormal");
    host.SetUsuario({7, "Ana", true});
    TfrCalculoGeralFolhaNormal& tela = Abre();
    FormDriver d(tela);
    Digita(d, "1");
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirma, mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "Ana, você não tem permissão para fazer lançamentos nesta conta para esta data. Verifique o bloqueio de "
                   "contas contábeis.");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(modals.Runs("TfrSeguranca"), 0) << "an administrator logged in is not asked again";
    EXPECT_EQ(Armazenados(1), 4);
}

TEST_F(ExclusaoGeralFolhaNormalTest, TheEmployeesTypedAreDeletedAloneAndTheAuditNamesThem) {
    host.SetUsuario({7, "Ana", true});
    TfrCalculoGeralFolhaNormal& tela = Abre();
    FormDriver d(tela);
    Digita(d, "1");
    tela.SetMultiSelecao(tela.edCODCOL, {2, 4});
    d.Check("ckRecalculaFolhas", true).Check("ckManterVerbas", true);
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirma, mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo de exclusão realizado com sucesso!");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_FALSE(Armazenado(1, 2));
    EXPECT_FALSE(Armazenado(1, 4));
    EXPECT_TRUE(Armazenado(1, 1));
    EXPECT_TRUE(Armazenado(1, 3));
    EXPECT_EQ(Armazenados(2), 3);
    const std::string log = Log(1).back();
    EXPECT_THAT(log, HasSubstr("Colaborador(es): 2, 4\n"));
    EXPECT_THAT(log, HasSubstr("Recalcula folhas já gravadas no mês Sim\nManter verbas Sim\nIndividualização do FGTS Não"));
    EXPECT_THAT(log, ::testing::Not(HasSubstr("administrador")));
}

}  // namespace
}  // namespace pm
