// Times the normal-payroll consult over a demo company of N employees with 12 stored months,
// opened on every competence with M employees opened (their competences listed, the newest one's
// verbas shown and added up), beside its floor measured in the same run: the same rows read by
// bare queries (the tree's employees and months, each employee's months and the month's verbas
// with their register). Rounds alternate the pair; the ratio is the median of the rounds' ratios.
// The peak of resident memory over the consult is printed. Ends with 1 when the ratio is above 1.5
// or the peak above 200 MB.
//   bench_consulta_calculos [--employees N (10000)] [--opened M (100)] [--rounds R (3)]   files in $TMPDIR
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "BenchTiming.h"
#include "PayrollBench.h"
#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "records/TfrConsultaFolhaNormal.h"

namespace {

namespace fs = std::filesystem;
using namespace pm::bench;

constexpr double kLimite = 1.5;
constexpr double kMemoriaMb = 200;
constexpr int kMeses = 12;
constexpr int kVerbasPorMes = 6;

// The demo company and twelve months of each employee stored as the engine stores them.
int Base(const fs::path& arquivo, int colaboradores) {
    pm::Attachment db = pm::bench::NewDatabase(arquivo);
    pm::Transaction t(db);
    const pm::TDemoResumo demo = pm::GeraDadosDemonstracao(t, {colaboradores, pm::TReferencia_VEK(kCompetencia)});
    // six verbas of the register, earnings and deductions, on every month
    std::vector<int> verbas;
    for (const pm::DbRow& r : t.Query("select first " + std::to_string(kVerbasPorMes) +
                                      " BDCODVER from KPX_BASE_TVERBAS order by BDTIPOCODVER, BDCODVER").rows)
        verbas.push_back(r[0].AsInt32());
    auto cabecalho = t.Prepared("insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDSALBASEFN, BDINSSFN, "
                                "BDIRRFFN, BDFGTSFN, BDLIQUIDO) values (?, ?, ?, ?, ?, ?, ?, ?)");
    auto verba = t.Prepared("insert into KPXF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, BDVALVFN) "
                            "values (?, ?, ?, ?, ?, ?)");
    for (int m = 0; m < kMeses; ++m) {
        const int ref = pm::TReferencia_VEK(kCompetencia).AddMonths(-m).GetAnoMesDB();
        for (int c = 1; c <= demo.colaboradores; ++c) {
            const pm::Currency salario = pm::Currency::FromInteger(1500 + c % 4000);
            cabecalho->Run({demo.empresa, c, ref, salario, salario.Prorated(9, 100, 2, pm::RoundingRule::HalfUp),
                            pm::Currency(), salario.Prorated(8, 100, 2, pm::RoundingRule::HalfUp), salario});
            for (int v : verbas) verba->Run({demo.empresa, c, ref, v, pm::Currency::FromInteger(30), salario});
        }
    }
    t.Commit();
    return demo.empresa;
}

// The consult opened on every month of the company, and `abertos` employees opened: the verbas
// and totals of each one's newest month. Returns the verba rows shown.
int Consulta(BenchHost& host, int empresa, int abertos) {
    auto* edEmpresa = pm::Create<pm::TEdit_Codigo_Search_VEK>(&host.App());
    auto* edColaborador = pm::Create<pm::TEdit_Codigo_Search_VEK>(&host.App());
    auto* edCompetencia = pm::Create<pm::TEdit_Competencia_VEK>(&host.App());
    edEmpresa->SetText(std::to_string(empresa));
    edCompetencia->SetData_AnoMesBD(kCompetencia);
    auto* tela = pm::Create<pm::TfrConsultaFolhaNormal>(&host.App());
    tela->FFiltroConsulta = pm::TReferenciaConsultaCalculo::rccTodosOsMeses;
    tela->SetListaObj(pm::TListaObj{edEmpresa, edColaborador, edCompetencia});
    tela->Show();
    pm::TTreeNode* raiz = tela->tvGrupos->Items().GetFirstNode();
    if (raiz == nullptr) throw pm::Error("a consulta não listou a empresa");
    tela->tvGrupos->UserSelectNode(raiz);
    tela->tvGrupos->UserExpandNode(raiz, true);
    int linhas = 0, n = 0;
    for (pm::TTreeNode* colaborador = raiz->GetFirstChild(); colaborador != nullptr && n < abertos;
         colaborador = colaborador->GetNextSibling(), ++n) {
        tela->tvGrupos->UserSelectNode(colaborador);
        if (colaborador->Count() != kMeses) throw pm::Error("um colaborador não listou seus meses");
        tela->tvGrupos->UserSelectNode(colaborador->GetFirstChild());
        linhas += tela->grGrid->RegistroCount();
    }
    for (pm::TComponent* c : std::initializer_list<pm::TComponent*>{tela, edEmpresa, edColaborador, edCompetencia})
        host.App().DestroyComponent(c);
    return linhas;
}

// The same rows read bare: the company's months with the employees' names, each opened employee's
// months and the newest month's verbas with their register and the month's bases.
int Piso(pm::DbContext& db, int empresa, int abertos) {
    pm::Transaction t(db.Connection(), pm::DbContext::ReadOptions());
    const pm::DbRows arvore = t.Query(
        "select F.BDCODEMP, F.BDCODCOL, F.BDREFFN, C.BDNOMCOL from KPXF_EMP_TFOLHANORMAL F join KPX_EMP_TCOLCON_CAD C on "
        "C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL where F.BDCODEMP = ? order by F.BDCODCOL, F.BDREFFN desc",
        {empresa});
    auto meses = t.Prepared("select BDREFFN from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? order by BDREFFN desc");
    auto verbas = t.Prepared(
        "select V.BDCODVER, R.BDDESCVER, V.BDREFVFN, V.BDVALVFN, R.BDTIPOCODVER, R.BDIRVER, R.BDRAISVER, H.BDSALBASEFN, "
        "H.BDINSSFN, H.BDIRRFFN, H.BDFGTSFN from KPXF_EMP_TVERBAFN V join KPXF_EMP_TFOLHANORMAL H on H.BDCODEMP = V.BDCODEMP "
        "and H.BDCODCOL = V.BDCODCOL and H.BDREFFN = V.BDREFFN join KPX_BASE_TVERBAS R on R.BDCODVER = V.BDCODVER "
        "where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDREFFN = ? order by R.BDTIPOCODVER, R.BDORDEMVER, V.BDCODVER");
    int linhas = 0, n = 0, anterior = 0;
    for (const pm::DbRow& r : arvore.rows) {
        const int colaborador = r[1].AsInt32();
        if (colaborador == anterior || n >= abertos) continue;
        anterior = colaborador;
        ++n;
        const pm::DbRows m = meses->Query({empresa, colaborador});
        linhas += static_cast<int>(verbas->Query({empresa, colaborador, m.rows.at(0).at(0)}).rows.size());
    }
    t.Commit();
    return linhas;
}

}  // namespace

int main(int argc, char** argv) try {
    int colaboradores = 10000, abertos = 100, rodadas = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opcao = argv[i];
        const int valor = std::atoi(argv[i + 1]);
        if (opcao == "--employees" && valor >= pm::kMinimoColaboradoresDemo) colaboradores = valor;
        else if (opcao == "--opened" && valor > 0) abertos = valor;
        else if (opcao == "--rounds" && valor > 0) rodadas = valor;
        else throw pm::Error("uso: bench_consulta_calculos [--employees N] [--opened M] [--rounds R]");
    }
    const fs::path pasta = fs::temp_directory_path() / ("bench_consulta_calculos_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    const fs::path base = pasta / "consulta.fdb";
    const int empresa = Base(base, colaboradores);
    BenchHost host(base);
    host.DialogsUnattended();
    Consulta(host, empresa, 1);  // the engine's caches warm, as a clerk's second look
    std::vector<double> razoes;
    double pico = 0;
    for (int r = 0; r < rodadas; ++r) {
        int mostradas = 0, lidas = 0;
        ResetPeak();
        const Timing tela = Measure([&] { mostradas = Consulta(host, empresa, abertos); });
        pico = std::max(pico, StatusMb("VmHWM:"));
        const Timing piso = Measure([&] { lidas = Piso(host.Db(), empresa, abertos); });
        if (mostradas != lidas) throw pm::Error("a consulta e o piso leram linhas diferentes");
        razoes.push_back(tela.cpuMs / piso.cpuMs);
        std::printf("rodada %d: consulta %.0f ms cpu (%.0f parede), piso %.0f ms cpu (%.0f parede), %d verbas\n", r + 1, tela.cpuMs,
                    tela.wallMs, piso.cpuMs, piso.wallMs, mostradas);
    }
    const double razao = Mediana(razoes);
    std::printf("consulta da folha normal, %d colaboradores x %d meses, %d abertos: razão mediana %.2f (limite %.1f), pico %.0f MB "
                "(limite %.0f)\n",
                colaboradores, kMeses, abertos, razao, kLimite, pico, kMemoriaMb);
    fs::remove_all(pasta);
    return razao <= kLimite && pico <= kMemoriaMb ? 0 : 1;
} catch (const std::exception& e) {
    std::fprintf(stderr, "bench_consulta_calculos: %s\n", e.what());
    return 1;
}
