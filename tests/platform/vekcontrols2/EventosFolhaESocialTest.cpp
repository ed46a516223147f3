/*
 * Builds a demo company in a fresh seeded database, calculates its March 2026 payroll, runs the
 * eSocial event generators over it, and reads the stored events back to compare their XML with the
 * payroll and register rows. The usual path is generator, event code, committed row, parsed XML. A
 * generator answers with the code of the event it stored, or 0 when it stored none, and puts its
 * complaints in a list that the tests also check. The fixture calculates the month before each
 * test body, so a test may alter rows by SQL and generate straight away. The last test uses a
 * larger company without payroll.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols2/CategoriaESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"
#include "platform/vekcontrols2/TevtAdmissaoZorel.h"
#include "platform/vekcontrols2/TevtAfastTempZorel.h"
#include "platform/vekcontrols2/TevtAltCadastralZorel.h"
#include "platform/vekcontrols2/TevtAltContratualZorel.h"
#include "platform/vekcontrols2/TevtDesligZorel.h"
#include "platform/vekcontrols2/TevtFechaEvPerZorel.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/vekcontrols2/TevtPgtosZorel.h"
#include "platform/vekcontrols2/TevtReabreEvPerZorel.h"
#include "platform/vekcontrols2/TevtTSVInicioZorel.h"
#include "platform/vekcontrols2/TevtRemunZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_platform_vekcontrols2_EventosFolhaESocialTest {
namespace {

// Year times 100 plus month, so 202603 is March 2026. The dates, the perApur texts "2026-03" and
// "2026-04" and the identifier "FN202603" in the tests are typed out, so changing this constant
// alone breaks them.
constexpr int kCompetencia = 202603;

// One event row joined with its XML. A codigo of 0 means that no committed row was found, which is
// how the rollback case tells that an event is gone.
struct EventoGravado {
    int codigo = 0;
    int status = 0;
    std::string motivo;
    std::string xml;
};

// The demo company with its month calculated and stored, as the demo month runs it.
class EventosFolhaESocialTest : public ::testing::Test {
public:
    // This number must stay within the 7 employees the constructor asks for, and differ from the
    // apprentice, the terminated, the newly admitted and the hourly employee 5. The health-plan
    // test also spells it out in an expected message, "Colaborador 6", so that text has to change
    // with it.
    static constexpr int kComDependentes = 6;

    // The demo rows are written and committed first because Calcula receives only the context, not
    // this transaction. Each employee from 1 to demo.colaboradores is then calculated. The members
    // declared further down, including the two payment dates, are already initialised when this
    // body runs.
    EventosFolhaESocialTest() {
        Transaction t(ctx.Connection(), ctx.WriteOptions());
        TDemoOpcoes opcoes;
        opcoes.colaboradores = 7;
        opcoes.competencia = TReferencia_VEK(kCompetencia);
        demo = GeraDadosDemonstracao(t, opcoes);
        t.Commit();
        for (int colaborador = 1; colaborador <= demo.colaboradores; ++colaborador) Calcula(colaborador);
    }

    // The month of one employee calculated and stored as the individual screen does: paid on the
    // fifth working day of the next month, or with the termination.
    void Calcula(int colaborador) {
        // Calculates one employee for 1 to 31 March and stores the result. The order matters: the
        // inconsistency list and the selection go in first, then the payment date, then the
        // calculation, and CommitCalculo comes last. The method can be run again for the same
        // employee, which the exclusion test does after the statement was sent.
        TTabelasCalculo tabelas;
        TParCalculo par = test::FolhaNormalFixture::ParametrosIndividual();
        TInconsistenciasCalc inconsistencias;
        auto motor = TCalculo_FolhaNormal::Create(ctx, nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        motor->Select_Calc(TSelecaoCalculo::DoColaborador(kCompetencia, demo.empresa, colaborador)
                               .NoPeriodo(TDateTime_VEK::FromYmd(2026, 3, 1), TDateTime_VEK::FromYmd(2026, 3, 31)),
                           tabelas, par);
        // This date later decides the period of the payments event. Paid on 7 April, the March
        // payroll is declared in 2026-04; the termination, paid on 30 March, is declared in
        // 2026-03.
        motor->SetDataPagamento(colaborador == demo.demitido ? kPagamentoRescisao : kPagamentoFolha);
        motor->ExecuteTodos();
        motor->CommitCalculo();
    }

    // Counting Saturday and leaving out Good Friday on the 3rd, the working days of April 2026
    // start with 1, 2, 4, 6 and 7, so the fifth is the 7th.
    const TDateTime_VEK kPagamentoFolha = TDateTime_VEK::FromYmd(2026, 4, 7);
    // Ten days after the demo's dismissal date of 20 March, and still inside the month of the
    // termination.
    const TDateTime_VEK kPagamentoRescisao = TDateTime_VEK::FromYmd(2026, 3, 30);

    // Runs one generator for one employee and the test month, and returns the event code or 0. No
    // event date is set here; generators that need one go through Gerador. Without `t` the
    // generator gets no transaction from the test. With `t` it works inside the caller's
    // transaction, so it sees rows not yet committed and its event shares their fate.
    template <class Gerador>
    int Gera(int colaborador, TInconsistencias_VEK& lista, Transaction* t = nullptr) {
        Gerador g(ctx, nullptr);
        g.SetCodigoEmpresa(demo.empresa);
        g.SetCodigoColaborador(colaborador);
        g.FReferencia = kCompetencia;
        g.SetInconsistencia(lista);
        if (t != nullptr) g.SetTransacao(*t);
        return g.ExecuteColCon_Terc(true);
    }

    // A worker event of `colaborador` dated `data`, run into a list.
    template <class G>
    std::function<int(TInconsistencias_VEK&)> Gerador(int colaborador, TDateTime_VEK data) {
        // The employee and the date are captured by value, but `this` is captured as a pointer, so
        // the function must not outlive the fixture. Nothing is read until it is called, and each
        // call builds a new generator, so one function can be run before and after a change to the
        // register.
        return [this, colaborador, data](TInconsistencias_VEK& lista) {
            G g(ctx, nullptr);
            g.SetCodigoEmpresa(demo.empresa);
            g.SetCodigoColaborador(colaborador);
            g.FDataEvento = data;
            g.FReferencia = kCompetencia;
            g.SetInconsistencia(lista);
            return g.ExecuteColCon_Terc(true);
        };
    }

    EventoGravado Evento(int codigo) {
        // Reads in a transaction of its own, so only committed events are seen. The left join
        // keeps an event that has no XML row, which then comes back with an empty xml instead of
        // looking like a missing event.
        const DbRows r = Transaction(ctx.Connection(), DbContext::ReadOptions())
                             .Query("select A.BDSTATUS, coalesce(A.BDMOTIVO, ''), coalesce(X.BDXML, '') from "
                                    "KPX_ESOCIAL_TARQUIVO A left join KPX_ESOCIAL_TARQUIVO_XML X on X.BDCODEMP = A.BDCODEMP "
                                    "and X.BDCODIGO = A.BDCODIGO where A.BDCODIGO = ?",
                                    {codigo});
        // An unknown code gives the default record: codigo 0, status 0 and empty texts. Tests
        // therefore compare the status with an expected constant before they trust the XML.
        if (r.rows.empty()) return {};
        return {codigo, r.rows[0][0].AsInt32(), r.rows[0][1].AsString(), r.rows[0][2].AsString()};
    }

    // The events come back in order of their code. The exclusion test depends on this order when
    // it matches each event by its index with the employee it belongs to.
    std::vector<EventoGravado> DoTipo(int tipo) {
        std::vector<EventoGravado> eventos;
        Transaction t(ctx.Connection(), DbContext::ReadOptions());
        for (const DbRow& r : t.Query("select BDCODIGO from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ? order by BDCODIGO", {tipo}).rows)
            eventos.push_back(Evento(r[0].AsInt32()));
        return eventos;
    }

    // The stored pay items of the employee that are rubricas: code and value with the layout's two decimals.
    std::map<std::string, std::string> VerbasArmazenadas(int colaborador) {
        std::map<std::string, std::string> verbas;
        for (const DbRow& r : Transaction(ctx.Connection(), DbContext::ReadOptions())
                                  .Query("select F.BDCODVER, F.BDVALVFN from KPXF_EMP_TVERBAFN F join KPX_BASE_TVERBAS V on "
                                         "V.BDCODVER = F.BDCODVER where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDREFFN = ? "
                                         "and char_length(V.BDCLAVER) = 13 and F.BDVALVFN > 0",
                                         {demo.empresa, colaborador, kCompetencia})
                                  .rows)
            verbas[r[0].AsString()] = TEventoXml::FormataValor(r[1].AsCurrency(), 2);
        return verbas;
    }

    // Completed as the employee register does: race, schooling and nationality (over what the demo
    // filled in).
    void CompletaCadastro(int colaborador) {
        // Each "update or insert ... matching" changes the row when the key exists and creates it
        // otherwise, so the method works both after SemDadosPessoais and over a complete demo
        // record, and running it twice adds no duplicate. The tests look for these values in the
        // XML: schooling 7 becomes "07" and country 105 stays "105".
        db.Execute("update or insert into KPX_EMP_TCOLCON_FIS (BDCODEMP, BDCODCOL, BDREFCOL, BDCORCOL, BDDEFFIS) "
                   "values (?, ?, 202001, 1, 'FALSE') matching (BDCODEMP, BDCODCOL, BDREFCOL)",
                   {demo.empresa, colaborador});
        db.Execute("update KPX_EMP_TCOLCON_CAD set BDGRAUINSTCOL = 7, BDESTCIVCOL = 1 where BDCODEMP = ? and BDCODCOL = ?",
                   {demo.empresa, colaborador});
        db.Execute("update or insert into KPX_EMP_TCOL_HIST (BDCODEMP, BDCODCOL, BDCODPAISNAS, BDCODPAIS) values (?, ?, 105, 105) "
                   "matching (BDCODEMP, BDCODCOL)",
                   {demo.empresa, colaborador});
    }
    // The register without what eSocial asks of the worker: as one kept before it asked.
    void SemDadosPessoais(int colaborador) {
        // Removes the whole row that CompletaCadastro can create again, then blanks only the
        // schooling. The nationality row is left alone. This pair is what makes the admission
        // event come out invalid.
        db.Execute("delete from KPX_EMP_TCOLCON_FIS where BDCODEMP = ? and BDCODCOL = ?", {demo.empresa, colaborador});
        db.Execute("update KPX_EMP_TCOLCON_CAD set BDGRAUINSTCOL = null where BDCODEMP = ? and BDCODCOL = ?",
                   {demo.empresa, colaborador});
    }

    // Callers use the columns by position: 0 net pay, 1 payment date, 2 the dependants' deduction,
    // 3 the statement's identifier. A new column therefore belongs at the end of the select. The
    // header must exist, because at(0) does not accept an empty result, so it has to be read
    // before the month is deleted.
    DbRow Cabecalho(int colaborador) {
        return Transaction(ctx.Connection(), DbContext::ReadOptions())
            .Query("select BDLIQUIDO, BDDATAPGTOFN, BDDEPFN, BDIDDEMONSTRATIVO from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? "
                   "and BDCODCOL = ? and BDREFFN = ?",
                   {demo.empresa, colaborador, kCompetencia})
            .rows.at(0);
    }

    // The database is declared before the context reference taken from it, and members are
    // initialised in the order of declaration and destroyed in reverse. Moving `ctx` above `db`
    // would call Context() on an object not yet built.
    test::TestDatabase db{test::TestDatabase::Content::Seeded};
    DbContext& ctx = db.Context();
    TDemoResumo demo;
};

// EXPECT is used because ASSERT cannot leave a function that returns a value. When parsing fails,
// the document is returned anyway; pugixml answers missing nodes with empty nodes and "", so the
// caller's checks fail without a crash. Nodes are only handles into the document, so the caller
// has to keep it in a variable while using them.
pugi::xml_document Le(const std::string& xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
    return doc;
}

// A value of the layout ("1234.56") as money.
Currency ValorXml(std::string texto) {
    // Currency::Parse is fed a decimal comma throughout these tests, while the XML uses a point.
    // "1234.56" becomes "1234,56" before parsing. The text is a by-value copy, so the caller's
    // string is untouched.
    for (char& c : texto)
        if (c == '.') c = ',';
    return Currency::Parse(texto);
}

// The items of a statement read back from the XML: code and value.
std::map<std::string, std::string> Itens(const pugi::xml_node& estabLot) {
    // Remuneration events call their items itensRemun and termination events call them detVerbas;
    // one XPath union serves both. The result has the same shape as VerbasArmazenadas, code to
    // formatted value, so the two maps can be compared directly.
    std::map<std::string, std::string> itens;
    for (const pugi::xpath_node& n : estabLot.select_nodes(".//itensRemun | .//detVerbas"))
        itens[n.node().child_value("codRubr")] = n.node().child_value("vrRubr");
    return itens;
}

// The alimony the termination entry stored for the FGTS is declared with the termination: the
// indicator, the percentage and the value, each as the layout writes it, valid against its schema.
TEST_F(EventosFolhaESocialTest, TheTerminationDeclaresTheAlimonyOfTheFGTS) {
    // Changes the termination that the demo already stored, so only the alimony differs from a
    // plain case. The numbers are whole on purpose: 20 and 500 must come out as "20.00" and
    // "500.00", which shows that the layout's two decimals are added.
    db.Execute("update KPX_EMP_TRESCISAO set BDINDPENALIM = 3, BDPERFGTSRESC = 20, BDVALFGTSRESC = 500 "
               "where BDCODEMP = ? and BDCODCOL = ?",
               {demo.empresa, demo.demitido});
    TInconsistencias_VEK lista(nullptr);
    const EventoGravado declarado = Evento(Gera<TevtDesligZorel>(demo.demitido, lista));
    EXPECT_EQ(declarado.status, kStatusEvtGerado) << declarado.motivo;
    const pugi::xml_document doc = Le(declarado.xml);
    // The first child of the document is the root element, since pugixml skips the XML declaration
    // by default, and its first child is the event itself. The other tests take the same two
    // steps, so they need not name the event element.
    const pugi::xml_node info = doc.first_child().first_child().child("infoDeslig");
    EXPECT_STREQ(info.child_value("pensAlim"), "3");
    EXPECT_STREQ(info.child_value("percAliment"), "20.00");
    EXPECT_STREQ(info.child_value("vrAlim"), "500.00");

    // none declared: only the indicator, which the entry gave
    db.Execute("delete from KPX_ESOCIAL_TARQUIVO_XML");
    // With both event tables empty, the second generation starts without any stored event for this
    // termination.
    db.Execute("delete from KPX_ESOCIAL_TARQUIVO");
    db.Execute("update KPX_EMP_TRESCISAO set BDINDPENALIM = 0, BDPERFGTSRESC = 0, BDVALFGTSRESC = 0 "
               "where BDCODEMP = ? and BDCODCOL = ?",
               {demo.empresa, demo.demitido});
    const EventoGravado semPensao = Evento(Gera<TevtDesligZorel>(demo.demitido, lista));
    EXPECT_EQ(semPensao.status, kStatusEvtGerado) << semPensao.motivo;
    const pugi::xml_document doc2 = Le(semPensao.xml);
    const pugi::xml_node info2 = doc2.first_child().first_child().child("infoDeslig");
    EXPECT_STREQ(info2.child_value("pensAlim"), "0");
    // The node itself is tested here, not its text. child_value gives "" for a missing element and
    // for an empty one alike, so only this check shows that the element was left out.
    EXPECT_FALSE(info2.child("percAliment"));
    EXPECT_FALSE(info2.child("vrAlim"));
}

// Whether the notice was paid without being worked is the entry's kind of notice; the end of an
// indemnified notice is its projection, which the layout asks with it and which is never guessed.
TEST_F(EventosFolhaESocialTest, TheTerminationDeclaresAnIndemnifiedNoticeByItsKindWithItsProjection) {
    // An empty indPagtoAPI marks the case in which no event may be produced, and the loop branches
    // on it. An empty dtProjFimAPI means that the element has no text or is absent, because
    // child_value returns "" for both.
    struct Caso {
        const char* nome;
        std::optional<int> tipoAviso;  // BDTIPOAVPREV: 0 indemnified, 1 worked
        const char* projecao;          // BDPROJECAOAVISO, "" none
        const char* indPagtoAPI;       // "" when no event is generated
        const char* dtProjFimAPI;
    };
    // Dismissed on 20/03/2026 with 33 days of notice (30 + 3 for one full year, Lei 12.506/2011):
    // projected from 21/03 to 22/04/2026.
    const Caso casos[] = {
        {"indemnified, projected", 0, "22/04/2026", "S", "2026-04-22"},
        {"worked", 1, "", "N", ""},
        {"indemnified without its projection", 0, "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The events of the previous case are removed first. Otherwise the S-2299 events of the
        // first two cases would still be stored when the third case checks that there is none.
        db.Execute("delete from KPX_ESOCIAL_TARQUIVO_XML");
        db.Execute("delete from KPX_ESOCIAL_TARQUIVO");
        // A default DbValue stands for SQL null, so a case without a projection stores null and
        // not an empty date.
        db.Execute("update KPX_EMP_TRESCISAO set BDTIPOAVPREV = ?, BDPROJECAOAVISO = ? where BDCODEMP = ? and BDCODCOL = ?",
                   {c.tipoAviso ? DbValue(*c.tipoAviso) : DbValue(),
                    *c.projecao ? DbValue(TDateTime_VEK::Parse(c.projecao)) : DbValue(), demo.empresa, demo.demitido});
        TInconsistencias_VEK lista(nullptr);
        const int codigo = Gera<TevtDesligZorel>(demo.demitido, lista);
        // A refusal shows in three places: the code is 0, no S-2299 row exists, and the list holds
        // this one text. Comparing the whole vector also fails if a second message appears.
        if (!*c.indPagtoAPI) {
            EXPECT_EQ(codigo, 0);
            EXPECT_TRUE(DoTipo(kEvtS2299).empty());
            EXPECT_EQ(lista.Textos(), std::vector<std::string>{
                                          "Colaborador " + std::to_string(demo.demitido) +
                                          ": o aviso prévio da rescisão de 20/03/2026 é indenizado e a data da projeção do "
                                          "aviso não está informada na rescisão; o S-2299 não foi gerado."});
            continue;
        }
        const EventoGravado declarado = Evento(codigo);
        EXPECT_EQ(declarado.status, kStatusEvtGerado) << declarado.motivo;
        const pugi::xml_document doc = Le(declarado.xml);
        const pugi::xml_node info = doc.first_child().first_child().child("infoDeslig");
        // The dismissal date stays at 20 March even when the notice is projected. The projection
        // starts on the next day: 11 days from 21 to 31 March and 22 days in April make the 33
        // days of notice.
        EXPECT_STREQ(info.child_value("dtDeslig"), "2026-03-20");
        EXPECT_STREQ(info.child_value("indPagtoAPI"), c.indPagtoAPI);
        EXPECT_STREQ(info.child_value("dtProjFimAPI"), c.dtProjFimAPI);
    }
}

// Expected values come from the stored payroll rows and not from typed amounts, so the test
// follows the demo data. It checks that the statement, the payroll header and the payment agree
// with each other for the same employee.
TEST_F(EventosFolhaESocialTest, TheMonthsRemunerationAndPaymentsAreValidAndEqualTheStoredCalculation) {
    struct Caso {
        const char* quem;
        int colaborador;
        bool desligado;
        int categoria;
    };
    const std::vector<Caso> casos{{"with dependants", kComDependentes, false, 101},
                                  {"apprentice", demo.aprendiz, false, 103},
                                  {"terminated in the month", demo.demitido, true, 101}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quem);
        TInconsistencias_VEK lista(nullptr);
        // Both generators run for each employee, and exactly one of them must produce an event.
        // The other one returns 0 without a message, since the shared list has to be still empty
        // at the end of the case.
        const int remuneracao = Gera<TevtRemunZorel>(c.colaborador, lista);
        const int desligamento = Gera<TevtDesligZorel>(c.colaborador, lista);
        // The month of a termination is declared by the termination, not as remuneration.
        ASSERT_EQ(remuneracao == 0, c.desligado);
        ASSERT_EQ(desligamento != 0, c.desligado);
        const EventoGravado declarado = Evento(c.desligado ? desligamento : remuneracao);
        EXPECT_EQ(declarado.status, kStatusEvtGerado) << declarado.motivo;

        const pugi::xml_document doc = Le(declarado.xml);
        const pugi::xml_node evento = doc.first_child().first_child();
        // The statement sits directly under a remuneration event, but inside infoDeslig/verbasResc
        // in a termination. From this node on, both kinds are read in the same way.
        const pugi::xml_node dmDev = c.desligado ? evento.child("infoDeslig").child("verbasResc").child("dmDev")
                                                 : evento.child("dmDev");
        ASSERT_TRUE(dmDev) << declarado.xml;
        if (!c.desligado) {
            EXPECT_STREQ(dmDev.child_value("codCateg"), std::to_string(c.categoria).c_str());
            EXPECT_STREQ(evento.child("ideEvento").child_value("perApur"), "2026-03");
        } else {
            EXPECT_STREQ(evento.child("infoDeslig").child_value("dtDeslig"), "2026-03-20");
            EXPECT_STREQ(evento.child("infoDeslig").child_value("mtvDeslig"), "02");
        }
        const pugi::xml_node estabLot = dmDev.child("infoPerApur").child("ideEstabLot");
        EXPECT_STREQ(estabLot.child_value("nrInsc"), demo.cnpj.c_str());
        // rfind with position 0 can match only at the start, so this checks that the code begins
        // with "LOT" without fixing the rest of it.
        EXPECT_EQ(std::string(estabLot.child_value("codLotacao")).rfind("LOT", 0), 0u);
        const std::map<std::string, std::string> armazenadas = VerbasArmazenadas(c.colaborador);
        // Guards the next comparison: two empty maps would be equal and prove nothing.
        EXPECT_FALSE(armazenadas.empty());
        // Map equality works in both directions. A stored item missing from the XML, an extra item
        // in the XML and a different value each fail.
        EXPECT_EQ(Itens(estabLot), armazenadas);
        const DbRow cabecalho = Cabecalho(c.colaborador);
        EXPECT_EQ(cabecalho[3].AsString(), dmDev.child_value("ideDmDev")) << "the payroll keeps the statement's identifier";

        // The payments event is generated for all three cases, the termination included. Its
        // ideDmDev must be the one in the statement checked above, which is what ties the payment
        // to what it pays.
        const int pagamento = Gera<TevtPgtosZorel>(c.colaborador, lista);
        const EventoGravado pago = Evento(pagamento);
        EXPECT_EQ(pago.status, kStatusEvtGerado) << pago.motivo;
        const pugi::xml_document pgto = Le(pago.xml);
        const pugi::xml_node benef = pgto.first_child().first_child().child("ideBenef");
        const pugi::xml_node info = benef.child("infoPgto");
        EXPECT_STREQ(info.child_value("vrLiq"), TEventoXml::FormataValor(cabecalho[0].AsCurrency(), 2).c_str());
        EXPECT_STREQ(info.child_value("dtPgto"), cabecalho[1].AsDate().GetParseToStr(FmtIsoDate).c_str());
        EXPECT_STREQ(info.child_value("ideDmDev"), dmDev.child_value("ideDmDev"));
        EXPECT_STREQ(info.child_value("tpPgto"), c.desligado ? "2" : "1");
        EXPECT_STREQ(info.child_value("perRef"), "2026-03");
        // The two periods differ on purpose. perRef is the month worked, "2026-03" in all cases,
        // while perApur follows the payment date: 7 April gives "2026-04" and 30 March gives
        // "2026-03".
        EXPECT_STREQ(pgto.first_child().first_child().child("ideEvento").child_value("perApur"),
                     c.desligado ? "2026-03" : "2026-04")
            << "the payment belongs to the month it was paid in";

        // The income tax's dependants and the deduction the calculation took for them.
        const size_t dependentes = benef.select_nodes("infoIRComplem/infoDep").size();
        Currency deduzido;
        for (const pugi::xpath_node& d : benef.select_nodes("infoIRComplem/infoIRCR/dedDepen"))
            deduzido = deduzido + ValorXml(d.node().child_value("vlrDedDep"));
        // The employee with dependants must have some, with a matching deduction, and the
        // apprentice must have none. The terminated employee is held to neither rule. The stored
        // deduction is rounded half up to two decimals before comparing, because the XML carries
        // only two.
        if (c.colaborador == kComDependentes) {
            EXPECT_GT(dependentes, 0u) << pago.xml;
            EXPECT_EQ(deduzido, cabecalho[2].AsCurrency().RoundTo(2, RoundingRule::HalfUp));
        } else if (c.colaborador == demo.aprendiz) {
            EXPECT_EQ(dependentes, 0u);
        }
        EXPECT_EQ(lista.Textos(), std::vector<std::string>{});
    }
}

// What the health-plan apportionment wrote per beneficiary into the month's verba details is what
// the payments event declares the worker paid to each operator: the holder's fee, each
// dependant's fee and co-participation, a dependant the income tax does not deduct named among the
// dependants; valid against the official schema. An operator without CNPJ is told, not declared.
TEST_F(EventosFolhaESocialTest, ThePaymentsDeclareTheHealthPlanPaidPerBeneficiary) {
    const int colaborador = kComDependentes;
    // The dependants table is keyed by a reference as well as by the dependant, so distinct keeps
    // one person from being returned once per reference. The first income-tax dependant by code
    // supplies the CPF expected in the XML.
    const DbRows dependentes = Transaction(ctx.Connection(), DbContext::ReadOptions())
                                   .Query("select distinct BDCODDPN, BDCPFDPN from KPX_EMP_TDEP_REF where BDCODEMP = ? and "
                                          "BDCODCOL = ? and BDDEPIRDPN = 'TRUE' order by 1",
                                          {demo.empresa, colaborador});
    ASSERT_GE(dependentes.rows.size(), 1u);
    const int filho = dependentes.rows[0][0].AsInt32();
    const std::string cpfFilho = dependentes.rows[0][1].AsString();
    // his wife is in the plan, not among the income tax's dependants
    constexpr int kEsposa = 90;
    db.Execute("insert into KPX_EMP_TDEP_REF (BDCODEMP, BDCODCOL, BDCODDPN, BDREFDPN, BDNOMEDPN, BDCPFDPN, BDDATANASCDPN, "
               "BDDEPIRDPN) values (?, ?, ?, 202001, 'Marta Esposa', '39053344705', '1985-05-20', 'FALSE')",
               {demo.empresa, colaborador, kEsposa});
    // Operator 3 has a CNPJ and operator 4, inserted below, has none. Both receive payments in the
    // detail lines, so the same run shows one operator declared and the other only reported.
    db.Execute("insert into KPXM_TOPERADORA_SAUDE (BDCODOPERADORA, BDRAZAOSOCIAL, BDCNPJ, BDREGANS) values "
               "(3, 'Saúde Boa S.A.', '11444777000161', '123456')");
    db.Execute("insert into KPXM_TOPERADORA_SAUDE (BDCODOPERADORA, BDRAZAOSOCIAL) values (4, 'Sem Cadastro Ltda')");
    for (const auto& [verba, valor] : {std::pair{801, "350"}, std::pair{802, "560,01"}, std::pair{804, "45,37"},
                                       std::pair{805, "99,90"}}) {
        db.Execute("update or insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER, BDTIPOCODVER, BDATIVOVER) values "
                   "(?, 'Plano de saúde', ?, 1, 'TRUE') matching (BDCODVER)",
                   {verba, "1.020.9." + std::to_string(verba - 800)});
        db.Execute("insert into KPXF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values (?, ?, ?, ?, ?)",
                   {demo.empresa, colaborador, kCompetencia, verba, Currency::Parse(valor)});
    }
    // the lines as the process writes them: holder 350,00; the dependants' fee of 560,01 split
    // 280,01 / 280,00, the wife's co-participation 45,37; another operator's holder fee 99,90
    const std::string esposa = std::to_string(kEsposa), dele = std::to_string(filho);
    // The text before the first dot of a key is the dependant's code, empty for the holder. The
    // third part is the operator: 3 in "90.2.3.7." and in ".2.3.7.", 4 in ".5.4.8.". The generator
    // has to regroup these lines by operator and person, whatever item they came from.
    for (const auto& [verba, chave, valor] :
         {std::tuple{801, std::string(".2.3.7."), "350,00"}, std::tuple{802, dele + ".2.3.7.", "280,01"},
          std::tuple{802, esposa + ".2.3.7.", "280,00"}, std::tuple{804, esposa + ".2.3.7.", "45,37"},
          std::tuple{805, std::string(".5.4.8."), "99,90"}})
        db.Execute("insert into KPXF_EMP_TVERBAFN_DET (BDCODEMP, BDCODCOL, BDREFFN, BDITEMFND, BDCODVER, BDREFVFND, BDREFAUXVFND, "
                   "BDVALVFND, BDTIPODETFND, BDORDEMDETALHE, BDDETALHEFND, BDINFAUXFND) values (?, ?, ?, 0, ?, 0, 0, ?, 8, 0, "
                   "'Plano', ?)",
                   {demo.empresa, colaborador, kCompetencia, verba, Currency::Parse(valor), chave});
    // an engine's own detail line (no key) is no plan payment
    db.Execute("insert into KPXF_EMP_TVERBAFN_DET (BDCODEMP, BDCODCOL, BDREFFN, BDITEMFND, BDCODVER, BDVALVFND, BDTIPODETFND) "
               "values (?, ?, ?, 0, 802, 1000, 8)",
               {demo.empresa, colaborador, kCompetencia});

    TInconsistencias_VEK lista(nullptr);
    const EventoGravado pago = Evento(Gera<TevtPgtosZorel>(colaborador, lista));
    EXPECT_EQ(pago.status, kStatusEvtGerado) << pago.motivo << "\n" << pago.xml;
    const pugi::xml_document doc = Le(pago.xml);
    const pugi::xml_node ir = doc.first_child().first_child().child("ideBenef").child("infoIRComplem");
    const pugi::xpath_node_set planos = ir.select_nodes("planSaude");
    // Two operators were paid but a single planSaude is expected, because operator 4 has no CNPJ
    // to be declared with.
    ASSERT_EQ(planos.size(), 1u) << pago.xml;
    const pugi::xml_node plano = planos[0].node();
    EXPECT_STREQ(plano.child_value("cnpjOper"), "11444777000161");
    EXPECT_STREQ(plano.child_value("regANS"), "123456");
    EXPECT_STREQ(plano.child_value("vlrSaudeTit"), "350.00");
    std::map<std::string, std::string> porDependente;
    for (const pugi::xpath_node& d : plano.select_nodes("infoDepSau"))
        porDependente[d.node().child_value("cpfDep")] = d.node().child_value("vlrSaudeDep");
    // The child has one line of 280,01. The wife's fee and co-participation come from two
    // different items and are added: 280,00 + 45,37 = 325.37. The detail line of 1000 without a
    // key must appear in neither sum.
    EXPECT_EQ(porDependente, (std::map<std::string, std::string>{{cpfFilho, "280.01"}, {"39053344705", "325.37"}}));
    // the wife named once among the dependants, not as the income tax's
    const pugi::xpath_node_set esposaDep = ir.select_nodes("infoDep[cpfDep='39053344705']");
    // She has two plan lines but must be listed once, and without depIRRF, since the register does
    // not mark her for the income tax. The child qualifies twice, as income-tax dependant and as
    // plan member, and is also listed once.
    ASSERT_EQ(esposaDep.size(), 1u) << pago.xml;
    EXPECT_STREQ(esposaDep[0].node().child_value("nome"), "Marta Esposa");
    EXPECT_FALSE(esposaDep[0].node().child("depIRRF"));
    EXPECT_EQ(ir.select_nodes(("infoDep[cpfDep='" + cpfFilho + "']").c_str()).size(), 1u);
    // The operator without CNPJ does not make the event fail: it was generated above, and this one
    // message tells what was left out.
    EXPECT_EQ(lista.Textos(), std::vector<std::string>{"Colaborador 6: plano de saúde da operadora 4 - Sem Cadastro Ltda sem "
                                                      "CNPJ no cadastro da operadora; os valores pagos a ela não foram "
                                                      "informados no S-1210."});
}

TEST_F(EventosFolhaESocialTest, AClosedPeriodRefusesItsEventsUntilItIsReopened) {
    TInconsistencias_VEK lista(nullptr);
    // This event has to exist before the closing, which answers "S" for remuneration because of it
    // and "N" for payments because none was generated. It also shows that the period accepts
    // events while it is open.
    ASSERT_GT(Gera<TevtRemunZorel>(kComDependentes, lista), 0);
    EXPECT_FALSE(TevtFechaEvPerZorel::EstaFechado(ctx, demo.empresa, kCompetencia, false));

    TevtFechaEvPerZorel fecha(ctx, nullptr);
    fecha.SetCodigoEmpresa(demo.empresa);
    fecha.FReferencia = kCompetencia;
    fecha.SetInconsistencia(lista);
    const EventoGravado fechamento = Evento(fecha.Execute());
    EXPECT_EQ(fechamento.status, kStatusEvtGerado) << fechamento.motivo;
    const pugi::xml_document doc = Le(fechamento.xml);
    const pugi::xml_node infoFech = doc.first_child().first_child().child("infoFech");
    EXPECT_STREQ(infoFech.child_value("evtRemun"), "S");
    EXPECT_STREQ(infoFech.child_value("evtPgtos"), "N") << "no payment of the month was declared";
    EXPECT_TRUE(TevtFechaEvPerZorel::EstaFechado(ctx, demo.empresa, kCompetencia, false));
    EXPECT_FALSE(TevtFechaEvPerZorel::EstaFechado(ctx, demo.empresa, kCompetencia, true)) << "the annual period is another";

    // Refusals add to the same list without clearing it, so the count goes from 1 here to 2 after
    // the termination is refused. The front and back entries then belong to the remuneration and
    // the termination.
    EXPECT_EQ(Gera<TevtRemunZorel>(demo.aprendiz, lista), 0);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_NE(lista.Textos().front().find("período 03/2026"), std::string::npos) << lista.Textos().front();
    EXPECT_EQ(Gera<TevtDesligZorel>(demo.demitido, lista), 0) << "the termination carries the month's statement";
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_NE(lista.Textos().back().find("o S-2299 não foi gerado"), std::string::npos) << lista.Textos().back();
    // The same refusal as above, but with no list to receive it. The generator then throws, so the
    // problem cannot be lost by a caller that looks at neither a list nor the returned 0.
    TevtRemunZorel semLista(ctx, nullptr);
    semLista.SetCodigoEmpresa(demo.empresa);
    semLista.SetCodigoColaborador(demo.aprendiz);
    semLista.FReferencia = kCompetencia;
    EXPECT_THROW(semLista.ExecuteColCon_Terc(true), std::runtime_error);

    TevtReabreEvPerZorel reabre(ctx, nullptr);
    reabre.SetCodigoEmpresa(demo.empresa);
    // The reopening is given a date and no FReferencia; the period 2026-03 in its XML comes from
    // 31 March 2026.
    reabre.FDataEvento = TDateTime_VEK::FromYmd(2026, 3, 31);
    const EventoGravado reabertura = Evento(reabre.Execute());
    EXPECT_EQ(reabertura.status, kStatusEvtGerado) << reabertura.motivo;
    EXPECT_NE(reabertura.xml.find("<indApuracao>1</indApuracao><perApur>2026-03</perApur>"), std::string::npos);
    EXPECT_FALSE(TevtFechaEvPerZorel::EstaFechado(ctx, demo.empresa, kCompetencia, false));
    EXPECT_EQ(reabre.Execute(), 0) << "an open period is reopened only when forced";
    // The same object is executed a third time. The first run reopened the period, the second
    // returned 0 because it was open already, and with forced inclusion an event is produced even
    // so.
    reabre.SetForcarInclusao(true);
    EXPECT_GT(reabre.Execute(), 0);

    // The two earlier refusals are still in the list. Without clearing it, the final count of 0
    // could not show that the apprentice's event now passes without a message.
    lista.Clear();
    EXPECT_GT(Gera<TevtRemunZorel>(demo.aprendiz, lista), 0);
    EXPECT_EQ(lista.Count(), 0);
}

TEST_F(EventosFolhaESocialTest, ClosingRefusesAPeriodWithAnInvalidEvent) {
    TInconsistencias_VEK lista(nullptr);
    const int remuneracao = Gera<TevtRemunZorel>(kComDependentes, lista);
    // The generated event is valid, so its status is overwritten by SQL to get an invalid event in
    // the period. This must come before the closing, which returns 0, names the S-1200 in its
    // message and leaves the period open.
    db.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ? where BDCODIGO = ?", {kStatusEvtInvalido, remuneracao});
    TevtFechaEvPerZorel fecha(ctx, nullptr);
    fecha.SetCodigoEmpresa(demo.empresa);
    fecha.FReferencia = kCompetencia;
    fecha.SetInconsistencia(lista);
    EXPECT_EQ(fecha.Execute(), 0);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_NE(lista.Textos().front().find("S-1200"), std::string::npos);
    EXPECT_FALSE(TevtFechaEvPerZorel::EstaFechado(ctx, demo.empresa, kCompetencia, false));
}

TEST_F(EventosFolhaESocialTest, DeletingTheCalculatedMonthExcludesTheStatementsByTheirReceipts) {
    TInconsistencias_VEK lista(nullptr);
    // The remuneration of two employees and the termination of a third, accepted.
    const std::vector<int> enviados{kComDependentes, demo.aprendiz, demo.demitido};
    // Runs parallel to `enviados`: the type at each index belongs to the employee at that index.
    // The checks below use the same index for the exclusions, so the orders must be kept in step.
    const std::vector<const char*> tipos{"S-1200", "S-1200", "S-2299"};
    std::map<int, std::string> recibos;
    for (int colaborador : enviados) {
        const int codigo = colaborador == demo.demitido ? Gera<TevtDesligZorel>(colaborador, lista)
                                                        : Gera<TevtRemunZorel>(colaborador, lista);
        // A made-up receipt that differs for each event. Adding 10000 keeps the number at five
        // digits for small codes, so code 7 ends in 10007. The receipt is kept per employee
        // because the exclusion has to quote it.
        recibos[colaborador] = "1.1.00000000000000" + std::to_string(10000 + codigo);
        db.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ?, BDRECIBO = ? where BDCODIGO = ?",
                   {kStatusEvtAceito, recibos[colaborador], codigo});
    }
    // Calculated again after it was sent: still the statement the government knows.
    Calcula(kComDependentes);
    // The recalculated header must carry the identifier that the accepted event was sent with,
    // because this text is what the exclusion request below passes on. A new identifier would no
    // longer lead to the sent statement.
    EXPECT_EQ(Cabecalho(kComDependentes)[3].AsString(), "FN202603");
    // Generated, never sent: withdrawn with the calculation, no exclusion.
    const int naoEnviado = Gera<TevtRemunZorel>(demo.admitido, lista);

    // Asks for the exclusion of each employee's statement and, when `apaga` is set, deletes the
    // month in the same transaction, so both take effect together or not at all. The request comes
    // before the delete in both uses, yet only a real delete yields an S-3000, so the call alone
    // does not decide it. `evento` is declared after `t` and is therefore destroyed before the
    // transaction it works in.
    const auto exclui = [&](const std::vector<int>& colaboradores, bool apaga) {
        Transaction t(ctx.Connection(), ctx.WriteOptions());
        TevtPadraoVEK evento(ctx, nullptr);
        evento.SetTransacao(t);
        for (int colaborador : colaboradores) {
            evento.SetCodigoEmpresa(demo.empresa);
            evento.SetCodigoColaborador(colaborador);
            // asked before the delete, as the calculation screens do
            evento.ExecuteExclusaoRemun(Cabecalho(colaborador)[3].AsString(), 1, kCompetencia, kEvtS1200);
            // The details go first, then the items, then the header that Cabecalho reads. No other
            // month and no other employee is touched.
            if (apaga)
                for (const char* tabela : {"KPXF_EMP_TVERBAFN_DET", "KPXF_EMP_TVERBAFN", "KPXF_EMP_TFOLHANORMAL"})
                    t.Execute(std::string("delete from ") + tabela + " where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?",
                              {demo.empresa, colaborador, kCompetencia});
        }
        t.Commit();
    };
    // A request with nothing deleted must have no effect, and it must not use up the sent
    // statement: the next call still has to produce the exclusion for this employee.
    exclui({kComDependentes}, false);
    EXPECT_TRUE(DoTipo(kEvtS3000).empty()) << "the statement is still stored: nothing was deleted";

    exclui({kComDependentes, demo.aprendiz, demo.demitido, demo.admitido}, true);
    const std::vector<EventoGravado> exclusoes = DoTipo(kEvtS3000);
    // Four employees are deleted and three exclusions appear, because only three statements were
    // accepted. They come in order of code, the order in which the employees were passed.
    ASSERT_EQ(exclusoes.size(), 3u);
    for (size_t i = 0; i < exclusoes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(exclusoes[i].status, kStatusEvtGerado) << exclusoes[i].motivo;
        const pugi::xml_document doc = Le(exclusoes[i].xml);
        const pugi::xml_node info = doc.first_child().first_child().child("infoExclusao");
        // The request names kEvtS1200 for each employee, but the exclusion of the terminated one
        // must name S-2299, the type of the event that was actually sent for him.
        EXPECT_STREQ(info.child_value("tpEvento"), tipos[i]);
        EXPECT_STREQ(info.child_value("nrRecEvt"), recibos[enviados[i]].c_str());
        // Only the remuneration belongs to a payroll period.
        EXPECT_STREQ(info.child("ideFolhaPagto").child_value("perApur"), i < 2 ? "2026-03" : "");
        EXPECT_EQ(std::string(info.child("ideTrabalhador").child_value("cpfTrab")).size(), 11u);
    }
    // The event that was never sent is not removed from the table; its row stays with the excluded
    // status.
    EXPECT_EQ(Evento(naoEnviado).status, kStatusEvtExcluido);
}

TEST_F(EventosFolhaESocialTest, ASaveThatFailsLeavesNeitherTheRecordNorItsEvent) {
    const int colaborador = kComDependentes;
    // The rollback runs first and the commit second. The first pass leaves no row behind, so the
    // same insert can run again and the count is exactly 1 after the commit. `t` belongs to the
    // loop body, so each pass has a new transaction.
    for (bool confirma : {false, true}) {
        SCOPED_TRACE(confirma);
        Transaction t(ctx.Connection(), ctx.WriteOptions());
        // This employee has no termination in the demo, so the row inserted here is the one
        // counted below. Reason 3 must come out as mtvDeslig "07". The kind of notice stays null,
        // and the event is still generated without a projection date.
        t.Execute("insert into KPX_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDCODPRES, BDDATARESCISAO, BDREFRESCISAO, "
                  "BDDATAAVPREVIO) values (?, ?, 3, ?, ?, ?)",
                  {demo.empresa, colaborador, TDateTime_VEK::FromYmd(2026, 3, 25), kCompetencia,
                   TDateTime_VEK::FromYmd(2026, 3, 25)});
        TInconsistencias_VEK lista(nullptr);
        // The generator has to use `t`, because the termination exists only inside it so far. A
        // generator in another transaction would find nothing to declare.
        const int codigo = Gera<TevtDesligZorel>(colaborador, lista, &t);
        ASSERT_GT(codigo, 0) << "the save's own termination is seen before it commits";
        if (confirma) t.Commit();
        else t.Rollback();
        const EventoGravado evento = Evento(codigo);
        // Evento reads in a new transaction after `t` has ended. After the rollback it gets the
        // default record with codigo 0, although the generator had returned a positive code; after
        // the commit it finds the row.
        EXPECT_EQ(evento.codigo != 0, confirma);
        EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TRESCISAO where BDCODEMP = ? and BDCODCOL = ?",
                                {demo.empresa, colaborador})
                      .AsInt32(),
                  confirma ? 1 : 0);
        if (confirma) {
            EXPECT_EQ(evento.status, kStatusEvtGerado) << evento.motivo;
            EXPECT_NE(evento.xml.find("<mtvDeslig>07</mtvDeslig><dtDeslig>2026-03-25</dtDeslig>"), std::string::npos);
        }
    }
}

TEST_F(EventosFolhaESocialTest, ALeaveIsDeclaredWithItsReasonAndItsEndOnceItHasOne) {
    // The start date is also how the leave is found: the generator is given this date, and the
    // same date is used again after the end has been filled in.
    const TDateTime_VEK inicio = TDateTime_VEK::FromYmd(2026, 3, 3);
    const auto gera = [&](TDateTime_VEK data, TInconsistencias_VEK& lista) {
        return Gerador<TevtAfastTempZorel>(demo.afastado, data)(lista);
    };
    TInconsistencias_VEK lista(nullptr);
    const EventoGravado aberto = Evento(gera(inicio, lista));
    EXPECT_EQ(aberto.status, kStatusEvtGerado) << aberto.motivo;
    EXPECT_NE(aberto.xml.find("<iniAfastamento><dtIniAfast>2026-03-03</dtIniAfast><codMotAfast>03</codMotAfast>"),
              std::string::npos)
        << aberto.xml;
    // While BDDATAFIMSIT is not filled in, the end group must be missing altogether and not be
    // present without a date.
    EXPECT_EQ(aberto.xml.find("fimAfastamento"), std::string::npos);

    db.Execute("update KPX_EMP_TSITCOL set BDDATAFIMSIT = ? where BDCODEMP = ? and BDCODCOL = ?",
               {TDateTime_VEK::FromYmd(2026, 4, 1), demo.empresa, demo.afastado});
    // The same leave is generated a second time, now with an end date of 1 April in the register.
    // The new event carries that date.
    const EventoGravado fechado = Evento(gera(inicio, lista));
    EXPECT_EQ(fechado.status, kStatusEvtGerado) << fechado.motivo;
    EXPECT_NE(fechado.xml.find("<fimAfastamento><dtTermAfast>2026-04-01</dtTermAfast></fimAfastamento>"), std::string::npos);
    EXPECT_EQ(lista.Count(), 0);

    // No leave starts on 4 March, one day after the real start, so the generator returns 0 and
    // names the date it was asked for. The match is on the exact start, not on a day within the
    // leave.
    EXPECT_EQ(gera(TDateTime_VEK::FromYmd(2026, 3, 4), lista), 0);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_NE(lista.Textos().front().find("04/03/2026"), std::string::npos);
}

TEST_F(EventosFolhaESocialTest, AContractChangeDeclaresTheSalaryInForceOnItsDate) {
    const TDateTime_VEK aumento = TDateTime_VEK::FromYmd(2026, 3, 15);
    // Adds a salary row dated on the very day of the change. The event must show 5100.37, so a row
    // counts from its own date and not from the day after.
    db.Insert("KPX_EMP_TCOLCON_CALCDIA", {{"BDCODEMP", demo.empresa}, {"BDCODCOL", kComDependentes}, {"BDDATACOL", aumento},
                                          {"BDSALBASECOL", test::M("5100,37")}});
    // A null salario means that the amount is not checked for that case, because it comes from the
    // demo data. The unit and the category are checked in all three.
    struct Caso {
        int colaborador;
        TDateTime_VEK data;
        const char* salario;
        const char* unidade;
        const char* categoria;
    };
    // The hourly employee must give unit "1", while the other two give "5". He lies within the 7
    // employees of the fixture, so changing the demo's size or its rule of five affects this case.
    const int horista = 5;  // the demo pays every fifth employee by the hour
    for (const Caso& c : {Caso{kComDependentes, aumento, "5100.37", "5", "101"},
                          Caso{horista, aumento, nullptr, "1", "101"},
                          Caso{demo.aprendiz, aumento, nullptr, "5", "103"}}) {
        SCOPED_TRACE(c.colaborador);
        TInconsistencias_VEK lista(nullptr);
        const EventoGravado alteracao = Evento(Gerador<TevtAltContratualZorel>(c.colaborador, c.data)(lista));
        EXPECT_EQ(alteracao.status, kStatusEvtGerado) << alteracao.motivo;
        const pugi::xml_document doc = Le(alteracao.xml);
        const pugi::xml_node alt = doc.first_child().first_child().child("altContratual");
        EXPECT_STREQ(alt.child_value("dtAlteracao"), "2026-03-15");
        const pugi::xml_node contrato = alt.child("vinculo").child("infoContrato");
        EXPECT_STREQ(contrato.child_value("codCateg"), c.categoria);
        EXPECT_STREQ(contrato.child("remuneracao").child_value("undSalFixo"), c.unidade);
        if (c.salario != nullptr) {
            EXPECT_STREQ(contrato.child("remuneracao").child_value("vrSalFx"), c.salario);
        }
        // child_value returns "" when any node on this path is missing, so the check fails both
        // for an absent union CNPJ and for an empty one.
        EXPECT_STRNE(alt.child("vinculo").child("infoRegimeTrab").child("infoCeletista").child_value("cnpjSindCategProf"), "");
        EXPECT_EQ(lista.Count(), 0);
    }
}

TEST_F(EventosFolhaESocialTest, TheAdmissionOfANewEmployeeIsValidOnceHisRecordIsComplete) {
    // The date passed is a default one. The admission date expected below, 10 March, therefore
    // comes from the employee's record and not from this argument.
    const auto gera = Gerador<TevtAdmissaoZorel>(demo.admitido, TDateTime_VEK());
    // What the register lacks is named, and the event is kept as invalid.
    SemDadosPessoais(demo.admitido);
    TInconsistencias_VEK lista(nullptr);
    // Unlike a refusal, missing personal data still stores an event: the generator returns its
    // code, the status is invalid and the list says why. Evento would give status 0 if nothing had
    // been stored.
    EXPECT_EQ(Evento(gera(lista)).status, kStatusEvtInvalido);
    ASSERT_GT(lista.Count(), 0);
    EXPECT_NE(lista.Textos().front().find("S-2200 do colaborador"), std::string::npos) << lista.Textos().front();

    CompletaCadastro(demo.admitido);
    // The messages of the first run are dropped, so the empty list expected below speaks only for
    // the completed record.
    lista.Clear();
    const EventoGravado admissao = Evento(gera(lista));
    EXPECT_EQ(admissao.status, kStatusEvtGerado) << admissao.motivo;
    EXPECT_EQ(lista.Textos(), std::vector<std::string>{});
    const pugi::xml_document doc = Le(admissao.xml);
    const pugi::xml_node evento = doc.first_child().first_child();
    EXPECT_STREQ(evento.child("trabalhador").child_value("grauInstr"), "07");
    EXPECT_STREQ(evento.child("trabalhador").child("nascimento").child_value("paisNac"), "105");
    const pugi::xml_node vinculo = evento.child("vinculo");
    EXPECT_STREQ(vinculo.child("infoRegimeTrab").child("infoCeletista").child_value("dtAdm"), "2026-03-10");
    EXPECT_STREQ(vinculo.child_value("cadIni"), "N");
    // The salary is read from the register and formatted like the event's own values, so a change
    // in the demo's amounts does not break the test.
    const Currency salario = db.QueryValue("select BDSALBASECOL from KPX_EMP_TCOLCON_CALCDIA where BDCODEMP = ? and BDCODCOL = ?",
                                           {demo.empresa, demo.admitido})
                                 .AsCurrency();
    EXPECT_STREQ(vinculo.child("infoContrato").child("remuneracao").child_value("vrSalFx"),
                 TEventoXml::FormataValor(salario, 2).c_str());
    EXPECT_STREQ(vinculo.child("infoContrato").child_value("codCateg"), "101");
}

TEST_F(EventosFolhaESocialTest, TheStartOfAPartnerAndARegistrationChangeDeclareTheWorkersRecord) {
    // The path in `grupo` leads from the event to the worker's data, which sits at a different
    // depth in the two layouts. The functions in `gera` are built before the records are
    // completed, which works because they read the database only when called.
    struct Caso {
        const char* evento;
        int colaborador;
        std::function<int(TInconsistencias_VEK&)> gera;
        const char* grupo;  // of the worker's data
        std::vector<std::string> trechos;
    };
    const std::vector<Caso> casos{
        {"S-2300", demo.contribuinte, Gerador<TevtTSVInicioZorel>(demo.contribuinte, TDateTime_VEK()),
         "trabalhador", {"<codCateg>722</codCateg>", "<cadIni>N</cadIni>", "<nmTrab>Otávio Guimarães Pimentel</nmTrab>"}},
        {"S-2205", kComDependentes,
         Gerador<TevtAltCadastralZorel>(kComDependentes, TDateTime_VEK::FromYmd(2026, 3, 15)),
         "alteracao/dadosTrabalhador", {"<dtAlteracao>2026-03-15</dtAlteracao>", "<depIRRF>S</depIRRF>", "<paisNac>105</paisNac>"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.evento);
        CompletaCadastro(c.colaborador);
        TInconsistencias_VEK lista(nullptr);
        const EventoGravado e = Evento(c.gera(lista));
        EXPECT_EQ(e.status, kStatusEvtGerado) << e.motivo;
        EXPECT_EQ(lista.Textos(), std::vector<std::string>{});
        for (const std::string& trecho : c.trechos) EXPECT_NE(e.xml.find(trecho), std::string::npos) << trecho << "\n" << e.xml;
        const pugi::xml_document doc = Le(e.xml);
        // first_element_by_path splits on "/", so "alteracao/dadosTrabalhador" goes down two
        // levels and "trabalhador" one. From here on both events are checked alike.
        const pugi::xml_node dados = doc.first_child().first_child().first_element_by_path(c.grupo);
        EXPECT_STREQ(dados.child_value("grauInstr"), "07");
        // The dependants as the register holds them, with the CPF the income tax needs.
        const int dependentes = db.QueryValue("select count(distinct BDCODDPN) from KPX_EMP_TDEP_REF where BDCODEMP = ? and "
                                              "BDCODCOL = ?",
                                              {demo.empresa, c.colaborador})
                                    .AsInt32();
        // The register is counted with distinct because a dependant may have a row for more than
        // one reference. A dependant repeated in the XML or left out of it changes the count. With
        // no dependants both sides are 0 and the CPF loop does not run.
        EXPECT_EQ(dados.select_nodes("dependente").size(), static_cast<size_t>(dependentes));
        for (const pugi::xpath_node& d : dados.select_nodes("dependente"))
            EXPECT_EQ(std::string(d.node().child_value("cpfDep")).size(), 11u);
    }
}

// Every worker of the demo company, as the demo writes it, starts valid against the official
// schemas (S-2200 for the bonded, S-2300 for the partner) and so does a change of his registration
// (S-2205): the register holds what eSocial asks of a worker.
TEST(EventosDemonstracaoTest, EveryDemoWorkersEventsAreValidAgainstTheSchemas) {
    // This test builds its own database instead of using the fixture: it needs 40 workers rather
    // than 7, and no calculated payroll, since these events come from the register. The demo data
    // is committed before the generators run because they get only the context.
    test::TestDatabase db{test::TestDatabase::Content::Seeded};
    DbContext& ctx = db.Context();
    Transaction escrita(ctx.Connection(), ctx.WriteOptions());
    const TDemoResumo demo = GeraDadosDemonstracao(escrita, {40, TReferencia_VEK(kCompetencia)});
    escrita.Commit();
    int eventos = 0, semVinculo = 0;
    for (int colaborador = 1; colaborador <= demo.colaboradores; ++colaborador) {
        SCOPED_TRACE("colaborador " + std::to_string(colaborador));
        const int categoria = db.QueryValue("select BDCATEGORIAESOCIAL from KPXF_EMP_TCOLCON_FGTSGPS where BDCODEMP = ? and "
                                            "BDCODCOL = ?",
                                            {demo.empresa, colaborador})
                                  .AsInt32();
        std::vector<std::unique_ptr<TevtPadraoVEK>> geradores;
        // The stored category chooses the starting event: with a bond S-2200, without one S-2300.
        // The registration change is added for both, so each worker has two generators, run
        // through their common base class.
        if (CategoriaComVinculo(categoria))
            geradores.push_back(std::make_unique<TevtAdmissaoZorel>(ctx, nullptr));
        else
            geradores.push_back(std::make_unique<TevtTSVInicioZorel>(ctx, nullptr));
        geradores.push_back(std::make_unique<TevtAltCadastralZorel>(ctx, nullptr));
        // The bool counts as 0 or 1, so this adds one for each worker without a bond.
        semVinculo += !CategoriaComVinculo(categoria);
        for (auto& g : geradores) {
            TInconsistencias_VEK lista(nullptr);
            g->SetCodigoEmpresa(demo.empresa);
            g->SetCodigoColaborador(colaborador);
            g->FReferencia = kCompetencia;
            // The same settings go to both generators of a worker: the date matters to the
            // registration change and is given to the starting event as well.
            g->FDataEvento = TDateTime_VEK::FromYmd(2026, 3, 15);
            g->SetInconsistencia(lista);
            const int codigo = g->ExecuteColCon_Terc(true);
            // ASSERT stops the whole test at the first worker without an event, and the trace
            // above names him. The status check below is an EXPECT, so an invalid event is
            // reported with its motive and the loop goes on.
            ASSERT_GT(codigo, 0);
            const DbRows r = Transaction(ctx.Connection(), DbContext::ReadOptions())
                                 .Query("select BDSTATUS, coalesce(BDMOTIVO, '') from KPX_ESOCIAL_TARQUIVO where BDCODIGO = ?",
                                        {codigo});
            EXPECT_EQ(r.rows.at(0)[0].AsInt32(), kStatusEvtGerado) << r.rows.at(0)[1].AsString();
            EXPECT_EQ(lista.Textos(), std::vector<std::string>{});
            ++eventos;
        }
    }
    // Two events per worker, so 40 workers give 80. This fails if the company came out empty and
    // the loop never ran, which the checks inside the loop could not show.
    EXPECT_EQ(eventos, 2 * demo.colaboradores);
    // Exactly one worker must have taken the branch without a bond. With none, S-2300 would go
    // untested here without any other check noticing.
    EXPECT_EQ(semVinculo, 1) << "the partner";
}

}  // namespace
}  // namespace
}  // namespace pm
