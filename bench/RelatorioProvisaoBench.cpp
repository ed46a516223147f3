// Times the 13th-salary accrual report of a demo company of 10,000 employees through its screen
// (the stored rows and balances read, laid out and written as PDF) beside the floor measured in the
// same run: pango and cairo drawing the same texts at the same places; then its export model
// written as XLSX beside libxlsxwriter writing the same cells. Rounds alternate each pair; the
// ratio is the median of the rounds' ratios of the screen's time over its floor's. The peak of
// resident memory over the screen's rounds and the machine's load are printed with them, and the
// time of the screen reading the rows and loading its data sets alone (which the floors leave out),
// and the spreadsheet floor also in the constant-memory mode the report writes in.
//   bench_relatorio_provisao [--employees N (10000)] [--rounds R (3)] [--formats pdf,xlsx]   files in $TMPDIR
#include <unistd.h>

#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "BenchTiming.h"
#include "PayrollBench.h"
#include "ReportFloor.h"
#include "calc/general/TfrRelatorioProvisao13.h"
#include "platform/core/DevolveMemoriaAoFim.h"
#include "platform/core/Error.h"
#include "platform/db/Attachment.h"
#include "platform/db/Transaction.h"
#include "platform/report/ReportTable.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/vekcontrols/TComboReportSelect_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace {

namespace fs = std::filesystem;
using namespace pm::bench;

// The demo company with every employee's stored accrual of the month (13th, twelfths, payment,
// write-off, balance) and the balance of the month before.
int Base(const fs::path& file, int employees) {
    pm::Attachment db = pm::bench::NewDatabase(file);
    pm::Transaction t(db);
    const pm::TDemoResumo demo = pm::GeraDadosDemonstracao(t, {employees, pm::TReferencia_VEK(kCompetencia)});
    const auto linhas = [&](int competencia, int linha, const char* fator) {
        t.Execute(std::string("insert into KPXF_EMP_TPROVISAO13 (BDCODEMP, BDCODCOL, BDREFP13, BDLINHAP13, BDPROPP13, "
                              "BDVLR13SALP13, BDFGTSP13, BDINSSP13, BDTERCFPASP13, BDCNAERATP13, BDRATAPOP13, BDPISP13, "
                              "BDTOTP13) select BDCODEMP, BDCODCOL, ?, ?, 3, 250 * ") + fator + ", 20 * " + fator + ", 50 * " +
                      fator + ", 14.5 * " + fator + ", 5 * " + fator + ", 1.5 * " + fator + ", 2.5 * " + fator +
                      ", 343.5 * " + fator + " from KPX_EMP_TCOLCON where BDCODEMP = ?",
                  {competencia, linha, demo.empresa});
    };
    linhas(202602, 5, "2");
    for (const auto& [linha, fator] : std::vector<std::pair<int, const char*>>{{0, "3"}, {6, "1"}, {1, "1"}, {13, "-1"}, {5, "2"}})
        linhas(kCompetencia, linha, fator);
    t.Commit();
    return demo.empresa;
}

// The cells of the export's sheet written by libxlsxwriter alone, from a list made before the clock.
struct Celula {
    size_t linha, coluna;
    bool numero;
    double valor;
    std::string texto;
};
// `constante`: each row written out as the next begins (libxlsxwriter's constant-memory mode, as
// the report's own writer), else every cell held until the close.
void EscreveXlsx(const std::vector<Celula>& celulas, const fs::path& file, bool constante) {
    lxw_workbook_options options{};
    options.constant_memory = constante ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* workbook = workbook_new_opt(file.c_str(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Relatório");
    lxw_format* money = workbook_add_format(workbook);
    format_set_num_format(money, "#,##0.00");
    for (const Celula& c : celulas) {
        if (c.numero)
            worksheet_write_number(sheet, lxw_row_t(c.linha), lxw_col_t(c.coluna), c.valor, money);
        else
            worksheet_write_string(sheet, lxw_row_t(c.linha), lxw_col_t(c.coluna), c.texto.c_str(), nullptr);
    }
    if (workbook_close(workbook) != LXW_NO_ERROR) throw pm::Error("o piso não gravou a planilha");
}

}  // namespace

int main(int argc, char** argv) try {
    int employees = 10000, rounds = 3;
    bool pdf = true, xlsx = true;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], text = argv[i + 1];
        const int value = std::atoi(text.c_str());
        if (option == "--employees" && value >= pm::kMinimoColaboradoresDemo) employees = value;
        else if (option == "--rounds" && value > 0) rounds = value;
        else if (option == "--formats" && (text == "pdf" || text == "xlsx" || text == "pdf,xlsx")) {
            pdf = text != "xlsx";
            xlsx = text != "pdf";
        } else
            throw pm::Error("uso: bench_relatorio_provisao [--employees N] [--rounds R] [--formats pdf,xlsx]");
    }
    const fs::path folder = fs::temp_directory_path() / ("bench_relatorio_provisao_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path base = folder / "base.fdb";
    const int empresa = Base(base, employees);

    BenchHost host(base);
    host.DialogsUnattended();
    pm::TApplication* app = &host.App();

    for (const bool exportacao : {false, true}) {
        if (!(exportacao ? xlsx : pdf)) continue;
        std::vector<double> reportMs, floorMs, ratios, wallRatios, loadMs, constanteMs, constanteRatios;
        double peakMb = 0;
        size_t unidades = 0;
        for (int round = 0; round < rounds; ++round) {
            auto* tela = pm::Create<pm::TfrRelatorioProvisao13>(app);
            tela->Show();
            tela->FProcessoRoboSemDlg = true;
            tela->FDirProcessoRoboSemDlg = (folder / "relatorio").string();
            tela->edCODEMP->SetText(std::to_string(empresa));
            tela->edCompetencia->SetData_AnoMesBD(kCompetencia);
            if (exportacao) {
                tela->cbModelo->SetItemIndex(1);
                tela->cbModeloChange(tela->cbModelo);
                tela->cbFormatoExportacao->SetItemIndex(1);
            }
            // the round before's preview, freed, goes back to the system: the peak is this report's
            pm::DevolveMemoriaAoFim::Devolve();
            ResetPeak();
            const Timing report =
                Measure([&] { exportacao ? tela->spExportarClick(tela) : tela->spExportaPDFClick(tela); });
            peakMb = std::max(peakMb, StatusMb("VmHWM:"));
            if (tela->ArquivosGerados().empty()) throw pm::Error("o relatório não foi gravado");
            Timing floor;
            if (exportacao) {
                // The export keeps no pages: the floor's cells are those of the screen's preview
                // of the same report, prepared outside the clock.
                tela->spPreviaImpressaoClick(tela);
                std::vector<Celula> celulas;
                const pm::report::ReportTable tabela = pm::report::ReportTable::Of(tela->Previa().front());
                for (size_t r = 0; r < tabela.RowCount(); ++r) {
                    const auto linha = tabela.Row(r);
                    for (const auto& celula : linha.cells) {
                        const bool numero = celula.kind == pm::report::ReportTable::Cell::Number::Currency;
                        celulas.push_back(
                            {r, celula.column, numero,
                             numero ? std::strtod(pm::Currency::FromRaw(celula.number).ToDbText().c_str(), nullptr) : 0,
                             std::string(linha.Text(celula))});
                    }
                }
                unidades = celulas.size();
                floor = Measure([&] { EscreveXlsx(celulas, folder / "floor.xlsx", false); });
                const Timing constante = Measure([&] { EscreveXlsx(celulas, folder / "floor-constante.xlsx", true); });
                constanteMs.push_back(constante.cpuMs);
                constanteRatios.push_back(report.cpuMs / constante.cpuMs);
            } else {
                // The file is drawn as its pages are laid out and keeps none: the floor's pages are
                // the screen's preview of the same report, prepared outside the clock.
                tela->spPreviaImpressaoClick(tela);
                std::vector<FloorFont> fonts;
                const std::vector<FloorPage> floorPages = FloorPages(tela->Previa(), fonts);
                if (floorPages.empty()) throw pm::Error("a prévia do piso não tem páginas");
                unidades = floorPages.size();
                floor = Measure([&] { DrawFloor(floorPages, fonts, folder / "floor.pdf"); });
            }
            tela->FPreviaApenasCarregaDao = true;
            loadMs.push_back(Measure([&] { tela->spPreviaImpressaoClick(tela); }).cpuMs);
            tela->FPreviaApenasCarregaDao = false;
            reportMs.push_back(report.cpuMs);
            floorMs.push_back(floor.cpuMs);
            ratios.push_back(report.cpuMs / floor.cpuMs);
            wallRatios.push_back(report.wallMs / floor.wallMs);
            std::printf("%s round %d: report %.0f ms cpu (%.0f wall), floor %.0f ms cpu (%.0f wall)\n",
                        exportacao ? "xlsx" : "pdf", round + 1, report.cpuMs, report.wallMs, floor.cpuMs, floor.wallMs);
            app->DestroyComponent(tela);
        }
        const double r = Median(reportMs), f = Median(floorMs), ratio = Median(ratios);
        double load[3] = {};
        getloadavg(load, 3);
        std::printf("%s: employees %d, %s %zu; peak resident memory %.0f MB\n", exportacao ? "xlsx" : "pdf", employees,
                    exportacao ? "cells" : "pages", unidades, peakMb);
        std::printf("%s median cpu: report %.0f ms, floor %.0f ms; ratio, median of the rounds' pairs, %.2f (wall %.2f), "
                    "target 1.50%s; load %.1f %.1f %.1f\n",
                    exportacao ? "xlsx" : "pdf", r, f, ratio, Median(wallRatios), ratio > 1.5 ? ": ABOVE TARGET" : "",
                    load[0], load[1], load[2]);
        std::printf("%s: of the report, reading the rows and loading the data sets alone %.0f ms cpu (%.2f x the floor)\n",
                    exportacao ? "xlsx" : "pdf", Median(loadMs), Median(loadMs) / f);
        if (exportacao)
            std::printf("xlsx: the floor in constant-memory mode, as the report writes, %.0f ms cpu; ratio %.2f\n",
                        Median(constanteMs), Median(constanteRatios));
        std::fflush(stdout);
    }
    fs::remove_all(folder);
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
}
