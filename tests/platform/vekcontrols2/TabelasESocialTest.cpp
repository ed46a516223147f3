/*
 * Runs the eSocial table-event generators against a seeded test database that holds a generated
 * demo company. A test builds a generator, gives it the company, a reference month and sometimes
 * one item's code, calls ExecuteTabela, and then judges the rows left in KPX_ESOCIAL_TARQUIVO and
 * their XML. Validation messages come back separately, through the TInconsistencias_VEK list
 * handed to the generator. The government's acceptance is imitated by a status update, and that
 * status decides whether a later run refreshes the waiting event or logs a change. Where a test
 * passes its own transaction to a generator, the event lives or dies with that transaction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/CpfCnpj.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TEsquemasESocial.h"
#include "platform/vekcontrols2/TevtExclusaoZorel.h"
#include "platform/vekcontrols2/TevtInfoEmpregadorZorel.h"
#include "platform/vekcontrols2/TevtTabCargoZorel.h"
#include "platform/vekcontrols2/TevtTabEstabZorel.h"
#include "platform/vekcontrols2/TevtTabHorarioZorel.h"
#include "platform/vekcontrols2/TevtTabLotacaoZorel.h"
#include "platform/vekcontrols2/TevtTabProcessoZorel.h"
#include "platform/vekcontrols2/TevtTabRubricaZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_platform_vekcontrols2_TabelasESocialTest {
namespace {

// The month is written as year times 100 plus month, so 202603 is March 2026 and shows up as
// 2026-03 in the XML. Many expected fragments below spell that month out and have to move with
// this value.
constexpr int kCompetencia = 202603;

// One row of the event log as the tests read it.
struct Evento {
    int tipo = 0;
    std::string chave;
    int status = 0;
    // Zero stands for a null column here and in the two validity months, because Log coalesces
    // them. An event without an end month therefore reads as fimValid 0.
    int operacao = 0;
    int iniValid = 0;
    int fimValid = 0;
    std::string id;
    // Empty when the event has no row in the XML table or its text is null, so a test can tell a
    // bare request from a generated event.
    std::string xml;
};

// GoogleTest builds a new fixture object for each test, so events logged by one test are not in
// the way of the next. The members are public because the callables made by Gera, which is outside
// the class, need Novo.
class TabelasESocialTest : public ::testing::Test {
public:
    // The commit matters: a Transaction that is destroyed without it rolls back, and the
    // generators and Log, which work in other transactions, would find no demo company.
    TabelasESocialTest() {
        Transaction t(ctx.Connection(), ctx.WriteOptions());
        TDemoOpcoes opcoes;
        opcoes.colaboradores = kMinimoColaboradoresDemo;
        opcoes.competencia = TReferencia_VEK(kCompetencia);
        demo = GeraDadosDemonstracao(t, opcoes);
        t.Commit();
    }

    // Gives a generator already set to the demo company and month; a test overrides what it needs
    // before running it. The generator writes its messages into the caller's list, so the list is
    // declared first and has to outlive the generator.
    template <class Gerador>
    std::unique_ptr<Gerador> Novo(TInconsistencias_VEK& lista) {
        auto g = std::make_unique<Gerador>(ctx, nullptr);
        g->SetCodigoEmpresa(demo.empresa);
        g->FReferencia = kCompetencia;
        g->SetInconsistencia(lista);
        return g;
    }

    // Orders by BDCODIGO so that tests can rely on positions, such as front() for the first event
    // logged. The left join keeps events that have no XML row; an inner join would hide them. The
    // filter is the type alone, so events of any company are returned.
    std::vector<Evento> Log(int tipo) {
        Transaction t(ctx.Connection(), DbContext::ReadOptions());
        std::vector<Evento> eventos;
        for (const DbRow& r :
             t.Query("select A.BDCODTIPO, A.BDCHAVE, A.BDSTATUS, coalesce(A.BDOPERACAO, 0), coalesce(A.BDINIVALID, 0), "
                     "coalesce(A.BDFIMVALID, 0), coalesce(A.BDIDEVENTO, ''), coalesce(X.BDXML, '') from "
                     "KPX_ESOCIAL_TARQUIVO A left join KPX_ESOCIAL_TARQUIVO_XML X on X.BDCODEMP = A.BDCODEMP and "
                     "X.BDCODIGO = A.BDCODIGO where A.BDCODTIPO = ? order by A.BDCODIGO",
                     {tipo})
                 .rows)
            eventos.push_back({r[0].AsInt32(), r[1].AsString(), r[2].AsInt32(), r[3].AsInt32(), r[4].AsInt32(),
                               r[5].AsInt32(), r[6].AsString(), r[7].AsString()});
        return eventos;
    }

    // The government accepted every event generated so far.
    void AceitaTudo() { db.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ? where BDSTATUS = ?", {kStatusEvtAceito, kStatusEvtGerado}); }

    // Must be declared before ctx, which refers to the context inside it. The constructor's body
    // uses both.
    test::TestDatabase db{test::TestDatabase::Content::Seeded};
    DbContext& ctx = db.Context();
    TDemoResumo demo;
};

// How each table event of the demo company is asked for, and what it declares.
struct CasoTabela {
    const char* nome;
    int tipo;
    // Receives the running fixture as an argument, since the table of cases describes generators
    // without owning a database. The result is what ExecuteTabela returned.
    std::function<int(TabelasESocialTest&, TInconsistencias_VEK&)> gera;
    // Checked twice: as the generator's return value and as the number of rows in the log.
    size_t eventos;
    std::vector<std::string> trechos;  // parts of the first event's XML
};

// Hides the generator's type behind one signature, so that a single table of cases can mix
// different events. ajusta runs after Novo's defaults and before ExecuteTabela, which lets a case
// narrow the run, for instance to one pay item; an empty function changes nothing. It is captured
// by value because the callable is used long after Gera has returned.
template <class G>
std::function<int(TabelasESocialTest&, TInconsistencias_VEK&)> Gera(std::function<void(G&)> ajusta = {}) {
    return [ajusta](TabelasESocialTest& teste, TInconsistencias_VEK& lista) {
        auto g = teste.Novo<G>(lista);
        if (ajusta) ajusta(*g);
        return g->ExecuteTabela(false);
    };
}

// The five generators run one after another on the same database, and Log's filter by type keeps
// their events apart. An empty message list together with the generated status is the evidence of
// a valid event, since a value the schema refuses leaves a message and an invalid row, as the next
// test shows.
TEST_F(TabelasESocialTest, EveryTableEventOfTheDemoCompanyIsValidAgainstItsSchema) {
    // The employer is identified by the first eight digits of the CNPJ, whereas the establishment
    // in S-1005 takes all fourteen.
    const std::string raiz = demo.cnpj.substr(0, 8);
    // The fragments join neighbouring elements with no space between them, so they pin down the
    // order of the elements as well as their values. S-1070 expects 2020-03 although Novo sets
    // 202603: its start is not the reference month.
    const std::vector<CasoTabela> casos{
        {"S-1000", kEvtS1000, Gera<TevtInfoEmpregadorZorel>(), 1,
         {"xmlns=\"http://www.esocial.gov.br/schema/evt/evtInfoEmpregador/v_S_01_03_00\"", "<tpAmb>2</tpAmb>",
          "<nrInsc>" + raiz + "</nrInsc>", "<inclusao><idePeriodo><iniValid>2026-03</iniValid></idePeriodo>",
          "<classTrib>99</classTrib>"}},
        {"S-1005", kEvtS1005, Gera<TevtTabEstabZorel>(), 1,
         {"<ideEstab><tpInsc>1</tpInsc><nrInsc>" + demo.cnpj + "</nrInsc><iniValid>2026-03</iniValid></ideEstab>",
          "<cnaePrep>1091102</cnaePrep>", "<fap>1.0000</fap>"}},
        {"S-1010", kEvtS1010, Gera<TevtTabRubricaZorel>(), 71,
         {"<codRubr>1</codRubr><ideTabRubr>FOLHA</ideTabRubr>", "<dscRubr>Salário mensal</dscRubr>",
          "<natRubr>1000</natRubr><tpRubr>1</tpRubr><codIncCP>11</codIncCP><codIncIRRF>11</codIncIRRF>"
          "<codIncFGTS>11</codIncFGTS>"}},
        {"S-1020", kEvtS1020, Gera<TevtTabLotacaoZorel>(), 3,
         {"<codLotacao>LOT1</codLotacao>", "<tpLotacao>01</tpLotacao>", "<fpas>507</fpas><codTercs>0079</codTercs>"}},
        {"S-1070", kEvtS1070, Gera<TevtTabProcessoZorel>(), 1,
         {"<tpProc>2</tpProc><nrProc>50012345620214036100</nrProc><iniValid>2020-03</iniValid>",
          "<ufVara>SP</ufVara><codMunic>3550308</codMunic>", "<dtDecisao>2020-03-01</dtDecisao><indDeposito>N</indDeposito>"}},
    };
    for (const CasoTabela& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new list for each case keeps one event's messages from failing the next.
        TInconsistencias_VEK lista(nullptr);
        EXPECT_EQ(c.gera(*this, lista), static_cast<int>(c.eventos));
        // Compared with an empty vector rather than tested with empty(), so that a failure prints
        // the messages themselves.
        EXPECT_EQ(lista.Textos(), std::vector<std::string>{});
        const std::vector<Evento> log = Log(c.tipo);
        // Has to stop the test on a mismatch, because log.front() below needs at least one row.
        ASSERT_EQ(log.size(), c.eventos);
        for (const Evento& e : log) {
            EXPECT_EQ(e.status, kStatusEvtGerado) << e.chave;
            EXPECT_EQ(e.operacao, kOperacaoInclusao);
            // The prefix has 17 characters: the letters ID, the inscription type 1, the eight
            // digits of the root and six zeros, 2 + 1 + 8 + 6.
            EXPECT_EQ(e.id.substr(0, 17), "ID1" + raiz + "000000") << "inscription padded to 14";
        }
        for (const std::string& trecho : c.trechos) EXPECT_NE(log.front().xml.find(trecho), std::string::npos) << trecho;
    }
    // The salary deduction items carry their own incidences, the others the pay item's.
    const std::vector<Evento> rubricas = Log(kEvtS1010);
    // An unknown key gives an empty string, so a pay item that was not logged fails the searches
    // below instead of reading past the list.
    const auto xmlDa = [&](const std::string& chave) {
        for (const Evento& e : rubricas)
            if (e.chave == chave) return e.xml;
        return std::string();
    };
    EXPECT_NE(xmlDa("300").find("<tpRubr>2</tpRubr><codIncCP>31</codIncCP><codIncIRRF>41</codIncIRRF><codIncFGTS>00</codIncFGTS>"),
              std::string::npos);
    // The two codes are not formatted alike: the CP code keeps its leading zero as 00, while the
    // IRRF code 9 is a single digit.
    EXPECT_NE(xmlDa("61").find("<codIncCP>00</codIncCP><codIncIRRF>9</codIncIRRF>"), std::string::npos);
    EXPECT_NE(xmlDa("91").find("<codIncCP>12</codIncCP><codIncIRRF>12</codIncIRRF>"), std::string::npos);
    // the self-employed service and the carrier's SEST and SENAT, each its own incidence
    EXPECT_NE(xmlDa("520").find("<natRubr>3501</natRubr><tpRubr>1</tpRubr><codIncCP>11</codIncCP><codIncIRRF>11</codIncIRRF>"),
              std::string::npos);
    EXPECT_NE(xmlDa("522").find("<codIncCP>34</codIncCP>"), std::string::npos);
    EXPECT_NE(xmlDa("523").find("<codIncCP>35</codIncCP>"), std::string::npos);
}

// A broken value of the company's records, the event it breaks and the element named.
struct CasoQuebrado {
    const char* nome;
    // Runs with the company's code as its one parameter. Statements on tables that are not
    // filtered by company still have to consume it, hence the condition 0 < ?, which holds for a
    // positive code.
    const char* sql;
    int tipo;
    std::function<int(TabelasESocialTest&, TInconsistencias_VEK&)> gera;
    // Searched for inside the messages, either as a bare element or with its parent, as in
    // ideProcesso/nrProc.
    const char* elemento;
};

// The damage adds up, because nothing restores a value between cases. That works as each case
// generates a different event type, and the one value shared by the events is broken last.
TEST_F(TabelasESocialTest, ABrokenValueNamesItsElementAndLeavesNoReadyEvent) {
    // The first case sets FCodVerba to the same pay item whose nature is erased, so it produces
    // one event rather than the 71 of a full run.
    const std::vector<CasoQuebrado> casos{
        {"rubrica without nature", "update KPX_BASE_TVERBAS set BDNATRUBRVER = null where BDCODVER = 1 and 0 < ?",
         kEvtS1010, Gera<TevtTabRubricaZorel>([](TevtTabRubricaZorel& g) { g.FCodVerba = 1; }), "natRubr"},
        {"employer without tax classification", "update KPXF_BASE_TEMPESOCIAL set BDCODCLATRI = null where BDCODEMP = ?",
         kEvtS1000, Gera<TevtInfoEmpregadorZorel>(), "classTrib"},
        {"lotação without its kind", "update KPX_BASE_TCUSTOM set BDCODLOT = null where BDCODTPCC = 2 and 0 < ?", kEvtS1020,
         Gera<TevtTabLotacaoZorel>(), "tpLotacao"},
        {"process number too short", "update KPX_ESOCIAL_TPROCESSO set BDNRPROC = '123' where BDCODEMP = ?", kEvtS1070,
         Gera<TevtTabProcessoZorel>(), "ideProcesso/nrProc"},
        // last: the employer's inscription breaks every event after it
        {"CNPJ of 13 digits", "update TEMPRESAS set BDCNPJEMP = '4827193600011' where BDCODEMP = ?", kEvtS1005,
         Gera<TevtTabEstabZorel>(), "ideEstab/nrInsc"},
    };
    for (const CasoQuebrado& c : casos) {
        SCOPED_TRACE(c.nome);
        db.Execute(c.sql, {demo.empresa});
        TInconsistencias_VEK lista(nullptr);
        c.gera(*this, lista);
        ASSERT_GE(lista.Count(), 1);
        // One message naming the element is enough, but each message has to say that the event was
        // not generated.
        bool nomeado = false;
        for (const std::string& texto : lista.Textos()) {
            EXPECT_NE(texto.find("o evento não foi gerado"), std::string::npos) << texto;
            nomeado = nomeado || texto.find(c.elemento) != std::string::npos;
        }
        EXPECT_TRUE(nomeado) << testing::PrintToString(lista.Textos());
        // The refused event stays in the log under its own status. Other events of the type may be
        // there as well, provided they are ready: one bad record accounts for exactly one invalid
        // row.
        int invalidos = 0;
        for (const Evento& e : Log(c.tipo)) {
            if (e.status == kStatusEvtInvalido) ++invalidos;
            else EXPECT_EQ(e.status, kStatusEvtGerado) << e.chave;
        }
        EXPECT_EQ(invalidos, 1);
    }
}

// Takes pay item 1 through its life: waiting, accepted, corrected, and replaced from a later
// month. The same generator object is reused, so FCodVerba stays 1 while the month and
// FAltPosteriores change between runs.
TEST_F(TabelasESocialTest, ChangesFollowTheVersionTheGovernmentHas) {
    TInconsistencias_VEK lista(nullptr);
    auto rubrica = Novo<TevtTabRubricaZorel>(lista);
    rubrica->FCodVerba = 1;
    rubrica->ExecuteTabela();
    rubrica->ExecuteTabela();  // saved twice before sending: the waiting event is generated again, not doubled
    ASSERT_EQ(Log(kEvtS1010).size(), 1u);
    // Kept to show at the end that the accepted event was left alone, where a regenerated one
    // could have received another id.
    const std::string primeiroId = Log(kEvtS1010).front().id;
    // Without this step the next runs would go on refreshing the waiting inclusion, and no change
    // would ever be logged.
    AceitaTudo();

    db.Execute("update KPX_BASE_TVERBAS set BDDESCVER = 'Salário base' where BDCODVER = 1");
    rubrica->ExecuteTabela();  // a correction of the version in force
    rubrica->FAltPosteriores = true;
    rubrica->FReferencia = 202607;
    rubrica->ExecuteTabela();  // a change from 07/2026 on: the version closes in 06/2026, a new one starts
    EXPECT_TRUE(lista.Textos().empty()) << testing::PrintToString(lista.Textos());

    const std::vector<Evento> log = Log(kEvtS1010);
    // Four runs leave three rows: the first two share the inclusion, the third adds the change,
    // and the fourth refreshes that change and adds the new version.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].operacao, kOperacaoInclusao);
    EXPECT_EQ(log[0].id, primeiroId);
    // The correction waits as a change of the version in force; the later change refreshes it (the
    // version now closes in 06/2026) and includes the new one.
    const Evento& fechamento = log[1];
    EXPECT_EQ(fechamento.operacao, kOperacaoAlteracao);
    EXPECT_EQ(fechamento.iniValid, 202603);
    EXPECT_EQ(fechamento.fimValid, 202606);
    EXPECT_NE(fechamento.xml.find("<alteracao><ideRubrica><codRubr>1</codRubr><ideTabRubr>FOLHA</ideTabRubr><iniValid>"
                                  "2026-03</iniValid></ideRubrica><dadosRubrica><dscRubr>Salário base</dscRubr>"),
              std::string::npos)
        << fechamento.xml;
    // The end month travels in novaValidade. The ideRubrica checked above still names the version
    // by its start alone, which is how the government knows it.
    EXPECT_NE(fechamento.xml.find("<novaValidade><iniValid>2026-03</iniValid><fimValid>2026-06</fimValid></novaValidade>"),
              std::string::npos);
    const Evento& nova = log[2];
    EXPECT_EQ(nova.operacao, kOperacaoInclusao);
    EXPECT_EQ(nova.iniValid, 202607);
    EXPECT_NE(nova.xml.find("<inclusao><ideRubrica><codRubr>1</codRubr><ideTabRubr>FOLHA</ideTabRubr><iniValid>2026-07"),
              std::string::npos)
        << nova.xml;
    // The first row is left out because AceitaTudo has already moved it from generated to
    // accepted.
    const std::vector<Evento> novos(log.begin() + 1, log.end());
    for (const Evento& e : novos) EXPECT_EQ(e.status, kStatusEvtGerado);
}

// An exclusion needs a transaction from the caller, an item already gone within that transaction,
// and a commit. The test withholds these one at a time and supplies all three at the end.
TEST_F(TabelasESocialTest, AnExclusionIsRecordedOnlyWithTheDeletionItDescribes) {
    TInconsistencias_VEK lista(nullptr);
    // No FCodVerba here, so the run covers the pay items as a whole. They are then accepted, which
    // gives the exclusion of item 61 a version to refer to.
    Novo<TevtTabRubricaZorel>(lista)->ExecuteTabela();
    AceitaTudo();

    auto exclusao = Novo<TevtTabRubricaZorel>(lista);
    exclusao->FCodVerba = 61;
    exclusao->FDelete = true;
    EXPECT_THROW(exclusao->ExecuteTabela(), std::runtime_error) << "without the deleting transaction";
    {
        Transaction t(ctx.Connection(), ctx.WriteOptions());
        exclusao->SetTransacao(t);
        EXPECT_THROW(exclusao->ExecuteTabela(), std::runtime_error) << "the pay item still exists";
        // Runs in the transaction the generator was given, so the generator sees the item gone
        // although nothing is committed yet. That is the difference between the refusal above and
        // the success below.
        t.Execute("delete from KPX_BASE_TVERBAS where BDCODVER = 61");
        EXPECT_EQ(exclusao->ExecuteTabela(), 1);
        // the deletion fails afterwards: left without commit
    }
    for (const Evento& e : Log(kEvtS1010)) EXPECT_NE(e.operacao, kOperacaoExclusao) << "rolled back with the deletion";
    {
        Transaction t(ctx.Connection(), ctx.WriteOptions());
        // The first transaction ended with its block, so this attempt takes a new generator and a
        // new transaction.
        auto outra = Novo<TevtTabRubricaZorel>(lista);
        outra->FCodVerba = 61;
        outra->FDelete = true;
        outra->SetTransacao(t);
        // Order matters: delete, generate, commit. Generating before the delete is refused, and
        // committing before generating would let the item disappear with no exclusion logged.
        t.Execute("delete from KPX_BASE_TVERBAS where BDCODVER = 61");
        EXPECT_EQ(outra->ExecuteTabela(), 1);
        t.Commit();
    }
    // The log also holds the accepted inclusion of item 61, so the exclusions are picked out by
    // their operation.
    std::vector<Evento> exclusoes;
    for (const Evento& e : Log(kEvtS1010))
        if (e.operacao == kOperacaoExclusao) exclusoes.push_back(e);
    ASSERT_EQ(exclusoes.size(), 1u);
    EXPECT_EQ(exclusoes[0].chave, "61");
    EXPECT_EQ(exclusoes[0].status, kStatusEvtGerado);
    EXPECT_NE(exclusoes[0].xml.find("<exclusao><ideRubrica><codRubr>61</codRubr><ideTabRubr>FOLHA</ideTabRubr>"
                                    "<iniValid>2026-03</iniValid></ideRubrica></exclusao>"),
              std::string::npos)
        << exclusoes[0].xml;

    TevtExclusaoZorel s3000(ctx, nullptr);
    s3000.SetCodigoEmpresa(demo.empresa);
    s3000.SetCodigoColaborador(demo.demitido);
    // SetTransacao was not called on this generator, which is the reason for the expected refusal.
    EXPECT_THROW(s3000.Execute(kEvtS2299), std::runtime_error) << "an S-3000 also needs the deleting transaction";
}

// The generator joins the caller's transaction, so the new description, the event and its XML have
// to vanish together when the block ends without a commit.
TEST_F(TabelasESocialTest, AChangeWhoseSaveFailsLeavesNoEvent) {
    TInconsistencias_VEK lista(nullptr);
    {
        Transaction t(ctx.Connection(), ctx.WriteOptions());
        t.Execute("update KPX_BASE_TVERBAS set BDDESCVER = 'Salário base' where BDCODVER = 1");
        auto rubrica = Novo<TevtTabRubricaZorel>(lista);
        rubrica->FCodVerba = 1;
        rubrica->SetTransacao(t);
        // The run itself succeeds. What undoes its event is the failure that comes afterwards in
        // the same transaction.
        EXPECT_EQ(rubrica->ExecuteTabela(), 1);
        // the rest of the save breaks a key: the transaction never commits
        EXPECT_THROW(t.Execute("insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (2, 'x', 'y')"),
                     std::runtime_error);
    }
    // Read after the block has closed, in Log's own transaction, so it shows the state that was
    // really committed.
    EXPECT_TRUE(Log(kEvtS1010).empty());
    // Counted directly because Log reaches the XML through the event row; XML left behind without
    // its event would go unnoticed there.
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_ESOCIAL_TARQUIVO_XML").AsInt32(), 0);
    EXPECT_EQ(db.QueryValue("select BDDESCVER from KPX_BASE_TVERBAS where BDCODVER = 1").AsString(), "Salário mensal");
}

// Neither transaction sees what the other has not committed, so the ids cannot be told apart by
// looking at the rows already in the log.
TEST_F(TabelasESocialTest, TwoTransactionsGeneratingAtTheSameMomentGetDistinctIds) {
    // A second context over the same settings opens its own connection, so the two write
    // transactions belong to independent sessions on one database.
    DbContext outro(db.Settings());
    TInconsistencias_VEK lista(nullptr);
    Transaction a(ctx.Connection(), ctx.WriteOptions());
    Transaction b(outro.Connection(), outro.WriteOptions());
    // Built by hand because Novo would tie both generators to the fixture's context.
    TevtTabRubricaZorel primeira(ctx, nullptr);
    TevtTabRubricaZorel segunda(outro, nullptr);
    // The generators take pay items 1 and 2, so they describe different events and the id is what
    // could collide.
    int verba = 1;
    for (TevtTabRubricaZorel* g : {&primeira, &segunda}) {
        g->SetCodigoEmpresa(demo.empresa);
        g->FReferencia = kCompetencia;
        g->FCodVerba = verba++;
        g->SetInconsistencia(lista);
    }
    primeira.SetTransacao(a);
    segunda.SetTransacao(b);
    // Both open at once, each generating before either commits.
    EXPECT_EQ(primeira.ExecuteTabela(), 1);
    EXPECT_EQ(segunda.ExecuteTabela(), 1);
    a.Commit();
    b.Commit();
    const std::vector<Evento> log = Log(kEvtS1010);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].id, log[1].id);
    // An eSocial id has 36 characters: ID, inscription type, 14 for the inscription, 14 for date
    // and time and 5 for a sequence, 2 + 1 + 14 + 14 + 5. Two events of one employer in the same
    // second differ in the sequence alone.
    EXPECT_EQ(log[0].id.size(), 36u);
    EXPECT_EQ(log[1].id.size(), 36u);
}

// With FReferencia at 0 the start month falls back to the company's row in
// KPX_ESOCIAL_TFASEAMENTO. Once that row is gone too, there is no month to use and the run is
// refused with a message.
TEST_F(TabelasESocialTest, WithoutADateTheVersionStartsWithTheEmployersTableEvents) {
    TInconsistencias_VEK lista(nullptr);
    auto rubrica = Novo<TevtTabRubricaZorel>(lista);
    rubrica->FCodVerba = 10;
    rubrica->FReferencia = 0;  // the host's working date was not a date
    EXPECT_EQ(rubrica->ExecuteTabela(), 1);
    ASSERT_EQ(Log(kEvtS1010).size(), 1u);
    EXPECT_EQ(Log(kEvtS1010).front().iniValid, 202003) << "the start of the demo company's table events";

    db.Execute("delete from KPX_ESOCIAL_TFASEAMENTO where BDCODEMP = ?", {demo.empresa});
    // A different pay item, so that the event still waiting for item 10 has no part in the result.
    rubrica->FCodVerba = 20;
    EXPECT_EQ(rubrica->ExecuteTabela(), 0);
    EXPECT_EQ(lista.Textos(), std::vector<std::string>{"S-1010: a empresa " + std::to_string(demo.empresa) +
                                                       " não tem a data de início dos eventos de tabela do eSocial nem a "
                                                       "competência do evento"});
    // Still the one event of item 10: a run without a start month logs nothing, not even an
    // invalid row.
    EXPECT_EQ(Log(kEvtS1010).size(), 1u);
}

// For these two types a run leaves a row with a status of its own and no XML, instead of an event
// ready to send.
TEST_F(TabelasESocialTest, LayoutsWithoutAnEventAreKeptAsRequests) {
    TevtTabCargoZorel cargo(ctx, nullptr);
    cargo.SetCodigoEmpresa(demo.empresa);
    cargo.FCodPlanoFuncao = 1;
    cargo.FCodFuncao = 2;
    cargo.FReferencia = kCompetencia;
    // The result serves here to identify the logged row, unlike the tests above, where it counts
    // events.
    const int codigo = cargo.ExecuteTabela();
    EXPECT_EQ(cargo.ExecuteTabela(), codigo) << "asked again while it waits: the same row";
    TevtTabHorarioZorel horario(ctx, nullptr);
    horario.SetCodigoEmpresa(demo.empresa);
    horario.FCodHorario = 4;
    horario.FReferencia = kCompetencia;
    horario.ExecuteTabela();
    EXPECT_FALSE(cargo.FExportou || horario.FExportou);
    // The keys come from the codes set above: plan 1 and function 2 are joined as 1:2, while the
    // timetable's code 4 stands alone.
    for (auto [tipo, chave] : {std::pair{kEvtS1030, "1:2"}, {kEvtS1050, "4"}}) {
        const std::vector<Evento> log = Log(tipo);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].chave, chave);
        EXPECT_EQ(log[0].status, kStatusEvtSemLeiaute);
        EXPECT_EQ(log[0].xml, "");
    }
    EXPECT_EQ(db.QueryValue("select BDMOTIVO from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ?", {kEvtS1050}).AsString(),
              "layout sem evento no S-1.3");
    // The inner join also demands that the status be registered in KPX_ESOCIAL_TSTATUSEVENTO;
    // otherwise no description would be found.
    EXPECT_EQ(db.QueryValue("select D.BDDESCRICAO from KPX_ESOCIAL_TARQUIVO A join KPX_ESOCIAL_TSTATUSEVENTO D on "
                            "D.BDSTATUS = A.BDSTATUS where A.BDCODTIPO = ?",
                            {kEvtS1030})
                  .AsString(),
              "Layout sem evento no S-1.3");
}

// The envelope of an event that may be retified, as the worker events will build it.
class GeradorRetificavel : public TevtPadraoVEK {
public:
    using TevtPadraoVEK::TevtPadraoVEK;
    // Fills in what evtDeslig needs to pass its schema, with the elements in the order the schema
    // demands. The receipt decides the kind of event: empty for an original, filled in for one
    // that replaces another.
    std::unique_ptr<TEventoXml> Desligamento(Transaction& t, int empresa, std::string_view recibo) {
        auto xml = NovoEventoRetificavel(t, LeEmpregadorESocial(t, empresa), "evtDeslig", recibo);
        // A handle to a node inside xml, so what is added through it is part of the document
        // returned.
        TEventoXml::No evento = xml->Evento();
        evento.Grupo("ideVinculo").Texto("cpfTrab", "12345678909").Texto("matricula", "3");
        evento.Grupo("infoDeslig").Texto("mtvDeslig", "02").Data("dtDeslig", TDateTime_VEK::Parse("15/03/2026")).Texto("indPagtoAPI", "N");
        return xml;
    }
};

// The document is built and validated in memory and nothing is logged, so a read transaction is
// enough.
TEST_F(TabelasESocialTest, ARetifiableEventCarriesItsIndicatorAndTheReceiptItReplaces) {
    GeradorRetificavel gerador(ctx, nullptr);
    Transaction t(ctx.Connection(), DbContext::ReadOptions());
    // An empty receipt must give indRetif 1 and no nrRecibo. A filled one gives indRetif 2 with
    // nrRecibo placed between the indicator and tpAmb.
    struct Caso {
        const char* recibo;
        const char* ideEvento;
    };
    for (const Caso& c : {Caso{"", "<ideEvento><indRetif>1</indRetif><tpAmb>2</tpAmb>"},
                          Caso{"1.2.0000000000012345678", "<ideEvento><indRetif>2</indRetif><nrRecibo>1.2.0000000000012345678</nrRecibo><tpAmb>2</tpAmb>"}}) {
        SCOPED_TRACE(c.recibo);
        auto xml = gerador.Desligamento(t, demo.empresa, c.recibo);
        EXPECT_NE(xml->Texto().find(c.ideEvento), std::string::npos) << xml->Texto();
        // The search above looks at the header alone; this validates the whole document, and a
        // failure lists the problems found.
        EXPECT_EQ(TEsquemasESocial::Valida(*xml), std::vector<TProblemaEsquema>{});
    }
}

// The branch points to the demo company through BDCODMATRIZ. Running for the branch must produce
// the establishments of both, declared and logged under the head office.
TEST_F(TabelasESocialTest, ABranchDeclaresItsEstablishmentThroughTheHeadOffice) {
    const int filial = demo.empresa + 1;
    // Twelve digits go in, the root's eight and 0002 for the second establishment; the two check
    // digits complete the fourteen.
    const std::string cnpjFilial = MakeCnpj(demo.cnpj.substr(0, 8) + "0002");
    db.Insert("TEMPRESAS", {{"BDCODEMP", filial}, {"BDCNPJEMP", cnpjFilial}, {"BDCODMATRIZ", demo.empresa}});
    // Dated 01/2020, so these details are already in force in the reference month of 03/2026.
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", filial}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Filial"}, {"BDCNAEPREP", 4721102}});
    TInconsistencias_VEK lista(nullptr);
    auto estab = Novo<TevtTabEstabZorel>(lista);
    // Replaces the demo company that Novo had set.
    estab->SetCodigoEmpresa(filial);
    EXPECT_EQ(estab->ExecuteTabela(), 2);
    EXPECT_TRUE(lista.Textos().empty()) << testing::PrintToString(lista.Textos());
    std::vector<std::string> chaves;
    for (const Evento& e : Log(kEvtS1005)) {
        chaves.push_back(e.chave);
        EXPECT_NE(e.xml.find("<ideEmpregador><tpInsc>1</tpInsc><nrInsc>" + demo.cnpj.substr(0, 8) + "</nrInsc>"), std::string::npos);
    }
    // A key is the inscription type, a colon and the full CNPJ. The head office comes first, even
    // though the branch was the company asked for.
    EXPECT_EQ(chaves, (std::vector<std::string>{"1:" + demo.cnpj, "1:" + cnpjFilial}));
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ?", {demo.empresa}).AsInt32(), 2)
        << "logged under the head office";
}

}  // namespace
}  // namespace
}  // namespace pm
