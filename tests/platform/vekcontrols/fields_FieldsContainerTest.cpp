/*
 * Checks how a container field turns a control's content into a column value and an audit text and
 * back, how a detail manager shares its master's transaction, and in which order a container calls
 * its events. The first fixture makes bare controls on an empty screen and wraps them in
 * TCampoContainer objects, while its last test works on two table managers instead. The second
 * fixture opens a whole register screen and hangs recording handlers on its container. Its tests
 * switch two flags between clicks to veto a save and then let the same record through.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/EDatabaseError.h"
#include "platform/vekcontrols/TCampoContainer.h"
#include "platform/vekcontrols/TFieldsContainer.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "support/DbScreenTest.h"
#include "support/TestScreens.h"
#include "platform/core/EConvertError.h"

namespace pm {
namespace local_platform_vekcontrols_fields_FieldsContainerTest {
namespace {

class TfrCamposTeste : public TfrSimples_VEK {
public:
    using TfrSimples_VEK::TfrSimples_VEK;
};

class FieldsContainerTest : public test::DbScreenTest {
protected:
    // Member initialisers run in declaration order, and container is created with tela, so tela
    // has to stay above it.
    TfrCamposTeste* tela = Create<TfrCamposTeste>(app.get());
    TFieldsContainer* container = Create<TFieldsContainer>(tela);
    int n = 0;
    template <class T>
    T* Controle() {
        // The counter gives each control a name of its own, controle1, controle2 and so on,
        // however many a test makes on the one screen.
        return tela->Add<T>("controle" + std::to_string(++n));
    }
};

// Each kind of control against the column value it stands for, both ways.
TEST_F(FieldsContainerTest, EachControlGivesAndShowsItsColumnsValue) {
    struct Caso {
        const char* nome;
        // Called inside the loop, so each control is made when its case runs and not while the
        // table is being built.
        std::function<TControl*()> cria;
        std::string digitado;   // the control's text as a person left it
        DbValue valor;          // what the column receives
        std::string texto;      // what the audit line shows
        DbValue carregado;      // a stored value loaded back
        std::string mostrado;   // the text it shows then
    };
    const auto data = [] { return TDateTime_VEK::FromYmd(2026, 3, 5); };
    const std::vector<Caso> casos = {
        {"code", [&] { return Controle<TEdit_Codigo_Padrao>(); }, "15", 15, "15", 20, "20"},
        {"empty code", [&] { return Controle<TEdit_Codigo_Padrao>(); }, "", DbValue(), "", DbValue(), ""},
        {"competence",
         [&] {
             auto* e = Controle<TEdit_Date_Padrao_VEK>();
             // A competence is stored as year times 100 plus month: 03/2026 gives 202603, and
             // 202512 loads back as 12/2025.
             e->SetTipo(TTipoData::tdCompetencia);
             return e;
         },
         "03/2026", 202603, "03/2026", 202512, "12/2025"},
        {"date", [&] { return Controle<TEdit_Date_Padrao_VEK>(); }, "05/03/2026", data(), "05/03/2026",
         TDateTime_VEK::FromYmd(2025, 12, 31), "31/12/2025"},
        {"money", [&] { return Controle<TEdit_Numerico_Padrao_VEK>(); }, "1234,5", Currency::FromCents(123450),
         "1.234,50", Currency::FromCents(1050), "10,50"},
        {"code typed with zeros", [&] { return Controle<TEdit_Codigo_Padrao>(); }, "007", 7, "7", 7, "7"},
        {"money left empty", [&] { return Controle<TEdit_Numerico_Padrao_VEK>(); }, "", Currency::Zero(), "0,00",
         DbValue(), "0,00"},
        {"text", [&] { return Controle<TEdit>(); }, "  Aviso de férias  ", "Aviso de férias", "Aviso de férias",
         "Feliz aniversário", "Feliz aniversário"},
        {"memo", [&] { return Controle<TMemo>(); }, "linha 1\nlinha 2", "linha 1\nlinha 2", "linha 1\nlinha 2",
         "a\r\nb", "a\nb"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TControl* controle = c.cria();
        TCampoContainer campo("BDCAMPO", controle, nullptr);
        controle->SetText(c.digitado);
        EXPECT_TRUE(campo.Valor() == c.valor) << campo.Valor().AsString();
        EXPECT_EQ(campo.Texto(), c.texto);
        // Money left empty gives zero and not null, yet the field still counts as empty, so both
        // values are accepted here as Vazio.
        EXPECT_EQ(campo.Vazio(), c.valor.IsNull() || c.valor == DbValue(Currency::Zero()));
        // Loading replaces what was typed in the same control. A stored null shows as an empty
        // text in the code edit but as 0,00 in the money edit.
        campo.Carrega(c.carregado);
        EXPECT_EQ(controle->Text(), c.mostrado);
    }
}

TEST_F(FieldsContainerTest, ChoicesStoreTheirItemsValue) {
    auto* ativo = Controle<TCheckBox>();
    TCampoContainer flag("BDATIVO", ativo, nullptr);
    // A box not ticked has a value, false, unlike a combo with nothing chosen, which gives null
    // further down.
    EXPECT_TRUE(flag.Valor() == DbValue(false));
    EXPECT_EQ(flag.Texto(), "Não");
    flag.Carrega("TRUE");
    EXPECT_TRUE(ativo->Checked());
    EXPECT_EQ(flag.Texto(), "Sim");

    auto* tipo = Controle<TComboBox>();
    tipo->Items().Add("Mensal");
    tipo->Items().Add("Anual");
    TCampoContainer porValor("BDTIPO", tipo, nullptr);
    // The values pair with the items by position: M with Mensal at 0 and A with Anual at 1, so
    // loading A selects index 1.
    porValor.SetValores({"M", "A"});
    EXPECT_TRUE(porValor.Valor().IsNull()) << "nothing chosen";
    EXPECT_TRUE(porValor.Vazio());
    porValor.Carrega("A");
    EXPECT_EQ(tipo->ItemIndex(), 1);
    EXPECT_EQ(porValor.Texto(), "Anual");

    auto* calculo = Controle<TComboBox>();
    // Without SetValores the value comes from the TInteger_VEK attached to the item. Value 8 sits
    // at index 1, so a field that stored the index instead would fail here.
    calculo->Items().AddObject("Todos", std::make_shared<TInteger_VEK>(0));
    calculo->Items().AddObject("Folha avulsa", std::make_shared<TInteger_VEK>(8));
    TCampoContainer porObjeto("BDTIPOCALCFIR", calculo, nullptr);
    porObjeto.Carrega(8);
    EXPECT_EQ(calculo->ItemIndex(), 1);
    EXPECT_TRUE(porObjeto.Valor() == DbValue(8));

    auto* invalida = Controle<TEdit_Date_Padrao_VEK>();
    invalida->SetText("31/02/2026");
    // The text has the shape of a date but February has no day 31. Valor throws, so a wrong date
    // cannot pass for an empty one.
    EXPECT_THROW(TCampoContainer("BDDATA", invalida, nullptr).Valor(), EConvertError);
}

TEST_F(FieldsContainerTest, AFieldIsNamedByItsLabelWithoutMarks) {
    struct Caso {
        const char* label;
        const char* titulo;
        const char* caption;
    };
    // The leading asterisk, the closing colon and the caret are dropped, while brackets inside the
    // text stay. A title that was set wins over the label, and with neither the column's name is
    // used.
    const std::vector<Caso> casos = {
        {"* Descrição:", "", "Descrição"},
        {"Base (até):", "", "Base (até)"},
        {"*Tabela de ^IR :", "", "Tabela de IR"},
        {nullptr, "", "BDCAMPO"},
        {"Valor:", "Valor por dependente", "Valor por dependente"},
    };
    for (const auto& c : casos) {
        TLabel* label = nullptr;
        if (c.label != nullptr) {
            label = Controle<TLabel>();
            label->SetCaption(c.label);
        }
        TCampoContainer campo("BDCAMPO", Controle<TEdit>(), label);
        // An empty titulo in the table means that SetTitulo is not called at all, so the label or
        // the column name has to serve.
        if (*c.titulo != '\0') campo.SetTitulo(c.titulo);
        EXPECT_EQ(campo.Caption(), c.caption) << (c.label != nullptr ? c.label : "sem label");
    }
}

// The detail manager of a master record writes in the master's transaction.
TEST_F(FieldsContainerTest, AnAggregatedManagerLandsWithItsMasterOrNotAtAll) {
    test::TTabelaMGR dados(db.Context(), tela, true, "KPXF_TABELAS_TINSSDADOS");
    test::TTabelaMGR faixas(db.Context(), tela, true, "KPXF_TABELAS_TINSSFAIXAS");
    // From here on both managers share one transaction, so a commit or a rollback asked of the
    // detail settles the master's rows too.
    dados.AddAggregate(faixas);
    // Posts one master row and then one detail row with the same code and competence. Nothing is
    // committed here: the caller decides by calling CommitRetanning or RollBack on faixas.
    auto grava = [&](int competencia) {
        dados.Append();
        dados.FN("BDCODINSS").SetAsInteger(1);
        dados.FN("BDREFINSS").SetAsInteger(competencia);
        dados.Post();
        faixas.Append();
        faixas.FN("BDCODINSS").SetAsInteger(1);
        faixas.FN("BDREFINSS").SetAsInteger(competencia);
        faixas.FN("BDORDEM").SetAsInteger(1);
        faixas.Post();
    };
    // Counts in the database and not in the managers' own rows, so it tells what was really kept.
    auto conta = [&](const char* tabela) {
        return db.QueryValue(std::string("select count(*) from ") + tabela).AsInt32();
    };

    grava(202601);
    EXPECT_TRUE(faixas.HasPendingWrites());
    faixas.RollBack();
    EXPECT_FALSE(dados.HasPendingWrites());
    EXPECT_EQ(dados.RecordCount(), 0) << "the master's rows held are undone too";
    EXPECT_EQ(conta("KPXF_TABELAS_TINSSDADOS") + conta("KPXF_TABELAS_TINSSFAIXAS"), 0);

    grava(202602);
    faixas.CommitRetanning();
    EXPECT_EQ(conta("KPXF_TABELAS_TINSSDADOS"), 1);
    EXPECT_EQ(conta("KPXF_TABELAS_TINSSFAIXAS"), 1);

    // A first write of the detail that fails leaves no transaction open in the master.
    faixas.Append();
    // These are the same 1, 202602 and 1 that grava(202602) has just committed, so the Post below
    // is refused by the database.
    faixas.FN("BDCODINSS").SetAsInteger(1);
    faixas.FN("BDREFINSS").SetAsInteger(202602);
    faixas.FN("BDORDEM").SetAsInteger(1);
    EXPECT_THROW(faixas.Post(), EDatabaseError);
    EXPECT_FALSE(dados.HasPendingWrites());
    // The refused row is still being edited after the failed Post; Cancel drops it before the
    // manager is used again.
    faixas.Cancel();

    EXPECT_THROW(faixas.AddAggregate(dados), Error) << "an aggregate has no aggregates of its own";
}

}  // namespace
}  // namespace
}  // namespace pm

namespace pm {
namespace local_platform_vekcontrols_fields_FieldsContainerTest {
namespace {

// All four rights, so that a refusal in these tests can come from the handlers alone.
const TPermissoes kTodas{TPrivilegio::Inclusao, TPrivilegio::Alteracao, TPrivilegio::Exclusao, TPrivilegio::Consulta};

// The events a screen hangs on its container, in the order they come, and their refusals.
class ContainerEventsTest : public test::DbScreenTest {
protected:
    void SetUp() override {
        // Rights come before Open, because a user without any right on a screen cannot open it.
        Grant("TfrCadMensagemTeste", kTodas);
        tela = Open<test::TfrCadMensagemTeste>();
        auto* c = tela->ContainerFolha;
        // Makes a handler that records its own name. It keeps just the pointer, which holds
        // because the names passed are string literals.
        auto anota = [this](const char* nome) { return [this, nome](TObject*) { eventos.push_back(nome); }; };
        c->AfterInsert = anota("AfterInsert");
        c->AfterLoadFields = anota("AfterLoadFields");
        // Abort stops the save without a message of its own, so the test that uses it expects no
        // dialog.
        c->BeforeConfirmation = [this](TObject*) {
            eventos.push_back("BeforeConfirmation");
            if (abortaConfirmacao) Abort();
        };
        // The refusal goes back through the reference argument, and the handler itself has to tell
        // the user why.
        c->OnValidateOK = [this](TObject*, bool& inconsistente) {
            eventos.push_back("OnValidateOK");
            inconsistente = recusa;
            if (recusa) DlgWarOk(tela, "Descrição já usada em outra mensagem!");
        };
        c->BeforeApplyUpdates = anota("BeforeApplyUpdates");
        c->AfterApplyUpdates = anota("AfterApplyUpdates");
        c->AfterConfirmation = [this](TObject*) {
            eventos.push_back("AfterConfirmation");
            // Counted after the confirmation, so a save that is refused leaves the count at 0 and
            // a completed one makes it 1.
            TResourceCountVEK::Increment(*tela, 3, 2);
        };
        c->BeforeDelete = anota("BeforeDelete");
        c->AfterDelete = anota("AfterDelete");
    }
    int Mensagens() { return db.QueryValue("select count(*) from KPX_BASE_TMENSAGENS").AsInt32(); }

    test::TfrCadMensagemTeste* tela = nullptr;
    std::vector<std::string> eventos;
    bool recusa = false;
    bool abortaConfirmacao = false;
};

TEST_F(ContainerEventsTest, TheEventsComeInTheOrderOfTheRecordsLife) {
    FormDriver d(*tela);
    d.Fill("edCODMEN", "4").Fill("edDESCMEN", "Aviso").Click("spOK");
    // AfterInsert comes when code 4, not stored yet, starts a new record; the other five come from
    // the click on spOK.
    EXPECT_EQ(eventos, (std::vector<std::string>{"AfterInsert", "OnValidateOK", "BeforeConfirmation", "BeforeApplyUpdates",
                                                 "AfterApplyUpdates", "AfterConfirmation"}));
    EXPECT_EQ(TResourceCountVEK::Count(db.Context(), "TfrCadMensagemTeste", 3, 2), 1) << "one use after the confirmed save";
    eventos.clear();
    d.Fill("edCODMEN", "");  // a new code
    // Emptying the code has started another new record, hence the second AfterInsert. Typing 4
    // then finds the stored record and brings AfterLoadFields.
    d.Fill("edCODMEN", "4");
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    d.Click("spExcluir");
    EXPECT_EQ(eventos, (std::vector<std::string>{"AfterInsert", "AfterLoadFields", "BeforeDelete", "AfterDelete"}));
}

TEST_F(ContainerEventsTest, OnValidateOKAndBeforeConfirmationRefuseTheSave) {
    FormDriver d(*tela);
    d.Fill("edCODMEN", "4").Fill("edDESCMEN", "Aviso");
    recusa = true;
    dialogs.Expect(TMsgDlgType::mtWarning, "Descrição já usada em outra mensagem!");
    d.Click("spOK");
    EXPECT_EQ(Mensagens(), 0);
    recusa = false;
    // With recusa off the save passes OnValidateOK and gets as far as BeforeConfirmation, so each
    // veto is tried by itself.
    abortaConfirmacao = true;
    d.Click("spOK");
    EXPECT_EQ(Mensagens(), 0);
    EXPECT_EQ(TResourceCountVEK::Count(db.Context(), "TfrCadMensagemTeste", 3, 2), 0);
    abortaConfirmacao = false;
    // What was typed at the start is still on the screen after two refusals, so the third click
    // saves it without typing anything again.
    d.Click("spOK");
    EXPECT_EQ(Mensagens(), 1);
}

TEST_F(ContainerEventsTest, NewCodesComeFromTheSequenceWhenTheContainerHasOne) {
    tela->ContainerFolha->SetGenerator("SEQ_KPX_BASE_TMENSAGENS");
    // The highest code plus one would be 91, so a first code below 90 can only have come from the
    // sequence.
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 90}, {"BDDESCMEN", "Fora da sequência"}});
    FormDriver d(*tela);
    d.Key('N', ssCtrl);
    const int primeiro = std::stoi(d.Text("edCODMEN"));
    // An increment of 0 reads the generator without moving it, so this compares with the number
    // that Ctrl+N has already drawn.
    EXPECT_EQ(primeiro, db.QueryValue("select gen_id(SEQ_KPX_BASE_TMENSAGENS, 0) from RDB$DATABASE").AsInt32());
    EXPECT_LT(primeiro, 90) << "not the next after the highest code";
    d.Fill("edDESCMEN", "Da sequência").Key('S', ssCtrl).Key('N', ssCtrl);
    // One more than the first: saving drew no number of its own, and each new record takes exactly
    // one.
    EXPECT_EQ(std::stoi(d.Text("edCODMEN")), primeiro + 1);
}

}  // namespace
}  // namespace
}  // namespace pm
