#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols/Loader.h"
#include "support/DbScreenTest.h"
#include "support/HeldTable.h"
#include "support/TestScreens.h"

namespace pm {
namespace {

using ::testing::ElementsAre;
using test::TfrCadMensagemTeste;

const TPermissoes kTodas{TPrivilegio::Inclusao, TPrivilegio::Alteracao, TPrivilegio::Exclusao, TPrivilegio::Consulta};

class CadastroTest : public test::DbScreenTest {
protected:
    void SetUp() override {
        classes.RegisterUnit(ClassUnit<TfrCadMensagemTeste>("uCadMensagemTeste", TClassKind::Screen, "Cadastro de mensagens"));
    }
    std::string Descricao(int codigo) {
        DbValue v = db.QueryValue("select max(BDDESCMEN) from KPX_BASE_TMENSAGENS where BDCODMEN = ?", {codigo});
        return v.IsNull() ? "<sem registro>" : v.AsString();
    }
    int Mensagens() { return db.QueryValue("select count(*) from KPX_BASE_TMENSAGENS").AsInt32(); }
    // Kind and text of each audit entry of the register, in order.
    std::vector<std::string> Log() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query(
            "select BDTIPOACAO, BDDADOSPRINCIPAIS, BDTEXTO from TLOG_EVENTOS where BDFORM = 'TfrCadMensagemTeste' "
            "and BDTABELA = 'KPX_BASE_TMENSAGENS' order by BDCODLOG");
        std::vector<std::string> out;
        for (size_t i = 0; i < rows.rows.size(); ++i)
            out.push_back(rows.At(i, "BDTIPOACAO").AsString() + " " + rows.At(i, "BDDADOSPRINCIPAIS").AsString() + " | " +
                          rows.At(i, "BDTEXTO").AsString());
        return out;
    }
};

TEST_F(CadastroTest, ARecordIsTypedSavedFoundChangedAndDeletedWithItsAuditTrail) {
    Grant("TfrCadMensagemTeste", kTodas);
    auto* tela = Open<TfrCadMensagemTeste>();
    FormDriver d(*tela);
    EXPECT_EQ(d.FocusedName(), "edCODMEN");

    // A key not stored yet starts a new record with it.
    d.Fill("edCODMEN", "12");
    EXPECT_EQ(d.FocusedName(), "edDESCMEN");
    EXPECT_EQ(tela->sbStatus->SimpleText(), "Inclusão");
    d.Fill("edDESCMEN", "Feliz aniversário").Type("mmTXTMEN", "Parabéns!").Click("spOK");
    EXPECT_EQ(Descricao(12), "Feliz aniversário");
    EXPECT_EQ(tela->sbStatus->SimpleText(), "Alteração");
    d.Close();

    // Found again in a new screen: its fields come back, for alteration.
    tela = Open<TfrCadMensagemTeste>();
    FormDriver d2(*tela);
    d2.Fill("edCODMEN", "12");
    EXPECT_EQ(d2.Text("edDESCMEN"), "Feliz aniversário");
    EXPECT_EQ(d2.Text("mmTXTMEN"), "Parabéns!");
    EXPECT_EQ(tela->sbStatus->SimpleText(), "Alteração");
    d2.Fill("edDESCMEN", "Feliz aniversário, colaborador").Key('S', ssCtrl);
    EXPECT_EQ(Descricao(12), "Feliz aniversário, colaborador");

    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    d2.Key(VK_DELETE, ssCtrl);
    EXPECT_EQ(Mensagens(), 0);
    EXPECT_EQ(d2.Text("edCODMEN"), "");
    EXPECT_EQ(d2.Text("edDESCMEN"), "");
    EXPECT_EQ(d2.FocusedName(), "edCODMEN");

    EXPECT_THAT(Log(), ElementsAre("0 BDCODMEN=12 | [Inclusão] Código: 12\n[Inclusão] Descrição: Feliz aniversário\n"
                                   "[Inclusão] Texto: Parabéns!",
                                   "1 BDCODMEN=12 | [Alteração] Descrição: Feliz aniversário -> Feliz aniversário, colaborador",
                                   "2 BDCODMEN=12 | [Exclusão] Código: 12\n[Exclusão] Descrição: Feliz aniversário, colaborador\n"
                                   "[Exclusão] Texto: Parabéns!"));
}

TEST_F(CadastroTest, ARequiredFieldLeftEmptyRefusesTheSaveAndTakesTheFocus) {
    Grant("TfrCadMensagemTeste", kTodas);
    auto* tela = Open<TfrCadMensagemTeste>();
    FormDriver d(*tela);
    d.Fill("edCODMEN", "5").Type("mmTXTMEN", "Sem descrição");
    dialogs.Expect(TMsgDlgType::mtWarning, "O campo ^Descrição é obrigatório!");
    d.Click("spOK");
    EXPECT_EQ(d.FocusedName(), "edDESCMEN");
    EXPECT_EQ(Mensagens(), 0);
    EXPECT_EQ(tela->ContainerFolha->Estado(), TEstadoRegistro::Inclusao) << "what was typed stays";
    d.Fill("edDESCMEN", "Agora sim").Click("spOK");
    EXPECT_EQ(Descricao(5), "Agora sim");
}

// Each refusal says which right is missing, and nothing is written.
TEST_F(CadastroTest, EachActionNeedsItsRightOnTheScreen) {
    struct Caso {
        const char* nome;
        TPermissoes permissoes;
        bool existente;
        std::function<void(FormDriver&)> acao;  // none: the refusal comes when the key is looked up
        const char* mensagem;
    };
    const std::vector<Caso> casos = {
        {"inclusion", {TPrivilegio::Consulta, TPrivilegio::Alteracao}, false,
         [](FormDriver& d) { d.Fill("edDESCMEN", "Nova").Click("spOK"); },
         "Usuário sem permissão para incluir registros nesta tela!"},
        {"alteration", {TPrivilegio::Consulta, TPrivilegio::Inclusao}, true,
         [](FormDriver& d) { d.Fill("edDESCMEN", "Mudada").Click("spOK"); },
         "Usuário sem permissão para alterar registros nesta tela!"},
        {"deletion", TPermissoes{TPrivilegio::Consulta}, true, [](FormDriver& d) { d.Click("spExcluir"); },
         "Usuário sem permissão para excluir registros nesta tela!"},
        {"looking up", TPermissoes{TPrivilegio::Inclusao}, true, nullptr,
         "Usuário sem permissão para consultar registros nesta tela!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db.Execute("delete from KPX_BASE_TMENSAGENS");
        if (c.existente) db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 3}, {"BDDESCMEN", "Guardada"}});
        Grant("TfrCadMensagemTeste", c.permissoes);
        auto* tela = Open<TfrCadMensagemTeste>();
        FormDriver d(*tela);
        if (!c.acao) dialogs.Expect(TMsgDlgType::mtWarning, c.mensagem);
        d.Fill("edCODMEN", "3");
        if (c.acao) {
            dialogs.Expect(TMsgDlgType::mtWarning, c.mensagem);
            c.acao(d);
        } else {
            EXPECT_EQ(d.Text("edDESCMEN"), "") << "a record the user may not see is not shown";
        }
        dialogs.VerifyAllShown();
        EXPECT_EQ(Descricao(3), c.existente ? "Guardada" : "<sem registro>");
        tela->Free();
    }
}

TEST_F(CadastroTest, AUserWithoutAnyRightCannotOpenTheScreen) {
    auto* origem = Create<TfrSimples_VEK>(app.get());
    origem->Show();
    dialogs.Expect(TMsgDlgType::mtWarning, "Usuário sem permissão de acesso a esta tela!");
    EXPECT_THROW(TPackages_Padrao_VEK::CarregaForm("TfrCadMensagemTeste", origem), EAbort);
    EXPECT_EQ(app->FindOpenForm("TfrCadMensagemTeste"), nullptr);
}

TEST_F(CadastroTest, ANewRecordTakesTheNextCodeAndTheFocusGoesToItsFirstField) {
    Grant("TfrCadMensagemTeste", kTodas);
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 7}, {"BDDESCMEN", "Sete"}});
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 40}, {"BDDESCMEN", "Quarenta"}});
    auto* tela = Open<TfrCadMensagemTeste>();
    FormDriver d(*tela);
    d.Key('N', ssCtrl);
    EXPECT_EQ(d.Text("edCODMEN"), "41");
    EXPECT_EQ(d.FocusedName(), "edDESCMEN");
    d.Fill("edDESCMEN", "Quarenta e um").Click("spOK");
    EXPECT_EQ(Descricao(41), "Quarenta e um");

    // Leaving the code empty forwards does the same.
    d.Fill("edCODMEN", "");
    EXPECT_EQ(d.Text("edCODMEN"), "42");
    EXPECT_EQ(tela->ContainerFolha->Estado(), TEstadoRegistro::Inclusao);
    // Another workstation takes that code meanwhile: the record gets the next one.
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 42}, {"BDDESCMEN", "Da outra estação"}});
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "O código gerado já foi usado em outra estação; o registro ganhou o código 43. Grave novamente.");
    d.Fill("edDESCMEN", "Minha").Click("spOK");
    EXPECT_EQ(Descricao(42), "Da outra estação");
    d.Click("spOK");
    EXPECT_EQ(Descricao(43), "Minha");
}

TEST_F(CadastroTest, ChangesNotSavedAreOfferedBeforeTheRecordIsLeft) {
    Grant("TfrCadMensagemTeste", kTodas);
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 1}, {"BDDESCMEN", "Um"}});
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 2}, {"BDDESCMEN", "Dois"}});
    auto* tela = Open<TfrCadMensagemTeste>();
    FormDriver d(*tela);
    d.Fill("edCODMEN", "1").Fill("edDESCMEN", "Um alterado");

    dialogs.Expect(TMsgDlgType::mtConfirmation, "O registro foi alterado. Deseja gravar as alterações?", mrYes);
    d.Fill("edCODMEN", "2");
    EXPECT_EQ(Descricao(1), "Um alterado");
    EXPECT_EQ(d.Text("edDESCMEN"), "Dois");

    d.Fill("edDESCMEN", "Dois alterado");
    dialogs.Expect(TMsgDlgType::mtConfirmation, "O registro foi alterado. Deseja gravar as alterações?", mrNo);
    d.Close();
    EXPECT_EQ(Descricao(2), "Dois") << "answered no: discarded";
    EXPECT_EQ(app->FindOpenForm("TfrCadMensagemTeste"), nullptr);

    // Leaving a field upwards looks nothing up.
    tela = Open<TfrCadMensagemTeste>();
    FormDriver d2(*tela);
    d2.Type("edCODMEN", "1").ShiftTab();
    EXPECT_EQ(tela->ContainerFolha->Estado(), TEstadoRegistro::Vazio);
    d2.Fill("edCODMEN", "1");
    EXPECT_EQ(d2.Text("edDESCMEN"), "Um alterado");
    d2.Fill("edDESCMEN", "Descartado").Key('Z', ssCtrl);
    EXPECT_EQ(d2.Text("edDESCMEN"), "Um alterado") << "cancel shows the record as stored";
}

TEST_F(CadastroTest, TheToolbarWalksTheRecordsInKeyOrder) {
    Grant("TfrCadMensagemTeste", kTodas);
    for (int codigo : {30, 10, 20}) db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", codigo}, {"BDDESCMEN", "M" + std::to_string(codigo)}});
    auto* tela = Open<TfrCadMensagemTeste>();
    FormDriver d(*tela);
    struct Passo {
        const char* botao;
        const char* codigo;
    };
    const std::vector<Passo> passos = {
        {"spPrimeiro", "10"}, {"spProximo", "20"}, {"spProximo", "30"}, {"spAnterior", "20"}, {"spUltimo", "30"},
    };
    for (const auto& p : passos) {
        d.Click(p.botao);
        EXPECT_EQ(d.Text("edCODMEN"), p.codigo) << p.botao;
        EXPECT_EQ(d.Text("edDESCMEN"), std::string("M") + p.codigo);
    }
    dialogs.Expect(TMsgDlgType::mtInformation, "Este é o último registro!");
    d.Key(VK_NEXT, ssCtrl);
    EXPECT_EQ(d.Text("edCODMEN"), "30");
}

TEST_F(CadastroTest, ARecordHeldByAnotherWorkstationIsReportedAndNothingIsLost) {
    Grant("TfrCadMensagemTeste", kTodas);
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 1}, {"BDDESCMEN", "Um"}});
    // This workstation waits one second for a row another one holds.
    DbContext lenta(db.Settings(1));
    host.SetDb(&lenta);
    auto* tela = Open<TfrCadMensagemTeste>();
    FormDriver d(*tela);
    d.Fill("edCODMEN", "1").Fill("edDESCMEN", "Minha versão");

    DbContext outra(db.Settings(1));
    Transaction segura(outra.Connection(), outra.WriteOptions());
    segura.Execute("update KPX_BASE_TMENSAGENS set BDDESCMEN = 'Da outra' where BDCODMEN = 1");
    dialogs.Expect(TMsgDlgType::mtError, "O registro não foi gravado: registro em uso por outro usuário");
    d.Click("spOK");
    segura.Rollback();
    EXPECT_EQ(d.Text("edDESCMEN"), "Minha versão") << "what was typed stays to be saved again";
    d.Click("spOK");
    EXPECT_EQ(Descricao(1), "Minha versão");
    tela->Free();
    host.SetDb(&db.Context());
}

TEST_F(CadastroTest, ASaveOrDeleteWhoseAuditEntryFailsLeavesTheRecordAsItWas) {
    Grant("TfrCadMensagemTeste", kTodas);
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 1}, {"BDDESCMEN", "Um"}});
    test::HeldTable preso(db, host, "TLOG_EVENTOS");
    auto* tela = Open<TfrCadMensagemTeste>();
    FormDriver d(*tela);

    d.Fill("edCODMEN", "12").Fill("edDESCMEN", "Novo");
    dialogs.Expect(TMsgDlgType::mtError, "O registro não foi gravado: o log de auditoria falhou: " + test::HeldTable::AuditEntryFailure(1));
    d.Click("spOK");
    EXPECT_EQ(Descricao(12), "<sem registro>");
    EXPECT_EQ(d.Text("edDESCMEN"), "Novo") << "what was typed stays to be saved again";
    d.Key('Z', ssCtrl);

    d.Fill("edCODMEN", "1").Fill("edDESCMEN", "Alterado");
    dialogs.Expect(TMsgDlgType::mtError, "O registro não foi gravado: o log de auditoria falhou: " + test::HeldTable::AuditEntryFailure(1));
    d.Click("spOK");
    EXPECT_EQ(Descricao(1), "Um");
    d.Key('Z', ssCtrl);

    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    dialogs.Expect(TMsgDlgType::mtError, "O registro não foi excluído: o log de auditoria falhou: " + test::HeldTable::AuditEntryFailure(1));
    d.Key(VK_DELETE, ssCtrl);
    EXPECT_EQ(Descricao(1), "Um");
    EXPECT_EQ(d.Text("edDESCMEN"), "Um");
    EXPECT_THAT(Log(), ElementsAre());
    tela->Free();
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// A register whose grid lists every record.
class TfrCadMensagemGradeTeste : public TfrCadastro_Padrao_Grid_VEK {
public:
    explicit TfrCadMensagemGradeTeste(TComponent* owner) : TfrCadastro_Padrao_Grid_VEK(owner) {
        lbCODMEN = Add<TLabel>("lbCODMEN");
        lbCODMEN->SetCaption("Código:");
        edCODMEN = Add<TEdit_Codigo_Padrao>("edCODMEN");
        lbDESCMEN = Add<TLabel>("lbDESCMEN");
        lbDESCMEN->SetCaption("* Descrição:");
        edDESCMEN = Add<TEdit>("edDESCMEN");
        ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
        ContainerFolha->Add("BDCODMEN", edCODMEN, lbCODMEN).SetNovoCodigo();
        ContainerFolha->Add("BDDESCMEN", edDESCMEN, lbDESCMEN).SetObrigatorio();
    }
    TLabel* lbCODMEN;
    TEdit_Codigo_Padrao* edCODMEN;
    TLabel* lbDESCMEN;
    TEdit* edDESCMEN;
    TFieldsContainerFolha* ContainerFolha;

protected:
    TDAOFactory* SetDAOFactory() override {
        lista_ = TMensagensMGR::CreateMgr(*Host().Db(), this, false);
        return lista_.get();
    }
    void FormCreate() override {
        TfrCadastro_Padrao_Grid_VEK::FormCreate();
        mensagens_ = TMensagensMGR::CreateMgr(*Host().Db(), this, true);
        SetFieldsContainer(*mensagens_, *ContainerFolha);
    }

private:
    std::unique_ptr<TMensagensMGR> lista_;
    std::unique_ptr<TMensagensMGR> mensagens_;
};

TEST_F(CadastroTest, TheGridOfTheRegisterListsTheRecordsAndFollowsEverySave) {
    Grant("TfrCadMensagemGradeTeste", kTodas);
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 1}, {"BDDESCMEN", "Um"}});
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 2}, {"BDDESCMEN", "Dois"}});
    auto* tela = Open<TfrCadMensagemGradeTeste>();
    FormDriver d(*tela);
    auto linhas = [&] {
        std::vector<std::string> out;
        for (int row = 1; row <= tela->grGridCad->LinhasExibidas(); ++row)
            out.push_back(d.Cell("grGridCad", 0, row) + " " + d.Cell("grGridCad", 1, row));
        return out;
    };
    EXPECT_EQ(d.Cell("grGridCad", 1, 0), "Descrição");
    EXPECT_THAT(linhas(), ElementsAre("1 Um", "2 Dois"));

    d.SelectCell("grGridCad", 1, 2);
    EXPECT_EQ(d.Text("edCODMEN"), "2");
    d.Fill("edDESCMEN", "Dois alterado").Key('S', ssCtrl);
    EXPECT_THAT(linhas(), ElementsAre("1 Um", "2 Dois alterado"));
    d.Key('N', ssCtrl).Fill("edDESCMEN", "Três").Key('S', ssCtrl);
    EXPECT_THAT(linhas(), ElementsAre("1 Um", "2 Dois alterado", "3 Três"));

    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    d.SelectCell("grGridCad", 0, 1).Key(VK_F3);
    EXPECT_THAT(linhas(), ElementsAre("2 Dois alterado", "3 Três"));
    EXPECT_EQ(Mensagens(), 2);
}

}  // namespace
}  // namespace pm
