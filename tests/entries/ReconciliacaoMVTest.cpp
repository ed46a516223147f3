/*
 * Checks, without a screen or a database, how the stored multiple-link entries of one contract are
 * brought into line with the order of a person's links. Reconcilia receives the order, the
 * position of the link, its entries and the periods; the links before that position are the ones
 * it has to name. It returns a destination for each stored entry, the entries as they end, the new
 * ones, the messages and the counters. Small builders make the input and a case table holds most
 * of the rules, while typed figures of a manual employer have a test of their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "entries/TReconciliacaoMV.h"

namespace pm {
namespace local_entries_ReconciliacaoMVTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

Currency M(const char* texto) { return Currency::Parse(texto); }

// Three contracts of one person: A (company 1, employee 11), B (2, 21), C (3, 31), category 101.
const TVinculoOrdemMV A{1, 11, "11.111.111/0001-11", 101, {}, {}};
// B and C share the category of A and differ in company, employee and document, so finding the
// right entry has to rest on more than the 101.
const TVinculoOrdemMV B{2, 21, "22.222.222/0001-22", 101, {}, {}};
const TVinculoOrdemMV C{3, 31, "33.333.333/0001-33", 101, {}, {}};
// The same person registered as the self-employed third parties 7 and 8 (no company, no document).
const TVinculoOrdemMV T{0, 7, "", 701, {}, {}};
// T and T2 are equal but for the code, so 7 and 8 are what tells the two registrations apart.
const TVinculoOrdemMV T2{0, 8, "", 701, {}, {}};

// The entry naming link `v` from `ini` to `fim`, with code `codigo`.
TEntradaMV Nomeia(const TVinculoOrdemMV& v, int ini, int fim, int codigo = 1) {
    // Meant for contracts: terVinc and the figures keep their defaults, and a refFim of 0 leaves
    // the entry without an end.
    TEntradaMV e;
    e.codigo = codigo;
    e.refIni = ini;
    e.refFim = fim;
    e.cnpj = v.cnpj;
    e.categoria = v.categoria;
    e.empVinc = v.empresa;
    e.colVinc = v.codigo;
    return e;
}

// The pairs are the automation's period and the manual one, followed by the flags for a new
// automation and for a self-employed link. Both periods are equal here, so the choice between them
// does not affect the outcome.
TParametrosMV Nova(int ini, int fin = 0) { return {{ini, fin}, {ini, fin}, true, false}; }
TParametrosMV NovaTerceiro(int ini) { return {{ini, 0}, {ini, 0}, true, true}; }
// An automation in force being edited at the organiser's competence `em`.
TParametrosMV Editada(int ini, int fin, int em) { return {{ini, fin}, {em, fin}, false, false}; }

std::vector<std::string> Textos(const TReconciliacaoMV& r) {
    std::vector<std::string> t;
    for (const TMensagemMV& m : r.mensagens) t.push_back(m.grupo + ": " + m.texto);
    return t;
}
std::string Periodo(const TEntradaMV& e) { return std::to_string(e.refIni) + "-" + std::to_string(e.refFim); }

TEST(ReconciliacaoMV, KeysWriteTheDocumentsDigitsAndPlainNumbers) {
    // The parts are document, category, company, employee, base and value. Amounts take a dot for
    // the decimal comma and no padding zeros: 5000 stays 5000, and 1234,5 becomes 1234.5.
    EXPECT_EQ(TReconciliacaoMV::GetChaveOrdem("11.111.111/0001-11", 101, 1, 11, M("5000"), M("0")), "11111111000111.101.1.11.5000.0");
    EXPECT_EQ(TReconciliacaoMV::GetChaveOrdem("11111111000111", 101, 1, 11, M("5000"), M("0")),
              TReconciliacaoMV::GetChaveOrdem("11.111.111/0001-11", 101, 1, 11, M("5000"), M("0")))
        << "the mask does not make another payer";
    EXPECT_EQ(TReconciliacaoMV::GetChaveOrdem("99.999.999/0001-99", 701, 0, 55, M("1234,5"), M("0,0001")), ".701.0.55.1234.5.0.0001")
        << "a third party has no document in its key";
    // This key takes no figures, so it remains the same when the base or the value of an employer
    // changes.
    EXPECT_EQ(TReconciliacaoMV::GetChaveOrdemPK("44.444.444/0001-44", 101, 0, 0), "PK.44444444000144.101.0.0");
}

TEST(ReconciliacaoMV, OccurrencesTakeTheirMultipleLinkTwin) {
    // 0 and 1 both go to 5, 2 to 4 rise by four and 5 to 9 stay; an occurrence is correct exactly
    // where the mapping leaves it alone.
    const std::pair<int, int> casos[] = {{0, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}};
    for (const auto& [antiga, nova] : casos) {
        EXPECT_EQ(TReconciliacaoMV::OcorrenciaMultiplosVinculos(antiga), nova) << antiga;
        EXPECT_EQ(TReconciliacaoMV::IsOcorrenciaCorreta(antiga), antiga == nova) << antiga;
    }
    EXPECT_EQ(TReconciliacaoMV::AddInconsAltOcorrencia(2, 6).texto, "Alterado grau de risco de 2 para 6.");
}

TEST(ReconciliacaoMV, ThePeriodIsTheAutomationsForANewOneWithoutFiguresElseTheManualOne) {
    const TParametrosMV p{{202403, 0}, {202405, 202412}, true, false};
    EXPECT_EQ(TReconciliacaoMV::BuscaPeriodo(p, {}, {}), (TPeriodoMV{202403, 0}));
    // A base alone, with no value beside it, is enough to turn a new automation to the manual
    // period.
    EXPECT_EQ(TReconciliacaoMV::BuscaPeriodo(p, M("100"), {}), (TPeriodoMV{202405, 202412}));
    // Not a new automation, so the manual period counts though no figures were typed: it begins at
    // the competence being edited, 202405.
    EXPECT_EQ(TReconciliacaoMV::BuscaPeriodo(Editada(202403, 0, 202405), {}, {}), (TPeriodoMV{202405, 0}));
}

// The case table of the reconciliation: the order, the link reconciled, its stored entries, the
// automation; what becomes of each entry, the new entries and the messages.
struct Caso {
    const char* nome;
    std::vector<TVinculoOrdemMV> ordem;
    size_t posicao;
    std::vector<TEntradaMV> entradas;
    TParametrosMV parametros;
    // One for each stored entry, in the same order, deleted ones included.
    std::vector<TDestinoEntradaMV> destinos;
    std::vector<std::string> periodos;  // of the entries as they end
    std::vector<std::string> novas;     // "ini-fim empVinc/colVinc"
    std::vector<std::string> mensagens;
    // As the cases use them, the second counts inclusions, the third other changes of period, the
    // fourth entries given an end, and the fifth deletions.
    TContadoresMV contadores;
};

using D = TDestinoEntradaMV;

// Competences of the linked contract's admission and termination, 0 leaving that side without a
// limit. An entry from 202408 whose contract was admitted in 202406 is brought forward to 202406,
// not to the 202403 of the period.
TEntradaMV ComVinculo(TEntradaMV e, int admissao, int rescisao) {
    e.admissaoVinc = admissao;
    e.rescisaoVinc = rescisao;
    return e;
}

// Built on the first call and kept, so the reference returned stays valid. Closing and postponing
// go by calendar month: the month before 202501 is 202412 and the one after 202412 is 202501,
// where plain arithmetic would give 202500 and 202413.
const std::vector<Caso>& Casos() {
    // No case has X in its order. Its entries are deleted when they lie within the period, closed
    // the month before when they began earlier, and moved past the end when they outlast it,
    // unless the linked contract's own dates keep them out of the period.
    const TVinculoOrdemMV X{9, 91, "99.999.999/0001-99", 101, {}, {}};  // a link that left the order
    static const std::vector<Caso> casos = {
        {"the first link receives nothing", {A, B, C}, 0, {}, Nova(202403), {}, {}, {}, {}, {}},
        {"the third link names the two before it, open-ended from the automation",
         {A, B, C}, 2, {}, Nova(202403), {}, {},
         {"202403-0 1/11", "202403-0 2/21"},
         {"Inclusões: Incluído lançamento.", "Inclusões: Incluído lançamento."},
         {0, 2, 0, 0, 0}},
        {"run again: every entry found with the same period, nothing said",
         {A, B, C}, 2, {Nomeia(A, 202403, 0, 1), Nomeia(B, 202403, 0, 2)}, Nova(202403),
         {D::Inalterada, D::Inalterada}, {"202403-0", "202403-0"}, {}, {}, {}},
        {"A and B swapped at 05/2024: B's entry naming A, begun before, closes at 04/2024",
         {B, A, C}, 0, {Nomeia(A, 202403, 0)}, Editada(202403, 0, 202405),
         {D::Alterada}, {"202403-202404"}, {},
         {"Alterações: Preenchida competência final com 04/2024."}, {0, 0, 0, 1, 0}},
        {"A and B swapped at 05/2024: A names B from 05/2024",
         {B, A, C}, 1, {}, Editada(202403, 0, 202405), {}, {}, {"202405-0 2/21"},
         {"Inclusões: Incluído lançamento."}, {0, 1, 0, 0, 0}},
        {"an entry of an earlier link that starts later starts with the period",
         {A, B}, 1, {Nomeia(A, 202405, 0)}, Nova(202403), {D::Alterada}, {"202403-0"}, {},
         {"Alterações: Antecipada competência inicial de 05/2024 para 03/2024."}, {0, 0, 1, 0, 0}},
        {"an entry of an earlier link with another end takes the period's",
         {A, B}, 1, {Nomeia(A, 202403, 202406)}, Nova(202403), {D::Alterada}, {"202403-0"}, {},
         {"Alterações: Removida competência final."}, {0, 0, 1, 0, 0}},
        {"a second entry naming the same link is a duplicate",
         {A, B}, 1, {Nomeia(A, 202403, 0, 1), Nomeia(A, 202403, 0, 2)}, Nova(202403),
         {D::Inalterada, D::Excluida}, {"202403-0", "202403-0"}, {},
         {"Exclusões: Excluído lançamento duplicado."}, {0, 0, 0, 0, 1}},
        {"an entry outside the order begun inside an open-ended period is deleted",
         {A, B}, 1, {Nomeia(A, 202403, 0, 1), Nomeia(X, 202404, 0, 2)}, Nova(202403),
         {D::Inalterada, D::Excluida}, {"202403-0", "202404-0"}, {},
         {"Exclusões: Excluído lançamento incompatível com a ordem configurada."}, {0, 0, 0, 0, 1}},
        {"outside the order, begun before the period: closed the month before it, across the year end",
         {A, B}, 1, {Nomeia(A, 202501, 0, 1), Nomeia(X, 202406, 0, 2), Nomeia(X, 202401, 202410, 3)}, Nova(202501),
         {D::Inalterada, D::Alterada, D::Inalterada}, {"202501-0", "202406-202412", "202401-202410"}, {},
         {"Alterações: Preenchida competência final com 12/2024."}, {0, 0, 0, 1, 0}},
        {"outside the order with an end: within it deleted, past it moved to the month after, across the year end",
         {A, B}, 1, {Nomeia(A, 202403, 202412, 1), Nomeia(X, 202406, 202410, 2), Nomeia(X, 202406, 0, 3)},
         Nova(202403, 202412), {D::Inalterada, D::Excluida, D::Alterada}, {"202403-202412", "202406-202410", "202501-0"}, {},
         {"Exclusões: Excluído lançamento incompatível com a ordem configurada.",
          "Alterações: Postergada competência inicial de 06/2024 para 01/2025."},
         {0, 0, 1, 0, 1}},
        {"in the order: the linked contract's admission is the start, its termination the end",
         {A, B}, 1, {ComVinculo(Nomeia(A, 202408, 0, 1), 202406, 0)}, Nova(202403), {D::Alterada}, {"202406-0"}, {},
         {"Alterações: Antecipada competência inicial de 08/2024 para 06/2024."}, {0, 0, 1, 0, 0}},
        {"in the order: terminated before the period, the entry ends at the termination",
         {A, B}, 1, {ComVinculo(Nomeia(A, 202401, 0, 1), 0, 202402)}, Nova(202403), {D::Alterada}, {"202401-202402"}, {},
         {"Alterações: Preenchida competência final com 02/2024."}, {0, 0, 0, 1, 0}},
        {"outside the order, admitted after or terminated before the period: left as it is",
         {A, B}, 1,
         {Nomeia(A, 202403, 0, 1), ComVinculo(Nomeia(X, 202406, 0, 2), 202406, 0), ComVinculo(Nomeia(X, 202401, 0, 3), 0, 202402)},
         Nova(202403), {D::Inalterada, D::Inalterada, D::Inalterada}, {"202403-0", "202406-0", "202401-0"}, {}, {}, {}},
        {"a link missing from the entries is added beside the one found",
         {A, B, C}, 2, {Nomeia(B, 202403, 0, 7)}, Nova(202403), {D::Inalterada}, {"202403-0"}, {"202403-0 1/11"},
         {"Inclusões: Incluído lançamento."}, {0, 1, 0, 0, 0}},
        {"a self-employed link, last, names every contract before it",
         {A, B, T}, 2, {}, NovaTerceiro(202403), {}, {}, {"202403-0 1/11", "202403-0 2/21"},
         {"Inclusões: Incluído lançamento.", "Inclusões: Incluído lançamento."}, {0, 2, 0, 0, 0}},
        {"a second self-employed registration of the person names the first one as a third party",
         {A, T, T2}, 2, {}, NovaTerceiro(202403), {}, {}, {"202403-0 1/11", "202403-0 0/0 ter 7"},
         {"Inclusões: Incluído lançamento.", "Inclusões: Incluído lançamento."}, {0, 2, 0, 0, 0}},
        {"a manual period ending before it begins adds nothing",
         {A, B}, 1, {}, Editada(202403, 202404, 202405), {}, {}, {},
         {"Inclusões: Ignorado lançamento manual após a referência final (04/2024)."}, {}},
    };
    return casos;
}

TEST(ReconciliacaoMV, TheCaseTable) {
    for (const Caso& caso : Casos()) {
        SCOPED_TRACE(caso.nome);
        const TReconciliacaoMV r = TReconciliacaoMV::Reconcilia(caso.ordem, caso.posicao, caso.entradas, caso.parametros);
        EXPECT_EQ(r.destinos, caso.destinos);
        std::vector<std::string> periodos;
        // A deleted entry stays in the list with its period unchanged; it is the destination at
        // the same index that says it has to go, so the two lists must stay parallel.
        for (const TEntradaMV& e : r.entradas) periodos.push_back(Periodo(e));
        EXPECT_EQ(periodos, caso.periodos);
        std::vector<std::string> novas;
        for (const TEntradaMV& e : r.novas) {
            // A contract is written as company/employee; a third party comes out as 0/0 with its
            // number after "ter".
            novas.push_back(Periodo(e) + " " + std::to_string(e.empVinc) + "/" + std::to_string(e.colVinc) +
                            (e.terVinc != 0 ? " ter " + std::to_string(e.terVinc) : ""));
            EXPECT_TRUE(e.base.IsZero() && e.valor.IsZero()) << "a contract's entry carries no figures";
        }
        EXPECT_EQ(novas, caso.novas);
        // Compared in sequence, so a change in the order in which entries are treated shows up
        // here as well.
        EXPECT_EQ(Textos(r), caso.mensagens);
        EXPECT_EQ(r.contadores, caso.contadores);
    }
}

// An employer typed by hand in the organiser, with the INSS base and value typed for it: its new
// entry carries those figures (over the manual period), and an existing entry of it takes them;
// no contract's entry receives figures nobody typed.
TEST(ReconciliacaoMV, AManualEmployersTypedFiguresReachItsEntriesAndNoOther) {
    // With neither company nor code, document and category are what identifies this employer; the
    // last two fields are the typed base and value.
    const TVinculoOrdemMV manual{0, 0, "44.444.444/0001-44", 101, M("1000,00"), M("80,00")};
    // The periods begin apart, at 202403 and 202405, so the start of an entry shows which of them
    // was used.
    const TParametrosMV p{{202403, 0}, {202405, 0}, true, false};
    TReconciliacaoMV r = TReconciliacaoMV::Reconcilia({A, manual, C}, 2, {}, p);
    ASSERT_EQ(r.novas.size(), 2u);
    EXPECT_EQ(Periodo(r.novas[0]), "202403-0");
    EXPECT_TRUE(r.novas[0].base.IsZero());
    EXPECT_EQ(Periodo(r.novas[1]), "202405-0") << "typed figures go with the manual period";
    EXPECT_EQ(r.novas[1].base, M("1000,00"));
    EXPECT_EQ(r.novas[1].valor, M("80,00"));
    // A sum of 0 stands for three empty link fields: the employer is neither a contract nor a
    // registered third party.
    EXPECT_EQ(r.novas[1].empVinc + r.novas[1].colVinc + r.novas[1].terVinc, 0);

    // stored with other figures: the entry is the manual row's, and takes what was typed
    TEntradaMV existente;
    existente.codigo = 3;
    existente.refIni = 202405;
    // Stored without the mask the manual row has, and still found to be the same employer.
    existente.cnpj = "44444444000144";
    existente.categoria = 101;
    existente.base = M("900,00");
    existente.valor = M("70,00");
    // The vector takes a copy of existente, which therefore still holds 900,00 and 70,00 when it
    // is used again below.
    r = TReconciliacaoMV::Reconcilia({A, manual, C}, 2, {Nomeia(A, 202403, 0, 1), existente}, p);
    EXPECT_THAT(r.destinos, ElementsAre(D::Inalterada, D::Alterada));
    EXPECT_EQ(r.entradas[1].base, M("1000,00"));
    EXPECT_EQ(r.entradas[1].valor, M("80,00"));
    EXPECT_THAT(Textos(r), ElementsAre("Alterações: Modificado base e valor do lançamento."));
    EXPECT_THAT(r.novas, IsEmpty());
    EXPECT_TRUE(r.entradas[0].base.IsZero());

    // other competence, base and value: the three differences, the last joined by " e"
    existente.refIni = 202407;
    r = TReconciliacaoMV::Reconcilia({A, manual, C}, 2, {Nomeia(A, 202403, 0, 1), existente}, p);
    EXPECT_THAT(Textos(r), ElementsAre("Alterações: Modificado competência, base e valor do lançamento."));
    // Moved from 202407 back to the start of the manual period, not to the automation's 202403.
    EXPECT_EQ(r.entradas[1].refIni, 202405);
}

}  // namespace
}  // namespace
}  // namespace pm
