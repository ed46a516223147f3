// Times the averages report of a demo company's 1.000 employees over 12 months of stored payrolls
// (overtime in hours and an item by amount each month), run through its screen as a task runs it
// (the data loaded, nothing rendered), beside the floor measured in the same run: the averages
// builder alone over the same employees and periods. Fails above 1,5 times the floor or above
// 300 MB of resident memory.
//   bench_relatorio_medias [--employees N (1000)] [--rounds R (3)]      databases in $TMPDIR
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchHost.h"
#include "PayrollBench.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/medias/TCalcRelMedias.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "reports/TfrRelatorioMedias.h"

namespace {

using namespace pm;
using namespace pm::bench;
constexpr double kMemoriaMaximaMb = 300;
constexpr double kRazaoMaxima = 1.5;
constexpr int kHorasExtras = 40, kAdicional = 41;

// Gives the number of the demo company, or 1 when none is found. The floor and the screen both ask
// here before their clocks start, so they work on the same company.
int Empresa(DbContext& db) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    const auto demo = EmpresaDemonstracao(t);
    t.Commit();
    return demo ? demo->empresa : 1;
}

// A demo company with 12 months of stored payrolls of two marked items for each employee.
void Base(const std::filesystem::path& file, int empregados) {
    Attachment db = NewDatabase(file);
    Transaction t(db);
    GeraDadosDemonstracao(t, {empregados, TReferencia_VEK(kCompetencia)});
    const auto demo = EmpresaDemonstracao(t);
    const int empresa = demo ? demo->empresa : 1;
    // A plain update, so item 40 has to exist by now, while item 41 below is inserted if it is
    // missing. Both get the two average flags set.
    t.Execute("update KPX_BASE_TVERBAS set BDMEDIAFERVER = 'TRUE', BDMEDIA13VER = 'TRUE', BDHEVER = 50 where BDCODVER = ?", {kHorasExtras});
    t.Execute("update or insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER, BDTIPOCODVER, BDORDEMVER, BDMEDIAFERVER, "
              "BDMEDIA13VER, BDATIVOVER) values (?, 'Adicional de função', '0.011.0.0.001', 0, 50, 'TRUE', 'TRUE', 'TRUE') matching (BDCODVER)",
              {kAdicional});
    const DbRows colaboradores = t.Query("select BDCODCOL from KPX_EMP_TCOLCON where BDCODEMP = ?", {empresa});
    // Both statements are prepared once and run for each employee and month: 1,000 employees take
    // 12,000 payrolls and 24,000 item rows. The matching clauses overwrite a row already stored
    // under the same key.
    Statement folha(t, "update or insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (?, ?, ?) matching "
                       "(BDCODEMP, BDCODCOL, BDREFFN)");
    Statement verba(t, "update or insert into KPXF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, BDVALVFN, "
                       "BDTIPOCODVFN) values (?, ?, ?, ?, ?, ?, 0) matching (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER)");
    for (const DbRow& c : colaboradores.rows) {
        const int col = c[0].AsInt32();
        for (int i = 1; i <= 12; ++i) {
            // Counts back from the reference month, which itself gets no payroll here: i = 1 is
            // the month before it and i = 12 the same month a year earlier.
            const int mes = TReferencia_VEK(kCompetencia).AddMonths(-i).GetAnoMesDB();
            folha.Execute({empresa, col, mes});
            // The hours vary by month at a steady 20,00 each: i = 1 gives 2 hours and 40,00, i = 5
            // gives 1 and 20,00, i = 12 gives 3 and 60,00.
            verba.Execute({empresa, col, mes, kHorasExtras, Currency::FromInteger(i % 5 + 1), Currency::FromInteger(20 * (i % 5 + 1))});
            // This item has an amount but zero hours. The amount is the same in each month and
            // runs from 100 to 106 by employee: number 10 gets 103,00.
            verba.Execute({empresa, col, mes, kAdicional, Currency(), Currency::FromInteger(100 + col % 7)});
        }
    }
    t.Commit();
}

// The builder alone: the same employees, periods and kinds, no screen and no datasets.
double Piso(const std::filesystem::path& file, int& medias) {
    BenchHost host(file);
    const int empresa = Empresa(host.Db());
    const TDateTime_VEK data = TReferencia_VEK(kCompetencia).GetUltDiaToDate();
    return Measure([&] {
               TCalcRelMedias cursor(host.Db());
               cursor.Select_Calc(kCompetencia, {empresa}, {});
               for (cursor.First(); !cursor.Eof(); cursor.Next()) {
                   if (cursor.GetContratoIntermitente()) continue;
                   cursor.PreparaMedias();
                   std::vector<TPerAqui> periodos =
                       TCalcRelMedias::PeriodosAquisitivos(host.Db(), empresa, cursor.Contrato().GetCodCol(), data, false);
                   // Keeps just the last period of the list: of three, the first two are erased.
                   // The size test also keeps an empty list away from end() - 1.
                   if (periodos.size() > 1) periodos.erase(periodos.begin(), periodos.end() - 1);
                   // The date and the periods must be set before Calcula, which takes only the
                   // kinds to work out.
                   cursor.FMedias.SetDataReferencia(data);
                   cursor.FMedias.SetListaPeriodosAquisitivos(periodos);
                   cursor.FMedias.Calcula({TTipoCalculoPeriodo::tcpFeriasProp, TTipoCalculoPeriodo::tcpFeriasDobro,
                                           TTipoCalculoPeriodo::tcpFeriasVenc_Resc});
                   medias += cursor.FMedias.CalcPeriodos.Count();
               }
           })
        .wallMs;
}

// Runs the report through its screen and returns the wall time, with the row count in linhas.
// Opening the database stays outside the clock; creating, filling and destroying the screen are
// inside it.
double Relatorio(const std::filesystem::path& file, size_t& linhas) {
    BenchHost host(file);
    host.DialogsUnattended();
    const int empresa = Empresa(host.Db());
    return Measure([&] {
               auto* tela = pm::Create<TfrRelatorioMedias>(&host.App());
               // Both flags have to be set before the click below, which starts the report: they
               // make it run without dialogs and stop once the data is loaded.
               tela->FProcessoRoboSemDlg = true;
               tela->FPreviaApenasCarregaDao = true;
               tela->edCODEMP->SetText(std::to_string(empresa));
               tela->edReferencia->SetData_AnoMesBD(kCompetencia);
               tela->spPreviaImpressaoClick(tela);
               // The count is read before the screen is destroyed, because the dataset belongs to
               // it.
               linhas = tela->Dados.cdsPerMedia.RowCount();
               host.App().DestroyComponent(tela);
           })
        .wallMs;
}

}  // namespace

int main(int argc, char** argv) {
    int empregados = 1000, rodadas = 3;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--employees")) empregados = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--rounds")) rodadas = std::atoi(argv[i + 1]);
    }
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path pasta = std::filesystem::path(tmp ? tmp : "/tmp") / ("bench_medias_" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    const std::filesystem::path base = pasta / "base.fdb";
    Base(base, empregados);
    std::vector<double> razoes;
    double pico = 0;
    for (int r = 0; r < rodadas; ++r) {
        int medias = 0;
        size_t linhas = 0;
        // Reset once for the pair, so the round's peak covers the floor as well as the screen.
        ResetPeak();
        const double piso = Piso(base, medias);
        const double tela = Relatorio(base, linhas);
        pico = std::max(pico, StatusMb("VmHWM:"));
        razoes.push_back(tela / piso);
        std::printf("rodada %d: relatório %.0f ms (%zu linhas), piso do construtor %.0f ms (%d períodos), razão %.2f\n", r + 1, tela,
                    linhas, piso, medias, tela / piso);
    }
    std::sort(razoes.begin(), razoes.end());
    // The middle of the sorted ratios: index 1 of three, or the upper of the two middle ones when
    // the number of rounds is even.
    const double mediana = razoes[razoes.size() / 2];
    std::printf("bench_relatorio_medias: %d colaboradores, razão mediana %.2f (máximo %.1f), pico %.0f MB (máximo %.0f)\n", empregados,
                mediana, kRazaoMaxima, pico, kMemoriaMaximaMb);
    std::filesystem::remove_all(pasta);
    // Either limit exceeded gives 1; a value exactly at its limit still passes.
    return mediana > kRazaoMaxima || pico > kMemoriaMaximaMb ? 1 : 0;
}
