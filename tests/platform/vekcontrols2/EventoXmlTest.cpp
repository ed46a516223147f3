/*
 * Checks how eSocial events are named, written as XML and validated against their schemas.
 * MontaIdEvento builds an event's Id; TEventoXml then opens the event, and its nodes add groups
 * and typed values in chained calls. TEsquemasESocial::Valida returns the list of problems in the
 * result, empty when the event is accepted. The last test goes the whole way: write, validate,
 * turn into text, parse and read back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbValue.h"
#include "platform/vekbase/XmlRead.h"
#include "platform/vekcontrols2/IdEventoESocial.h"
#include "platform/vekcontrols2/TEsquemasESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"

namespace pm {

// Lets GoogleTest print a problem readably when lists differ. It has to stand in the namespace of
// TProblemaEsquema, since it is found by argument-dependent lookup; inside the local namespaces
// below it would not be used.
void PrintTo(const TProblemaEsquema& p, std::ostream* os) { *os << "{" << p.caminho << " | " << p.mensagem << "}"; }

namespace local_platform_vekcontrols2_EventoXmlTest {
namespace {

using namespace std::chrono;

// Builds a local time that always carries 999 milliseconds, so a conversion that rounded instead
// of cutting would show the next second in the Id.
DbTimestamp Momento(int ano, unsigned mes, unsigned dia, int h, int m, int s) {
    return DbTimestamp(local_days(year(ano) / month(mes) / day(dia)).time_since_epoch() + hours(h) + minutes(m) +
                       seconds(s) + milliseconds(999));
}

TEST(EventoXmlTest, IdsCarryInscriptionMomentAndSequence) {
    struct Caso {
        int tpInsc;
        const char* nrInsc;
        int64_t sequencia;
        const char* id;
    };
    // 9:07:03 on 5 March 2026 becomes 20260305090703. An Id is "ID", the inscription type, the
    // number filled with zeros on the right to 14, these 14 digits and a sequence of 5: 36
    // characters. Sequence 100007 keeps only 00007.
    const DbTimestamp momento = Momento(2026, 3, 5, 9, 7, 3);
    const std::vector<Caso> casos{
        {1, "48271936", 1, "ID1482719360000002026030509070300001"},     // CNPJ root padded to 14
        {1, "48271936", 2, "ID1482719360000002026030509070300002"},     // the same second: the sequence tells them apart
        {2, "12345678909", 100007, "ID2123456789090002026030509070300007"},  // CPF; the last five of the sequence
        {1, "48271936000190", 99999, "ID1482719360001902026030509070399999"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(MontaIdEvento(c.tpInsc, c.nrInsc, momento, c.sequencia), c.id);
    }
}

TEST(EventoXmlTest, TypedWritersGiveTheLayoutsForms) {
    TEventoXml xml("evtTabRubrica", "ID1482719360000002026030509070300001");
    TEventoXml::No no = xml.Evento().Grupo("teste");
    // Each writer returns a node, which allows the chain. Amounts get two decimals, rounded half
    // up, so 0,005 becomes 0.01; Decimal keeps the number of places asked for, and Codigo pads 79
    // to 0079. A zero amount is a value and is written, whereas competence 0, an empty date, blank
    // text and null leave no element.
    no.Valor("valor", Currency::Parse("1234,5"))
        .Valor("arredondado", Currency::Parse("0,005"))
        .Valor("negativo", Currency::Parse("-1234567,891"))
        .Valor("zero", Currency::Zero())
        .Decimal("fap", Currency::Parse("1,2345"), 4)
        .Codigo("codigo", 79, 4)
        .Codigo("ausente", std::nullopt, 4)
        .Competencia("competencia", 202603)
        .Competencia("semCompetencia", 0)
        .Data("data", TDateTime_VEK::Parse("05/03/2026"))
        .Data("semData", TDateTime_VEK())
        .Texto("texto", "  Pão & café <ltda>  ")
        .Texto("vazio", "   ")
        .Texto("nulo", DbValue())
        .Inteiro("inteiro", DbValue(7));
    const std::string texto = xml.Texto();
    // Each fragment is searched for on its own, so the order of the elements is not checked here.
    // The text is trimmed at both ends, and its & and angle brackets are escaped.
    for (const char* trecho :
         {"<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtTabRubrica/v_S_01_03_00\">",
          "<evtTabRubrica Id=\"ID1482719360000002026030509070300001\">", "<valor>1234.50</valor>",
          "<arredondado>0.01</arredondado>", "<negativo>-1234567.89</negativo>", "<zero>0.00</zero>",
          "<fap>1.2345</fap>", "<codigo>0079</codigo>", "<competencia>2026-03</competencia>", "<data>2026-03-05</data>",
          "<texto>Pão &amp; café &lt;ltda&gt;</texto>", "<inteiro>7</inteiro>"})
        EXPECT_NE(texto.find(trecho), std::string::npos) << trecho << "\n" << texto;
    // The bare name is searched for in the whole text, which works only as long as no other
    // element or value contains one of these words.
    for (const char* ausente : {"ausente", "semCompetencia", "semData", "vazio", "nulo"})
        EXPECT_EQ(texto.find(ausente), std::string::npos) << ausente << " has no value: no element";
}

TEST(EventoXmlTest, TheSchemaNamesWhereAnEventBreaksItInTheClerksWords) {
    TEventoXml xml("evtTabLotacao", "ID1482719360000002026030509070300001");
    TEventoXml::No evento = xml.Evento();
    // Breaks two rules in one group: 5 is not an accepted tpAmb, and verProc has 31 characters
    // where 20 are allowed. The ã takes two bytes, so the 31 in the message shows that characters
    // are counted.
    evento.Grupo("ideEvento").Inteiro("tpAmb", 5).Inteiro("procEmi", 1).Texto("verProc", "PayModule versão de testes 2026");
    // Seven digits, one short of the shortest form the layout takes.
    evento.Grupo("ideEmpregador").Inteiro("tpInsc", 1).Texto("nrInsc", "4827193");
    TEventoXml::No inclusao = evento.Grupo("infoLotacao").Grupo("inclusao");
    // Well formed as text, but there is no month 13.
    inclusao.Grupo("ideLotacao").Texto("codLotacao", "LOT1").Texto("iniValid", "2026-13");
    // tpLotacao needs two digits, and codTercs is left out on purpose.
    inclusao.Grupo("dadosLotacao").Texto("tpLotacao", "1").Grupo("fpasLotacao").Inteiro("fpas", 507);
    const std::string lotacao = "eSocial/evtTabLotacao/infoLotacao/inclusao/";
    // One validation gathers all the problems instead of stopping at the first, and the comparison
    // also fixes their order, which is that of the document. A missing element has no path of its
    // own, so it is reported at its parent, fpasLotacao.
    EXPECT_EQ(TEsquemasESocial::Valida(xml),
              (std::vector<TProblemaEsquema>{
                  {"eSocial/evtTabLotacao/ideEvento/tpAmb", "o valor '5' de tpAmb não é um dos aceitos ('1', '2', '7', '8', '9')"},
                  {"eSocial/evtTabLotacao/ideEvento/verProc",
                   "o valor de verProc tem 31 caracteres; o leiaute aceita no máximo 20"},
                  {"eSocial/evtTabLotacao/ideEmpregador/nrInsc",
                   "o valor '4827193' de nrInsc não tem o formato do leiaute ([A-Z0-9]{8}|\\d{11}|[A-Z0-9]{12}\\d{2})"},
                  {lotacao + "ideLotacao/iniValid",
                   "o valor '2026-13' de iniValid não tem o formato do leiaute (([2]\\d{3}|19[6-9]\\d)-(1[0-2]|0[1-9]))"},
                  {lotacao + "dadosLotacao/tpLotacao", "o valor '1' de tpLotacao não tem o formato do leiaute (\\d{2})"},
                  {lotacao + "dadosLotacao/fpasLotacao", "falta em fpasLotacao o elemento codTercs"},
              }));
}

TEST(EventoXmlTest, AnEventTheSchemaAcceptsIsReadBackByLocalNames) {
    TEventoXml xml("evtDeslig", "ID1482719360000002026030509070300001");
    TEventoXml::No evento = xml.Evento();
    evento.Grupo("ideEvento").Inteiro("indRetif", 1).Inteiro("tpAmb", 2).Inteiro("procEmi", 1).Texto("verProc", "PayModule 1.0");
    evento.Grupo("ideEmpregador").Inteiro("tpInsc", 1).Texto("nrInsc", "48271936");
    evento.Grupo("ideVinculo").Texto("cpfTrab", "12345678909").Texto("matricula", "3");
    TEventoXml::No deslig = evento.Grupo("infoDeslig");
    deslig.Texto("mtvDeslig", "02")
        .Data("dtDeslig", TDateTime_VEK::Parse("15/03/2026"))
        .Texto("indPagtoAPI", "N")
        .Inteiro("pensAlim", 2)
        .Valor("vrAlim", Currency::Parse("1234,565"));  // half up to the cent: 1234.57
    // The characters special to XML are given plain here; they are escaped on writing and must
    // come back unchanged when read below.
    deslig.Grupo("observacoes").Texto("observacao", "Rescisão & acordo <art. 484-A da CLT>");
    // Comparing with an empty list, rather than asking only whether there are problems, makes a
    // failure print what the schema refused. Reading back makes sense only for an accepted event,
    // hence the ASSERT.
    ASSERT_EQ(TEsquemasESocial::Valida(xml), std::vector<TProblemaEsquema>{});

    const std::string texto = xml.Texto();
    const pugi::xml_document lido = ParseXml(texto, "evento S-2299", texto.size());
    // The document declares a default namespace, but the path names the elements by their local
    // names alone.
    const pugi::xml_node raiz = NodeByLocalPath(lido, "eSocial/evtDeslig");
    // A path that is not found gives an empty node, so the test stops before reading from it.
    ASSERT_TRUE(raiz) << texto;
    EXPECT_STREQ(raiz.attribute("Id").value(), "ID1482719360000002026030509070300001");
    // The paths start at evtDeslig, the node found above, not at the document's root. An element
    // that was not written reads as empty text.
    const struct {
        const char* caminho;
        const char* valor;
    } casos[] = {
        {"ideEvento/tpAmb", "2"},          {"ideEmpregador/nrInsc", "48271936"},
        {"ideVinculo/cpfTrab", "12345678909"}, {"infoDeslig/mtvDeslig", "02"},
        {"infoDeslig/dtDeslig", "2026-03-15"}, {"infoDeslig/vrAlim", "1234.57"},
        {"infoDeslig/observacoes/observacao", "Rescisão & acordo <art. 484-A da CLT>"},
        {"infoDeslig/dtAvPrv", ""},  // not written: absent
    };
    for (const auto& c : casos) EXPECT_EQ(TextByLocalPath(raiz, c.caminho), c.valor) << c.caminho;
}

}  // namespace
}  // namespace
}  // namespace pm
