// Times the selections of the net payroll (by bank and cost centre) and of the payroll follow-up
// over 100 companies and 10,000 employees with the month's normal payroll stored, beside the floor
// measured in the same run: bare selects of the same rows (the payroll headers with the employee's
// name, account and allocation; the month's totals per company). Rounds alternate the pairs; the
// ratio is the median of the rounds' ratios. Ends with 2 when a ratio is above 1.5 or the peak of
// resident memory above 300 MB.
//   bench_relatorios_folha [--companies C (100)] [--employees N (10000)] [--rounds R (3)]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "reports/TRelAcompanhamentoFolhaMgr.h"
#include "reports/TRelLiqFolMgr.h"
#include "support/TestDatabase.h"

namespace {

using namespace pm;
using bench::Measure;
using bench::Mediana;

// Written as year times 100 plus month, so 202603 is March 2026; the payment date that Popula
// stores falls in the same month.
constexpr int kCompetencia = 202603;
constexpr double kLimite = 1.5;
constexpr double kMemoriaMb = 300;

// Fills the tables that both the selections and their floors read. Employee codes restart at 1 in
// each company, so a person is identified by company and employee together, which is why the
// floors join on both columns.
void Popula(DbContext& db, int empresas, int colaboradores) {
    Transaction t(db.Connection());
    for (int e = 1; e <= empresas; ++e) {
        t.Execute("insert into TEMPRESAS (BDCODEMP) values (?)", {e});
        t.Execute("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDNOMEMP) values (?, 202001, ?)", {e, "Empresa " + std::to_string(e)});
        t.Execute("insert into KPXF_BASE_TEMPCALC (BDCODEMP, BDREFEMP, BDPAGEMP) values (?, 202001, 1)", {e});
    }
    // Only these two bank codes are given to employees below. The net payroll floor joins TBANCOS
    // with an inner join, so an account at a bank without a row here would drop out of its count.
    t.Execute("insert into TBANCOS (BDCODBAN, BDNOMBAN) values (1, 'Banco do Brasil')");
    t.Execute("insert into TBANCOS (BDCODBAN, BDNOMBAN) values (341, 'Itaú')");
    // Creates the centres 10, 20 and 30, exactly the values that 10 * (c % 3 + 1) can give further
    // down.
    for (int c = 10; c <= 30; c += 10)
        t.Execute("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA) values (1, ?, ?)", {c, "Centro " + std::to_string(c)});
    // Integer division: the defaults give 10000 / 100 = 100 employees in each company, and a
    // remainder creates nobody.
    const int porEmpresa = colaboradores / empresas;
    const TDateTime_VEK pagamento = TDateTime_VEK::FromYmd(2026, 3, 31), entrada = TDateTime_VEK::FromYmd(2025, 1, 1);
    for (int e = 1; e <= empresas; ++e)
        for (int c = 1; c <= porEmpresa; ++c) {
            t.Execute("insert into KPX_EMP_TCOLCON_CAD (BDCODEMP, BDCODCOL, BDREFCOL, BDNOMCOL) values (?, ?, 202001, ?)",
                      {e, c, "Colaborador " + std::to_string(c)});
            // Odd employees get bank 1 and even ones 341, so every company with two or more
            // employees has both banks to separate. Employee 7 gets account 10007 at bank 1.
            t.Execute("insert into KPXF_EMP_TCOLCON_BANCO (BDCODEMP, BDCODCOL, BDREFCOL, BDCODFEBRABAN, BDCODAGBAN, BDCTADEPCOL, "
                      "BDDIGCTADEPCOL) values (?, ?, 202001, ?, 1234, ?, '0')",
                      {e, c, c % 2 ? 1 : 341, std::to_string(10000 + c)});
            // A single allocation of 100 percent per employee keeps the floor's join at one row
            // per payroll header; a second one would double that employee's row. Employee 1 goes
            // to centre 20, employee 2 to 30 and employee 3 to 10.
            t.Execute("insert into KPXF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC, BDPERCFN) "
                      "values (?, ?, 1, ?, 1, ?, 100)",
                      {e, c, entrada, 10 * (c % 3 + 1)});
            // Every fiftieth employee has category 103, so a company of 100 people has 98 in
            // category 101 and 2 in 103, and the follow-up floor gets two groups for it.
            t.Execute("insert into KPXF_EMP_TCOLCON_FGTSGPS (BDCODEMP, BDCODCOL, BDREFCOL, BDCATEGORIAESOCIAL) values (?, ?, 202001, "
                      "?)",
                      {e, c, c % 50 == 0 ? 103 : 101});
            // Earnings run from 2000 to 2499 and repeat every 500 employees. Employee 1 earns 2001
            // and, less the fixed deduction of 180, has 1821 net.
            const Currency proventos = Currency::Parse(std::to_string(2000 + c % 500));
            t.Execute("insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDDATAPGTOFN, BDTOTPROVFN, BDBINSSFN, "
                      "BDINSSFN, BDTOTDESCFN, BDLIQUIDO, BDBFGTSFN, BDFGTSFN, BDIRRFFN) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                      {e, c, kCompetencia, pagamento, proventos, proventos, Currency::Parse("180"), Currency::Parse("180"),
                       proventos - Currency::Parse("180"), proventos, Currency::Parse("160")});
        }
    // Nothing is committed until all the rows are in, so an exception on the way never reaches the
    // measurements with half a payroll.
    t.Commit();
}

}  // namespace

// The whole body is a function try block: any standard exception, including a wrong option or a
// mismatch in row counts, is printed and ends with 1, which stays distinct from the 2 of a missed
// target.
int main(int argc, char** argv) try {
    int empresas = 100, colaboradores = 10000, rounds = 3;
    // Reads the arguments as pairs of name and value. atoi turns text that is not a number into 0,
    // which fails the value > 0 tests and so ends in the usage error.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--companies" && value > 0) empresas = value;
        else if (option == "--employees" && value > 0) colaboradores = value;
        else if (option == "--rounds" && value > 0) rounds = value;
        else throw Error("uso: bench_relatorios_folha [--companies C] [--employees N] [--rounds R]");
    }
    test::TestDatabase db(test::TestDatabase::Content::Migrated);
    Popula(db.Context(), empresas, colaboradores);

    TRelLiqFolMgr liquido(db.Context());
    // These filters ask for the layout that the floor imitates with its order by: company, bank,
    // the two cost centre columns, then employee.
    TRelLiqFolMgr::TFiltros f;
    f.competencia = kCompetencia;
    f.separaBanco = true;
    f.agrupaCentroCusto = true;
    TRelAcompanhamentoFolhaMgr acompanhamento(db.Context());
    // Declared outside the lambdas so that the counts of the last round are still there for the
    // comparison after the loop.
    size_t linhasLiquido = 0, linhasPiso = 0, linhasAcomp = 0, linhasPisoAcomp = 0;
    // One row per payroll header. All the joins are inner and TEMPRESAS_REF, the register and the
    // account are joined without their reference column, so the count holds because Popula stores
    // exactly one row of each per key; a second reference would multiply the rows.
    auto pisoLiquido = [&] {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        linhasPiso = t.Query("select H.BDCODEMP, H.BDCODCOL, H.BDREFFN, H.BDDATAPGTOFN, H.BDLIQUIDO, E.BDNOMEMP, C.BDNOMCOL, "
                             "B.BDCODFEBRABAN, TB.BDNOMBAN, B.BDCODAGBAN, B.BDCTADEPCOL, B.BDDIGCTADEPCOL, P.BDCODCENTRO, "
                             "P.BDCODTPCC, CC.BDNOMCTA from KPXF_EMP_TFOLHANORMAL H join TEMPRESAS_REF E on E.BDCODEMP = "
                             "H.BDCODEMP join KPX_EMP_TCOLCON_CAD C on C.BDCODEMP = H.BDCODEMP and C.BDCODCOL = H.BDCODCOL "
                             "join KPXF_EMP_TCOLCON_BANCO B on B.BDCODEMP = H.BDCODEMP and B.BDCODCOL = H.BDCODCOL join TBANCOS "
                             "TB on TB.BDCODBAN = B.BDCODFEBRABAN join KPXF_EMP_TPREPFN P on P.BDCODEMP = H.BDCODEMP and "
                             "P.BDCODCOL = H.BDCODCOL join CENTROS_TPCC CC on CC.BDCODCENTRO = P.BDCODCENTRO and CC.BDCODTPCC = "
                             "P.BDCODTPCC where H.BDREFFN = ? order by 1, 8, 13, 14, 2",
                             {kCompetencia})
                         .rows.size();
        t.Commit();
    };
    // The left joins keep employees without a category or a termination. Those without a
    // termination share a null R.BDCODCOL and fall into common groups, while each terminated
    // employee would form a group alone.
    auto pisoAcompanhamento = [&] {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        // The same rows: the headers with the employee's category and termination, by company and
        // kind of person, and the union verbas of the month.
        const DbRows grupos =
            t.Query("select H.BDCODEMP, H.BDREFFN, CAT.BDCATEGORIAESOCIAL, R.BDCODCOL, sum(H.BDTOTPROVFN), sum(H.BDTOTDESCFN), "
                    "sum(H.BDLIQUIDO), sum(H.BDBINSSFN), sum(H.BDINSSFN), sum(H.BDBFGTSFN), sum(H.BDFGTSFN), sum(H.BDIRRFFN) from "
                    "KPXF_EMP_TFOLHANORMAL H left join KPXF_EMP_TCOLCON_FGTSGPS CAT on CAT.BDCODEMP = H.BDCODEMP and "
                    "CAT.BDCODCOL = H.BDCODCOL left join KPX_EMP_TRESCISAO R on R.BDCODEMP = H.BDCODEMP and R.BDCODCOL = "
                    "H.BDCODCOL and R.BDREFRESCISAO = H.BDREFFN where H.BDREFFN = ? group by 1, 2, 3, 4 order by 1",
                    {kCompetencia});
        // The result is dropped on purpose of the measure: only the time of the read counts.
        // Popula stores no verbas, so this costs little more than the query itself.
        t.Query("select V.BDCODEMP, B.BDTIPOSINDVER, sum(V.BDVALVFN) from KPXF_EMP_TVERBAFN V join KPX_BASE_TVERBAS B on "
                "B.BDCODVER = V.BDCODVER where V.BDREFFN = ? and coalesce(B.BDTIPOSINDVER, 0) > 0 group by 1, 2",
                {kCompetencia});
        // Counts the changes of company in the ordered groups; -1 matches no company, since codes
        // start at 1. Groups of companies 1, 1, 2, 2 count as 2, and the default data gives 200
        // groups but 100 companies.
        int empresasLidas = 0, anterior = -1;
        for (const DbRow& r : grupos.rows)
            if (r[0].AsInt32() != anterior) ++empresasLidas, anterior = r[0].AsInt32();
        linhasPisoAcomp = static_cast<size_t>(empresasLidas);
        t.Commit();
    };
    // The four series in tempos are, in order, the net payroll, its floor, the follow-up and its
    // floor; the summary below relies on these positions.
    std::vector<double> razoesLiquido, razoesAcomp, tempos[4];
    for (int round = 0; round < rounds; ++round) {
        // A selection that returns false counts as 0 rows, so it cannot pass as a fast one: the
        // check after the loop rejects it when the floor has read rows.
        const double l = Measure([&] { linhasLiquido = liquido.GetSQlLiquidoFolha(f) ? liquido.Dados().rows.size() : 0; }).wallMs;
        const double pl = Measure(pisoLiquido).wallMs;
        const double a = Measure([&] {
                             acompanhamento.Select_RelatorioAcompanhamento({}, kCompetencia, kCompetencia, false, false);
                             linhasAcomp = acompanhamento.Dados().rows.size();
                         }).wallMs;
        // Each floor runs right after its own selection, so a slow spell of the machine tends to
        // weigh on both sides of the ratio.
        const double pa = Measure(pisoAcompanhamento).wallMs;
        razoesLiquido.push_back(l / pl);
        razoesAcomp.push_back(a / pa);
        for (auto [i, v] : {std::pair{0, l}, std::pair{1, pl}, std::pair{2, a}, std::pair{3, pa}}) tempos[i].push_back(v);
        std::printf("  round %d: net payroll %.0f ms, floor %.0f ms (%.2f); follow-up %.0f ms, floor %.0f ms (%.2f)\n", round + 1, l,
                    pl, razoesLiquido.back(), a, pa, razoesAcomp.back());
    }
    // A ratio means something only when both sides covered the same data. The defaults expect
    // 10,000 rows on both sides of the net payroll and 100 companies on both sides of the
    // follow-up.
    if (linhasLiquido != linhasPiso || linhasAcomp != linhasPisoAcomp)
        throw Error("the selections and their floors read different rows: " + std::to_string(linhasLiquido) + "/" +
                    std::to_string(linhasPiso) + ", " + std::to_string(linhasAcomp) + "/" + std::to_string(linhasPisoAcomp));
    // The peak is read at the end and belongs to the whole process, so it includes filling the
    // database and running the floors as well as the selections.
    const double rl = Mediana(razoesLiquido), ra = Mediana(razoesAcomp), memoria = bench::PeakResidentMb();
    std::printf("companies %d, employees %d; net payroll %zu rows, median %.0f ms against %.0f ms, ratio %.2f; follow-up %zu rows, "
                "median %.0f ms against %.0f ms, ratio %.2f (target %.2f); peak memory %.0f MB (target %.0f)\n",
                empresas, colaboradores, linhasLiquido, Mediana(tempos[0]), Mediana(tempos[1]), rl, linhasAcomp, Mediana(tempos[2]),
                Mediana(tempos[3]), ra, kLimite, memoria, kMemoriaMb);
    // The limits are inclusive: a ratio of exactly 1.5 still ends with 0.
    return rl <= kLimite && ra <= kLimite && memoria <= kMemoriaMb ? 0 : 2;
} catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
}
