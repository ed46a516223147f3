// The averages report as a clerk prints it: the averages the engines pay, the periods and months
// they rest on, the classic and grouped layouts, the XLSX switch and the screen's messages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/paycontrols/calculo/TCalculo_Ferias.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/paycontrols/medias/TCalcRelMedias.h"
#include "platform/paycontrols/medias/TEntradaMedias.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "reports/RelatoriosUnits.h"
#include "reports/TfrRelatorioMedias.h"
#include "support/DbScreenTest.h"

namespace pm::test {
namespace local_reports_RelatorioMediasTest {
namespace {

using ::testing::HasSubstr;

// Test dates are written as a clerk reads them, day/month/year, so D("03/02/2025") is 3 February
// and not 2 March. The months of the payrolls are kept apart from this, as whole numbers such as
// 202502.
TDateTime_VEK D(const char* texto) { return TDateTime_VEK::Parse(texto); }

constexpr int kHoras50 = verba::kHorasExtras50;
constexpr int kComissoes = 10, kDsrComissoes = 30;  // of the seeded chart, both marked for the averages
// Variaveis() numbers its items upward from here, so the n-th item is 7000 + n and a test can work
// out the code it expects: the fourteenth is 7014.
constexpr int kPrimeiraVariavel = 7001;

// Company 1; Ana (1), 3.000,00 a month over 220 hours, admitted 03/02/2020: her acquisition period
// 03/02/2025 to 02/02/2026 averages its 12 months from 02/2025 to 01/2026.
class RelatorioMedias : public DbScreenTest {
protected:
    static constexpr const char* kTela = "TfrRelatorioMedias";
    // Both steps have to come before a test calls Abre(): the report units are registered with the
    // class registry the screen is opened from, and the user gets every permission under the
    // screen's own name.
    RelatorioMedias() : DbScreenTest(TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : RelatoriosUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
    }
    // Each test starts from the same company and employee. The overtime item is marked for the
    // vacation and the 13th averages and given its 50 %, on which the hour's value of the tests
    // rests: 3.000,00 / 220 = 13,6364 at four decimals, x 1,5 = 20,4546.
    void SetUp() override {
        EmpresaDeTeste(db, 1, "Padaria Pão Quente");
        auto ana = FolhaNormalFixture::Colaborador(1, "3000,00");
        ana.nome = "Ana Souza";
        GravaColaborador(db, ana);
        db.Execute("update KPX_BASE_TVERBAS set BDMEDIAFERVER = 'TRUE', BDMEDIA13VER = 'TRUE', BDHEVER = 50 where BDCODVER = ?",
                   {kHoras50});
        pasta = MakeTempFolder();
    }
    // The folder goes with all the files in it, so a test has to read its PDF or XLSX before it
    // ends.
    void TearDown() override { std::filesystem::remove_all(pasta); }

    // Adds one paid item to Ana's payroll of a month; company and employee are fixed at 1. Hours
    // and amount are texts in Brazilian notation, such as "204,55". The item's row is inserted
    // without a look for an earlier one, so call it once for each month and item.
    void Folha(int mes, int verba, const char* horas, const char* valor) {
        // The payroll's own row is inserted by the first item of the month alone; the items after
        // it find the row there and share it. Without the check, fourteen items in one month would
        // insert the same payroll fourteen times.
        if (db.QueryValue("select count(*) from KPXF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 1 and BDREFFN = ?", {mes})
                .AsInt32() == 0)
            db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", mes}});
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", mes}, {"BDCODVER", verba},
                                        {"BDREFVFN", M(horas)}, {"BDVALVFN", M(valor)}, {"BDTIPOCODVFN", 0}});
    }
    // Items marked for the averages, each paid in every month of the acquisition period.
    void Variaveis(int quantas) {
        // Item i + 1 pays (i + 1) x 12 in each of the twelve months: 12,00 for the first, 120,00
        // for the tenth, 168,00 for the fourteenth. As the months are equal, the average over 12
        // is the monthly amount itself, and no two items share an amount, so a value in the wrong
        // column shows at once.
        for (int i = 0; i < quantas; ++i) {
            const int codigo = kPrimeiraVariavel + i;
            // Code, descriptions, class and order all differ from item to item; BDORDEMVER rises
            // with i, which is the order the grouped test expects the columns in. Both average
            // flags are set, so the items serve the vacation and the 13th alike.
            db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", codigo}, {"BDDESCVER", "Variável " + std::to_string(i + 1)},
                                           {"BDDESCREDVER", "Var " + std::to_string(i + 1)},
                                           {"BDCLAVER", "0.011.0." + std::to_string(i) + ".001"}, {"BDTIPOCODVER", 0},
                                           {"BDORDEMVER", 100 + i}, {"BDMEDIAFERVER", "TRUE"}, {"BDMEDIA13VER", "TRUE"},
                                           {"BDATIVOVER", "TRUE"}});
            for (int mes : {202502, 202503, 202504, 202505, 202506, 202507, 202508, 202509, 202510, 202511, 202512, 202601})
                Folha(mes, codigo, "0", std::to_string((i + 1) * 12).c_str());
        }
    }
    // Runs the vacation engine for Ana over the period that Ferias() picks on the screen, 30 days
    // from 02/03/2026, and returns the averages it pays. The report's figure is held against this
    // one, so period, competence and employee must stay the same in both places.
    Currency FeriasPagas() {
        TTabelasCalculo tabelas;
        TParCalculo par = FolhaNormalFixture::ParametrosIndividual();
        TInconsistenciasCalc inconsistencias;
        auto motor = TCalculo_Ferias::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
        // Everything the run needs is handed over before Execute(): the flag, the list for the
        // inconsistencies, the vacation's dates and the selection. The list, the tables and the
        // parameters are locals that outlive the run.
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        TDadosCalculoFerias d;
        d.iniPerAquis = D("03/02/2025");
        d.fimPerAquis = D("02/02/2026");
        d.codigo = 1;
        d.iniGozo = D("02/03/2026");
        d.diasGozo = M("30");
        motor->SetDadosFerias(d);
        motor->Select_Calc(TSelecaoCalculo::DoColaborador(202603, 1, 1)
                               .NoPeriodo(TDateTime_VEK::FromYmd(2026, 3, 1), TDateTime_VEK::FromYmd(2026, 3, 31)),
                           tabelas, par);
        motor->Execute();
        // An inconsistency told by the engine fails the test here with its text, which says more
        // than a wrong average further on. The check does not stop the function, so the average is
        // returned all the same.
        EXPECT_EQ(inconsistencias.Textos(), std::vector<std::string>{});
        return motor->GetResultado().medias;
    }

    FormDriver Abre() { return FormDriver(*Open<TfrRelatorioMedias>()); }
    // The cast is to a reference: a form of another class throws std::bad_cast instead of giving a
    // null pointer that each caller would have to check.
    TfrRelatorioMedias& Tela(FormDriver& d) { return dynamic_cast<TfrRelatorioMedias&>(d.Form()); }
    // The vacation model for Ana at 03/2026, her period picked in the combo.
    void Ferias(FormDriver& d, const char* modelo = "Relatório de médias") {
        // Model, company, employee and competence are given before the combo is focused, since the
        // periods it lists belong to that employee at that competence.
        d.Pick("cbModelo", "Férias").Fill("edCODEMP", "1").Fill("edCODCOLCON", "1").Fill("edReferencia", "032026");
        d.Pick("cbRelatorio", modelo);
        d.Focus("cbPerAquisitivo");
        // the last item, the period running, is proposed; the one before it is asked for
        const TStrings& itens = Tela(d).cbPerAquisitivo->Items();
        // rfind with position 0 matches only at the start of the item, so the text after the first
        // date may vary with the days of right. When no item matches, the proposed period stays
        // and nothing fails here; the tests that depend on the choice check the combo's text or
        // the report's keys.
        for (int i = 0; i < itens.Count(); ++i)
            if (itens[i].rfind("Código: 1, de 03/02/2025", 0) == 0) d.PickIndex("cbPerAquisitivo", i);
    }
    // Runs the report into a PDF, as the export button does.
    void Exporta(FormDriver& d) {
        // The message is queued before the click because the dialog comes up while the click is
        // handled. Only its start is compared, as the path of the file follows it and the folder
        // differs from run to run.
        d.Fill("edDiretorioExportacao", pasta.string());
        dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
        d.Click("spExportaPDF");
        dialogs.VerifyAllShown();
    }
    // The field of the dataset's row found by key.
    static DbValue Campo(report::ReportDataset& ds, std::vector<DbValue> chave, const char* campo) {
        // FindKey also moves the cursor, so the value read below is that of the row found. A key
        // that is missing fails the test with the dataset's name, and at the end of the data an
        // empty value is returned, so the caller's comparison fails too instead of reading past
        // the last row.
        EXPECT_TRUE(ds.FindKey(chave)) << ds.Name();
        return ds.Eof() ? DbValue() : ds.Value(campo);
    }

    std::filesystem::path pasta;
};

// 10 h of overtime at 50 % in 8 of the 12 months: 80 h at 20,4546 = 1.636,368 / 12 = 136,36, what
// the vacation engine pays as averages and what the report prints for the period.
TEST_F(RelatorioMedias, TheVacationAverageIsWhatTheVacationEnginePays) {
    // All twelve months get a payroll first, with no item in it. The four months without overtime
    // therefore exist as payrolls, and Folha() afterwards adds its items to the rows already
    // there.
    for (int mes : {202502, 202503, 202504, 202505, 202506, 202507, 202508, 202509, 202510, 202511, 202512, 202601})
        if (db.QueryValue("select count(*) from KPXF_EMP_TFOLHANORMAL where BDREFFN = ?", {mes}).AsInt32() == 0)
            db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", mes}});
    for (int mes : {202502, 202504, 202505, 202507, 202508, 202510, 202512, 202601}) Folha(mes, kHoras50, "10", "204,55");
    EXPECT_EQ(FeriasPagas(), M("136,36"));

    FormDriver d = Abre();
    EXPECT_EQ(d.Form().Caption(), "Relatório de médias");
    Ferias(d);
    // The periods start on 03/02 of each year from 2020 to 2026, which makes seven; index 6 is the
    // one running in 03/2026 and index 5 the one picked. The count is asserted because the next
    // line reads index 6.
    ASSERT_EQ(Tela(d).cbPerAquisitivo->Items().Count(), 7) << "from 03/02/2020";
    EXPECT_EQ(Tela(d).cbPerAquisitivo->Items()[6], "Código: 1, de 03/02/2026 até 02/02/2027. Dias de direito: 30");
    EXPECT_EQ(d.Text("cbPerAquisitivo"), "Código: 1, de 03/02/2025 até 02/02/2026. Dias de direito: 30");
    EXPECT_EQ(Tela(d).getTituloRelatorio(), "Relatório de médias para FÉRIAS - Competência 03/2026");
    Exporta(d);
    auto& total = Tela(d).Dados.cdsTotalColunas;
    // The key goes from company and employee through the type of the period down to the item. The
    // same key without its last part finds the period's row in the footer dataset below.
    const std::vector<DbValue> chave = {1, 1, 0, static_cast<int>(TTipoCalculoPeriodo::tcpFeriasVenc_Resc), 0, 0, 0, kHoras50};
    // The cent tells which way the average was made. The hours at the present value give 80 x
    // 20,4546 / 12 = 136,364, so 136,36; the stored amounts would give 1.636,40 / 12 = 136,3667,
    // so 136,37. The total on the next line is nevertheless the sum of the stored amounts, 8 x
    // 204,55.
    EXPECT_EQ(Campo(total, chave, "BDMEDIA").AsCurrency(), M("136,36"));
    EXPECT_EQ(Campo(total, chave, "BDTOTAL").AsCurrency(), M("1636,40"));  // the amounts as stored
    EXPECT_EQ(Campo(total, chave, "BDMESES").AsInt32(), 12);
    EXPECT_EQ(Campo(total, chave, "BDSALHORAHE").AsCurrency(), M("20,4546"));
    auto& rodape = Tela(d).Dados.cdsDadosRodape;
    ASSERT_TRUE(rodape.FindKey({1, 1, 0, static_cast<int>(TTipoCalculoPeriodo::tcpFeriasVenc_Resc), 0, 0, 0}));
    EXPECT_EQ(rodape.Value("BDSOMA").AsCurrency(), M("136,36"));
    EXPECT_EQ(rodape.Value("BDPROPORC").AsCurrency(), M("30"));
    // Eight rows against the twelve months of BDMESES: a month without value gets no row of its
    // own but still counts in the divisor.
    EXPECT_EQ(Tela(d).Dados.cdsPerMedia.RowCount(), 8u) << "the months with values";
    ASSERT_EQ(Tela(d).ArquivosIndividuais().size(), 1u) << "one name per employee";
    EXPECT_THAT(Tela(d).ArquivosIndividuais().front(), ::testing::StartsWith("RelatorioMedias_"));
    EXPECT_THAT(Tela(d).ArquivosIndividuais().front(), ::testing::EndsWith("_0_202603"));
}

// Both layouts print the period's heading, each item's months, totals and average, and the footer
// figures as the vacation model counts them.
TEST_F(RelatorioMedias, TheLayoutsPrintThePeriodItsTotalsAndItsFooter) {
    for (int mes : {202502, 202503, 202504, 202505, 202506, 202507, 202508, 202509, 202510, 202511, 202512, 202601})
        if (db.QueryValue("select count(*) from KPXF_EMP_TFOLHANORMAL where BDREFFN = ?", {mes}).AsInt32() == 0)
            db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", mes}});
    for (int mes : {202502, 202504, 202505, 202507, 202508, 202510, 202512, 202601}) Folha(mes, kHoras50, "10", "204,55");
    const std::string verba = std::to_string(kHoras50);
    // Returns the text of the last file generated by this screen, with each run of spaces cut to
    // one. The expected lines can then be written with single spaces, whatever the gaps between
    // the printed columns. The test for an empty string comes before back(), which must not be
    // called on one.
    const auto texto = [&](FormDriver& d) {
        std::string corrido;
        for (char c : PdfText(Tela(d).ArquivosGerados().back()))
            if (c != ' ' || corrido.empty() || corrido.back() != ' ') corrido += c;
        return corrido;
    };
    {
        // Each layout gets a block with a screen opened for it, so the choices made for the
        // classic report do not carry over to the grouped one.
        FormDriver d = Abre();
        Ferias(d);
        Exporta(d);
        const std::string t = texto(d);
        EXPECT_THAT(t, HasSubstr("Férias vencidas Período aquisitivo: 03/02/2025 até 02/02/2026"));
        EXPECT_THAT(t, HasSubstr("Meses: 12"));
        // In the classic layout every line names its item, so month, code, title and amount stand
        // together. The first and the last month of the period are both looked for, to catch a
        // period cut short at either end.
        EXPECT_THAT(t, HasSubstr("02/2025 " + verba + " - HE 50% 204,55"));
        EXPECT_THAT(t, HasSubstr("01/2026 " + verba + " - HE 50% 204,55"));
        EXPECT_THAT(t, ::testing::Not(HasSubstr("03/2025 " + verba))) << "a month without value";
        // the totals close the period once, after its last month
        const size_t totais = t.find("Total da média");
        // This has to stop the test: substr() from npos would throw. The second search starts one
        // character further on, so it finds only another heading of the totals, not the same one
        // again.
        ASSERT_NE(totais, std::string::npos);
        EXPECT_EQ(t.find("Total da média", totais + 1), std::string::npos);
        EXPECT_GT(totais, t.find("01/2026")) << "after the last month";
        // The totals are compared as one run of figures, which also fixes their order: the two
        // totals, the twelve months, the averages and last the hour's value with its four
        // decimals.
        EXPECT_THAT(t.substr(totais), HasSubstr("1.636,40 1.636,40 12 136,36 136,36 20,4546"));
        EXPECT_THAT(t.substr(totais), HasSubstr("Soma das médias: 136,36 Dias integrais: 30,00 Dias de direito: 30,00"));
        EXPECT_THAT(t, ::testing::Not(HasSubstr("Dias de abono")));
    }
    {
        FormDriver d = Abre();
        Ferias(d, "Relatório de médias AGRUPADAS");
        Exporta(d);
        const std::string t = texto(d);
        EXPECT_THAT(t, HasSubstr("Férias vencidas (Maior média) 03/02/2025 até 02/02/2026"));
        EXPECT_THAT(t, HasSubstr("03/02/2025 até 02/02/2026 Tipo de média de férias: Média legal (CLT art. 142)"));
        EXPECT_THAT(t, HasSubstr("Tipo: Sem faixa Meses: 12 Faixa: 0"));
        // Here the item is a column and not a part of the line: its title stands once beside the
        // month's heading, and a month's line carries the amount alone, 02/2025 204,55.
        EXPECT_THAT(t, HasSubstr("Mês HE 50%"));
        EXPECT_THAT(t, HasSubstr("02/2025 204,55"));
        EXPECT_THAT(t, HasSubstr("Total 1.636,40"));
        EXPECT_THAT(t, HasSubstr("Média 136,36"));
        EXPECT_THAT(t, HasSubstr("Hora extra 20,4546"));
        EXPECT_THAT(t, HasSubstr("Soma das médias: 136,36 Dias integrais: 30,00 Dias de direito: 30,00"));
    }
}

// The vacation given with an abono apart: the grouped footer counts the days of enjoyment and
// tells the abono's days.
TEST_F(RelatorioMedias, TheGroupedFooterTellsTheAbonoDays) {
    for (int mes : {202502, 202504, 202505, 202507, 202508, 202510, 202512, 202601}) Folha(mes, kHoras50, "10", "204,55");
    // The vacation is stored as given: 20 days enjoyed, 02/03 to 21/03/2026 with both ends
    // counted, and 10 days of abono. Together they are the 30 days the combo tells as already
    // paid, so the three figures have to change together.
    db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDINIPERAQUISFE", D("03/02/2025")}, {"BDCODFE", 1},
                                  {"BDINIPERGOZOFE", D("02/03/2026")}, {"BDFIMPERGOZOFE", D("21/03/2026")}, {"BDQTDGOZOFE", M("20")},
                                  {"BDQTDABONOFE", M("10")}});
    FormDriver d = Abre();
    d.Pick("cbModelo", "Férias").Fill("edCODEMP", "1").Fill("edCODCOLCON", "1").Fill("edReferencia", "032026");
    d.Pick("cbRelatorio", "Relatório de médias AGRUPADAS");
    d.Focus("cbPerAquisitivo");
    const TStrings& itens = Tela(d).cbPerAquisitivo->Items();
    // Looks for the start date anywhere in the item, so the code in front of it plays no part,
    // unlike the match at the start in Ferias().
    for (int i = 0; i < itens.Count(); ++i)
        if (itens[i].find("de 03/02/2025") != std::string::npos) d.PickIndex("cbPerAquisitivo", i);
    ASSERT_THAT(d.Text("cbPerAquisitivo"), HasSubstr("de 03/02/2025 até 02/02/2026. Período já pago: 30"));
    Exporta(d);
    auto& rodape = Tela(d).Dados.cdsDadosRodape_Agr;
    ASSERT_EQ(rodape.RowCount(), 1u);
    // The footer is a detail that shows only the rows of its master's current row. Taking the
    // master away lets First() reach the single row wherever the master stands after the printing.
    // RowCount() above counts the rows of the dataset without regard to the master.
    rodape.SetMaster(nullptr, "", "");
    rodape.First();
    // The days of right printed are the 20 enjoyed, 30 less the 10 of the abono, while the whole
    // days in the text below stay at 30,00.
    EXPECT_EQ(rodape.Value("BDPROPORC").AsCurrency(), M("20"));
    EXPECT_EQ(rodape.Value("BDDIASABONO").AsCurrency(), M("10"));
    std::string t;
    for (char c : PdfText(Tela(d).ArquivosGerados().back()))
        if (c != ' ' || t.empty() || t.back() != ' ') t += c;
    EXPECT_THAT(t, HasSubstr("Dias integrais: 30,00 Dias de direito: 20,00"));
    EXPECT_THAT(t, HasSubstr("Dias de abono: 10,00"));
}

// The vacation provision enjoys each period from the competence's first day for its whole days of
// right still to give: Ana's periods at 31/03/2026 owe 30 days each, the running one 2/12 of 30.
TEST_F(RelatorioMedias, TheProvisionEnjoysEachPeriodFromTheCompetence) {
    std::vector<TPerAqui> periodos = TCalcRelMedias::PeriodosAquisitivos(db.Context(), 1, 1, D("31/03/2026"), true);
    // back() on an empty vector is undefined, so the test stops here if no period came.
    ASSERT_FALSE(periodos.empty());
    // The dates of enjoyment are written into the vector's own elements. The references below are
    // taken afterwards, and the vector is not changed again while they are in use.
    TCalcRelMedias::GozoProvisao(periodos, D("31/03/2026"));
    const TPerAqui& corrente = periodos.back();
    EXPECT_EQ(corrente.FPerAquiIni, D("03/02/2026"));
    // 30 x 2/12 = 5 days, enjoyed from 01/03 to 05/03: the first day counts, so the end is the
    // start plus the days less one. The period before it owes 30 and ends on 30/03 by the same
    // count.
    EXPECT_EQ(corrente.FDiasDireitoFerPeriodoAteFimSemPagas_Int, 5);
    EXPECT_EQ(corrente.FDataIniGozo, D("01/03/2026"));
    EXPECT_EQ(corrente.FDataFimGozo, D("05/03/2026"));
    const TPerAqui& vencido = periodos[periodos.size() - 2];
    EXPECT_EQ(vencido.FDiasDireitoFerPeriodoAteFimSemPagas_Int, 30);
    EXPECT_EQ(vencido.FDataFimGozo, D("30/03/2026"));

    // days of right partly given, and a fraction of a day left out
    const struct {
        // Right, days already given, whole days left and the end expected. The balance is cut and
        // not rounded: 22,5 leaves 22 days, and 17,5 - 5 = 12,5 leaves 12, which ends on 12/04.
        Currency direito, dados;
        int dias;
        const char* fim;
    } casos[] = {{M("30"), M("0"), 30, "30/04/2026"}, {M("30"), M("20"), 10, "10/04/2026"}, {M("22,5"), M("0"), 22, "22/04/2026"},
                 {M("17,5"), M("5"), 12, "12/04/2026"}};
    for (const auto& c : casos) {
        TPerAqui p;
        p.FDiasDireitoFerPeriodo = c.direito;
        p.FDiasFerias_Dado = c.dados;
        // Saldo() is asked only after right and days given are set. The whole days are filled in
        // by the test itself, as GozoProvisao() is called here on a period that
        // PeriodosAquisitivos() did not build.
        p.FDiasDireitoFerPeriodoAteFimSemPagas_Int = static_cast<int>(p.Saldo().IntegerPart());
        std::vector<TPerAqui> um{p};
        // The date is in the middle of the month on purpose of the check: the enjoyment must still
        // start on 01/04, the competence's first day, and not on the 15th.
        TCalcRelMedias::GozoProvisao(um, D("15/04/2026"));
        EXPECT_EQ(um[0].FDiasDireitoFerPeriodoAteFimSemPagas_Int, c.dias) << c.fim;
        EXPECT_EQ(um[0].FDataIniGozo, D("01/04/2026"));
        EXPECT_EQ(um[0].FDataFimGozo, D(c.fim));
    }
}

// Bruno (2), admitted 02/03/2026 at 3.000,00: payrolls from 03 to 11/2026, overtime 12 h at 50 % in
// 7 of them: 84 h x 20,4546 = 1.718,1864 over the 9 months worked = 190,91 a month, what the 13th
// engine averages (its 10 twelfths: 1.718,1864 x 10 / 108 = 159,09) and what the report prints,
// 10 of 12 as the proportional part.
TEST_F(RelatorioMedias, The13thAverageIsWhatThe13thEnginePays) {
    // The admission is changed before the record is stored, since it is what limits both the
    // months averaged and the twelfths of the 13th.
    auto bruno = FolhaNormalFixture::Colaborador(2, "3000,00");
    bruno.nome = "Bruno Lima";
    bruno.admissao = D("02/03/2026");
    GravaColaborador(db, bruno);
    // Bruno's counterpart of Folha(), which writes for Ana only. Empty hours insert the payroll
    // without the item: a month worked that adds nothing to the total. It inserts the payroll
    // unconditionally, so it may run once for each month.
    const auto folha = [&](int mes, const char* horas) {
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREFFN", mes}});
        if (*horas)
            db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREFFN", mes}, {"BDCODVER", kHoras50},
                                            {"BDREFVFN", M(horas)}, {"BDVALVFN", M("245,45")}, {"BDTIPOCODVFN", 0}});
    };
    // Counting up in whole numbers works because the months stay within one year; after 202612 the
    // next number would be no month. May and August get no overtime, which leaves seven months of
    // 12 hours in nine payrolls.
    for (int mes = 202603; mes <= 202611; ++mes) folha(mes, mes == 202605 || mes == 202608 ? "" : "12");
    TTabelasCalculo tabelas;
    TParCalculo par = FolhaNormalFixture::ParametrosIndividual();
    TInconsistenciasCalc inconsistencias;
    auto motor = TCalculo_13Salario::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    motor->pGravaCalculo(false);
    motor->SetInconsistencia(inconsistencias);
    motor->Select_Calc(TSelecaoCalculo::DoColaborador(202612, 1, 2)
                           .NoPeriodo(TDateTime_VEK::FromYmd(2026, 12, 1), TDateTime_VEK::FromYmd(2026, 12, 31)),
                       tabelas, par);
    motor->Execute();
    // Two divisors are at work. The monthly average divides by the 9 months with payroll,
    // 1.718,1864 / 9 = 190,9096; the part paid takes 10 twelfths of it, March to December, as
    // December counts for the right though it has no payroll yet.
    EXPECT_EQ(motor->GetResultado().mediaVariaveis, M("190,91"));
    EXPECT_EQ(motor->GetResultado().medias13, M("159,09"));

    FormDriver d = Abre();
    d.Pick("cbModelo", "13º salário").Fill("edCODEMP", "1").Fill("edCODCOLCON", "2").Fill("edReferencia", "122026");
    Exporta(d);
    auto& total = Tela(d).Dados.cdsTotalColunas;
    const std::vector<DbValue> chave = {1, 2, 0, static_cast<int>(TTipoCalculoPeriodo::tcpDecimoTerc), 0, 0, 0, kHoras50};
    EXPECT_EQ(Campo(total, chave, "BDMEDIA").AsCurrency(), M("190,91"));
    // Nine and not seven: the two months without overtime are in the divisor of the report as in
    // the engine's.
    EXPECT_EQ(Campo(total, chave, "BDMESES").AsInt32(), 9);
    auto& rodape = Tela(d).Dados.cdsDadosRodape;
    ASSERT_TRUE(rodape.FindKey({1, 2, 0, static_cast<int>(TTipoCalculoPeriodo::tcpDecimoTerc), 0, 0, 0}));
    EXPECT_EQ(rodape.Value("BDSOMA").AsCurrency(), M("190,91"));
    EXPECT_EQ(rodape.Value("BDINTEGRAL").AsCurrency(), M("12"));
    EXPECT_EQ(rodape.Value("BDPROPORC").AsCurrency(), M("10"));
}

// The 13th of 2026, what the report prints beside what the engine pays: each line's average is its
// total of the months that count over their number, rounded once, and the footer's sum adds the
// lines printed.
//   Carla (3), admitted 02/09/2026, September to November: commissions 400,00 + 400,01 + 400,01 =
//     1.200,02 / 3 = 400,0067 -> 400,01; their DSR 80,12 + 80,13 + 80,13 = 240,38 / 3 = 80,1267 ->
//     80,13; sum 480,14; the 13th's part 480,14 x 4/12 = 160,0467 -> 160,05.
//   Davi (4), admitted 25/10/2026: October's 7 days are no month (15 days of work count one), its
//     70,00 printed but out of the average; November 300,00 / 1 = 300,00; two twelfths: 50,00.
TEST_F(RelatorioMedias, The13thLinesAddUpToTheAverageTheEnginePays) {
    // One row for each employee: the payrolls to store, the lines the report must print and the
    // engine's two figures. Both go through the same steps, so another rounding case needs only a
    // new row, with an employee code not yet used in this database.
    const struct Caso {
        int codigo;
        const char* nome;
        const char* admissao;
        std::vector<std::tuple<int, int, const char*>> folhas;  // month, item, amount
        // item, total, total of the average, months, average
        std::vector<std::tuple<int, const char*, const char*, int, const char*>> linhas;
        const char* soma;
        const char* medias13;
        int mesFora;  // a month printed that is no month of the average; 0: none
    } casos[] = {
        {3, "Carla Dias", "02/09/2026",
         {{202609, kComissoes, "400,00"}, {202610, kComissoes, "400,01"}, {202611, kComissoes, "400,01"},
          {202609, kDsrComissoes, "80,12"}, {202610, kDsrComissoes, "80,13"}, {202611, kDsrComissoes, "80,13"}},
         {{kComissoes, "1200,02", "1200,02", 3, "400,01"}, {kDsrComissoes, "240,38", "240,38", 3, "80,13"}},
         "480,14", "160,05", 0},
        {4, "Davi Rocha", "25/10/2026",
         {{202610, kComissoes, "70,00"}, {202611, kComissoes, "300,00"}},
         {{kComissoes, "370,00", "300,00", 1, "300,00"}},
         "300,00", "50,00", 202610},
    };
    for (const Caso& c : casos) {
        // Names the employee in each failure below, which would otherwise show the same place for
        // both.
        SCOPED_TRACE(c.nome);
        auto colaborador = FolhaNormalFixture::Colaborador(c.codigo, "3000,00");
        colaborador.nome = c.nome;
        colaborador.admissao = D(c.admissao);
        GravaColaborador(db, colaborador);
        for (const auto& [mes, verba, valor] : c.folhas) {
            // Carla has two items in each month, and the second must find the payroll the first
            // inserted. The query asks for the employee too, since Davi's months overlap with
            // hers.
            if (db.QueryValue("select count(*) from KPXF_EMP_TFOLHANORMAL where BDCODCOL = ? and BDREFFN = ?", {c.codigo, mes})
                    .AsInt32() == 0)
                db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", c.codigo}, {"BDREFFN", mes}});
            // Commissions carry an amount and no hours, so BDREFVFN is left out and the average
            // rests on what was paid.
            db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", c.codigo}, {"BDREFFN", mes}, {"BDCODVER", verba},
                                            {"BDVALVFN", M(valor)}, {"BDTIPOCODVFN", 0}});
        }
        TTabelasCalculo tabelas;
        TParCalculo par = FolhaNormalFixture::ParametrosIndividual();
        TInconsistenciasCalc inconsistencias;
        auto motor = TCalculo_13Salario::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        motor->Select_Calc(TSelecaoCalculo::DoColaborador(202612, 1, c.codigo)
                               .NoPeriodo(TDateTime_VEK::FromYmd(2026, 12, 1), TDateTime_VEK::FromYmd(2026, 12, 31)),
                           tabelas, par);
        motor->Execute();
        // The order of rounding decides the cent. Carla's lines rounded one by one give 400,01 +
        // 80,13 = 480,14; both totals added first would give 1.440,40 / 3 = 480,1333, so 480,13.
        // The engine has to round by line for its figure to agree with the printed ones.
        EXPECT_EQ(motor->GetResultado().mediaVariaveis, M(c.soma));
        EXPECT_EQ(motor->GetResultado().medias13, M(c.medias13));

        FormDriver d = Abre();
        d.Pick("cbModelo", "13º salário").Fill("edCODEMP", "1").Fill("edCODCOLCON", std::to_string(c.codigo));
        d.Fill("edReferencia", "122026");
        Exporta(d);
        auto& total = Tela(d).Dados.cdsTotalColunas;
        // Adds up the averages of the lines, each compared with its row in the loop first, to be
        // held against the footer's sum.
        Currency impressas;
        for (const auto& [verba, soma, somaMedia, meses, media] : c.linhas) {
            const std::vector<DbValue> chave = {1, c.codigo, 0, static_cast<int>(TTipoCalculoPeriodo::tcpDecimoTerc), 0, 0, 0, verba};
            EXPECT_EQ(Campo(total, chave, "BDTOTAL").AsCurrency(), M(soma)) << verba;
            // The total of the average leaves out the months that do not count: Davi's line prints
            // 370,00 in all but averages 300,00, without the 70,00 of October.
            EXPECT_EQ(Campo(total, chave, "BDTOTMED").AsCurrency(), M(somaMedia)) << verba;
            EXPECT_EQ(Campo(total, chave, "BDMESES").AsInt32(), meses) << verba;
            EXPECT_EQ(Campo(total, chave, "BDMEDIA").AsCurrency(), M(media)) << verba;
            impressas += M(media);
        }
        auto& rodape = Tela(d).Dados.cdsDadosRodape;
        ASSERT_TRUE(rodape.FindKey({1, c.codigo, 0, static_cast<int>(TTipoCalculoPeriodo::tcpDecimoTerc), 0, 0, 0}));
        EXPECT_EQ(rodape.Value("BDSOMA").AsCurrency(), M(c.soma));
        EXPECT_EQ(rodape.Value("BDSOMA").AsCurrency(), impressas) << "the lines printed";
        auto& meses = Tela(d).Dados.cdsPerMedia;
        for (int mes = 202609; mes <= 202611; ++mes) {
            // A month without payroll has no row and is passed over, as September is for Davi, who
            // was not yet admitted.
            if (!meses.FindKey({1, c.codigo, 0, static_cast<int>(TTipoCalculoPeriodo::tcpDecimoTerc), 0, 0, 0, mes})) continue;
            // The flag must be off for the month left out and on for the others. With mesFora at 0
            // no month is equal to it, so all of Carla's rows must have it on.
            EXPECT_EQ(meses.Value("BDINCLUIMES").AsFlag(), mes != c.mesFora) << mes;
        }
        // The loop above passes over a row that is missing, so it would not notice if October were
        // dropped altogether. This makes sure the month is kept in the report, though out of the
        // average.
        if (c.mesFora) {
            EXPECT_TRUE(meses.FindKey({1, c.codigo, 0, static_cast<int>(TTipoCalculoPeriodo::tcpDecimoTerc), 0, 0, 0, c.mesFora}));
        }
    }
}

// A termination on 15/03/2026: the notice over the 12 months before it, 03/2025 to 02/2026 (the
// 5.000,00 of 02/2025 outside), 7.200,00 / 12 = 600,00, the average the termination engine adds to
// the remuneration of the notice and the vacation; 36 days indemnified of 30.
TEST_F(RelatorioMedias, TheTerminationAveragesAreTheNoticesLastTwelveMonths) {
    // Thirteen months are stored, one more than the notice averages. The odd amount in the oldest
    // makes a window one month too long or too early visible: the twelve others give exactly
    // 600,00. The hours are 0, so the average can come from the amounts alone.
    for (int mes : {202502, 202503, 202504, 202505, 202506, 202507, 202508, 202509, 202510, 202511, 202512, 202601, 202602})
        Folha(mes, kHoras50, "0", mes == 202502 ? "5000,00" : "600,00");
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODPRES", 1}, {"BDDATARESCISAO", D("15/03/2026")},
                                    {"BDREFRESCISAO", 202603}, {"BDTIPOAVPREV", 0}, {"BDDIASINDENIZADOS", 36}});
    FormDriver d = Abre();
    d.Pick("cbModelo", "Rescisão").Fill("edCODEMP", "1").Fill("edCODCOLCON", "1");
    // a competence after the termination's month is told as the field is left
    dialogs.Expect(TMsgDlgType::mtInformation, "Esse colaborador foi desligado da empresa em: 15/03/2026");
    // Filling the field also leaves it, and that raises the message queued above. The focus then
    // goes back to the employee, the entry in doubt, and not on to the next field.
    d.Fill("edReferencia", "042026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edCODCOLCON");
    // Entering the date brings in the stored termination and sets the competence back from 04/2026
    // to its month. The export relies on this, so the field must be focused before it.
    d.Focus("edDataRel");
    EXPECT_EQ(d.Text("edDataRel"), "15/03/2026") << "the stored termination's date";
    EXPECT_EQ(d.Text("edReferencia"), "03/2026");
    Exporta(d);
    auto& rodape = Tela(d).Dados.cdsDadosRodape;
    ASSERT_TRUE(rodape.FindKey({1, 1, 0, static_cast<int>(TTipoCalculoPeriodo::tcpAvisoPrevio), 0, 0, 0}));
    EXPECT_EQ(rodape.Value("BDSOMA").AsCurrency(), M("600,00"));
    EXPECT_EQ(rodape.Value("BDINTEGRAL").AsCurrency(), M("30"));
    // The proportional part can be above the whole: 36 days indemnified against a base of 30.
    EXPECT_EQ(rodape.Value("BDPROPORC").AsCurrency(), M("36"));
    ASSERT_TRUE(rodape.FindKey({1, 1, 0, static_cast<int>(TTipoCalculoPeriodo::tcpDecimoTerc_Resc), 0, 0, 0}));
    EXPECT_EQ(rodape.Value("BDSOMA").AsCurrency(), M("600,00")) << "January and February, two months worked";
}

// Fourteen averaged items over 12 months in the grouped layout: the first thirteen fill columns 01
// to 13 of level 1 and the fourteenth column 01 of level 2 in every month; none writes over another.
TEST_F(RelatorioMedias, TheGroupedLayoutKeepsEachItemOnItsLevelAndColumn) {
    // A level holds thirteen columns, so fourteen is the smallest number that opens a second one.
    // Item n falls on level (n - 1) / 13 + 1 and on column (n - 1) mod 13 + 1: item 13 on level 1,
    // column 13, item 14 on level 2, column 01.
    Variaveis(14);
    FormDriver d = Abre();
    Ferias(d, "Relatório de médias AGRUPADAS");
    Exporta(d);
    TLayoutRelatorioMedias& dados = Tela(d).Dados;
    // the details follow their masters, as the report prints them
    ASSERT_TRUE(dados.cdsPerMedia_Agr.FindKey({1, 1}));
    // Master before detail: first the period, then its level. The months read further down are the
    // ones that belong to the title row where the cursor stands now.
    ASSERT_TRUE(dados.cdsTituloColunas_Agr.FindKey({1, 1, 1}));
    for (int c = 1; c <= 13; ++c) {
        // The field names end in two digits, so columns 1 to 9 need the leading zero: BDCODVER01
        // up to BDCODVER13.
        const std::string n = (c < 10 ? "0" : "") + std::to_string(c);
        EXPECT_EQ(dados.cdsTituloColunas_Agr.Value("BDCODVER" + n).AsInt32(), kPrimeiraVariavel + c - 1) << c;
        EXPECT_EQ(dados.cdsTituloColunas_Agr.Value("BDDESCCOL" + n).AsString(), "Var " + std::to_string(c)) << c;
    }
    // First, middle and last month stand for the twelve. The first and the last column are enough
    // to show a shift: item 1 pays 12,00 and item 13 pays 13 x 12 = 156,00.
    for (int mes : {202502, 202507, 202601}) {
        ASSERT_TRUE(dados.cdsPerMedia_Verbas_Agr.FindKey({1, 1, 1, mes})) << mes;
        EXPECT_EQ(dados.cdsPerMedia_Verbas_Agr.Value("BDVALOR01").AsCurrency(), M("12")) << mes;
        EXPECT_EQ(dados.cdsPerMedia_Verbas_Agr.Value("BDVALOR13").AsCurrency(), M("156")) << mes;
    }
    // Moving the title to level 2 changes the months seen through it. RecordCount() below gives
    // the 12 of this level, while RowCount() gives the 24 of both.
    ASSERT_TRUE(dados.cdsTituloColunas_Agr.FindKey({1, 1, 2}));
    EXPECT_EQ(dados.cdsTituloColunas_Agr.Value("BDCODVER01").AsInt32(), kPrimeiraVariavel + 13);
    EXPECT_EQ(dados.cdsTituloColunas_Agr.Value("BDDESCCOL01").AsString(), "Var 14");
    EXPECT_EQ(dados.cdsPerMedia_Verbas_Agr.RecordCount(), 12u) << "every month on level 2";
    for (int mes : {202502, 202507, 202601}) {
        ASSERT_TRUE(dados.cdsPerMedia_Verbas_Agr.FindKey({1, 1, 2, mes})) << mes;
        EXPECT_EQ(dados.cdsPerMedia_Verbas_Agr.Value("BDVALOR01").AsCurrency(), M("168")) << mes;
        EXPECT_TRUE(dados.cdsPerMedia_Verbas_Agr.Value("BDCONSIDERAR01").AsFlag());
        // The columns after the last item hold zero and are marked as not considered, which tells
        // an empty column from an item that paid nothing.
        EXPECT_EQ(dados.cdsPerMedia_Verbas_Agr.Value("BDVALOR02").AsCurrency(), M("0"));
        EXPECT_FALSE(dados.cdsPerMedia_Verbas_Agr.Value("BDCONSIDERAR02").AsFlag());
    }
    EXPECT_EQ(dados.cdsPerMedia_Verbas_Agr.RowCount(), 24u);
    const int venc = static_cast<int>(TTipoCalculoPeriodo::tcpFeriasVenc_Resc);
    // The last part of the key is the level. On level 2, column 01 totals the fourteenth item, 12
    // x 168,00 = 2.016,00; the same key ending in 1 gives the first item, so the totals too are
    // kept apart by level.
    ASSERT_TRUE(dados.cdsTotalColunas_Agr.FindKey({1, 1, 0, venc, 12, 0, 0, 0, 0, 2}));
    EXPECT_EQ(dados.cdsTotalColunas_Agr.Value("BDMEDIA01").AsCurrency(), M("168,00"));
    EXPECT_EQ(dados.cdsTotalColunas_Agr.Value("BDTOTMED01").AsCurrency(), M("2016,00"));
    EXPECT_EQ(dados.cdsTotalColunas_Agr.Value("BDDESCPERIODO").AsString(), "Férias vencidas (Maior média)");
    ASSERT_TRUE(dados.cdsTotalColunas_Agr.FindKey({1, 1, 0, venc, 12, 0, 0, 0, 0, 1}));
    EXPECT_EQ(dados.cdsTotalColunas_Agr.Value("BDMEDIA01").AsCurrency(), M("12,00"));
}

// A classic period of ten items does not fit the page: the report asks for XLSX, which a reader
// opens with the items' values; nine items print as PDF without asking.
TEST_F(RelatorioMedias, TenColumnsAskForTheSpreadsheet) {
    Variaveis(10);
    FormDriver d = Abre();
    Ferias(d);
    d.Fill("edDiretorioExportacao", pasta.string());
    // The question and the message about the file are queued in the order they come up. Exporta()
    // does not fit here, as it expects the message alone.
    dialogs.Expect(TMsgDlgType::mtConfirmation,
                   "Este relatório deve ser impresso como XLSX devido a quantidade de colunas.\nDeseja emitir no formato XLSX?", mrYes);
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    const auto& arquivos = Tela(d).ArquivosGerados();
    // Stops the test before front() is called on an empty list.
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_EQ(arquivos.front().extension(), ".xlsx");
    const auto celulas = XlsxCells(arquivos.front());
    bool achou = false;
    // Only the tenth item pays 120,00 a month, so finding it shows that the last column reached
    // the sheet. The cell may hold the formatted text or the bare number; both are accepted.
    for (const auto& [ref, texto] : celulas) achou = achou || texto.find("120,00") != std::string::npos || texto == "120";
    EXPECT_TRUE(achou) << "the tenth item's value";

    // Answered with no, the run must end without a message about a file: none is queued, only the
    // question.
    dialogs.Expect(TMsgDlgType::mtConfirmation,
                   "Este relatório deve ser impresso como XLSX devido a quantidade de colunas.\nDeseja emitir no formato XLSX?", mrNo);
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    EXPECT_GT(Tela(d).Dados.cdsPerMedia.RowCount(), 0u) << "the data stay until the next run";
}

// The screen's messages: the competence, the date each model needs, and a period of the combo that
// the employee no longer has.
TEST_F(RelatorioMedias, TheScreenAsksForWhatEachModelNeeds) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1");
    // The competence is emptied on the component itself, which leaves the click on the button to
    // find it missing.
    Tela(d).edReferencia->SetText("");
    dialogs.Expect(TMsgDlgType::mtWarning, "Competência não informada!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    // An empty name shows that the check comes before the run is set up. Once a run begins the
    // name is filled in, as the checks further down show, even when nothing is printed.
    EXPECT_EQ(Tela(d).ExportFileName(), "") << "no run began";

    d.Fill("edReferencia", "032026");
    // These models need a date, which has not been given yet. Each asks in its own words, so the
    // message also tells that the model picked is the one in force.
    const struct {
        const char* modelo;
        const char* mensagem;  // empty: the model never asks
    } casos[] = {{"Rescisão", "Informe a Data da rescisão."},
                 {"Situação/afastamento", "Informe a Data da situação."},
                 {"13º salário provisão", "Informe a Data."}};
    for (const auto& c : casos) {
        d.Pick("cbModelo", c.modelo);
        dialogs.Expect(TMsgDlgType::mtInformation, c.mensagem);
        d.Click("spPreviaImpressao");
        dialogs.VerifyAllShown();
    }
    // The date field follows the model: closed for the plain 13th, proposed as the competence's
    // last day for the provision, and replaced by a year with its own label for the complement.
    d.Pick("cbModelo", "13º salário");
    EXPECT_FALSE(d.Enabled("edDataRel"));
    d.Pick("cbModelo", "13º salário provisão");
    d.Focus("edDataRel");
    EXPECT_EQ(d.Text("edDataRel"), "31/03/2026") << "the last day of the competence";
    d.Pick("cbModelo", "Complemento 13º salário");
    EXPECT_TRUE(d.Visible("edAnoC13"));
    EXPECT_EQ(d.Caption("lbDataRel"), "Ano:");
    d.Fill("edCODEMP", "");
    d.Pick("cbModelo", "13º salário provisão");
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    // Without a company the name starts with EMPRESAS; with company 1, at the end of this test, it
    // starts with E00001. The model's name follows in capitals, without its spaces and with its
    // accents.
    EXPECT_EQ(Tela(d).ExportFileName(), "EMPRESAS_RELATORIOMEDIAS13ºSALÁRIOPROVISÃO");

    // the period chosen in the combo that the employee no longer has is told, not left empty
    Ferias(d);
    ASSERT_EQ(d.Text("cbPerAquisitivo"), "Código: 1, de 03/02/2025 até 02/02/2026. Dias de direito: 30");
    // A later admission moves the start of every period to 10/06, so the one still shown in the
    // combo no longer exists in the employee's periods. The run has to look it up again and tell
    // this by code and start date.
    db.Execute("update KPX_EMP_TCOLCON set BDDATAADMCOL = ? where BDCODEMP = 1 and BDCODCOL = 1", {D("10/06/2021")});
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "O período aquisitivo escolhido (código 1, de 03/02/2025)");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Tela(d).ExportFileName(), "E00001_RELATORIOMEDIASFÉRIAS");
}

// The texts the layouts build: period items, column titles with their marks, the report functions.
TEST(RelatorioMediasTextos, ItemsTitlesAndFunctions) {
    // The days already given take precedence: with 30 of right and 20 given only the 20 paid are
    // told. Without a right the text ends at the dates. Decimals show only where there are some,
    // 30 but 22,5.
    const struct {
        std::optional<Currency> direito;
        Currency dados;
        const char* texto;
    } itens[] = {{Currency::Parse("30"), {}, "Código: 2, de 01/03/2025 até 28/02/2026. Dias de direito: 30"},
                 {Currency::Parse("22,5"), {}, "Código: 2, de 01/03/2025 até 28/02/2026. Dias de direito: 22,5"},
                 {Currency::Parse("30"), Currency::Parse("20"), "Código: 2, de 01/03/2025 até 28/02/2026. Período já pago: 20"},
                 {std::nullopt, {}, "Código: 2, de 01/03/2025 até 28/02/2026"}};
    for (const auto& i : itens)
        EXPECT_EQ(TLayoutRelatorioMedias::TextoPeriodoAquisitivo(2, D("01/03/2025"), D("28/02/2026"), i.direito, i.dados), i.texto);

    TVerbaMedia dsr{12, "DSR sobre horas extras", "DSR HE", "0.005.0.2.001", 5, {}, true, true};
    TVerbaMedia he{40, "Horas extras 50%", "HE 50%", "0.006.0.0.001", 7, Currency::Parse("50"), true, true};
    TPeriodo p;
    // The one TPeriodo is carried through the lines below, so their order matters: what a line
    // sets stays set until another changes it. The last argument is true for the grouped layout
    // and false for the classic one.
    EXPECT_EQ(TLayoutRelatorioMedias::TituloColuna(p, he, true), "HE 50%");
    p.CodIndice = 3;
    EXPECT_EQ(TLayoutRelatorioMedias::TituloColuna(p, he, false), "(3) HE 50%");
    // The index is cleared again so that its number does not stand before the titles that follow,
    // while ConvHoras stays on to the end of the title checks.
    p.CodIndice = 0;
    p.ConvHoras = true;
    EXPECT_EQ(TLayoutRelatorioMedias::TituloColuna(p, he, true), "*HE 50%");
    EXPECT_EQ(TLayoutRelatorioMedias::TituloColuna(p, he, false), "HE 50%") << "the classic layout marks the type instead";
    // With both marks on, each item gets only the one that concerns it: two asterisks for the DSR,
    // one for the overtime. Neither flag spills over to the other's column.
    p.AtuDSRHE = true;
    EXPECT_EQ(TLayoutRelatorioMedias::TituloColuna(p, dsr, true), "**DSR HE");
    EXPECT_EQ(TLayoutRelatorioMedias::TituloColuna(p, he, true), "*HE 50%");

    p.TipoCalculoPeriodo = TTipoCalculoPeriodo::tcpSituacao;
    p.CodSit = 12;
    // The spaces around the description are there to show that it is trimmed before it is joined
    // to the code.
    p.DescSit = "  Auxílio-doença ";
    EXPECT_EQ(TLayoutRelatorioMedias::DescricaoPeriodo(p, false, true), "Situação: 12 - Auxílio-doença");
    EXPECT_EQ(TLayoutRelatorioMedias::DescricaoPeriodo(p, true, false), "Situação");
    p.TipoCalculoPeriodo = TTipoCalculoPeriodo::tcpCompDecimoTerc;
    EXPECT_EQ(TLayoutRelatorioMedias::DescricaoPeriodo(p, false, true), "13º salário");
    EXPECT_EQ(TLayoutRelatorioMedias::DescricaoPeriodo(p, true, true), "13º salário (Maior média)");

    EXPECT_EQ(TfrRelatorioMedias::ModeloRelQTZ(0), "Modelo-01_");
    EXPECT_EQ(TfrRelatorioMedias::ModeloRelQTZ(1), "Modelo-02_");
    // An index without a layout gives ten underscores, as many characters as "Modelo-01_", so the
    // name keeps its width.
    EXPECT_EQ(TfrRelatorioMedias::ModeloRelQTZ(7), "__________");
}

}  // namespace
}  // namespace
}  // namespace pm::test
