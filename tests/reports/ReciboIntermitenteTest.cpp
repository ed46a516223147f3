// The intermittent workers' pay slips as a clerk prints them: one slip per call and competence,
// its copies, the INSS rate actually paid on the base up to the ceiling of the company's table of
// that competence, and the notice of a consigned-credit instalment the pay could not cover.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "reports/RelatoriosUnits.h"
#include "reports/TViasReciboIntermitente.h"
#include "reports/TfrRelatorioReciboIntermitente.h"
#include "platform/report/ReportFiles.h"
#include "support/DbScreenTest.h"
#include "support/TestDatabase.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/ui/TCheckBox.h"
#include "platform/veklink/ConfiguracaoSMTP.h"
#include "support/LocalSmtpServer.h"
#include "support/MimeRecebido.h"
#include "support/TestCertificates.h"

namespace pm {
namespace local_reports_ReciboIntermitenteTest {
namespace {

// Drives the intermittent slip screen against rows inserted straight into the database, so no
// payroll engine runs and the amounts are the ones each test writes. The fixture lays down
// companies, INSS tables and verbas; a test then adds an employee, his calculations and perhaps
// instalments, opens the screen, fills it and presses the preview. Results are mostly read from
// the screen's own slip rows, while the PDF and e-mail tests read back the files themselves.
// Dialogs have to be announced before the click that raises them. The rate and the sort order are
// also tested alone, through static functions that need no screen.
constexpr const char* kTela = "TfrRelatorioReciboIntermitente";
// Amounts are written as text with a decimal point, such as "8475.55", so the expected values
// never pass through binary floating point.
Currency M(const char* texto) { return Currency::FromDbText(texto); }

// Company 1 uses the INSS table 1 (ceilings 8.157,41 from 01/2025 and 8.475,55 from 01/2026);
// company 2 its own table 2 (ceiling 6.101,06 from 03/2020). Verbas: 100 "Salário intermitente"
// (earning), 200 "INSS" (deduction, 9.010.0), 300 "Base FGTS" (informative earning).
class ReciboIntermitenteTest : public test::DbScreenTest {
protected:
    // The units have to be registered before Abre, which creates the screen by its class name, and
    // the grant gives the test's user the screen with full permissions.
    ReciboIntermitenteTest() {
        for (const TPackageUnit& unit : RelatoriosUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        // The dated company row starts at 201901, earlier than any competence the tests use (the
        // first is 202002), so a name is in force for each slip.
        for (auto [codigo, nome] : {std::pair(1, "Eventos Praia"), std::pair(2, "Buffet Serra")}) {
            db.Insert("TEMPRESAS", {{"BDCODEMP", codigo}, {"BDCNPJEMP", codigo == 1 ? "11222333000181" : "44555666000199"}});
            db.Insert("TEMPRESAS_REF", {{"BDCODEMP", codigo}, {"BDREFEMP", 201901}, {"BDNOMEMP", nome}, {"BDAPEEMP", nome}});
        }
        // Company 1 gets no row in KPXF_BASE_TEMPVINC, so the table marked as principal is the one
        // its ceilings come from. Company 2 is tied to table 2 by the link row inserted further
        // down.
        db.Insert("KPXF_TABELAS_TINSS", {{"BDCODINSS", 1}, {"BDDESCINSS", "INSS EMPREGADOS"}, {"BDPRINCIPAL", "TRUE"}});
        db.Insert("KPXF_TABELAS_TINSS", {{"BDCODINSS", 2}, {"BDDESCINSS", "INSS 2020"}, {"BDPRINCIPAL", "FALSE"}});
        // Only the first and the last band of each table are stored, and the last one is the
        // ceiling. A competence without bands of its own takes the latest earlier set: 202512 uses
        // 202501 and 202004 uses 202003. Nothing precedes 202003 in table 2, so 202002 has no
        // ceiling there.
        const struct {
            int tabela, ref, ordem;
            const char* faixa;
        } faixas[] = {{1, 202501, 1, "1518"}, {1, 202501, 4, "8157.41"}, {1, 202601, 1, "1621"},
                      {1, 202601, 4, "8475.55"}, {2, 202003, 1, "1045"}, {2, 202003, 4, "6101.06"}};
        for (const auto& f : faixas)
            db.Insert("KPXF_TABELAS_TINSSFAIXAS",
                      {{"BDCODINSS", f.tabela}, {"BDREFINSS", f.ref}, {"BDORDEM", f.ordem}, {"BDFAIXAINSS", M(f.faixa)}});
        db.Insert("KPXF_BASE_TEMPVINC", {{"BDCODEMP", 2}, {"BDREFEMP", 201901}, {"BDCODINSS", 2}});
        // Here tipo 0 is an earning, 1 a deduction and 2 an informative line. The slip does not
        // follow that number: it prints 100, then 300 in the earnings column, then 200.
        const struct {
            int codigo;
            const char *descricao, *classe;
            int tipo, ordem;
        } verbas[] = {{100, "Salário intermitente", "0.001", 0, 1}, {200, "INSS", "9.010.0.0", 1, 1}, {300, "Base FGTS", "0.900", 2, 2}};
        for (const auto& v : verbas)
            db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", v.codigo}, {"BDDESCVER", v.descricao}, {"BDCLAVER", v.classe},
                                           {"BDTIPOCODVER", v.tipo}, {"BDORDEMVER", v.ordem}});
    }

    // The contract row holds the CPF and the dated row holds the name. Every employee starts with
    // the same CPF, so a test that must tell two people apart by it has to update one of them
    // afterwards, as the e-mail test does for employee 11.
    void Colaborador(int empresa, int colaborador, const char* nome) {
        db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDCPFCOL", "12345678909"},
                                      {"BDDATAADMCOL", TDateTime_VEK::FromYmd(2019, 1, 2)}});
        db.Insert("KPX_EMP_TCOLCON_CAD", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREFCOL", 201901}, {"BDNOMCOL", nome}});
    }
    // A stored intermittent calculation of a call: its salary, the INSS on its base and the net.
    void Folha(int empresa, int colaborador, int contrato, int ref, const char* salario, const char* base, const char* inss,
               const char* aliquotaGravada = "7.5") {
        // The whole month serves as the period of the call, and its last day as both the end of
        // service and the payment date.
        const TReferencia_VEK mes(ref);
        // The call is keyed by company, employee and contract. Storing another calculation under
        // the same contract overwrites the dates of service instead of adding a call, so calls
        // that must stay apart need different contract numbers.
        if (ref % 100 == 1 || contrato > 0)
            db.Execute("update or insert into KPX_EMP_TINTERMITENTE (BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATAINISERVTI, "
                       "BDDATAFIMSERVTI) values (?, ?, ?, ?, ?) matching (BDCODEMP, BDCODCOL, BDCODCONTTI)",
                       {empresa, colaborador, contrato, mes.GetPriDiaToDate(), mes.GetUltDiaToDate()});
        // The FGTS base is informative and stays out of the net: 2000 less 155.69 stores 1844.31.
        const Currency liquido = M(salario) - M(inss);
        db.Insert("KPXF_EMP_TFOLHAINT", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDCODCONTTI", contrato},
                                         {"BDREFFN", ref}, {"BDDATAPGTOFN", mes.GetUltDiaToDate()}, {"BDLIQUIDO", liquido},
                                         {"BDSALBASEFN", M(salario)}, {"BDBINSSFN", M(base)}, {"BDINSSFN", M(inss)}});
        // On the INSS line BDREFVFN is the stored rate and BDREFAUXVFN the base it was charged on;
        // the rate actually paid is worked out from that base and the amount. The default stored
        // rate of 7.5 differs from the 7.785 that 155.69 over 2000 gives, so the slip shows which
        // of the two was used.
        const struct {
            int verba;
            const char *ref, *aux, *valor;
        } linhas[] = {{100, "10", "0", salario}, {200, aliquotaGravada, base, inss}, {300, "0", "0", base}};
        for (const auto& l : linhas)
            db.Insert("KPXF_EMP_TVERBAINT", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDCODCONTTI", contrato},
                                             {"BDREFFN", ref}, {"BDCODVER", l.verba}, {"BDREFVFN", M(l.ref)},
                                             {"BDREFAUXVFN", M(l.aux)}, {"BDVALVFN", M(l.valor)}});
    }
    void Parcela(int empresa, int colaborador, int parcelamento, int ref, const char* valor, const char* descontado,
                 bool consignado = true) {
        // The contract number is stored with a blank on each side, and the notice is expected to
        // print it trimmed, as "CT-1".
        db.Insert("KPX_EMP_TPARCELAMENTOS", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDCODPARC", parcelamento},
                                             {"BDCONTRATOPAR", " CT-" + std::to_string(parcelamento) + " "},
                                             {"BDECONSIGNADO", consignado ? "TRUE" : "FALSE"}});
        // BDREFPI ties the instalment to a competence. It is short when BDVALORDESC is below
        // BDVALORPI: 300 due with 120 deducted leaves 180 unpaid.
        db.Insert("KPX_EMP_TPARCELAMENTOS_ITENS",
                  {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDCODPARC", parcelamento}, {"BDREFPI", ref},
                   {"BDPARCELAPI", 1}, {"BDVALORPI", M(valor)}, {"BDVALORDESC", M(descontado)}});
    }

    // Show runs before the driver is handed over, so a test meets the screen with its opening
    // defaults already set and can check them before typing.
    FormDriver Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        form->Show();
        return FormDriver(*form);
    }
    // The cast is to a reference, so a form of another class throws std::bad_cast at once instead
    // of giving a null pointer.
    static TfrRelatorioReciboIntermitente& Tela(FormDriver& d) { return dynamic_cast<TfrRelatorioReciboIntermitente&>(d.Form()); }

public:
    // What each slip row shows: employee, competence, copy, verba, reference, earnings, deductions.
    struct Linha {
        int colaborador, ref, via, verba;
        Currency referencia, provento, desconto;
        // Comparing member by member lets a test compare whole vectors, which also checks the
        // number and the order of the rows.
        bool operator==(const Linha&) const = default;
    };

protected:
    static std::vector<Linha> Linhas(FormDriver& d) {
        std::vector<Linha> out;
        const DbRows& l = Tela(d).LinhasRecibo();
        // An earnings line may leave the deduction null and the reverse; both read as zero here,
        // so the expected rows can state 0.00 in the unused column.
        auto valor = [](const DbValue& v) { return v.IsNull() ? Currency() : v.AsCurrency(); };
        // Rows are taken in the order the screen holds them and are not sorted, so a wrong slip
        // order shows up as a mismatch.
        for (size_t i = 0; i < l.rows.size(); ++i)
            out.push_back({l.At(i, "BDCODCOL").AsInt32(), l.At(i, "BDREFFN").AsInt32(), l.At(i, "BDVIA").AsInt32(),
                           l.At(i, "BDCODVER").AsInt32(), valor(l.At(i, "BDREFVFN")), valor(l.At(i, "BDVLPROVENTO")),
                           valor(l.At(i, "BDVLDESCONTO"))});
        return out;
    }
    // The reference the INSS line of a slip shows.
    static Currency Aliquota(FormDriver& d, int empresa, int colaborador, int ref) {
        const DbRows& l = Tela(d).LinhasRecibo();
        // The first matching line wins, so with several copies, or several calls of one employee
        // in one month, this answers for the first only. Company and competence are both compared
        // because a single run can span several of each.
        for (size_t i = 0; i < l.rows.size(); ++i)
            if (l.At(i, "BDCODEMP").AsInt32() == empresa && l.At(i, "BDCODCOL").AsInt32() == colaborador &&
                l.At(i, "BDREFFN").AsInt32() == ref && l.At(i, "BDCODVER").AsInt32() == 200)
                return l.At(i, "BDREFVFN").AsCurrency();
        return Currency::FromInteger(-1);  // no INSS line
    }
    // Each press makes the slips again, and LinhasRecibo then holds the rows of the latest run.
    void Imprime(FormDriver& d) { d.Click("spPreviaImpressao"); }
};

// GoogleTest uses this to print a differing row. It stands outside the fixture, which is why Linha
// is declared in a public section there.
std::ostream& operator<<(std::ostream& os, const ReciboIntermitenteTest::Linha& l) {
    return os << "{col " << l.colaborador << ", " << l.ref << ", via " << l.via << ", verba " << l.verba << ", ref "
              << l.referencia.ToDbText() << ", prov " << l.provento.ToDbText() << ", desc " << l.desconto.ToDbText() << "}";
}

// The rate paid: the deduction over the base, the base capped at the table's ceiling.
TEST(AliquotaEfetivaIntermitente, DividesByTheBaseUpToTheCeilingToThreeDecimals) {
    // The fourth decimal of every expected value is 0 because the percentage is rounded to three
    // places. An unrounded 11.6881 would fail the second case, and truncating 7.7845 instead of
    // rounding it half up would fail the fourth.
    const struct {
        const char *desconto, *base, *teto, *esperado;
    } casos[] = {
        {"82.50", "1000", "6101.06", "8.2500"},    // under the ceiling: the base
        {"713.10", "7000", "6101.06", "11.6880"},  // over it: 713,10 / 6.101,06 = 11,68813...
        {"988.09", "9000", "8475.55", "11.6580"},  // 2026: 988,09 / 8.475,55 = 11,65818...
        {"155.69", "2000", "8475.55", "7.7850"},   // 155,69 / 2.000,00 = 7,7845 -> half up
        {"100", "1000", "0", "10.0000"},           // a table without bands caps nothing
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.base);
        const auto taxa = TViasReciboIntermitente::AliquotaEfetiva(M(c.desconto), M(c.base), M(c.teto));
        // The check must stop the test here, since reading an empty optional on the next line is
        // undefined.
        ASSERT_TRUE(taxa.has_value());
        EXPECT_EQ(*taxa, M(c.esperado));
    }
    // A base of zero yields no rate at all rather than 0 or a division error; the screen can then
    // tell "not computable" from a real rate and keep the stored one.
    EXPECT_FALSE(TViasReciboIntermitente::AliquotaEfetiva(M("10"), Currency(), M("8475.55")).has_value()) << "a base of 0";
}

// One call of 01/2026 paid 2.000,00: INSS 2026 = 2.000,00 x 9 % - 24,315 = 155,685 -> 155,69; net
// 1.844,31; the informative FGTS base fills the earnings column, not the totals.
TEST_F(ReciboIntermitenteTest, PrintsTheCallsSlipWithItsColumnsAndTheRatePaid) {
    Colaborador(1, 10, "Ana Garçom");
    Folha(1, 10, 1, 202601, "2000", "2000", "155.69");
    FormDriver d = Abre();
    EXPECT_EQ(d.Form().Caption(), "Recibo de Intermitente");
    EXPECT_FALSE(d.Enabled("edCodContrato")) << "until a company is typed";
    // "Agrupada" is the opening choice, and the cost-centre box stays disabled with it; the
    // payment field waits for a complementary payroll to be picked.
    EXPECT_EQ(d.Text("cbEmissao"), "Agrupada");
    EXPECT_FALSE(d.Enabled("ckImprimirCC"));
    EXPECT_FALSE(d.Enabled("edPagto"));
    // An empty employee field asks for everyone in the company. Only the first day is typed,
    // because the screen fills in the end of the period by itself.
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "").Fill("edDATINI", "01/01/2026");
    EXPECT_EQ(d.Text("edDATFIM"), "31/01/2026") << "a month typed from its first day runs to its last";
    d.Check("ckAliquotaEfetiva", true);
    Imprime(d);
    dialogs.VerifyAllShown();
    // The INSS row shows 7.785 instead of the stored 7.5, since 155.69 over 2000 is 7.7845 per
    // cent and the base is under the ceiling of 8475.55.
    const std::vector<Linha> esperado{{10, 202601, 1, 100, M("10.000"), M("2000.00"), M("0.00")},
                                      {10, 202601, 1, 300, M("0.000"), M("2000.00"), M("0.00")},
                                      {10, 202601, 1, 200, M("7.785"), M("0.00"), M("155.69")}};
    EXPECT_EQ(Linhas(d), esperado);
    const DbRows& l = Tela(d).LinhasRecibo();
    EXPECT_EQ(l.At(0, "BDLIQUIDO").AsCurrency(), M("1844.31"));
    EXPECT_EQ(l.At(0, "BDNOMCOL").AsString(), "Ana Garçom");
    EXPECT_EQ(l.At(0, "BDNOMEMP").AsString(), "Eventos Praia");
    // The name is built from the company in five digits and the month and year of the period.
    EXPECT_EQ(Tela(d).ExportFileName(), "E00001_RECIBOINTERMITENTE_012026");

    // Without the box the stored reference stays; without informative verbas they are left out.
    d.Check("ckAliquotaEfetiva", false).Check("ckDemProvDesc", false);
    // Printing again on the same form must replace the earlier rows: exactly two are expected, not
    // two added to the first three.
    Imprime(d);
    EXPECT_EQ(Linhas(d), (std::vector<Linha>{{10, 202601, 1, 100, M("10.000"), M("2000.00"), M("0.00")},
                                             {10, 202601, 1, 200, M("7.500"), M("0.00"), M("155.69")}}));
}

// Each company's ceiling of each competence: 12/2025 under 8.157,41, 01/2026 under 8.475,55, and
// company 2 under its own table's 6.101,06. Read once for the first row, 01/2026 would divide by
// 8.157,41 (12,113) and company 2's 7.000,00 by itself (10,187).
TEST_F(ReciboIntermitenteTest, EachCompanyAndCompetenceTakesItsOwnCeiling) {
    Colaborador(1, 10, "Ana Garçom");
    Colaborador(2, 20, "Bruno Copeiro");
    // December 2025 has no bands of its own and takes those of 202501, while January 2026 has a
    // new set. The same base of 9000 is therefore capped at 8157.41 in one month and at 8475.55 in
    // the next.
    Folha(1, 10, 1, 202512, "9000", "9000", "951.63");
    Folha(1, 10, 2, 202601, "9000", "9000", "988.09");
    // The three calls have different contract numbers, so each keeps its own dates of service. The
    // base of 1000 lies under the ceiling of 6101.06 and is divided by as it is; the 7000 of the
    // next call is cut to the ceiling.
    Folha(2, 20, 1, 202003, "1000", "1000", "82.50");
    Folha(2, 20, 2, 202004, "7000", "7000", "713.10");
    Folha(2, 20, 3, 202002, "1000", "1000", "80", "8");
    FormDriver d = Abre();
    // No company or employee is typed, so one run covers both companies, and the period is wide
    // enough to hold all five calculations.
    d.Fill("edDATINI", "01/02/2020").Fill("edDATFIM", "31/01/2026").Check("ckAliquotaEfetiva", true);
    Imprime(d);
    EXPECT_EQ(Aliquota(d, 1, 10, 202512), M("11.666")) << "951,63 / 8.157,41";
    EXPECT_EQ(Aliquota(d, 1, 10, 202601), M("11.658")) << "988,09 / 8.475,55";
    EXPECT_EQ(Aliquota(d, 2, 20, 202003), M("8.250")) << "82,50 / 1.000,00";
    EXPECT_EQ(Aliquota(d, 2, 20, 202004), M("11.688")) << "713,10 / 6.101,06";
    EXPECT_EQ(Aliquota(d, 2, 20, 202002), M("8.000")) << "before the progressive bands the stored rate stays";
    // Without a single company the name starts with EMPRESAS, and its month is that of the start
    // of the period, 02/2020, not of the end.
    EXPECT_EQ(Tela(d).ExportFileName(), "EMPRESAS_RECIBOINTERMITENTE_022020");
}

// An INSS line without a base keeps what the payroll stored: nothing to divide by, no failure.
TEST_F(ReciboIntermitenteTest, AZeroBaseKeepsTheStoredReference) {
    Colaborador(1, 10, "Ana Garçom");
    // Base and deduction are both zero, while the INSS line still carries the default stored rate
    // of 7.5.
    Folha(1, 10, 1, 202601, "0", "0", "0");
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "").Fill("edDATINI", "01/01/2026").Check("ckAliquotaEfetiva", true);
    Imprime(d);
    dialogs.VerifyAllShown();
    // AliquotaEfetiva has no value for this base, so the slip shows the stored 7.500 even with the
    // box ticked.
    EXPECT_EQ(Aliquota(d, 1, 10, 202601), M("7.500"));
}

// Two copies of a slip of three verbas: six rows, each copy closed by its own six notice lines
// when the single instalment is consigned and was not deducted in full.
TEST_F(ReciboIntermitenteTest, TwoCopiesEachCarryTheConsignedCreditNotice) {
    Colaborador(1, 10, "Ana Garçom");
    Folha(1, 10, 1, 202601, "2000", "2000", "155.69");
    Parcela(1, 10, 1, 202601, "300", "120");
    FormDriver d = Abre();
    // Three verbas and six notice lines make nine rows a copy, hence eighteen for two copies.
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "").Fill("edDATINI", "01/01/2026").Fill("edNumVias", "2");
    Imprime(d);
    const DbRows& l = Tela(d).LinhasRecibo();
    ASSERT_EQ(l.rows.size(), 18u);
    // The first text is empty and acts as a spacer between the verbas and the notice, which is why
    // it alone is not highlighted.
    const char* textos[] = {"", "Não foi possível efetuar o desconto", "integral da sua parcela - Crédito do",
                            "Trabalhador - Contrato: CT-1", "Entre em contato com a instituição", "bancária"};
    for (int via = 1; via <= 2; ++via) {
        // Copy 1 starts at row 0 and copy 2 at row 9, so the notices occupy rows 3 to 8 and 12 to
        // 17.
        const size_t inicio = static_cast<size_t>(via - 1) * 9;
        for (size_t i = 0; i < 9; ++i) EXPECT_EQ(l.At(inicio + i, "BDVIA").AsInt32(), via);
        for (size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const size_t r = inicio + 3 + i;
            // The slip is sorted by kind order, verba order and code. A kind order of 10 puts the
            // notice after the verbas, and the rising codes from 1000000 keep its sentences in
            // sequence.
            EXPECT_EQ(l.At(r, "BDCODVER").AsInt32(), 1000000 + static_cast<int>(i));
            EXPECT_EQ(l.At(r, "BDDESCVER").AsString(), textos[i]);
            // The notice lines carry no amount, so they cannot alter the totals of the slip.
            EXPECT_EQ(l.At(r, "BDVLDESCONTO").AsCurrency(), Currency());
            EXPECT_EQ(l.At(r, "BDORDEMTIPOCODVER").AsInt32(), 10);
            EXPECT_EQ(l.At(r, "DestaqueDescricaoVerbas").AsFlag(), i != 0);
        }
    }
}

// The notice only for one consigned instalment short of its value.
TEST_F(ReciboIntermitenteTest, NoNoticeWhenDeductedInFullOrForTwoInstalments) {
    Colaborador(1, 10, "Ana Garçom");
    Colaborador(1, 11, "Caio Barman");
    Folha(1, 10, 1, 202601, "2000", "2000", "155.69");
    Folha(1, 11, 1, 202601, "2000", "2000", "155.69");
    Parcela(1, 10, 1, 202601, "300", "300");
    Parcela(1, 11, 1, 202601, "300", "100");
    // Employee 11 is short on both instalments, 100 of 300 and 0 of 200, and still gets no notice
    // because there are two of them.
    Parcela(1, 11, 2, 202601, "200", "0");
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "").Fill("edDATINI", "01/01/2026");
    Imprime(d);
    // Two employees with three verbas each; a single notice would already raise the count to
    // twelve.
    EXPECT_EQ(Tela(d).LinhasRecibo().rows.size(), 6u);
}

// The checks before a run, and a run that finds nothing.
TEST_F(ReciboIntermitenteTest, TellsWhatIsMissingAndWhenThereIsNothingToPrint) {
    FormDriver d = Abre();
    d.Fill("edDATINI", "");
    dialogs.Expect(TMsgDlgType::mtWarning, "Competência não informada!");
    Imprime(d);
    // Picking the complementary payroll enables the payment field and fills it, so the test has to
    // empty it again to reach the missing-payment warning.
    d.Fill("edDATINI", "01/01/2026").Pick("cbTipoCalculo", "Folha complementar");
    EXPECT_TRUE(d.Enabled("edPagto"));
    EXPECT_EQ(d.Text("edPagto"), "03/2026") << "the workstation's competence";
    // The field refuses to be left empty, and the run refuses to start without it.
    dialogs.Expect(TMsgDlgType::mtWarning, "Informe a competência.");
    d.Fill("edPagto", "");
    dialogs.Expect(TMsgDlgType::mtWarning, "Pagamento não informado!");
    Imprime(d);
    // With every field filled the checks pass, and since no payroll was stored the run ends in the
    // message about having nothing to print.
    d.Fill("edPagto", "022026");
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    Imprime(d);
    dialogs.VerifyAllShown();
    d.Pick("cbEmissao", "Tomador");
    EXPECT_TRUE(d.Enabled("ckImprimirCC"));
    // Going back to "Agrupada" has to clear the tick as well, or a choice the clerk can no longer
    // reach would stay on.
    d.Check("ckImprimirCC", true).Pick("cbEmissao", "Agrupada");
    EXPECT_FALSE(d.Get<TCheckBox>("ckImprimirCC").Checked());
}

// A failure while the slips are made (here the instalments cannot be read) is shown as itself,
// never as "nothing to print", and nothing is previewed.
TEST_F(ReciboIntermitenteTest, AFailureWhileMakingTheSlipsShowsItsError) {
    Colaborador(1, 10, "Ana Garçom");
    Folha(1, 10, 1, 202601, "2000", "2000", "155.69");
    // The payroll rows stay in place, so an empty result cannot be the cause of what the screen
    // reports.
    db.Execute("drop table KPX_EMP_TPARCELAMENTOS_ITENS");
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "").Fill("edDATINI", "01/01/2026");
    // Only the start of the message is compared; the rest of its wording is left open.
    dialogs.ExpectStart(TMsgDlgType::mtError, "O banco de dados não tem a tabela");
    Imprime(d);
    dialogs.VerifyAllShown();
    // Counting the whole history catches a second dialog after the error, which checking the
    // expected one alone would not.
    EXPECT_EQ(dialogs.History().size(), 1u) << "the error alone";
    EXPECT_TRUE(dialogs.Previews().empty());
}

// Under the support's debug switch, for an administrator only, the slip rows go to "rec_int.xml"
// of the private debug folder, without the CPF that opens the employees' PDFs.
TEST_F(ReciboIntermitenteTest, TheDebugSwitchKeepsTheRowsInItsFolderWithoutTheCpf) {
    Colaborador(1, 10, "Ana Garçom");
    Folha(1, 10, 1, 202601, "2000", "2000", "155.69");
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto pasta = std::filesystem::temp_directory_path() / ("rec_int_" + std::to_string(::getpid()));
    std::filesystem::remove_all(pasta);
    host.SetSetting("debug.projeto", "TRUE");
    host.SetSetting("debug.pasta", pasta.string());
    // The ordinary user goes first on purpose of order: once the administrator's run had written
    // the file, its absence for the other user could no longer be checked.
    for (const bool administrador : {false, true}) {
        SCOPED_TRACE(administrador ? "administrador" : "usuário");
        TUsuario usuario = host.Usuario();
        usuario.administrador = administrador;
        host.SetUsuario(usuario);
        FormDriver d = Abre();
        d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "").Fill("edDATINI", "01/01/2026");
        Imprime(d);
        const auto arquivo = pasta / "rec_int.xml";
        ASSERT_EQ(std::filesystem::exists(arquivo), administrador);
        if (!administrador) continue;
        std::ifstream entrada(arquivo, std::ios::binary);
        const std::string xml((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
        EXPECT_NE(xml.find("Ana Garçom"), std::string::npos) << xml;
        EXPECT_EQ(xml.find("12345678909"), std::string::npos);
        // The column name is searched for in upper case because it may be written in either case.
        // Together with the check above, this requires the column itself to be gone, not merely
        // emptied.
        EXPECT_EQ(ToUpper(xml).find("BDCPFCOL"), std::string::npos);
    }
    std::filesystem::remove_all(pasta);
}

// "Exportar PDF por colaborador": one file per employee holding only his slips.
TEST_F(ReciboIntermitenteTest, OnePdfPerEmployeeHoldsOnlyHisSlips) {
    Colaborador(1, 10, "Ana Garçom");
    Colaborador(1, 11, "Bruno Copeiro");
    Folha(1, 10, 1, 202601, "2000", "2000", "155.69");
    Folha(1, 11, 1, 202601, "1000", "1000", "75.00");
    const auto pasta = std::filesystem::temp_directory_path() / ("rec_int_pdf_" + std::to_string(::getpid()));
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "").Fill("edDATINI", "01/01/2026").Fill("edDiretorioExportacao", pasta.string());
    // One message is expected although two files are written, and only its beginning is compared
    // because the rest depends on the temporary folder.
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
    d.Click("spExportaPDFColaborador");
    dialogs.VerifyAllShown();
    std::vector<std::filesystem::path> arquivos;
    for (const auto& e : std::filesystem::directory_iterator(pasta))
        if (e.path().extension() == ".pdf") arquivos.push_back(e.path());
    // The standard leaves the order of a directory listing open; sorting makes a failure read the
    // same from run to run.
    std::sort(arquivos.begin(), arquivos.end());
    ASSERT_EQ(arquivos.size(), 2u);
    int comAna = 0, comBruno = 0;
    for (const auto& arquivo : arquivos) {
        const std::string texto = test::PdfText(arquivo);
        const bool ana = texto.find("Ana Garçom") != std::string::npos, bruno = texto.find("Bruno Copeiro") != std::string::npos;
        // The two flags must differ, so a file naming both employees fails, and so does one naming
        // neither. The sums after the loop then rule out two files for the same person.
        EXPECT_NE(ana, bruno) << arquivo << ": one employee a file";
        comAna += ana;
        comBruno += bruno;
    }
    EXPECT_EQ(comAna, 1);
    EXPECT_EQ(comBruno, 1);
    std::filesystem::remove_all(pasta);
}

// "E-mail a cada colaborador" through a local SMTP server: each employee with an address gets his
// own slip; the text names him and the competence and, when his company protects its files, tells
// that the file opens with his CPF's digits, which it does, and only so. One without an address is told.
TEST_F(ReciboIntermitenteTest, EachEmployeeGetsHisSlipByEmailProtectedByHisCpf) {
    const auto pasta = std::filesystem::temp_directory_path() / ("rec_int_email_" + std::to_string(::getpid()));
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    // Declared before the server that is built from it, so it is also destroyed after it.
    test::TestCertificates certificados;
    test::LocalSmtpServer servidor(certificados, test::LocalSmtpServer::Modo::StartTls);
    servidor.Credenciais("dp@eventospraia.com.br", "senha-smtp-3");
    // These settings come before ConfiguracaoSMTP::Grava, so the account is stored with the key
    // file inside the test's folder. The CA file lets the client accept the local server's
    // certificate.
    host.SetSetting("secrets.key_file", (pasta / "secrets.key").string());
    host.SetSetting("https.ca_file", certificados.CaFile().string());
    TDadosSMTP conta;
    conta.servidor = "localhost";
    // The port is asked of the running server rather than fixed, and the user and password must
    // equal the credentials given to it above.
    conta.porta = servidor.Porta();
    conta.usuario = "dp@eventospraia.com.br";
    conta.senha = SecretText("senha-smtp-3");
    conta.remetente = "dp@eventospraia.com.br";
    ConfiguracaoSMTP::Grava(db.Context(), host, ConfiguracaoSMTP::kSistemaFolha, conta);
    Colaborador(1, 10, "Ana Garçom");
    Colaborador(1, 11, "Bruno Copeiro");
    // Only employee 10 gets an address. Employee 11 gets a CPF of his own, so that the test can
    // try the wrong person's digits on the first one's file.
    db.Execute("update KPX_EMP_TCOLCON_CAD set BDEMAILCOL = 'ana@eventospraia.com.br' where BDCODCOL = 10");
    db.Execute("update KPX_EMP_TCOLCON set BDCPFCOL = '98765432100' where BDCODCOL = 11");
    Folha(1, 10, 1, 202601, "2000", "2000", "155.69");
    Folha(1, 11, 1, 202601, "1000", "1000", "75.00");
    // The row is matched on company and competence, so a second call flips the flag in place
    // instead of adding a parameter row.
    const auto protege = [&](bool sim) {
        db.Execute("update or insert into KPXF_BASE_TEMPPAR (BDCODEMP, BDREFEMP, BDSENHAARQEMP) values (1, 202601, ?) "
                   "matching (BDCODEMP, BDREFEMP)",
                   {sim ? 1 : 0});
    };
    const auto anexo = [&](const test::LocalSmtpServer::Mensagem& m) {
        const auto arquivo = pasta / "recebido.pdf";
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before its path is returned. Each call overwrites the same file; the first
        // message's PDF must be examined before the second is saved.
        std::ofstream(arquivo, std::ios::binary) << test::AnexoMime(m.dados, "1_202601_10_Ana Garçom_RECSALINT.pdf");
        return arquivo;
    };
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "").Fill("edDATINI", "01/01/2026");
    // The sending window is modal, so its answer has to be registered before the click that opens
    // it. The handler serves both sends.
    modals.On("TfrEnvioEmailRelatorio", [](FormDriver& e) { e.Click("btEnviar"); });
    const auto envia = [&] {
        dialogs.ExpectList({"E-mail não enviado: 1_202601_11_Bruno Copeiro não tem e-mail cadastrado."});
        dialogs.Expect(TMsgDlgType::mtInformation, "E-mail enviado para ana@eventospraia.com.br.");
        d.Click("spEnviarEmailColaborador");
        dialogs.VerifyAllShown();
    };

    protege(true);
    envia();
    auto recebidas = servidor.Mensagens();
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(recebidas[0].para, std::vector<std::string>{"ana@eventospraia.com.br"});
    const std::string corpo = "Prezado(a) Ana Garçom.\r\nSegue anexo o seu recibo de salário:\r\n- Contrato intermitente, "
                              "competência 01/2026\r\nO arquivo anexo está protegido por senha: os números do seu CPF, sem "
                              "pontos nem traço.";
    // Only the beginning of the body is compared, leaving open whatever follows the sentence about
    // the password.
    EXPECT_EQ(test::TextoMime(recebidas[0].dados).substr(0, corpo.size()), corpo);
    const auto pdf = anexo(recebidas[0]);
    EXPECT_FALSE(test::PdfTextComSenha(pdf, "").has_value());
    EXPECT_FALSE(test::PdfTextComSenha(pdf, "98765432100").has_value()) << "another employee's CPF";
    const auto texto = test::PdfTextComSenha(pdf, "12345678909");
    ASSERT_TRUE(texto.has_value());
    EXPECT_NE(texto->find("Ana Garçom"), std::string::npos);
    EXPECT_EQ(texto->find("Bruno Copeiro"), std::string::npos);

    // A company that does not protect its files: nothing of a password, the file opens as it is.
    protege(false);
    // The same screen sends again without being reopened, so the protection has to be read at each
    // send and not just when the form opens.
    envia();
    // The server keeps the earlier message, so the new one is the second in the list, at index 1.
    recebidas = servidor.Mensagens();
    ASSERT_EQ(recebidas.size(), 2u);
    const std::string aberto = test::TextoMime(recebidas[1].dados);
    EXPECT_EQ(aberto.find("senha"), std::string::npos) << aberto;
    EXPECT_EQ(aberto.substr(0, 40), corpo.substr(0, 40));
    EXPECT_TRUE(test::PdfTextComSenha(anexo(recebidas[1]), "").has_value());
    std::filesystem::remove_all(pasta);
}

TEST(OrdemReciboIntermitente, TheContractingPartyOrdersByPartyThenCentre) {
    // Both orders place the copy before the verba columns. With two copies, sorting by verba first
    // would interleave their lines instead of giving two whole slips. In the second order the code
    // follows the name, which keeps employees of the same name apart.
    EXPECT_EQ(TViasReciboIntermitente::OrdemLinhas(2, false),
              "BDCODEMP;BDCODTOM;BDCODTPCC;BDCODCOL;BDCODCONTTI;BDREFFN;BDVIA;BDORDEMTIPOCODVER;BDORDEMVER;bdcodver");
    EXPECT_EQ(TViasReciboIntermitente::OrdemLinhas(0, true),
              "BDCODEMP;BDNOMCOL;BDCODCOL;BDCODCONTTI;BDREFFN;BDVIA;BDORDEMTIPOCODVER;BDORDEMVER;bdcodver");
}

}  // namespace
}  // namespace
}  // namespace pm
