/*
 * Takes register screens through whole working sessions of typing, saving, finding, walking,
 * deleting and closing, and reads the outcome back from the database as well as from the screen.
 * Apart from the test of a user without rights, a test grants rights, opens the screen, drives it
 * with a FormDriver and announces each dialog before the step that raises it. Other workstations
 * are played by a second DbContext or by direct inserts. Two screens declared further down add a
 * grid with a manager of its own beside the record's manager, and a manager that keeps a diary
 * shows what a closing screen leaves behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TfrCadastro_Padrao_Grid_VEK.h"
#include "support/DbScreenTest.h"
#include "support/HeldTable.h"
#include "support/TestScreens.h"
#include "platform/db/DbRows.h"

namespace pm {
namespace local_platform_vekcontrols_forms_CadastroTest {
namespace {

using ::testing::ElementsAre;
using test::TfrCadMensagemTeste;

const TPermissoes kTodas{TPrivilegio::Inclusao, TPrivilegio::Alteracao, TPrivilegio::Exclusao, TPrivilegio::Consulta};

class CadastroTest : public test::DbScreenTest {
protected:
    void SetUp() override {
        // Registers the screen's class by name, which is how CarregaForm is asked for it in the
        // test without rights.
        classes.RegisterUnit(ClassUnit<TfrCadMensagemTeste>("uCadMensagemTeste", TClassKind::Screen, "Cadastro de mensagens"));
    }
    std::string Descricao(int codigo) {
        // max() makes the query return one row even when the code is not stored. The value is null
        // then and becomes the marker, so a test can compare a missing record as plain text.
        DbValue v = db.QueryValue("select max(BDDESCMEN) from KPX_BASE_TMENSAGENS where BDCODMEN = ?", {codigo});
        return v.IsNull() ? "<sem registro>" : v.AsString();
    }
    int Mensagens() { return db.QueryValue("select count(*) from KPX_BASE_TMENSAGENS").AsInt32(); }
    // Kind and text of each audit entry of the register, in order.
    std::vector<std::string> Log() {
        // A new read transaction for each call, so that what earlier steps committed can be seen.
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
    // The saved record stays on the screen and passes from inclusion to alteration, so a further
    // save would change it and not insert it again.
    EXPECT_EQ(tela->sbStatus->SimpleText(), "Alteração");
    d.Close();

    // Found again in a new screen: its fields come back, for alteration.
    tela = Open<TfrCadMensagemTeste>();
    // A driver is bound to the screen it was made with, so the reopened screen needs one of its
    // own.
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

    // Kind 0 is the inclusion, 1 the alteration and 2 the deletion. The alteration entry has just
    // the field that changed, as old -> new, while the other two list all three fields; the
    // deletion shows the description as last saved.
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
    // The code and the memo are filled and the description alone is skipped. The focus is in the
    // memo by then, so finding it in edDESCMEN shows that the refusal moved it there.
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
    // Each case but the last keeps Consulta, so typing code 3 passes and the refusal comes from
    // the action itself. The last one lacks it and is refused while the key is looked up.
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
        // The cases share one database, so the row an earlier case stored is removed first.
        db.Execute("delete from KPX_BASE_TMENSAGENS");
        if (c.existente) db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 3}, {"BDDESCMEN", "Guardada"}});
        // Granting again replaces the rights of the case before: alteration is given in the first
        // case and has to be refused in the second.
        Grant("TfrCadMensagemTeste", c.permissoes);
        auto* tela = Open<TfrCadMensagemTeste>();
        FormDriver d(*tela);
        // The order of the expectation follows the moment of the refusal. Without an action the
        // dialog comes while the key is filled in, so it is announced before; with one it is
        // announced only after the key has passed.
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
        // The screen goes before the next case, which opens it again under other rights.
        tela->Free();
    }
}

TEST_F(CadastroTest, AUserWithoutAnyRightCannotOpenTheScreen) {
    auto* origem = Create<TfrSimples_VEK>(app.get());
    origem->Show();
    dialogs.Expect(TMsgDlgType::mtWarning, "Usuário sem permissão de acesso a esta tela!");
    // The user is told by the dialog, and EAbort then takes the caller out of the opening, with no
    // form left among the open ones.
    EXPECT_THROW(TPackages_Padrao_VEK::CarregaForm("TfrCadMensagemTeste", origem), EAbort);
    EXPECT_EQ(app->FindOpenForm("TfrCadMensagemTeste"), nullptr);
}

TEST_F(CadastroTest, ANewRecordTakesTheNextCodeAndTheFocusGoesToItsFirstField) {
    Grant("TfrCadMensagemTeste", kTodas);
    // The gap between 7 and 40 is there on purpose: the next code is the highest plus one, 41, and
    // not the first free one, 8.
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
    // The first click did not write the record, it only moved it to code 43. As the message asks,
    // a second save is needed to store it, and the other station's row 42 stays as it was.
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
    // Leaving record 1 raises the question. The answer yes saves it first, and only then is record
    // 2 loaded, so both effects are checked after this one step.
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
    // Stored as 30, 10, 20, so that the order of insertion cannot be mistaken for the order of the
    // keys.
    for (int codigo : {30, 10, 20}) db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", codigo}, {"BDDESCMEN", "M" + std::to_string(codigo)}});
    auto* tela = Open<TfrCadMensagemTeste>();
    FormDriver d(*tela);
    struct Passo {
        const char* botao;
        const char* codigo;
    };
    // One continuous walk, where each step starts from the record the step before left: 10, 20,
    // 30, back to 20, and to the last, 30.
    const std::vector<Passo> passos = {
        {"spPrimeiro", "10"}, {"spProximo", "20"}, {"spProximo", "30"}, {"spAnterior", "20"}, {"spUltimo", "30"},
    };
    for (const auto& p : passos) {
        d.Click(p.botao);
        EXPECT_EQ(d.Text("edCODMEN"), p.codigo) << p.botao;
        EXPECT_EQ(d.Text("edDESCMEN"), std::string("M") + p.codigo);
    }
    // On the last record a further step tells the user and stays at 30; it does not go round to
    // 10.
    dialogs.Expect(TMsgDlgType::mtInformation, "Este é o último registro!");
    d.Key(VK_NEXT, ssCtrl);
    EXPECT_EQ(d.Text("edCODMEN"), "30");
}

TEST_F(CadastroTest, ARecordHeldByAnotherWorkstationIsReportedAndNothingIsLost) {
    Grant("TfrCadMensagemTeste", kTodas);
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 1}, {"BDDESCMEN", "Um"}});
    // This workstation waits one second for a row another one holds.
    DbContext lenta(db.Settings(1));
    // The swap comes before Open, so that the screen works on the context with the short wait and
    // the held row is reported after a second.
    host.SetDb(&lenta);
    auto* tela = Open<TfrCadMensagemTeste>();
    FormDriver d(*tela);
    d.Fill("edCODMEN", "1").Fill("edDESCMEN", "Minha versão");

    // A context of its own brings a connection of its own, which is what makes this count as
    // another workstation.
    DbContext outra(db.Settings(1));
    Transaction segura(outra.Connection(), outra.WriteOptions());
    // The update is left uncommitted, so the row stays locked until the Rollback below.
    segura.Execute("update KPX_BASE_TMENSAGENS set BDDESCMEN = 'Da outra' where BDCODMEN = 1");
    dialogs.Expect(TMsgDlgType::mtError, "O registro não foi gravado: registro em uso por outro usuário");
    d.Click("spOK");
    // Undoing the other station's change frees the row and leaves it as Um, so the second save
    // meets neither a lock nor a newer version.
    segura.Rollback();
    EXPECT_EQ(d.Text("edDESCMEN"), "Minha versão") << "what was typed stays to be saved again";
    d.Click("spOK");
    EXPECT_EQ(Descricao(1), "Minha versão");
    // The screen goes while lenta is still alive, and the host gets the fixture's context back
    // before lenta, a local, is destroyed at the end of the test.
    tela->Free();
    host.SetDb(&db.Context());
}

TEST_F(CadastroTest, ASaveOrDeleteWhoseAuditEntryFailsLeavesTheRecordAsItWas) {
    Grant("TfrCadMensagemTeste", kTodas);
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 1}, {"BDDESCMEN", "Um"}});
    // Only the audit table is held, so the register's own table could still be written. A record
    // saved apart from its audit entry would therefore show up in the checks below.
    test::HeldTable preso(db, host, "TLOG_EVENTOS");
    auto* tela = Open<TfrCadMensagemTeste>();
    FormDriver d(*tela);

    d.Fill("edCODMEN", "12").Fill("edDESCMEN", "Novo");
    dialogs.Expect(TMsgDlgType::mtError, "O registro não foi gravado: o log de auditoria falhou: " + test::HeldTable::AuditEntryFailure(1));
    d.Click("spOK");
    EXPECT_EQ(Descricao(12), "<sem registro>");
    EXPECT_EQ(d.Text("edDESCMEN"), "Novo") << "what was typed stays to be saved again";
    // Cancelling drops the unsaved record. Otherwise going to code 1 would first bring the
    // question about changes not saved.
    d.Key('Z', ssCtrl);

    d.Fill("edCODMEN", "1").Fill("edDESCMEN", "Alterado");
    dialogs.Expect(TMsgDlgType::mtError, "O registro não foi gravado: o log de auditoria falhou: " + test::HeldTable::AuditEntryFailure(1));
    d.Click("spOK");
    EXPECT_EQ(Descricao(1), "Um");
    d.Key('Z', ssCtrl);

    // Two dialogs for one key press: the deletion is confirmed first and fails afterwards, when
    // its audit entry cannot be written.
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    dialogs.Expect(TMsgDlgType::mtError, "O registro não foi excluído: o log de auditoria falhou: " + test::HeldTable::AuditEntryFailure(1));
    d.Key(VK_DELETE, ssCtrl);
    EXPECT_EQ(Descricao(1), "Um");
    EXPECT_EQ(d.Text("edDESCMEN"), "Um");
    // None of the three failed actions, inclusion, alteration and deletion, has left an entry.
    EXPECT_THAT(Log(), ElementsAre());
    tela->Free();
}

}  // namespace
}  // namespace
}  // namespace pm

namespace pm {
namespace local_platform_vekcontrols_forms_CadastroTest {
namespace {

// A register whose grid lists every record.
class TfrCadMensagemGradeTeste : public TfrCadastro_Padrao_Grid_VEK {
public:
    explicit TfrCadMensagemGradeTeste(TComponent* owner) : TfrCadastro_Padrao_Grid_VEK(owner) {
        // Made before the two calls of Campo, which dereference it.
        ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
        // Campo makes the label and the edit and fills in both pointers, which are set nowhere
        // else in the class.
        Campo(*ContainerFolha, "BDCODMEN", lbCODMEN, "Código:", edCODMEN, "edCODMEN").SetNovoCodigo();
        Campo(*ContainerFolha, "BDDESCMEN", lbDESCMEN, "* Descrição:", edDESCMEN, "edDESCMEN").SetObrigatorio();
    }
    TLabel* lbCODMEN;
    TEdit_Codigo_Padrao* edCODMEN;
    TLabel* lbDESCMEN;
    TEdit* edDESCMEN;
    TFieldsContainerFolha* ContainerFolha;

protected:
    // This manager lists the rows of the grid and is kept apart from mensagens_, which serves the
    // fields, so moving one does not move the other. Possui keeps the object, and the member is a
    // plain pointer to it.
    TDAOFactory* SetDAOFactory() override {
        lista_ = Possui(TMensagensMGR::CreateMgr(Servico<DbContext>(), this, false));
        return lista_;
    }
    void FormCreate() override {
        TfrCadastro_Padrao_Grid_VEK::FormCreate();
        mensagens_ = Possui(TMensagensMGR::CreateMgr(Servico<DbContext>(), this, true));
        SetFieldsContainer(*mensagens_, *ContainerFolha);
    }

private:
    TMensagensMGR* lista_ = nullptr;
    TMensagensMGR* mensagens_ = nullptr;
};

TEST_F(CadastroTest, TheGridOfTheRegisterListsTheRecordsAndFollowsEverySave) {
    Grant("TfrCadMensagemGradeTeste", kTodas);
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 1}, {"BDDESCMEN", "Um"}});
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 2}, {"BDDESCMEN", "Dois"}});
    auto* tela = Open<TfrCadMensagemGradeTeste>();
    FormDriver d(*tela);
    // Reads the cells again on each call, so it shows the grid as it is after the step before. Row
    // 0 holds the titles, so the records start at row 1.
    auto linhas = [&] {
        std::vector<std::string> out;
        for (int row = 1; row <= tela->grGridCad->LinhasExibidas(); ++row)
            out.push_back(d.Cell("grGridCad", 0, row) + " " + d.Cell("grGridCad", 1, row));
        return out;
    };
    EXPECT_EQ(d.Cell("grGridCad", 1, 0), "Descrição");
    EXPECT_THAT(linhas(), ElementsAre("1 Um", "2 Dois"));

    // Column 1, row 2: selecting a cell brings the record of its row, code 2, into the fields.
    d.SelectCell("grGridCad", 1, 2);
    EXPECT_EQ(d.Text("edCODMEN"), "2");
    d.Fill("edDESCMEN", "Dois alterado").Key('S', ssCtrl);
    EXPECT_THAT(linhas(), ElementsAre("1 Um", "2 Dois alterado"));
    // The new record takes code 3, one above the highest, and the grid shows it without being
    // reopened.
    d.Key('N', ssCtrl).Fill("edDESCMEN", "Três").Key('S', ssCtrl);
    EXPECT_THAT(linhas(), ElementsAre("1 Um", "2 Dois alterado", "3 Três"));

    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    // Row 1 holds code 1 at this point, so F3 asks about that record and deletes it.
    d.SelectCell("grGridCad", 0, 1).Key(VK_F3);
    EXPECT_THAT(linhas(), ElementsAre("2 Dois alterado", "3 Três"));
    EXPECT_EQ(Mensagens(), 2);
}

// A manager that tells, when it goes, how much of its screen was still there and whether it
// held writes not committed.
class TGerenciadorVigiado : public test::TTabelaMGR {
public:
    TGerenciadorVigiado(DbContext& db, TComponent* tela, bool cad, std::string nome, std::vector<std::string>& diario)
        : TTabelaMGR(db, tela, cad, "KPX_BASE_TMENSAGENS"), nome_(std::move(nome)), diario_(diario) {}
    // Runs before the base class's destructor, so HasPendingWrites still tells of writes that have
    // not been undone yet. The owner has to be alive enough to be asked for its component count,
    // so the screen must let go of its managers before it is gone itself.
    ~TGerenciadorVigiado() override {
        diario_.push_back(nome_ + ": " + std::to_string(Owner()->ComponentCount()) + " componente(s) na tela, " +
                          (HasPendingWrites() ? "com" : "sem") + " gravações pendentes");
    }

private:
    std::string nome_;
    // A reference to the test's vector, which has to outlive the screen and its managers because
    // the last lines are written while they are destroyed.
    std::vector<std::string>& diario_;
};

// A register of messages with a grid, on a panel, whose button writes a row through the record's
// manager and stops before the commit, as a step that fails half-way.
class TfrCadPendenteTeste : public TfrCadastro_Padrao_Grid_VEK {
public:
    TfrCadPendenteTeste(TComponent* owner, std::vector<std::string>& diario) : TfrCadastro_Padrao_Grid_VEK(owner), diario_(diario) {
        // Made first, because both calls of Campo below take it as the parent of their label and
        // edit.
        pnDados = Add<TPanel>("pnDados");
        ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
        Campo(*ContainerFolha, "BDCODMEN", lbCODMEN, "Código:", edCODMEN, "edCODMEN", pnDados).SetNovoCodigo();
        Campo(*ContainerFolha, "BDDESCMEN", lbDESCMEN, "* Descrição:", edDESCMEN, "edDESCMEN", pnDados).SetObrigatorio();
        ContainerFolha->SetGrid(grGridCad);
        spMeiaGravacao = Add<TSpeedButton>("spMeiaGravacao", tbPadrao);
        // The handler reads mensagens_ when the button is clicked. In this constructor the pointer
        // is still null, as FormCreate sets it later.
        spMeiaGravacao->OnClick = [this](TObject*) {
            mensagens_->OpenEmpty();
            mensagens_->Append();
            mensagens_->FN("BDCODMEN").SetAsInteger(77);
            mensagens_->FN("BDDESCMEN").SetAsString("Sem commit");
            // Ends at Post on purpose: row 77 is written but not committed, so the manager keeps a
            // transaction open.
            mensagens_->Post();
        };
    }
    TPanel* pnDados;
    TLabel* lbCODMEN;
    TEdit_Codigo_Padrao* edCODMEN;
    TLabel* lbDESCMEN;
    TEdit* edDESCMEN;
    TFieldsContainerFolha* ContainerFolha;
    TSpeedButton* spMeiaGravacao;

    TDAOFactory* Mensagens() const { return mensagens_; }

protected:
    TDAOFactory* SetDAOFactory() override {
        return Possui(std::make_unique<TGerenciadorVigiado>(Servico<DbContext>(), this, false, "grade", diario_));
    }
    void FormCreate() override {
        // The base step goes first, and the grid's manager is already kept when the record's
        // manager is added. That makes registro the last one kept and the first to go, the order
        // the diary is checked for.
        TfrCadastro_Padrao_Grid_VEK::FormCreate();
        mensagens_ = Possui(std::make_unique<TGerenciadorVigiado>(Servico<DbContext>(), this, true, "registro", diario_));
        SetFieldsContainer(*mensagens_, *ContainerFolha);
    }

private:
    std::vector<std::string>& diario_;
    TGerenciadorVigiado* mensagens_ = nullptr;
};

// The transactions the test's connection holds open.
int TransacoesAbertas(test::TestDatabase& db) {
    // The transaction this query runs in is counted too, so the number is of use only when
    // compared with an earlier one taken the same way.
    return db.QueryValue("select count(*) from MON$TRANSACTIONS where MON$ATTACHMENT_ID = CURRENT_CONNECTION").AsInt32();
}

TEST_F(CadastroTest, ThreeStepsMakeAFieldItsLabelAndItsColumn) {
    Grant("TfrCadPendenteTeste", kTodas);
    std::vector<std::string> diario;
    // Create passes the diary on to the constructor, and the screen is then shown by hand.
    auto* tela = Create<TfrCadPendenteTeste>(app.get(), diario);
    tela->Show();
    FormDriver d(*tela);
    EXPECT_EQ(d.Caption("lbDESCMEN"), "* Descrição:");
    EXPECT_EQ(tela->lbDESCMEN->Parent(), tela->pnDados);
    EXPECT_EQ(tela->edDESCMEN->Parent(), tela->pnDados);
    const TCampoContainer* campo = tela->ContainerFolha->Campo("BDDESCMEN");
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(campo->Controle(), tela->edDESCMEN);
    EXPECT_EQ(campo->Label(), tela->lbDESCMEN);
    EXPECT_EQ(campo->Caption(), "Descrição") << "the label names the field";
    EXPECT_EQ(d.Cell("grGridCad", 1, 0), "Descrição") << "and titles its grid column";
    EXPECT_EQ(d.FocusedName(), "edCODMEN");
    d.Key(VK_TAB);
    EXPECT_EQ(d.FocusedName(), "edDESCMEN") << "the edits in the order they were made";

    // The message names the field by its label, without the asterisk and the colon of the caption.
    dialogs.Expect(TMsgDlgType::mtWarning, "O campo ^Descrição é obrigatório!");
    d.Fill("edCODMEN", "8").Click("spOK");
    d.Fill("edDESCMEN", "Bem-vindo").Click("spOK");
    EXPECT_EQ(Descricao(8), "Bem-vindo");
    tela->Free();
}

// The managers go after everything that reads them, the last kept first, and the writes one
// of them did not commit are undone: nothing of them stays in the database nor open on it.
TEST_F(CadastroTest, AScreenClosedWithWritesNotCommittedLeavesNothingBehind) {
    Grant("TfrCadPendenteTeste", kTodas);
    // Taken before the screen exists. The later check for exactly one more therefore also shows
    // that the open screen holds no transaction beyond that of the write.
    const int abertas = TransacoesAbertas(db);
    std::vector<std::string> diario;
    auto* tela = Create<TfrCadPendenteTeste>(app.get(), diario);
    tela->Show();
    // Tells whether the screen still exists without touching tela, which may dangle once the
    // screen is closed.
    TWeakRef<TfrCadPendenteTeste> viva(tela);
    FormDriver d(*tela);
    d.Click("spMeiaGravacao");
    ASSERT_TRUE(tela->Mensagens()->HasPendingWrites());
    EXPECT_EQ(TransacoesAbertas(db), abertas + 1) << "the write waits in a transaction of its own";

    d.Close();
    // Runs what the close left in the queue, so that the screen and its managers are gone before
    // viva and the diary are read.
    app->ProcessMessages();
    EXPECT_EQ(viva.Get(), nullptr);
    // Both lines count 0 components, so the controls went before either manager. The record's
    // manager still held its write at that moment, which means that its own destruction is what
    // undid it.
    EXPECT_THAT(diario, ElementsAre("registro: 0 componente(s) na tela, com gravações pendentes",
                                    "grade: 0 componente(s) na tela, sem gravações pendentes"));
    EXPECT_EQ(Mensagens(), 0);
    EXPECT_EQ(TransacoesAbertas(db), abertas) << "the transaction of the write is gone";
    // Another workstation takes the key at once: no lock was left on it.
    DbContext outra(db.Settings(1));
    Transaction grava(outra.Connection(), outra.WriteOptions());
    // The same key 77 as the abandoned row: a row left behind would make this insert a duplicate,
    // and a lock left behind would make it fail after a second.
    grava.Execute("insert into KPX_BASE_TMENSAGENS (BDCODMEN, BDDESCMEN) values (77, 'Da outra')");
    grava.Commit();
    EXPECT_EQ(Descricao(77), "Da outra");
}

}  // namespace
}  // namespace
}  // namespace pm
