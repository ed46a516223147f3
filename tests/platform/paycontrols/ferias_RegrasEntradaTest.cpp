/*
 * Covers the checks made when a person is entered for a vacation: which findings keep them out,
 * and when a start date falls too close to a rest day. Each entry case takes the valid record from
 * Base, changes it through its muda function and compares the whole list of messages, so a
 * missing, extra or misplaced message fails. The rest day cases hand AvisoInicioAntesDoDescanso a
 * calendar as a predicate and need no record.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/paycontrols/ferias/RegrasEntradaFerias.h"
#include "statutory_OfficialTables.h"

namespace pm {
namespace local_platform_paycontrols_ferias_RegrasEntradaTest {
namespace {

using test::R;

TDateTime_VEK D(const char* text) { return TDateTime_VEK::Parse(text); }

// A vacation from 01/06/2026 to 30/06/2026 of an employee admitted on 03/02/2020.
TDadosEntradaFerias Base() {
    // Fields not set here keep their defaults, and the first case of the table shows that this
    // record alone raises no message.
    TDadosEntradaFerias d;
    d.admissao = D("03/02/2020");
    d.iniGozo = D("01/06/2026");
    d.fimGozo = D("30/06/2026");
    return d;
}

TEST(FeriasEntrada, ChecksThatKeepThePersonOutOfTheGrid) {
    const std::string kAfastado = "O colaborador já se encontra em afastamento nesta data.";
    // Only the opening of the message: each case adds its own date and the closing parenthesis.
    const std::string kDesligado = "Esse colaborador/contribuinte já foi desligado da empresa (";
    struct Case {
        const char* nome;
        std::function<void(TDadosEntradaFerias&)> muda;
        std::vector<std::string> mensagens;
    };
    // The boundary days matter: admission or arrival on the first day (01/06) passes and a day
    // later fails; leaving by transfer on the last day (30/06) passes and a day earlier fails.
    // Termination is stricter: it fails on the last day itself and passes on 01/07.
    const std::vector<Case> cases = {
        {"nada a objetar", [](auto&) {}, {}},
        {"admitido depois do início", [](auto& d) { d.admissao = D("02/06/2026"); },
         {"A admissão do colaborador é posterior a data do início de gozo:\r^Admissão: 02/06/2026"}},
        {"admitido no início", [](auto& d) { d.admissao = D("01/06/2026"); }, {}},
        {"transferido da empresa antes do fim", [](auto& d) { d.transferidoDaEmpresa = D("29/06/2026"); },
         {"Esse colaborador/contribuinte foi transferido da empresa (29/06/2026)"}},
        {"transferido da empresa no fim", [](auto& d) { d.transferidoDaEmpresa = D("30/06/2026"); }, {}},
        {"abono depois da transferência",
         [](auto& d) {
             // With both enjoyment dates cleared the payment month of the abono decides: for
             // 202607 a transfer on 30/07/2026, a day before the month ends, is still refused.
             d.iniGozo = d.fimGozo = {};
             d.refPagAbono = 202607;
             d.transferidoDaEmpresa = D("30/07/2026");
         },
         {"Esse colaborador/contribuinte foi transferido da empresa (30/07/2026)"}},
        {"transferido para a empresa depois do início", [](auto& d) { d.transferidoParaEmpresa = D("02/06/2026"); },
         {"Esse colaborador/contribuinte foi transferido para esta empresa em (02/06/2026)"}},
        {"transferido para a empresa no início", [](auto& d) { d.transferidoParaEmpresa = D("01/06/2026"); }, {}},
        {"adiantamento sem percentual",
         [](auto& d) {
             d.calculaAdiantamento13 = true;
             d.percAdiantamento13 = R("0");
         },
         {"O percentual de adiantamento de 13º salário deve ser maior que zero"}},
        {"adiantamento com percentual",
         [](auto& d) {
             d.calculaAdiantamento13 = true;
             d.percAdiantamento13 = R("0,01");
         },
         {}},
        {"afastado no último dia", [](auto& d) { d.afastamentos = {{D("30/06/2026"), D("10/07/2026")}}; }, {kAfastado}},
        {"afastado até o dia anterior", [](auto& d) { d.afastamentos = {{D("01/05/2026"), D("31/05/2026")}}; }, {}},
        {"afastado sem fim", [](auto& d) { d.afastamentos = {{D("01/01/2026"), {}}}; }, {kAfastado}},
        {"afastado depois", [](auto& d) { d.afastamentos = {{D("01/07/2026"), {}}}; }, {}},
        // a vacation after the termination cannot be entered
        {"desligado antes do início", [](auto& d) { d.rescisao = D("20/05/2026"); }, {kDesligado + "20/05/2026)"}},
        {"desligado no último dia", [](auto& d) { d.rescisao = D("30/06/2026"); }, {kDesligado + "30/06/2026)"}},
        {"desligado depois", [](auto& d) { d.rescisao = D("01/07/2026"); }, {}},
        {"em outras férias",
         [](auto& d) {
             d.outraFeriasIni = D("20/06/2026");
             d.outraFeriasFim = D("05/07/2026");
         },
         {"O colaborador já se encontra em férias nesta data.\r^De: 20/06/2026 até 05/07/2026"}},
        // several failures are all told; the other vacation only when nothing else failed
        {"várias",
         [](auto& d) {
             // Both findings come back in the order admission, termination; the overlap from 20/06
             // would give a message of its own if it stood alone.
             d.admissao = D("02/06/2026");
             d.rescisao = D("10/06/2026");
             d.outraFeriasIni = D("20/06/2026");
             d.outraFeriasFim = D("05/07/2026");
         },
         {"A admissão do colaborador é posterior a data do início de gozo:\r^Admissão: 02/06/2026",
          kDesligado + "10/06/2026)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // muda works in place, so each case starts from a new record and carries nothing over.
        TDadosEntradaFerias d = Base();
        c.muda(d);
        EXPECT_EQ(VerificaEntradaFerias(d), c.mensagens);
    }
}

TEST(FeriasEntrada, StartInTheTwoDaysBeforeARestDayIsToldOnce) {
    // June 2026: Sunday 07, holiday on Thursday 04 (Corpus Christi)
    const auto descanso = [](const TDateTime_VEK& d) { return d.GetDiaDaSemana() == 1 || d == D("04/06/2026"); };
    const std::string aviso =
        "Atenção!\r^Conforme a Reforma Trabalhista, Lei 13.467/2017, Artigo 134, § 3º ^É vedado o início das férias no "
        "período de dois dias que antecede feriado ou dia de repouso semanal remunerado.";
    struct Case {
        const char* inicio;
        bool avisa;
    };
    // The two days after the start decide: for 05/06 these are 06 and 07, a Sunday, so it warns;
    // for 04/06 they are 05 and 06, so the holiday on the start day itself does not count.
    const std::vector<Case> cases = {
        {"01/06/2026", false},  // Monday: Tuesday and Wednesday are working days
        {"02/06/2026", true},   // the holiday two days after
        {"03/06/2026", true},   // the holiday the day after
        {"04/06/2026", false},  // the holiday itself is another question
        {"05/06/2026", true},   // Friday: Sunday two days after
        {"06/06/2026", true},   // Saturday
        {"08/06/2026", false},
    };
    for (const Case& c : cases) {
        const auto resultado = AvisoInicioAntesDoDescanso(D(c.inicio), descanso);
        EXPECT_EQ(resultado.has_value(), c.avisa) << c.inicio;
        // Guards the dereference when there is no warning; the expectation above has by then
        // recorded a mismatch, if there is one.
        if (resultado) {
            EXPECT_EQ(*resultado, aviso);
        }
    }
}

}  // namespace
}  // namespace
}  // namespace pm
