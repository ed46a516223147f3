// Times the transport vouchers of a demo company of N employees (two itineraries each) through
// their screens, run unattended, each beside its floor measured in the same run:
//  - the computation (every employee's working days from his week, admission, termination,
//    vacation, leave, absences and holidays, his quantities written a transaction per employee)
//    beside the same rows inserted raw by one prepared insert, a transaction per employee;
//  - the receipts written as PDF (the report's query, the employees' shares, the layout) beside
//    pango and cairo drawing the same texts at the same places.
// Rounds alternate each pair; the ratio is the median of the rounds' ratios. The peak of resident
// memory over each part is printed. Ends with 1 when a ratio is above 1.5.
//   bench_vales [--employees N (10000)] [--rounds R (3)]      files in $TMPDIR
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "BenchHost.h"
#include "BenchTiming.h"
#include "PayrollBench.h"
#include "ReportFloor.h"
#include "entries/TfrProcessoLancValeTransporte.h"
#include "entries/TfrRelatorioValeTransporte.h"
#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace {

namespace fs = std::filesystem;
using namespace pm::bench;

constexpr double kLimite = 1.5;

// The demo company with its month, two itineraries at 5,00 and 4,40 and two trips a day on each
// for every employee.
int Base(const fs::path& arquivo, int colaboradores) {
    pm::Attachment db = pm::bench::NewDatabase(arquivo);
    pm::Transaction t(db);
    const pm::TDemoResumo demo = pm::GeraDadosDemonstracao(t, {colaboradores, pm::TReferencia_VEK(kCompetencia)});
    for (const auto& [codigo, descricao, tarifa] : {std::tuple{1, "Ônibus Centro", "5,00"}, std::tuple{2, "Metrô Linha 2", "4,40"}})
        t.Execute("insert into KPXF_EMP_TITINERARIO (BDCODEMP, BDCODITI, BDDESCITI, BDVALORTARIFA) values (?, ?, ?, ?)",
                  {demo.empresa, codigo, descricao, pm::Currency::Parse(tarifa)});
    auto vale = t.Prepared("insert into KPXF_EMP_TCOLCON_VT (BDCODEMP, BDCODCOL, BDCODITI, BDQTDVIAGENS) values (?, ?, ?, 2)");
    for (int colaborador = 1; colaborador <= demo.colaboradores; ++colaborador)
        for (int itinerario : {1, 2}) vale->Run({demo.empresa, colaborador, itinerario});
    t.Commit();
    return demo.empresa;
}

// One computation of the month through its screen: the employees computed.
int Apuracao(BenchHost& host, int empresa) {
    auto* tela = pm::Create<pm::TfrProcessoLancValeTransporte>(&host.App());
    tela->Show();
    tela->SetAutomatico(true);
    tela->edCODEMP->SetText(std::to_string(empresa));
    tela->edCODCOL->SetText("");
    tela->edCompetencia->SetData_AnoMesBD(kCompetencia);
    if (!tela->ExecutaProcesso()) throw pm::Error("a apuração de vale transporte falhou");
    host.App().DestroyComponent(tela);
    pm::Transaction t(host.Db().Connection(), pm::DbContext::ReadOptions());
    const int apurados = t.Query("select count(distinct BDCODCOL) from KPXF_EMP_TAPVALTRANS where BDCOMPETENCIA = ?",
                                 {kCompetencia})
                             .rows.at(0)
                             .at(0)
                             .AsInt32();
    t.Commit();
    return apurados;
}

// The computed rows replaced raw, as the run replaces them: a transaction per employee deleting
// his month and inserting it again.
Timing PisoApuracao(pm::DbContext& db) {
    pm::DbRows linhas;
    {
        pm::Transaction t(db.Connection(), pm::DbContext::ReadOptions());
        linhas = t.Query("select BDCODEMP, BDCODCOL, BDCODITI, BDCOMPETENCIA, BDQUANTIDADE, BDTPAPURACAO from "
                         "KPXF_EMP_TAPVALTRANS order by BDCODEMP, BDCODCOL, BDCODITI");
        t.Commit();
    }
    return Measure([&] {
        for (size_t i = 0; i < linhas.rows.size();) {
            pm::Transaction t(db.Connection(), db.WriteOptions());
            auto exclui = t.Prepared("delete from KPXF_EMP_TAPVALTRANS where BDCODEMP = ? and BDCODCOL = ? and BDCOMPETENCIA = ?");
            auto insere = t.Prepared("insert into KPXF_EMP_TAPVALTRANS (BDCODEMP, BDCODCOL, BDCODITI, BDCOMPETENCIA, "
                                     "BDQUANTIDADE, BDTPAPURACAO) values (?, ?, ?, ?, ?, ?)");
            const int colaborador = linhas.rows[i][1].AsInt32();
            exclui->Run({linhas.rows[i][0], linhas.rows[i][1], linhas.rows[i][3]});
            for (; i < linhas.rows.size() && linhas.rows[i][1].AsInt32() == colaborador; ++i) {
                const pm::DbRow& r = linhas.rows[i];
                insere->Run({r[0], r[1], r[2], r[3], r[4], r[5]});
            }
            t.Commit();
        }
    });
}

struct Rodadas {
    std::vector<double> razoes;
    double pico = 0;
    void Soma(double tela, double piso, double picoMb) {
        razoes.push_back(tela / piso);
        pico = std::max(pico, picoMb);
    }
};

}  // namespace

int main(int argc, char** argv) try {
    int colaboradores = 10000, rodadas = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opcao = argv[i];
        const int valor = std::atoi(argv[i + 1]);
        if (opcao == "--employees" && valor >= pm::kMinimoColaboradoresDemo) colaboradores = valor;
        else if (opcao == "--rounds" && valor > 0) rodadas = valor;
        else throw pm::Error("uso: bench_vales [--employees N] [--rounds R]");
    }
    const fs::path pasta = fs::temp_directory_path() / ("bench_vales_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    const fs::path base = pasta / "vales.fdb";
    const int empresa = Base(base, colaboradores);
    BenchHost host(base);
    host.DialogsUnattended();

    // a first computation that the rounds then replace, as a clerk runs the month again
    const int apurados = Apuracao(host, empresa);
    if (apurados < colaboradores * 9 / 10) throw pm::Error("a apuração não calculou os colaboradores da empresa");
    Rodadas apuracao, recibos;
    size_t paginas = 0;
    for (int r = 0; r < rodadas; ++r) {
        ResetPeak();
        const Timing tela = Measure([&] { Apuracao(host, empresa); });
        const double picoApuracao = StatusMb("VmHWM:");
        const Timing piso = PisoApuracao(host.Db());
        apuracao.Soma(tela.cpuMs, piso.cpuMs, picoApuracao);
        std::printf("rodada %d: apuração %.0f ms cpu (%.0f parede), piso %.0f ms cpu (%.0f parede), pico %.0f MB\n", r + 1,
                    tela.cpuMs, tela.wallMs, piso.cpuMs, piso.wallMs, picoApuracao);

        auto* relatorio = pm::Create<pm::TfrRelatorioValeTransporte>(&host.App());
        relatorio->Show();
        relatorio->FProcessoRoboSemDlg = true;
        relatorio->FDirProcessoRoboSemDlg = (pasta / "recibos").string();
        relatorio->edCODEMP->SetText(std::to_string(empresa));
        relatorio->edCompetencia->SetData_AnoMesBD(kCompetencia);
        ResetPeak();
        const Timing pdf = Measure([&] { relatorio->spExportaPDFClick(relatorio); });
        const double picoRecibos = StatusMb("VmHWM:");
        if (relatorio->ArquivosGerados().empty()) throw pm::Error("os recibos não foram gravados");
        // The file is drawn as its pages are laid out and keeps none: the floor's pages are the
        // screen's preview of the same report, prepared outside the clock.
        relatorio->spPreviaImpressaoClick(relatorio);
        std::vector<FloorFont> fontes;
        const std::vector<FloorPage> folhas = FloorPages(relatorio->Previa(), fontes);
        if (folhas.empty()) throw pm::Error("a prévia do piso não tem páginas");
        paginas = folhas.size();
        const Timing desenho = Measure([&] { DrawFloor(folhas, fontes, pasta / "piso.pdf"); });
        recibos.Soma(pdf.cpuMs, desenho.cpuMs, picoRecibos);
        std::printf("rodada %d: recibos %.0f ms cpu (%.0f parede), piso %.0f ms cpu (%.0f parede), %zu páginas, pico %.0f MB\n",
                    r + 1, pdf.cpuMs, pdf.wallMs, desenho.cpuMs, desenho.wallMs, paginas, picoRecibos);
        host.App().DestroyComponent(relatorio);
    }
    const double razaoApuracao = Median(apuracao.razoes), razaoRecibos = Median(recibos.razoes);
    std::printf("vale transporte, %d colaboradores (%d apurados), %zu páginas de recibos\n", colaboradores, apurados, paginas);
    std::printf("apuração: razão mediana %.2f (limite %.1f), pico %.0f MB\n", razaoApuracao, kLimite, apuracao.pico);
    std::printf("recibos: razão mediana %.2f (limite %.1f), pico %.0f MB\n", razaoRecibos, kLimite, recibos.pico);
    fs::remove_all(pasta);
    return razaoApuracao <= kLimite && razaoRecibos <= kLimite ? 0 : 1;
} catch (const std::exception& e) {
    std::fprintf(stderr, "bench_vales: %s\n", e.what());
    return 1;
}
