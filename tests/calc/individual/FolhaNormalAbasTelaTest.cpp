// What the tabs beside the verbas show for the month a clerk opens, and the payment date a
// termination gives the month.
#include "FolhaNormalIndividualTest.h"

#include "platform/ui/Events.h"

namespace pm::test {
namespace local_calc_individual_FolhaNormalAbasTelaTest {
namespace {

using Linhas = std::vector<std::vector<std::string>>;

Linhas Grade(FormDriver& d, const char* nome, std::vector<int> colunas) {
    auto& g = d.Get<TStringGrid>(nome);
    Linhas linhas;
    for (int row = 1; row < g.RowCount(); ++row) {
        std::vector<std::string> linha;
        for (int col : colunas) linha.push_back(g.Cells(col, row));
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

TEST_F(FolhaNormalIndividualTest, TheHistoryTabListsTheCostCentresOfTheMonth) {
    db.Insert("TCENTROS", {{"BDCODCENTRO", 5}, {"BDNOME", "Plano"}});
    for (int cc : {1, 2, 3})
        db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 5}, {"BDCODTPCC", cc}, {"BDCTALON", "1.0" + std::to_string(cc)},
                                   {"BDNOMCTA", "Centro " + std::to_string(cc)}});
    struct Alocacao { TDateTime_VEK data; int cc; };
    for (const auto& a : {Alocacao{TDateTime_VEK::FromYmd(2025, 11, 3), 2}, Alocacao{TDateTime_VEK::FromYmd(2026, 3, 16), 3},
                          Alocacao{TDateTime_VEK::FromYmd(2026, 4, 2), 1}})
        db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDDATAENTRADA", a.data},
                                       {"BDCODCENTRO", 5}, {"BDCODTPCC", a.cc}});
    FormDriver d(Abre());
    Digita(d);
    EXPECT_EQ(Grade(d, "sgHistorico", {0, 2, 3}),
              (Linhas{{"03/11/2025", "1.02", "Centro 2"}, {"16/03/2026", "1.03", "Centro 3"}}));
    d.Fill("edREFFN", "01/2025");
    EXPECT_EQ(Grade(d, "sgHistorico", {0, 2, 3}), (Linhas{{"", "", ""}})) << "no allocation yet in January 2025";
    d.Close();
}

// An employee hired under the Contrato Verde e Amarelo sees, on the contract tab, the period that
// covers the month opened: the first of two that share March, the second in April.
TEST_F(FolhaNormalIndividualTest, TheContractTabShowsTheVerdeEAmareloPeriodOfTheMonth) {
    db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIACOL = 7, BDCATEGORIAESOCIAL = 108 where BDCODEMP = 1 and "
               "BDCODCOL = 20");
    const struct {
        int codigo;
        TDateTime_VEK inicio, fim;
    } periodos[] = {{1, TDateTime_VEK::FromYmd(2026, 2, 1), TDateTime_VEK::FromYmd(2026, 3, 15)},
                    {2, TDateTime_VEK::FromYmd(2026, 3, 16), TDateTime_VEK::FromYmd(2026, 6, 30)}};
    for (const auto& p : periodos)
        db.Insert("KPX_EMP_TVERDE_AMARELO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODCONT", p.codigo}, {"BDDATAINI", p.inicio},
                                             {"BDDATAFIM", p.fim}, {"BDDIASPRAZO", p.fim - p.inicio + 1}});
    FormDriver d(Abre());
    Digita(d);
    EXPECT_EQ(d.Caption("lbTipoContrato"), "Contrato Verde e Amarelo");
    EXPECT_EQ(d.Caption("pnInicioContrato"), "01/02/2026");
    EXPECT_EQ(d.Caption("pnFinalContrato"), "15/03/2026");
    d.Fill("edREFFN", "04/2026");
    EXPECT_EQ(d.Caption("pnInicioContrato"), "16/03/2026");
    EXPECT_EQ(d.Caption("pnFinalContrato"), "30/06/2026");
    d.Fill("edREFFN", "07/2026");
    EXPECT_EQ(d.Caption("lbTipoContrato"), "Contrato Verde e Amarelo");
    EXPECT_EQ(d.Caption("pnInicioContrato"), "") << "no period covers July";
    d.Close();
}

// The run lists the worker-credit instalments due in the month with what the month's consigned
// deduction pays of each, as the save stores it, and the largest instalment allowed; the stored
// month shows what its instalments deducted.
TEST_F(FolhaNormalIndividualTest, TheWorkerCreditTabFollowsTheRunAndTheStoredMonth) {
    auto emprestimo = [&](int codigo, const char* contrato, const char* consignado) {
        db.Insert("KPX_EMP_TPARCELAMENTOS", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPARC", codigo},
                                             {"BDCONTRATOPAR", contrato}, {"BDNOMBAN", "Banco Azul"},
                                             {"BDECONSIGNADO", consignado}, {"BDDATAINI", TDateTime_VEK::FromYmd(2026, 1, 15)},
                                             {"BDREFINIPAR", 202601}});
        for (int ref : {202603, 202604})
            db.Insert("KPX_EMP_TPARCELAMENTOS_ITENS",
                      {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPARC", codigo}, {"BDREFPI", ref}, {"BDPARCELAPI", ref % 100},
                       {"BDVALORPI", M("450")},
                       // the consigned one's deduction is the save's to store
                       {"BDVALORDESC", std::string_view(consignado) == "TRUE" ? DbValue() : DbValue(M("450"))},
                       {"BDMAXIMOPAR", M("600")},
                       {"BDDESCCALCPAR", "35% da base"}});
    };
    emprestimo(1, "CT-778", "TRUE");
    emprestimo(2, "EP-1", "FALSE");
    // The month's consigned deduction, which the save stores on the consigned instalment.
    db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODVER", 61},
                                     {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDCOMPLANC", 202603},
                                     {"BDVALLANC", M("450")}});
    {
        FormDriver d(Abre());
        Digita(d);
        EXPECT_EQ(Grade(d, "sgeCT", {0, 1, 2, 3}),
                  (Linhas{{"CT-778", "Banco Azul", "450,00", "450,00"}, {"TOTAL", "", "450,00", "450,00"}}))
            << "March's worker credit alone, deducted by the run's consigned verba";
        EXPECT_EQ(d.Caption("pnPARCELAMAXIMA"), "600,00");
        d.Key('S', ssCtrl);
        d.Close();
    }
    FormDriver d(Abre());
    Digita(d);
    EXPECT_EQ(Grade(d, "sgeCT", {0, 1, 2, 3}),
              (Linhas{{"CT-778", "Banco Azul", "450,00", "450,00"}, {"EP-1", "Banco Azul", "450,00", "450,00"},
                      {"TOTAL", "", "900,00", "900,00"}}))
        << "the stored month shows what its instalments deducted";
    EXPECT_EQ(d.Caption("pnPARCELAMAXIMA"), "600,00");
    d.Close();
}

// A termination of the month pays the month on the termination's payment date; a movement of
// the termination table that is no termination leaves the company's rule.
TEST_F(FolhaNormalIndividualTest, ATerminationOfTheMonthPaysTheMonthOnItsOwnDate) {
    db.Insert("KPX_BASE_TPREPRESC",
              {{"BDCODPRES", 91}, {"BDDESCPRES", "Transferência"}, {"BDCODMOTESRESC", 11}, {"BDTIPOMOV", 1}});
    Lotado();
    auto pagamento = [&](int motivo) {
        for (const char* tabela : {"KPX_ESOCIAL_TARQUIVO", "KPX_EMP_TRESCISAO", "KPXF_EMP_TVERBAFN_DET", "KPXF_EMP_TVERBAFN",
                                   "KPXF_EMP_TFOLHANORMAL"})
            db.Execute(std::string("delete from ") + tabela);
        if (motivo != 0)
            db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", motivo},
                                            {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDREFRESCISAO", 202603},
                                            {"BDDATAPAGRESCISAO", TDateTime_VEK::FromYmd(2026, 3, 20)}});
        SalvaMes();
        return db.QueryValue("select BDDATAPGTOFN from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 20").AsDate();
    };
    const TDateTime_VEK regra = pagamento(0);
    EXPECT_EQ(regra, TDateTime_VEK::FromYmd(2026, 4, 7))
        << "the fifth working day of April, Good Friday off and Saturdays counted";
    EXPECT_EQ(pagamento(2), TDateTime_VEK::FromYmd(2026, 3, 20));
    EXPECT_EQ(pagamento(91), regra);
}

}  // namespace
}  // namespace
}  // namespace pm::test
