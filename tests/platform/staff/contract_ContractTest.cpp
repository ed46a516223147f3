/*
 * Seeds a test database with one employee whose rows change by competence or by day, then loads
 * his contract and checks which row each getter answers from. Contracts are read either one at a
 * time or for a whole company, and several tests run both paths and expect the same answers. Later
 * tests cover dependants, termination, the run filters, the salary fallbacks, reads limited to
 * some parts, and the errors for missing records. Rows must be inserted before the load that is
 * meant to see them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TRHCOLAB_CONTR.h"
#include "contract_Fixture.h"

namespace pm {
namespace {

using test::D;
using test::Money;

// Employee 10 of company 1, admitted 15/01/2024, whose contract changed over the competences and dates.
class TRHCOLAB_CONTRTest : public ::testing::Test {
protected:
    // Each table changes at its own competence, so one load mixes rows of different ages. For
    // 202408 the name comes from the 202406 row, the hours from 202407, the FGTS data from 202402
    // and the class from 202405. Moving one of these competences changes the results expected in
    // several tests.
    void SetUp() override {
        test::InsertCompanyAndEmployee(db_, 1, 10, D(15, 1, 2024));
        // The 2800 differs from every salary by day below, so a test that gets 2800 has taken the
        // admission salary in spite of the dated ones.
        db_.Insert("KPX_EMP_TCOL_ADM", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDSALINICOL", Money("2800")}});
        Monthly("KPX_EMP_TCOLCON_CAD", 202401, {"BDNOMCOL", "Ana Souza"});
        Monthly("KPX_EMP_TCOLCON_CAD", 202406, {"BDNOMCOL", "Ana Souza Lima"});
        db_.Insert("KPXF_EMP_TCOL_CALC", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDREFCOL", 202401}, {"BDTIPOCOL", 0},
                                          {"BDHORASMENSAISCOL", Money("220")}, {"BDHORASSEMANAISCOL", Money("44")},
                                          {"BDHORASDIARIASCOL", Money("7,3333")}, {"BDPERCADISAL", Money("40")}});
        // Hourly from July on, with only the weekly hours given.
        db_.Insert("KPXF_EMP_TCOL_CALC", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDREFCOL", 202407}, {"BDTIPOCOL", 2},
                                          {"BDHORASSEMANAISCOL", Money("40")}});
        db_.Insert("KPXF_EMP_TCOLCON_FGTSGPS",
                   {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDREFCOL", 202402}, {"BDCATEGORIACOL", 1},
                    {"BDCATEGORIAESOCIAL", 101}, {"BDDATAOPCAOFGTSCOL", D(15, 1, 2024)}, {"BDPERCFGTSCOL", Money("8")}});
        // Category 111 is what turns the contract into an intermittent one from 202410 on; the row
        // before it has 101.
        db_.Insert("KPXF_EMP_TCOLCON_FGTSGPS", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDREFCOL", 202410},
                                                {"BDCATEGORIACOL", 1}, {"BDCATEGORIAESOCIAL", 111},
                                                {"BDPERCFGTSCOL", Money("8")}});
        db_.Insert("KPX_BASE_TCLASSE", {{"BDCODCLA", 5}, {"BDDESCCLA", "Diretores"}, {"BDGRUPOCLA", 2}});
        // The group, not the class code, decides the kind of member: group 2 is expected to give a
        // contributing class and group 12 a quota-holding partner.
        db_.Insert("KPX_BASE_TCLASSE", {{"BDCODCLA", 6}, {"BDDESCCLA", "Sócios"}, {"BDGRUPOCLA", 12}});
        Monthly("KPX_EMP_TCOLCON_VINC", 202401, {"BDCODCLA", 5});
        Monthly("KPX_EMP_TCOLCON_VINC", 202405, {"BDCODCLA", 6});
        Monthly("KPX_EMP_TCOL_VINC", 202401, {"BDCODSINTRAB", 3});
        Dated("KPX_EMP_TCOLCON_CALCDIA", D(15, 1, 2024), {"BDSALBASECOL", Money("3000")});
        Dated("KPX_EMP_TCOLCON_CALCDIA", D(1, 6, 2024), {"BDSALBASECOL", Money("3300")});
        Dated("KPX_EMP_TCOLCON_CALCDIA", D(10, 3, 2025), {"BDSALBASECOL", Money("3600,50")});
        // The two rows differ only in BDCODTFUC, 7 and then 8 from 01/09/2024, so the job changes
        // while the timetable stays 2.
        db_.Insert("KPX_EMP_TCOL_VINCDIA", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDDATACOL", D(15, 1, 2024)},
                                            {"BDCODPLAFUC", 1}, {"BDCODTFUC", 7}, {"BDCODPQUA", 1}, {"BDCODQH", 2}});
        db_.Insert("KPX_EMP_TCOL_VINCDIA", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDDATACOL", D(1, 9, 2024)},
                                            {"BDCODPLAFUC", 1}, {"BDCODTFUC", 8}, {"BDCODPQUA", 1}, {"BDCODQH", 2}});
        Allocation(1, D(15, 1, 2024), 8, 100);
        // Orders 2 and 3 share a date, and order 3 is both the higher number and the last
        // inserted. Only a comparison of the entry hour, 14 against 8, selects centre 300.
        Allocation(2, D(1, 8, 2024), 14, 300);  // entered later that day than order 3
        Allocation(3, D(1, 8, 2024), 8, 200);
    }

    // Table and column names cannot be bound as SQL parameters, so they are joined into the text
    // and must be literals from the test; the values are bound. The row is always for company 1,
    // employee 10.
    void Monthly(const char* table, int ref, std::pair<std::string_view, DbValue> column) {
        db_.Execute(std::string("insert into ") + table + " (BDCODEMP, BDCODCOL, BDREFCOL, " +
                        std::string(column.first) + ") values (1, 10, ?, ?)",
                    {ref, column.second});
    }
    // Same as Monthly, but for tables whose rows take effect on a day (BDDATACOL) instead of a
    // competence.
    void Dated(const char* table, const TDateTime_VEK& date, std::pair<std::string_view, DbValue> column) {
        db_.Execute(std::string("insert into ") + table + " (BDCODEMP, BDCODCOL, BDDATACOL, " +
                        std::string(column.first) + ") values (1, 10, ?, ?)",
                    {date, column.second});
    }
    // The hour goes into a column of its own, apart from the date, so entries of the same day can
    // be told apart only by reading both.
    void Allocation(int order, const TDateTime_VEK& date, int hour, int centre) {
        db_.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDORDEM", order},
                                        {"BDDATAENTRADA", date},
                                        {"BDHORAENTRADA", DbValue::FromTime(std::chrono::hours(hour))},
                                        {"BDCODCENTRO", 1}, {"BDCODTPCC", centre}});
    }
    // Reads the database anew on each call, so a test can insert a row between two calls and
    // compare the contract before and after it.
    TRHCOLAB_CONTR At(int ref) { return TRHCOLAB_CONTR::Carrega(db_.Context(), 1, 10, TReferencia_VEK(ref)); }

    // GoogleTest builds a new fixture object for each test, so this member is constructed and
    // seeded again every time.
    test::TestDatabase db_;
};

// The row in force is the latest one whose competence is not after the one asked for; when there
// is none, the earliest row is used instead of an empty answer.
TEST_F(TRHCOLAB_CONTRTest, MonthlyRowsInForceBeforeBetweenAndAfterTheirCompetences) {
    // Before every row: the earliest rows hold.
    TRHCOLAB_CONTR antes = At(202312);
    EXPECT_EQ(antes.GetNomCol(), "Ana Souza");
    EXPECT_EQ(antes.GetCategoriaESocial(), 101) << "first FGTS row is 02/2024";
    EXPECT_EQ(antes.GetCodClasse(), 5);
    EXPECT_EQ(antes.GetDataAdmissao(), D(15, 1, 2024));

    // 202404 comes after the first row of every monthly table and before the changes of 202405,
    // 202406 and 202407, so all the first values still hold.
    TRHCOLAB_CONTR entre = At(202404);
    EXPECT_EQ(entre.GetTipoColaborador(), 0);
    EXPECT_EQ(entre.GetHorasMensais(), Money("220"));
    EXPECT_EQ(entre.GetPercAdiantamento(), Money("40"));
    EXPECT_EQ(entre.GetGrupoClasse(), 2);
    EXPECT_TRUE(entre.GetContribuinteClasse());
    EXPECT_EQ(entre.GetCodSindicato(), 3);
    EXPECT_EQ(entre.GetDataOpcaoFGTS(), D(15, 1, 2024));
    EXPECT_EQ(entre.GetPercFGTS(), Money("8"));

    TRHCOLAB_CONTR depois = At(202408);
    EXPECT_EQ(depois.GetNomCol(), "Ana Souza Lima");
    // The row of 202407 has no monthly or daily hours, and the 220 of the older row is not carried
    // over. Both are derived from the 40 weekly hours: 40 × 5 = 200 a month and 40 ÷ 6 = 6,6667 a
    // day, to four decimals.
    EXPECT_EQ(depois.GetTipoColaborador(), 2);
    EXPECT_EQ(depois.GetHorasMensais(), Money("200")) << "weekly × 5";
    EXPECT_EQ(depois.GetHorasDiarias(), Money("6,6667")) << "weekly ÷ 6";
    EXPECT_EQ(depois.GetGrupoClasse(), 12);
    EXPECT_TRUE(depois.GetSocioCotista());
    // In 202408 the FGTS row of 202402 still holds, with category 101.
    EXPECT_FALSE(depois.GetContratoIntermitente());

    // A last row has no end: more than two years later the one of 202410 is still in force.
    TRHCOLAB_CONTR muitoDepois = At(202703);
    EXPECT_EQ(muitoDepois.GetCategoriaESocial(), 111);
    EXPECT_TRUE(muitoDepois.GetContratoIntermitente());
    EXPECT_EQ(muitoDepois.GetTipoContrato(), TTipoContrato::Intermitente);
}

TEST_F(TRHCOLAB_CONTRTest, SalaryJobAndAllocationFollowTheirDates) {
    TRHCOLAB_CONTR contrato = At(202408);
    EXPECT_EQ(contrato.GetSalarioBase(), Money("3300")) << "on 31/08/2024";
    // A salary holds from its own day: 31/05 still gives 3000 and 01/06 gives 3300. The dates in
    // 2025 are asked of a contract loaded for 202408, so the load has to keep salary rows later
    // than its competence.
    EXPECT_EQ(contrato.GetSalarioBaseEm(D(31, 5, 2024)), Money("3000"));
    EXPECT_EQ(contrato.GetSalarioBaseEm(D(1, 6, 2024)), Money("3300"));
    EXPECT_EQ(contrato.GetSalarioBaseEm(D(9, 3, 2025)), Money("3300"));
    EXPECT_EQ(contrato.GetSalarioBaseEm(D(10, 3, 2025)), Money("3600,50"));
    // The answer is the day the salary in force began, not the day asked about.
    EXPECT_EQ(contrato.GetDataSalarioEm(D(20, 7, 2024)), D(1, 6, 2024));

    // The competence is judged on its last day: 31/08/2024 is one day before the new job starts,
    // so 202408 gives 7 and 202409 gives 8.
    EXPECT_EQ(contrato.GetCodFuncao(), 7);
    EXPECT_EQ(At(202409).GetCodFuncao(), 8);
    EXPECT_EQ(contrato.GetCodQuadroHorario(), 2);

    EXPECT_EQ(contrato.GetAlocacaoEm(D(31, 7, 2024)).codigoTpcc, 100);
    EXPECT_EQ(contrato.GetAlocacaoEm(D(1, 8, 2024)).codigoTpcc, 300) << "the later entry of the day";
    EXPECT_EQ(contrato.GetAlocacao().codigoCentro, 1);

    // A date of its own instead of the competence's last day.
    auto noDia = TRHCOLAB_CONTR::Carrega(db_.Context(), 1, 10, TReferencia_VEK(202406), D(15, 6, 2024));
    // The given day replaces 30/06 as the base date. Both days fall under the salary of 3300, so
    // it is GetDataBase that shows which one was used.
    EXPECT_EQ(noDia.GetDataBase(), D(15, 6, 2024));
    EXPECT_EQ(noDia.GetSalarioBase(), Money("3300"));
}

// Alone or with his whole company, an employee's dependants are his own, each with his data in force.
TEST_F(TRHCOLAB_CONTRTest, DependantsCountForIrrfAndSalarioFamiliaAtTheCompetence) {
    // An empty `from` sets no starting limit: dependants 1 to 3 count even in 202312, before their
    // first data row.
    auto dependent = [&](int code, const TDateTime_VEK& from, int employee = 10) {
        db_.Insert("KPX_EMP_TDEP", {{"BDCODEMP", 1}, {"BDCODCOL", employee}, {"BDCODDPN", code}, {"BDDATAENTREDPN", from}});
    };
    // Adds the data that hold from competence `ref`; a second call for the same code with a later
    // `ref` changes the flags from then on, as for the spouse.
    auto row = [&](int code, int ref, const TDateTime_VEK& born, bool ir, bool salfam, bool invalid, int employee = 10) {
        db_.Insert("KPX_EMP_TDEP_REF", {{"BDCODEMP", 1}, {"BDCODCOL", employee}, {"BDCODDPN", code}, {"BDREFDPN", ref},
                                        {"BDNOMEDPN", "Dependente " + std::to_string(code)},
                                        {"BDDATANASCDPN", born}, {"BDDEPIRDPN", ir}, {"BDSALFAMDPN", salfam},
                                        {"BDINVALIDODPN", invalid}});
    };
    dependent(1, {});
    row(1, 202401, D(10, 5, 2012), true, true, false);  // a child turning 14 on 10/05/2026
    dependent(2, {});
    row(2, 202401, D(3, 3, 1990), true, false, false);  // the spouse, no longer an IRRF dependant from 2025
    row(2, 202501, D(3, 3, 1990), false, false, false);
    dependent(3, {});
    row(3, 202401, D(1, 1, 2000), false, true, true);   // a disabled son
    // The registration date limits the count even where the earliest data row is used: in 202312
    // this dependant is listed but not counted.
    dependent(4, D(1, 2, 2025));
    row(4, 202503, D(1, 2, 2025), true, true, false);   // born in 2025, registered in March

    // another employee's dependant of the same code, an IRRF dependant from 2026
    test::InsertCompanyAndEmployee(db_, 1, 11, D(2, 3, 2020));
    // Code 1 is used by both employees, so rows joined on the dependant's code without the
    // employee's would mix the two families.
    dependent(1, {}, 11);
    row(1, 202401, D(8, 8, 1985), false, false, false, 11);
    row(1, 202601, D(8, 8, 1985), true, false, false, 11);

    struct Caso {
        int ref;
        int irrf;
        int salarioFamilia;
        int irrfDoOutro;
    };
    // In 202312 and 202412, dependants 1 and 2 count for IRRF, and 1 and 3 for salário-família. In
    // 202603 the spouse has dropped out and 4 has come in, so IRRF stays at 2 (1 and 4) and
    // salário-família rises to 3 (1, 3 and 4). In 202606 dependant 1 is past the month he turned
    // 14, which leaves 3 and 4.
    for (const Caso& caso : {Caso{202312, 2, 2, 0}, Caso{202412, 2, 2, 0}, Caso{202603, 2, 3, 1}, Caso{202606, 2, 2, 1}}) {
        SCOPED_TRACE(caso.ref);
        const std::vector<TRHCOLAB_CONTR> empresa = TRHCOLAB_CONTR::CarregaEmpresa(db_.Context(), 1, TReferencia_VEK(caso.ref));
        ASSERT_EQ(empresa.size(), 2u);
        // Employee 10 is expected at index 0 and 11 at index 1, so the company has to come back in
        // order of employee code.
        for (const TRHCOLAB_CONTR& contrato : {At(caso.ref), empresa[0]}) {
            EXPECT_EQ(contrato.GetNroDependentesIRRF(), caso.irrf);
            EXPECT_EQ(contrato.GetNroDependentesSalarioFamilia(), caso.salarioFamilia);
            // The list holds all four at every competence; the flags, ages and dates reduce only
            // the counts.
            EXPECT_EQ(contrato.GetDependentes().size(), 4u);
        }
        for (const TRHCOLAB_CONTR& outro : {TRHCOLAB_CONTR::Carrega(db_.Context(), 1, 11, TReferencia_VEK(caso.ref)), empresa[1]}) {
            EXPECT_EQ(outro.GetNroDependentesIRRF(), caso.irrfDoOutro);
            ASSERT_EQ(outro.GetDependentes().size(), 1u);
            // The birth date shows that the listed dependant is employee 11's own and not employee
            // 10's child of the same code.
            EXPECT_EQ(outro.GetDependentes()[0].dataNascimento, D(8, 8, 1985));
        }
    }
}

TEST_F(TRHCOLAB_CONTRTest, TerminationDataComeWithTheContract) {
    EXPECT_FALSE(At(202611).GetTemRescisao());
    // The fine percentages, the eSocial reason and the GRRF code are kept with the reason for
    // leaving; the termination row reaches them through BDCODPRES 2.
    db_.Insert("KPX_BASE_TPREPRESC", {{"BDCODPRES", 2}, {"BDDESCPRES", "Dispensa sem justa causa"},
                                      {"BDCODMOTESRESC", 2}, {"BDGRRFPRES", 1}, {"BDPERCMULTAFGTS", Money("40")},
                                      {"BDPERCMULTAFGTSCS", Money("10")}});
    db_.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDCODPRES", 2},
                                     {"BDDATARESCISAO", D(20, 11, 2026)}, {"BDREFRESCISAO", 202611},
                                     {"BDDATAPAGRESCISAO", D(30, 11, 2026)}, {"BDSALDOFGTS", Money("12345,67")},
                                     {"BDCALCFGTSMESANT", true}});
    TRHCOLAB_CONTR contrato = At(202611);
    EXPECT_TRUE(contrato.GetTemRescisao());
    EXPECT_TRUE(contrato.DemitidoNoMes());
    // The termination row exists by now, yet 202610 is not the month of leaving: the test is
    // against the contract's competence, not the mere presence of a row.
    EXPECT_FALSE(At(202610).DemitidoNoMes());
    EXPECT_EQ(contrato.GetDataRescisao(), D(20, 11, 2026));
    EXPECT_EQ(contrato.GetDataPagRescisao(), D(30, 11, 2026));
    EXPECT_EQ(contrato.GetCodMotRescESocial(), 2);
    EXPECT_EQ(contrato.GetGRRFPResc(), 1);
    EXPECT_EQ(contrato.GetPercMulta40(), Money("40"));
    EXPECT_EQ(contrato.GetPercMulta10(), Money("10"));
    EXPECT_TRUE(contrato.GetCalcFGTSMesAnterior());
    EXPECT_EQ(contrato.GetSaldoFgts(), Money("12345,67"));
}

TEST_F(TRHCOLAB_CONTRTest, RunFiltersJudgeTheEmployeeByHisContract) {
    const TDateTime_VEK inicio = D(1, 8, 2024), fim = D(31, 8, 2024);
    const TRHCOLAB_CONTR agosto = At(202408);
    struct Caso {
        std::vector<int64_t> classes, funcoes, centros;
        bool admitido;
    };
    // An empty list admits everyone, and a filled one needs the code in force in August 2024:
    // class 6, job 7, centre 300. The refused codes are real ones from other times: class 5 ended
    // in April, centre 100 in July, and job 8 starts in September.
    const Caso casos[] = {
        {{}, {}, {}, true},   {{6}, {}, {}, true},   {{5}, {}, {}, false}, {{}, {7, 9}, {}, true},
        {{}, {8}, {}, false}, {{}, {}, {300}, true}, {{}, {}, {100}, false},
    };
    for (const auto& caso : casos) {
        TParCalculo par;
        par.wClasse = caso.classes;
        par.wFuncao = caso.funcoes;
        par.wCentrodeCusto = caso.centros;
        EXPECT_EQ(par.AdmiteColaborador(agosto, inicio, fim), caso.admitido);
    }
    TParCalculo sindicato;
    // His union is 3, so a list holding only 4 refuses him.
    sindicato.wSindicato = {4};
    EXPECT_FALSE(sindicato.AdmiteColaborador(agosto, inicio, fim));

    TParCalculo normais;
    // The same filter gives different answers for the same employee, because the category in force
    // is 101 in August 2024 and 111 in March 2027.
    normais.wIntermitentes = 1;
    EXPECT_TRUE(normais.AdmiteColaborador(agosto, inicio, fim));
    EXPECT_FALSE(normais.AdmiteColaborador(At(202703), D(1, 3, 2027), D(31, 3, 2027))) << "intermittent by then";

    // The reason and the kind of notice tested below are both taken from this row.
    db_.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDCODPRES", 2}, {"BDTIPOAVPREV", 1},
                                     {"BDDATARESCISAO", D(20, 11, 2026)}, {"BDREFRESCISAO", 202611}});
    const TRHCOLAB_CONTR novembro = At(202611);
    const TDateTime_VEK inicioNov = D(1, 11, 2026), fimNov = D(30, 11, 2026);
    TParCalculo semDemitidos;
    // With 3, an employee whose termination falls within the period is left out; his is on 20/11,
    // between 01/11 and 30/11.
    semDemitidos.wFiltraRescisoes = 3;
    EXPECT_FALSE(semDemitidos.AdmiteColaborador(novembro, inicioNov, fimNov));
    TParCalculo previa;
    // With 6 he is admitted despite the termination, provided that the reason, and the notice when
    // one is asked for, match his.
    previa.wFiltraRescisoes = 6;
    previa.wCodigoRescisao = 2;
    EXPECT_TRUE(previa.AdmiteColaborador(novembro, inicioNov, fimNov));
    previa.wTipoAvisoPrevio = 2;
    EXPECT_FALSE(previa.AdmiteColaborador(novembro, inicioNov, fimNov)) << "another kind of notice";
    // The object is reused, so the notice of 2 has to be undone first; left in place, it would
    // refuse him by itself and hide the effect of reason 9.
    previa.wTipoAvisoPrevio = -1;
    previa.wCodigoRescisao = 9;
    EXPECT_FALSE(previa.AdmiteColaborador(novembro, inicioNov, fimNov)) << "another reason";
}

TEST_F(TRHCOLAB_CONTRTest, AnEmployeeWithoutSatellitesHasHisAdmissionSalaryAndNoData) {
    test::InsertCompanyAndEmployee(db_, 1, 11, D(2, 3, 2026));
    db_.Insert("KPX_EMP_TCOL_ADM", {{"BDCODEMP", 1}, {"BDCODCOL", 11}, {"BDSALINICOL", Money("1518")}});
    auto novo = TRHCOLAB_CONTR::Carrega(db_.Context(), 1, 11, TReferencia_VEK(202603));
    EXPECT_EQ(novo.GetSalarioBase(), Money("1518"));
    // The admission salary is a fallback with no dated row behind it, so there is no starting day
    // to return and the date is empty.
    EXPECT_TRUE(novo.GetDataSalarioEm(D(31, 3, 2026)).IsEmpty());
    EXPECT_EQ(novo.GetCodSindicato(), 0);
    EXPECT_EQ(novo.GetCodClasse(), 0);
    // Without an allocation the getter still returns an object, with its codes at zero, so callers
    // can read it without checking first.
    EXPECT_EQ(novo.GetAlocacao().codigoTpcc, 0);
    EXPECT_TRUE(novo.GetDependentes().empty());
    EXPECT_FALSE(novo.GetTemRescisao());
}

// Without a salary by day the salary is the admission's, else the contract's opening one; read
// whole, the company gives each employee his own, whichever of the two rows he has, and the one
// with salaries by day keeps them.
TEST_F(TRHCOLAB_CONTRTest, TheInitialSalaryIsTheAdmissionsElseTheOpeningOneForEachEmployee) {
    // Each salary has three states: no row at all (nullopt), a row whose column is null (an empty
    // DbValue), and a row with an amount. The first two must both fall through to the next source.
    struct Case {
        int employee;
        std::optional<DbValue> admission;  // none: no admission row
        std::optional<DbValue> opening;    // none: no opening row
        const char* expected;
    };
    const Case cases[] = {
        {11, Money("1700"), Money("1600"), "1700"},
        {12, DbValue(), Money("1900"), "1900"},  // an admission row without the salary
        {13, std::nullopt, Money("2100"), "2100"},
        {14, std::nullopt, std::nullopt, "0"},
        {15, Money("2500"), std::nullopt, "2500"},
    };
    for (const Case& c : cases) {
        test::InsertCompanyAndEmployee(db_, 1, c.employee, D(2, 3, 2024));
        if (c.admission)
            db_.Insert("KPX_EMP_TCOL_ADM", {{"BDCODEMP", 1}, {"BDCODCOL", c.employee}, {"BDSALINICOL", *c.admission}});
        if (c.opening)
            db_.Insert("KPX_EMP_TCOLCON_PARTIDA", {{"BDCODEMP", 1}, {"BDCODCOL", c.employee}, {"BDSALINICOL", *c.opening}});
    }
    const std::vector<TRHCOLAB_CONTR> todos = TRHCOLAB_CONTR::CarregaEmpresa(db_.Context(), 1, TReferencia_VEK(202408));
    ASSERT_EQ(todos.size(), std::size(cases) + 1);
    EXPECT_EQ(todos[0].GetSalarioBase(), Money("3300")) << "his salary by day, not the admission's 2800";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.employee);
        // Checks the pairing itself, so that a change in the order shows up here and not as a
        // puzzling salary.
        EXPECT_EQ(todos[i + 1].GetCodCol(), c.employee);
        EXPECT_EQ(todos[i + 1].GetSalarioBase(), Money(c.expected));
        EXPECT_EQ(TRHCOLAB_CONTR::Carrega(db_.Context(), 1, c.employee, TReferencia_VEK(202408)).GetSalarioBase(),
                  Money(c.expected));
    }
}

// A company read whole gives each employee his own rows in force, as reading him alone does.
TEST_F(TRHCOLAB_CONTRTest, TheCompanyReadWholeGivesEachEmployeeHisOwnRowsInForce) {
    test::InsertCompanyAndEmployee(db_, 1, 11, D(2, 3, 2024));
    // Plain SQL, because Monthly writes only for employee 10. The starting competences differ from
    // his, so a row taken from the wrong employee changes a result.
    db_.Execute("insert into KPX_EMP_TCOLCON_CAD (BDCODEMP, BDCODCOL, BDREFCOL, BDNOMCOL) values (1, 11, 202405, 'Bruno')");
    db_.Execute("insert into KPX_EMP_TCOLCON_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODCLA) values (1, 11, 202402, 6)");
    db_.Execute("insert into KPX_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODSINTRAB) values (1, 11, 202407, 9)");
    // The three competences fall before all rows, between them and after them, so both employees
    // go through the earliest-row fallback as well as the normal choice.
    for (int ref : {202312, 202404, 202408}) {
        SCOPED_TRACE(ref);
        const std::vector<TRHCOLAB_CONTR> todos = TRHCOLAB_CONTR::CarregaEmpresa(db_.Context(), 1, TReferencia_VEK(ref));
        ASSERT_EQ(todos.size(), 2u);
        for (const TRHCOLAB_CONTR& c : todos) {
            const TRHCOLAB_CONTR so = TRHCOLAB_CONTR::Carrega(db_.Context(), 1, c.GetCodCol(), TReferencia_VEK(ref));
            EXPECT_EQ(c.GetNomCol(), so.GetNomCol()) << c.GetCodCol();
            EXPECT_EQ(c.GetCodClasse(), so.GetCodClasse()) << c.GetCodCol();
            EXPECT_EQ(c.GetGrupoClasse(), so.GetGrupoClasse()) << c.GetCodCol();
            EXPECT_EQ(c.GetTipoColaborador(), so.GetTipoColaborador()) << c.GetCodCol();
            EXPECT_EQ(c.GetCodSindicato(), so.GetCodSindicato()) << c.GetCodCol();
            EXPECT_EQ(c.GetCategoriaESocial(), so.GetCategoriaESocial()) << c.GetCodCol();
        }
        // The comparisons above would also pass if both ways of reading were wrong alike, so fixed
        // values are checked too.
        EXPECT_EQ(todos[1].GetNomCol(), "Bruno") << "his only name row holds before it too";
        EXPECT_EQ(todos[1].GetGrupoClasse(), 12);
        EXPECT_EQ(todos[1].GetCodSindicato(), 9) << "his only union row holds before it too";
        // Employee 11 has no FGTS row, while 10 has two. A read of the whole company must answer 0
        // here and not carry over the 101 of the employee before him.
        EXPECT_EQ(todos[1].GetCategoriaESocial(), 0) << "no row of his own, nor another's";
        // Class 6, of group 12, starts in 202405, so 202312 and 202404 give group 2 and 202408
        // gives 12.
        EXPECT_EQ(todos[0].GetGrupoClasse(), ref < 202405 ? 2 : 12);
    }
}

// A company read with only some of the optional parts gives the same core and the parts asked
// for; a part left out is refused, never answered as empty.
TEST_F(TRHCOLAB_CONTRTest, ACompanyReadWithSomePartsAnswersThoseAndRefusesTheOthers) {
    const TReferencia_VEK agosto(202408);
    // Without this dependant the dependants part would have nothing in it to compare. The null
    // registration date sets no starting limit.
    db_.Insert("KPX_EMP_TDEP", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDCODDPN", 1}, {"BDDATAENTREDPN", DbValue()}});
    db_.Insert("KPX_EMP_TDEP_REF", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDCODDPN", 1}, {"BDREFDPN", 202401},
                                    {"BDNOMEDPN", "Dependente 1"}, {"BDDATANASCDPN", D(10, 5, 2012)}, {"BDDEPIRDPN", true},
                                    {"BDSALFAMDPN", true}, {"BDINVALIDODPN", false}});
    const TRHCOLAB_CONTR todas = At(202408);
    ASSERT_EQ(todas.GetNroDependentesIRRF(), 1);
    // `le` turns each part's answer into text, so getters of different types can go through the
    // same loop.
    struct Parte {
        unsigned parte;
        std::function<std::string(const TRHCOLAB_CONTR&)> le;
    };
    const Parte partes[] = {
        {TRHCOLAB_CONTR::kSindicato, [](const TRHCOLAB_CONTR& c) { return std::to_string(c.GetCodSindicato()); }},
        {TRHCOLAB_CONTR::kFuncao, [](const TRHCOLAB_CONTR& c) { return std::to_string(c.GetCodFuncao()); }},
        {TRHCOLAB_CONTR::kAlocacao, [](const TRHCOLAB_CONTR& c) { return std::to_string(c.GetAlocacao().codigoTpcc); }},
        {TRHCOLAB_CONTR::kDependentes,
         [](const TRHCOLAB_CONTR& c) { return std::to_string(c.GetDependentes().size() + 10 * c.GetNroDependentesIRRF()); }},
    };
    // Loads one part at a time and reads all four: the part asked for must equal the full read,
    // and the other three must throw.
    for (const Parte& lida : partes) {
        SCOPED_TRACE(lida.parte);
        const std::vector<TRHCOLAB_CONTR> empresa = TRHCOLAB_CONTR::CarregaEmpresa(db_.Context(), 1, agosto, {}, lida.parte);
        ASSERT_EQ(empresa.size(), 1u);
        const TRHCOLAB_CONTR& c = empresa.front();
        // Name, salary, class group and category belong to the core and are there whichever part
        // was requested.
        EXPECT_EQ(c.GetNomCol(), todas.GetNomCol());
        EXPECT_EQ(c.GetSalarioBase(), todas.GetSalarioBase());
        EXPECT_EQ(c.GetGrupoClasse(), todas.GetGrupoClasse());
        EXPECT_EQ(c.GetCategoriaESocial(), todas.GetCategoriaESocial());
        // The refusal matters because 0 or an empty list is also the proper answer for an employee
        // who has no such data; without the exception the two could not be told apart.
        for (const Parte& outra : partes) {
            if (outra.parte == lida.parte)
                EXPECT_EQ(outra.le(c), outra.le(todas));
            else
                EXPECT_THROW(outra.le(c), Error) << outra.parte;
        }
    }
    // The filters ask for the parts they test, and only those.
    TParCalculo par;
    EXPECT_EQ(par.PartesDosFiltros(), 0u);
    par.wClasse = {6};
    EXPECT_EQ(par.PartesDosFiltros(), 0u) << "the class is in the core";
    par.wSindicato = {3};
    par.wCentrodeCusto = {300};
    // Each filter in use adds its bit, and the result is a mask of the same kind that
    // CarregaEmpresa takes as its last argument.
    EXPECT_EQ(par.PartesDosFiltros(), unsigned{TRHCOLAB_CONTR::kSindicato | TRHCOLAB_CONTR::kAlocacao});
    // A mask of 0 reads only the core, so the union and centre filters have nothing to test and
    // must throw instead of admitting or refusing on missing data.
    const std::vector<TRHCOLAB_CONTR> semPartes = TRHCOLAB_CONTR::CarregaEmpresa(db_.Context(), 1, agosto, {}, 0);
    EXPECT_THROW(par.AdmiteColaborador(semPartes.front(), D(1, 8, 2024), D(31, 8, 2024)), Error);
    par.wSindicato.clear();
    par.wCentrodeCusto.clear();
    // The filter on class 6 is still set, and it is answered from the core alone.
    EXPECT_TRUE(par.AdmiteColaborador(semPartes.front(), D(1, 8, 2024), D(31, 8, 2024)))
        << "a filter left empty asks nothing of the contract";
}

TEST_F(TRHCOLAB_CONTRTest, AMissingEmployeeOrCompanySaysWhichIsMissing) {
    // Returns the error text, or "loaded" when nothing was thrown, so a load that wrongly succeeds
    // fails the comparison with a readable value.
    auto message = [&](int company, int employee) {
        try {
            TRHCOLAB_CONTR::Carrega(db_.Context(), company, employee, TReferencia_VEK(202603));
        } catch (const Error& e) {
            return std::string(e.what());
        }
        return std::string("loaded");
    };
    EXPECT_EQ(message(1, 99), "Colaborador 99 não cadastrado na empresa 1.");
    // Employee 10 does not exist in company 7 either, but the message names the company, which
    // therefore has to be checked before the employee.
    EXPECT_EQ(message(7, 10), "Empresa 7 não cadastrada.");
    // An empty competence is an error even for an employee who exists; no default month is
    // assumed.
    EXPECT_THROW(TRHCOLAB_CONTR::Carrega(db_.Context(), 1, 10, TReferencia_VEK()), Error);
}

}  // namespace
}  // namespace pm
