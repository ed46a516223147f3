// Times the deletion of a collective vacation of N employees from its consult (the whole start of
// the company: portal rows, stored vacations, the exclusion of each accepted leave and the audit
// entry in one transaction), beside its floor measured in the same run on a copy of the same
// database: the same rows removed by bare prepared deletes and the same exclusions generated, in one
// transaction. Rounds alternate the pair on fresh copies; the ratio is the median of the rounds'
// processor-time ratios. Ends with 1 when the ratio is above 1.5 or the peak above 300 MB.
//   bench_exclusao_ferias_coletivas [--employees N (2000)] [--rounds R (3)]      files in $TMPDIR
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
#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/ui/TDialogRequest.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "platform/vekcontrols2/TevtExclusaoZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "records/TfrConsultaFeriasColetivas.h"

namespace {

namespace fs = std::filesystem;
using namespace pm::bench;

constexpr double kLimite = 1.5;
constexpr double kMemoriaMb = 300;
constexpr int kCompetenciaFerias = 202607;

const pm::TDateTime_VEK kInicio = pm::TDateTime_VEK::FromYmd(2026, 7, 6);
const pm::TDateTime_VEK kFim = pm::TDateTime_VEK::FromYmd(2026, 7, 25);
const pm::TDateTime_VEK kPeriodo = pm::TDateTime_VEK::FromYmd(2025, 2, 3);

struct Base {
    int empresa = 0;
    int colaboradores = 0;
};

// A demo company whose employees all took the collective vacation of 20 days from 06/07/2026: the
// vacation, two verbas, its month share, its portal row and its leave accepted by the government.
Base Monta(const fs::path& arquivo, int colaboradores) {
    pm::Attachment db = pm::bench::NewDatabase(arquivo);
    pm::Transaction t(db);
    const pm::TDemoResumo demo = pm::GeraDadosDemonstracao(t, {colaboradores, pm::TReferencia_VEK(kCompetenciaFerias)});
    auto ferias = t.Prepared("insert into KPX_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, "
                             "BDINIPERGOZOFE, BDFIMPERGOZOFE, BDQTDGOZOFE, BDCOLETIVASFE) values (?, ?, ?, 1, ?, ?, ?, 20, 'TRUE')");
    auto coletivas = t.Prepared("insert into KPX_EMP_TFERIAS_COLETIVAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDINIFER, "
                                "BDQTDDIAS, BDFIMFER) values (?, ?, ?, 1, ?, 20, ?)");
    auto verba = t.Prepared("insert into KPXF_EMP_TVERBAFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDCODVER, BDVALVFE) "
                            "values (?, ?, ?, 1, ?, 1000)");
    auto mes = t.Prepared("insert into KPXF_EMP_TFERIASMES (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE) values "
                          "(?, ?, ?, 1, ?)");
    auto portal = t.Prepared("insert into KPXF_EMP_NORDA_FERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE) values (?, ?, ?, 1)");
    auto afastamento = t.Prepared(
        "insert into KPX_ESOCIAL_TARQUIVO (BDCODEMP, BDCODIGO, BDCODTIPO, BDCODCOL, BDSTATUS, BDREFARQ, BDDATAEVENTO, BDRECIBO) "
        "values (?, next value for GEN_KPX_ESOCIAL_TARQUIVO, ?, ?, ?, ?, ?, ?)");
    for (int c = 1; c <= demo.colaboradores; ++c) {
        ferias->Run({demo.empresa, c, kPeriodo, pm::TDateTime_VEK::FromYmd(2026, 2, 2), kInicio, kFim});
        coletivas->Run({demo.empresa, c, kPeriodo, kInicio, kFim});
        for (int v : {1, 2}) verba->Run({demo.empresa, c, kPeriodo, v});
        mes->Run({demo.empresa, c, kPeriodo, kCompetenciaFerias});
        portal->Run({demo.empresa, c, kPeriodo});
        const std::string numero = std::to_string(c);
        afastamento->Run({demo.empresa, pm::kEvtS2230, c, pm::kStatusEvtAceito, kCompetenciaFerias, kInicio,
                          "1.1." + std::string(19 - numero.size(), '0') + numero});
    }
    t.Commit();
    return {demo.empresa, demo.colaboradores};
}

int Restantes(pm::DbContext& db, int empresa) {
    pm::Transaction t(db.Connection(), pm::DbContext::ReadOptions());
    const int n = t.Query("select count(*) from KPX_EMP_TFERIAS_COLETIVAS where BDCODEMP = ?", {empresa}).rows[0][0].AsInt32();
    t.Commit();
    return n;
}

// The start of the company deleted from the consult, as the clerk does; the exclusions requested.
int Consulta(BenchHost& host, const Base& base, Timing& tempo) {
    auto* tela = pm::Create<pm::TfrConsultaFeriasColetivas>(&host.App());
    tela->Show();
    tela->pmiTodosOsMeses->Click();
    pm::TTreeNode* empresa = tela->tvGrupos->Items().GetFirstNode();
    if (empresa == nullptr || empresa->GetFirstChild() == nullptr) throw pm::Error("a consulta não listou as férias coletivas");
    tela->tvGrupos->UserExpandNode(empresa, true);
    tela->tvGrupos->UserSelectNode(empresa->GetFirstChild());
    tempo = Measure([&] { tela->spExcluir->Click(); });
    const int excluidos = static_cast<int>(std::count(tela->ListaCol().begin(), tela->ListaCol().end(), ',')) + 1;
    host.App().DestroyComponent(tela);
    if (Restantes(host.Db(), base.empresa) != 0) throw pm::Error("a exclusão deixou férias coletivas");
    return excluidos;
}

// The same rows removed bare and the same exclusions generated, in one transaction.
int Piso(pm::DbContext& db, const Base& base) {
    pm::Transaction t(db.Connection(), db.WriteOptions());
    const char* onde = " where BDCODEMP = ? and BDCODCOL = ? and BDINIPERAQUISFE = ? and BDCODFE = 1";
    std::vector<std::shared_ptr<pm::Statement>> apaga;
    for (const char* tabela : {"KPXF_EMP_NORDA_FERIAS", "KPX_EMP_TFERIAS_COLETIVAS", "KPXF_EMP_TFERIASMES",
                               "KPXF_EMP_TFERIASBASECALC", "KPXF_EMP_TVERBAFE", "KPX_EMP_TFERIAS"})
        apaga.push_back(t.Prepared(std::string("delete from ") + tabela + onde));
    int excluidos = 0;
    for (int c = 1; c <= base.colaboradores; ++c) {
        for (auto& d : apaga) d->Run({base.empresa, c, kPeriodo});
        pm::TevtExclusaoZorel::ExcluiDaData(t, db, nullptr, base.empresa, c, pm::kEvtS2230, kInicio);
        ++excluidos;
    }
    t.Commit();
    return excluidos;
}

}  // namespace

int main(int argc, char** argv) try {
    int colaboradores = 2000, rodadas = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opcao = argv[i];
        const int valor = std::atoi(argv[i + 1]);
        if (opcao == "--employees" && valor >= pm::kMinimoColaboradoresDemo) colaboradores = valor;
        else if (opcao == "--rounds" && valor > 0) rodadas = valor;
        else throw pm::Error("uso: bench_exclusao_ferias_coletivas [--employees N] [--rounds R]");
    }
    const fs::path pasta = fs::temp_directory_path() / ("bench_exclusao_ferias_coletivas_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    const fs::path modelo = pasta / "modelo.fdb";
    const Base base = Monta(modelo, colaboradores);
    std::vector<double> razoes;
    double pico = 0;
    for (int r = 0; r < rodadas; ++r) {
        const fs::path arquivoTela = pasta / "tela.fdb", arquivoPiso = pasta / "piso.fdb";
        fs::copy_file(modelo, arquivoTela, fs::copy_options::overwrite_existing);
        fs::copy_file(modelo, arquivoPiso, fs::copy_options::overwrite_existing);
        Timing tela, piso;
        int naTela = 0, noPiso = 0;
        {
            BenchHost host(arquivoTela, kCompetenciaFerias);
            host.DialogsUnattended([](const pm::TDialogRequest&) { return pm::mrYes; });
            ResetPeak();
            naTela = Consulta(host, base, tela);
            pico = std::max(pico, StatusMb("VmHWM:"));
        }
        {
            BenchHost host(arquivoPiso, kCompetenciaFerias);
            piso = Measure([&] { noPiso = Piso(host.Db(), base); });
        }
        if (naTela != noPiso) throw pm::Error("a tela e o piso excluíram colaboradores diferentes");
        razoes.push_back(tela.cpuMs / piso.cpuMs);
        std::printf("rodada %d: exclusão %.0f ms cpu (%.0f parede), piso %.0f ms cpu (%.0f parede), %d colaboradores\n", r + 1,
                    tela.cpuMs, tela.wallMs, piso.cpuMs, piso.wallMs, naTela);
    }
    const double razao = Mediana(razoes);
    std::printf("exclusão de férias coletivas pela consulta, %d colaboradores: razão mediana %.2f (limite %.1f), pico %.0f MB "
                "(limite %.0f)\n",
                base.colaboradores, razao, kLimite, pico, kMemoriaMb);
    fs::remove_all(pasta);
    return razao <= kLimite && pico <= kMemoriaMb ? 0 : 1;
} catch (const std::exception& e) {
    std::fprintf(stderr, "bench_exclusao_ferias_coletivas: %s\n", e.what());
    return 1;
}
