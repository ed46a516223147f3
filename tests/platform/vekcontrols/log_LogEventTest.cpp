/*
 * Checks against a database how screens record what was done and how often their features are
 * used. A log object collects main data, a kind and lines of text, then writes them as one row, or
 * hands out the statement so that it can run inside the caller's transaction. The tests read the
 * rows back through Entradas and compare them field by field. The usage counter is checked for its
 * separate keys and for staying silent when the database is absent or the row is locked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/dao/TDAOFactory.h"
#include "support/DbScreenTest.h"
#include "platform/db/DbRows.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

class TfrProcessoLogTeste : public TfrSimples_VEK {
public:
    using TfrSimples_VEK::TfrSimples_VEK;
};

// One row of the log as the tests compare it. Columns that may be null stay as DbValue so that
// null can be told from a value, and the time is reduced to whether it is present.
struct Entrada {
    int usuario;
    std::string nome;
    DbValue empresa;
    std::string form;
    DbValue tabela;
    int tipo;
    int impressao;
    DbValue dados;
    std::string texto;
    bool temHora;
};

class LogEventTest : public test::DbScreenTest {
protected:
    std::vector<Entrada> Entradas() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        // The order by BDCODLOG is what lets the tests address the rows by index.
        DbRows rows = t.Query(
            "select BDCODUSU, BDNOMUSU, BDCODEMP, BDFORM, BDTABELA, BDTIPOACAO, BDTIPOIMPRESSAO, BDDADOSPRINCIPAIS, "
            "BDTEXTO, BDDATAHORA from TLOG_EVENTOS order by BDCODLOG");
        std::vector<Entrada> out;
        for (size_t i = 0; i < rows.rows.size(); ++i) {
            // The values fill Entrada by position, so their order has to follow the order of its
            // fields.
            out.push_back({rows.At(i, "BDCODUSU").AsInt32(), rows.At(i, "BDNOMUSU").AsString(), rows.At(i, "BDCODEMP"),
                           rows.At(i, "BDFORM").AsString(), rows.At(i, "BDTABELA"), rows.At(i, "BDTIPOACAO").AsInt32(),
                           rows.At(i, "BDTIPOIMPRESSAO").AsInt32(), rows.At(i, "BDDADOSPRINCIPAIS"),
                           rows.At(i, "BDTEXTO").AsString(), !rows.At(i, "BDDATAHORA").IsNull()});
        }
        return out;
    }
    TfrProcessoLogTeste* form = Create<TfrProcessoLogTeste>(app.get());
};

TEST_F(LogEventTest, AnEntryKeepsWhoWhereWhenItsKindMainDataAndLines) {
    auto* log = Create<TLogEvent>(form);
    log->SetDadosPrincipais("BDCODEMP", 15);
    log->SetDadosPrincipais("BDCODCOL", 12);
    log->SetTipoAcao(taProcesso);
    log->AddAcao("Cálculo geral da folha\nColaborador(es): 12");
    // The text passed to Logger is added as the last line, after the two that AddAcao took from
    // one string with a line break.
    EXPECT_TRUE(log->Logger("Referência: 03/2026"));
    EXPECT_TRUE(log->Acoes().empty()) << "the lines written are forgotten";

    // The next company of the same run: its key replaces the first one's.
    log->SetDadosPrincipais("BDCODEMP", 16);
    log->AddAcao({"Cálculo geral da folha", "", "Colaborador(es): 3"});
    log->Logger();

    const auto entradas = Entradas();
    ASSERT_EQ(entradas.size(), 2u);
    const Entrada& e = entradas[0];
    EXPECT_EQ(e.usuario, 7);
    EXPECT_EQ(e.nome, "Ana");
    EXPECT_EQ(e.empresa.AsInt32(), 15) << "the company of the main data, not the login company";
    EXPECT_EQ(e.form, "TfrProcessoLogTeste");
    EXPECT_TRUE(e.tabela.IsNull());
    // The stored number of taProcesso. The -1 below is what is written when no print kind was set.
    EXPECT_EQ(e.tipo, 4);
    EXPECT_EQ(e.impressao, -1);
    EXPECT_EQ(e.dados.AsString(), "BDCODEMP=15; BDCODCOL=12");
    EXPECT_EQ(e.texto, "Cálculo geral da folha\nColaborador(es): 12\nReferência: 03/2026");
    EXPECT_TRUE(e.temHora);
    // Logger forgets the lines but keeps the main data: BDCODCOL=12 is carried over from the first
    // entry, and BDCODEMP keeps its first place with the new value.
    EXPECT_EQ(entradas[1].dados.AsString(), "BDCODEMP=16; BDCODCOL=12");
    EXPECT_EQ(entradas[1].texto, "Cálculo geral da folha\nColaborador(es): 3") << "empty lines are kept out";
}

TEST_F(LogEventTest, KindsAndSwitchesOfTheSuitesCalls) {
    struct Caso {
        const char* nome;
        std::function<bool(TLogEvent&)> escreve;
        bool escrito;
        int tipo;
        std::string texto;
    };
    // The log is created with taAlteracao, so the kinds 2, 4 and 3 show that each call sets its
    // own. An error code of 0 is left out of the text, while 14 is appended as "(código 14)". The
    // last two cases write no row: one has no lines, the other has writing switched off.
    const std::vector<Caso> casos = {
        {"a deletion", [](TLogEvent& l) { l.SetTipoAcao(taExclusao); l.AddAcao("[Exclusão] Código: 5"); return l.Logger(); },
         true, 2, "[Exclusão] Código: 5"},
        {"a process entry", [](TLogEvent& l) { return l.LogProcesso("Processo", taProcesso); }, true, 4, "Processo"},
        {"an error entry", [](TLogEvent& l) { return l.LogErro("Erro ao excluir o cálculo: ", 0, "registro em uso"); },
         true, 3, "Erro ao excluir o cálculo: registro em uso"},
        {"an error with its code", [](TLogEvent& l) { return l.LogErro("Falha: ", 14, "tempo esgotado"); }, true, 3,
         "Falha: tempo esgotado (código 14)"},
        {"nothing to write", [](TLogEvent& l) { return l.Logger(); }, false, 0, ""},
        {"switched off", [](TLogEvent& l) { l.GravarLog(false); l.AddAcao("linha"); return l.Logger(); }, false, 0, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The table is emptied in each round, so the number of rows is 0 or 1 for that case alone.
        db.Execute("delete from TLOG_EVENTOS");
        auto* log = Create<TLogEvent>(form, "KPX_BASE_TMENSAGENS", taAlteracao);
        EXPECT_EQ(caso.escreve(*log), caso.escrito);
        const auto entradas = Entradas();
        ASSERT_EQ(entradas.size(), caso.escrito ? 1u : 0u);
        if (caso.escrito) {
            EXPECT_EQ(entradas[0].tipo, caso.tipo);
            EXPECT_EQ(entradas[0].texto, caso.texto);
            EXPECT_EQ(entradas[0].tabela.AsString(), "KPX_BASE_TMENSAGENS");
            EXPECT_EQ(entradas[0].empresa.AsInt32(), 1) << "without a company in its key, the login company";
        }
        // The form lives on through the loop, so each log is destroyed here instead of piling up
        // among its components.
        form->DestroyComponent(log);
    }
}

TEST_F(LogEventTest, InicializaVariaveisStartsANewEntry) {
    auto* log = Create<TLogEvent>(form, "", taProcesso);
    log->SetTipoAcao(taExclusao);
    log->SetTipoImpressao(3);
    log->SetDadosPrincipais("BDCODEMP", 1);
    log->AddAcao("pendente");
    log->InicializaVariaveis(false);
    EXPECT_TRUE(log->DadosPrincipais().empty());
    EXPECT_TRUE(log->Acoes().empty());
    EXPECT_EQ(log->TipoAcao(), taExclusao) << "false keeps the kinds";
    // With true, the kinds return to their starting values as well: the taProcesso given at
    // creation and -1 for the print kind.
    log->InicializaVariaveis(true);
    EXPECT_EQ(log->TipoAcao(), taProcesso);
    EXPECT_EQ(log->TipoImpressao(), -1);
}

TEST_F(LogEventTest, TheEntryOfAChangeLandsOnlyWithTheChange) {
    auto* log = Create<TLogEvent>(form, "KPX_BASE_TMENSAGENS", taInclusao);
    log->AddAcao("[Inclusão] Descrição: Aviso");
    // In the first round the transaction ends without Commit, so the message with code 1 and its
    // log row are both undone. The second round commits code 2 with its entry.
    for (bool confirma : {false, true}) {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        t.Execute("insert into KPX_BASE_TMENSAGENS (BDCODMEN, BDDESCMEN) values (?, ?)", {confirma ? 2 : 1, "Aviso"});
        // The statement is run in the same transaction as the insertion, which ties the two
        // together. Building it does not clear the lines, so the second round still has its text.
        const SqlCommand comando = log->ComandoLogger();
        t.Execute(comando.sql, comando.params);
        if (confirma) t.Commit();
    }
    const auto entradas = Entradas();
    ASSERT_EQ(entradas.size(), 1u) << "the rolled-back insertion left no entry";
    EXPECT_EQ(entradas[0].tipo, 0);
    EXPECT_EQ(log->Acoes().size(), 1u) << "the statement leaves the lines to the caller";
}

class ResourceCountTest : public test::DbScreenTest {};

TEST_F(ResourceCountTest, EachUseIsCountedPerScreenFeatureAndKind) {
    auto* cadastro = Create<TfrProcessoLogTeste>(app.get());
    auto* botao = Create<TLabel>(cadastro);
    // Four uses spread over three counters: 3 with 2 is counted twice, 4 with 2 once, and 3 with 1
    // once.
    TResourceCountVEK::Increment(*cadastro, 3, 2);
    TResourceCountVEK::Increment(*botao, 3, 2);  // a control counts for its screen
    TResourceCountVEK::Increment(*cadastro, 4, 2);
    TResourceCountVEK::Increment(*cadastro, 3, 1);
    DbContext& c = db.Context();
    EXPECT_EQ(TResourceCountVEK::Count(c, "TfrProcessoLogTeste", 3, 2), 2);
    EXPECT_EQ(TResourceCountVEK::Count(c, "TfrProcessoLogTeste", 4, 2), 1);
    EXPECT_EQ(TResourceCountVEK::Count(c, "TfrProcessoLogTeste", 3, 1), 1);
    // A combination that was never counted answers 0 and not an error.
    EXPECT_EQ(TResourceCountVEK::Count(c, "TfrOutraTela", 3, 2), 0);
    EXPECT_FALSE(db.QueryValue("select BDULTIMOUSO from TCONTADOR_RECURSOS where BDRECURSO = 4").IsNull());
}

TEST_F(ResourceCountTest, ACountThatCannotBeWrittenNeverStopsTheScreen) {
    auto* cadastro = Create<TfrProcessoLogTeste>(app.get());
    // First case: there is no database at all, so the call has nowhere to write and must still
    // return normally.
    host.SetDb(nullptr);
    EXPECT_NO_THROW(TResourceCountVEK::Increment(*cadastro, 3, 2));
    host.SetDb(&db.Context());
    // A row held by another workstation: the count waits no longer than the lock timeout.
    TResourceCountVEK::Increment(*cadastro, 3, 2);
    DbContext outra(db.Settings(1));
    // This transaction stays open on its own connection and holds the row until the rollback
    // below.
    Transaction segura(outra.Connection(), outra.WriteOptions());
    segura.Execute("update TCONTADOR_RECURSOS set BDQUANTIDADE = 50 where BDRECURSO = 3");
    DbContext lenta(db.Settings(1));
    host.SetDb(&lenta);
    EXPECT_NO_THROW(TResourceCountVEK::Increment(*cadastro, 3, 2));
    // The host has to be given back the fixture's context here, because lenta is destroyed at the
    // end of the test.
    host.SetDb(&db.Context());
    segura.Rollback();
    // Only the use counted before the lock remains. The 50 was rolled back and the blocked use was
    // dropped, not written later.
    EXPECT_EQ(TResourceCountVEK::Count(db.Context(), "TfrProcessoLogTeste", 3, 2), 1);
}

}  // namespace
}  // namespace pm
