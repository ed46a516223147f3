// The recurring services of a contributor giving their monthly entries: the day of the service
// and of its payment kept to working days by the company's holidays, each month generated once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/autonomo/TLancamentoServicoPeriodoMGR.h"
#include "platform/paycontrols/autonomo_Fixture.h"

namespace pm {
namespace local_platform_paycontrols_autonomo_ServicosPeriodicosTest {
namespace {

using test::M;

TDateTime_VEK D(int ano, int mes, int dia) { return TDateTime_VEK::FromYmd(ano, mes, dia); }

// 2026: Good Friday 03/04, Tiradentes Tuesday 21/04, Labour Day Friday 01/05.
const std::vector<TDateTime_VEK> kFeriados = {D(2026, 4, 3), D(2026, 4, 21), D(2026, 5, 1)};

TEST(ServicoPeriodicoDatas, TheServiceDayKeepsToTheWorkingDaysOfItsMonth) {
    struct Caso {
        int competencia, dia;
        bool uteis, antecipa;
        TDateTime_VEK esperado;
    };
    const Caso casos[] = {
        {202604, 21, false, false, D(2026, 4, 21)},  // any day: the holiday stands
        {202604, 21, true, false, D(2026, 4, 22)},   // a holiday goes to the next working day
        {202604, 21, true, true, D(2026, 4, 20)},    // or to the one before
        {202604, 4, true, false, D(2026, 4, 6)},     // Saturday to Monday
        {202604, 4, true, true, D(2026, 4, 2)},      // Saturday back past Good Friday
        {202604, 31, false, false, D(2026, 4, 30)},  // a shorter month: its last day
        {202602, 30, true, false, D(2026, 2, 27)},   // Saturday 28/02 cannot go on into March
        {202602, 1, true, true, D(2026, 2, 2)},      // Sunday 01/02 cannot go back into January
        {202601, 31, true, false, D(2026, 1, 30)},   // Saturday 31/01 cannot go on into February
        {202603, 10, true, false, D(2026, 3, 10)},   // a working day stays
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DataServicoPeriodico(c.competencia, c.dia, c.uteis, c.antecipa, kFeriados), c.esperado)
            << c.competencia << " dia " << c.dia << (c.uteis ? " úteis" : "") << (c.antecipa ? " antecipa" : "");
    EXPECT_THROW(DataServicoPeriodico(202604, 0, false, false, kFeriados), Error);
    EXPECT_THROW(DataServicoPeriodico(202604, 32, false, false, kFeriados), Error);
}

TEST(ServicoPeriodicoDatas, ThePaymentFollowsTheServiceByItsDaysOnAWorkingDay) {
    struct Caso {
        TDateTime_VEK servico;
        int dias;
        bool uteis, antecipa;
        TDateTime_VEK esperado;
    };
    const Caso casos[] = {
        {D(2026, 4, 20), 0, true, false, D(2026, 4, 20)},
        {D(2026, 4, 20), 1, false, false, D(2026, 4, 21)},  // any day
        {D(2026, 4, 20), 1, true, false, D(2026, 4, 22)},
        {D(2026, 4, 20), 1, true, true, D(2026, 4, 20)},    // brought forward, never before the service
        {D(2026, 4, 30), 1, true, false, D(2026, 5, 4)},    // Labour Day and the weekend after it
        {D(2026, 4, 30), 3, true, true, D(2026, 4, 30)},
        {D(2026, 3, 24), 10, true, false, D(2026, 4, 6)},   // into the next month: Good Friday and its weekend
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DataPagamentoServicoPeriodico(c.servico, c.dias, c.uteis, c.antecipa, kFeriados), c.esperado)
            << c.servico.ToString() << " + " << c.dias;
}

class ServicosPeriodicosTest : public ::testing::Test, public test::AutonomoFixture {
protected:
    void Periodico(int seq, int refIni, int refFim, int dia, int diasPag, bool uteis, bool antecipa, const char* valor) {
        db.Insert("KPX_BASE_TSERV_PERIODO", {{"BDCODEMP", kEmpresa},
                                             {"BDCODTER", 7},
                                             {"BDCODSEQ", seq},
                                             {"BDREFINI", refIni},
                                             {"BDREFFIM", refFim},
                                             {"BDDIASERV", dia},
                                             {"BDDIASPAG", diasPag},
                                             {"BDAPENASUTEIS", uteis ? "TRUE" : "FALSE"},
                                             {"BDANTECIPADOMSABFER", antecipa ? "TRUE" : "FALSE"},
                                             {"BDVALORSERV", M(valor)},
                                             {"BDCODTPCC", 1},
                                             {"BDCODCENTRO", 12},
                                             {"BDCODTIPOSERV", 3},
                                             {"BDOBS", "Manutenção mensal"}});
    }
    TLancamentoServicoPeriodoMGR::Resultado Lanca(int competencia) {
        return TLancamentoServicoPeriodoMGR(db.Context(), competencia).LancaServicos(kEmpresa, 7, 0, {}, {});
    }
    // "codigo data pagamento valor seq" per entry of the contributor, in code order.
    std::vector<std::string> Servicos() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        const DbRows rows = t.Query("select BDCODSERV, BDDATASERV, BDDATAPAGSERV, BDVALORSERV, coalesce(BDCODSEQ, 0), BDCODCENTRO, "
                                    "BDOBSSERV from KPX_BASE_TSERVTERC where BDCODEMP = ? and BDCODTER = 7 order by BDCODSERV",
                                    {kEmpresa});
        t.Commit();
        std::vector<std::string> s;
        for (const DbRow& r : rows.rows)
            s.push_back(std::to_string(r[0].AsInt32()) + " " + r[1].AsDate().ToString() + " " + r[2].AsDate().ToString() + " " +
                        r[3].AsCurrency().ToString(2) + " " + std::to_string(r[4].AsInt32()));
        return s;
    }
};

TEST_F(ServicosPeriodicosTest, EachMonthUpToTheWorkingCompetenceIsGeneratedOnceOnWorkingDays) {
    Terceiro(7);
    Servico(7, 1, D(2026, 1, 15), "800,00");  // typed by hand: the generated ones take the codes after it
    // the 4th on working days, paid 5 days later; open
    Periodico(1, 202601, 0, 4, 5, true, false, "1.500,00");
    // the 31st, any day, up to 02/2026
    Periodico(2, 202601, 202602, 31, 0, false, false, "200,00");

    const auto r = Lanca(202604);
    EXPECT_TRUE(r.recusados.empty());
    EXPECT_EQ(r.gerados, 6);
    const std::vector<std::string> esperado = {
        "1 15/01/2026 15/01/2026 800,00 0",
        // 04/01 is a Sunday; its payment 10/01 a Saturday
        "2 05/01/2026 12/01/2026 1.500,00 1", "3 04/02/2026 09/02/2026 1.500,00 1", "4 04/03/2026 09/03/2026 1.500,00 1",
        // 04/04 a Saturday, the payment 11/04 too
        "5 06/04/2026 13/04/2026 1.500,00 1",
        "6 31/01/2026 31/01/2026 200,00 2", "7 28/02/2026 28/02/2026 200,00 2"};
    EXPECT_EQ(Servicos(), esperado);
    EXPECT_EQ(db.QueryValue("select BDCODCENTRO from KPX_BASE_TSERVTERC where BDCODSERV = 3").AsInt32(), 12);
    EXPECT_EQ(db.QueryValue("select BDOBSSERV from KPX_BASE_TSERVTERC where BDCODSERV = 3").AsString(), "Manutenção mensal");

    // again: nothing new; a generated entry deleted is not generated again
    db.Execute("delete from KPX_BASE_TSERVTERC where BDCODSERV = 3");
    EXPECT_EQ(Lanca(202604).gerados, 0);
    EXPECT_EQ(Servicos().size(), esperado.size() - 1);

    // the working competence moves on: its months come, the ended recurring service gives nothing
    EXPECT_EQ(Lanca(202605).gerados, 1);
    EXPECT_EQ(Servicos().back(), "8 04/05/2026 11/05/2026 1.500,00 1");
}

TEST_F(ServicosPeriodicosTest, AMonthWhoseEntryWasTypedAlreadyAndABadRecurringServiceAreLeftAlone) {
    Terceiro(7);
    Periodico(1, 202603, 0, 10, 0, false, false, "1.000,00");
    Periodico(2, 202603, 0, 0, 0, false, false, "1.000,00");
    // March's entry of the first was typed with its sequence before any generation
    db.Insert("KPX_BASE_TSERVTERC", {{"BDCODEMP", kEmpresa}, {"BDCODTER", 7}, {"BDCODSERV", 1}, {"BDDATASERV", D(2026, 3, 12)},
                                     {"BDHORASERV", "09:00"}, {"BDDATAPAGSERV", D(2026, 3, 12)}, {"BDVALORSERV", M("1.100,00")},
                                     {"BDCODSEQ", 1}});
    const auto r = Lanca(202604);
    EXPECT_EQ(r.gerados, 1);
    ASSERT_EQ(r.recusados.size(), 1u);
    EXPECT_EQ(r.recusados[0], "Serviço periódico 2 do autônomo 7: o dia do serviço 0 não é um dia do mês; nenhum serviço foi gerado por ele.");
    const std::vector<std::string> esperado = {"1 12/03/2026 12/03/2026 1.100,00 1", "2 10/04/2026 10/04/2026 1.000,00 1"};
    EXPECT_EQ(Servicos(), esperado);
    // another company's or contributor's recurring services are not touched
    EXPECT_EQ(TLancamentoServicoPeriodoMGR(db.Context(), 202604).LancaServicos(2, 7, 0, {}, {}).gerados, 0);
}

}  // namespace
}  // namespace
}  // namespace pm
