// Times the re-posting of a company's month to the on-line accounting: N postings (20000 by
// default) of the stored payrolls of N / 10 employees of ten pay items each, the N old postings
// replaced, written in blocks of 5000, beside its floor measured in the same run on a copy of the
// same database: the old rows deleted by one statement and the same N posting rows and N / 10
// links inserted raw by one prepared insert each, in one transaction. Rounds alternate the pair on fresh
// copies; the ratio is the median of the rounds'. The resident memory's peak over each is printed.
// Ends with 1 when the ratio is above 1.5.
//   bench_recontabilizacao [--postings N (20000)] [--rounds R (3)]      files in $TMPDIR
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
#include "platform/db/Attachment.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "termination/TContabilizacaoSaldoFGTSMgr.h"

namespace {

namespace fs = std::filesystem;
using namespace pm::bench;

constexpr double kLimite = 1.5;
constexpr int kEmpresa = 1, kItens = 10;

// Company 1 posting on-line in plan 5, the stored month of N / 10 employees with ten pay items of
// 1,00 each, the items' formulas configured, and the month's postings of an earlier run.
void Base(const fs::path& arquivo, int postagens) {
    pm::Attachment db = pm::bench::NewDatabase(arquivo);
    pm::Transaction t(db);
    t.Execute("insert into TEMPRESAS (BDCODEMP, BDCNPJEMP) values (1, '11222333000181')");
    t.Execute("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDNOMEMP) values (1, 202001, 'Empresa')");
    t.Execute("insert into KPXF_BASE_TEMPVINC (BDCODEMP, BDREFEMP, BDCODPLANOONLINE) values (1, 202001, 5)");
    auto cabecalho = t.Prepared("insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDLIQUIDO) values (1, ?, ?, 0)");
    auto verba = t.Prepared("insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER, BDTIPOCODVER) values (?, 'Verba', ?, 0)");
    auto item = t.Prepared("insert into KPXF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values (1, ?, ?, ?, 1)");
    auto conta = t.Prepared("insert into TCONF_CONTAS_ONLINE (BDCODEMP, BDSISTEMA, BDREFINICIAL, BDFORMULA, BDORDEM, BDCONTADEB, "
                            "BDCONTACRED) values (1, 2, 202001, ?, 1, 3100, 2100)");
    auto antiga = t.Prepared("insert into KQMB_EMP_TLAN_ONLINE (BDCODEMP, BDCHAVE, BDTIPOINT, BDTABELA, BDCODCOL, BDREF, "
                             "BDFORMULA, BDVALOR, BDTRANSACAO) values (1, ?, 200, 'KPXF_EMP_TFOLHANORMAL', ?, ?, 'VERBA', 1, 0)");
    for (int v = 0; v < kItens; ++v) {
        verba->Run({100000 + v, "7." + std::to_string(100000 + v)});
        conta->Run({"VERBA" + std::to_string(100000 + v)});
    }
    for (int i = 0; i < postagens; ++i) {
        const int colaborador = 1 + i / kItens;
        if (i % kItens == 0) cabecalho->Run({colaborador, kCompetencia});
        item->Run({colaborador, kCompetencia, 100000 + i % kItens});
        antiga->Run({-1 - i, colaborador, kCompetencia});
    }
    t.Commit();
}

struct Medida {
    Timing timing;
    double picoMb = 0;
};

Medida Recontabiliza(const fs::path& arquivo, int postagens) {
    BenchHost host(arquivo);
    host.DialogsUnattended();
    auto* tela = pm::Create<pm::TForm>(&host.App());
    auto* empresa = pm::Create<pm::TEdit_Codigo_Padrao>(tela);
    empresa->SetText(std::to_string(kEmpresa));
    auto* lista = pm::Create<pm::TInconsistencias_VEK>(tela);
    auto mgr = pm::TContabilizacaoSaldoFGTSMgr::CreateMgr(host.Db(), tela);
    mgr->FEdit = empresa;
    mgr->FCodCol = 0;  // the whole company
    mgr->FReferencia = kCompetencia;
    mgr->Inconsistencias = lista;
    ResetPeak();
    Medida m;
    m.timing = Measure([&] { mgr->Executa(); });
    m.picoMb = StatusMb("VmHWM:");
    if (lista->TemErros() || mgr->Ordem() == 0) throw pm::Error("a recontabilização falhou");
    pm::Transaction t(host.Db().Connection(), pm::DbContext::ReadOptions());
    const int gravadas = t.Query("select count(*) from KQMB_EMP_TLAN_ONLINE where BDTRANSACAO <> 0").rows.at(0).at(0).AsInt32();
    const int antigas = t.Query("select count(*) from KQMB_EMP_TLAN_ONLINE where BDTRANSACAO = 0").rows.at(0).at(0).AsInt32();
    t.Commit();
    if (gravadas != postagens || antigas != 0) throw pm::Error("a recontabilização não substituiu os lançamentos");
    return m;
}

// The floor: the old rows deleted and the same rows, keys and values given, inserted by one
// prepared insert, in one transaction.
Medida Piso(const fs::path& arquivo, int postagens) {
    pm::ConnectionSettings settings;
    settings.database = arquivo.string();
    pm::Attachment db = pm::Attachment::Open(settings);
    ResetPeak();
    Medida m;
    m.timing = Measure([&] {
        pm::Transaction t(db);
        t.Execute("delete from KQMB_EMP_TLAN_ONLINE where BDCODEMP = 1 and BDREF = ?", {kCompetencia});
        auto link = t.Prepared("insert into KQMB_BASE_LINK_CONT_ONLINE (BDCODLINK, BDCODEMP, BDCODCOL, BDREFLINK, BDDESCRICAO, "
                               "BDTIPOINT, BDTABELA, BDCODCONTTI, BDTRANSACAO) values (?, 1, ?, ?, 'Folha normal 03/2026', 200, "
                               "'KPXF_EMP_TFOLHANORMAL', null, current_transaction)");
        auto insere = t.Prepared(
            "insert into KQMB_EMP_TLAN_ONLINE (BDCODEMP, BDCHAVE, BDTIPOINT, BDCODLINK, BDTABELA, BDCODCOL, BDREF, BDCODCONTTI, "
            "BDORDEMTOM, BDDATA, BDCODPLANO, BDFORMULA, BDCODVER, BDDESCRICAO, BDCONTADEB, BDCONTACRED, BDVALOR, BDTRANSACAO) "
            "values (?, ?, 200, ?, 'KPXF_EMP_TFOLHANORMAL', ?, ?, null, null, ?, 5, ?, ?, 'Verba', 3100, 2100, ?, current_transaction)");
        const pm::TDateTime_VEK dia = pm::TDateTime_VEK::FromYmd(2026, 3, 31);
        for (int i = 0; i < postagens; ++i) {
            const int colaborador = 1 + i / kItens;
            if (i % kItens == 0) link->Run({colaborador, colaborador, kCompetencia});
            insere->Run({kEmpresa, i + 1, colaborador, colaborador, kCompetencia, dia, "VERBA" + std::to_string(100000 + i % kItens),
                         100000 + i % kItens, pm::Currency::FromInteger(1)});
        }
        t.Commit();
    });
    m.picoMb = StatusMb("VmHWM:");
    return m;
}

}  // namespace

int main(int argc, char** argv) try {
    int postagens = 20000, rodadas = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opcao = argv[i];
        const int valor = std::atoi(argv[i + 1]);
        if (opcao == "--postings" && valor > 0) postagens = valor;
        else if (opcao == "--rounds" && valor > 0) rodadas = valor;
        else throw pm::Error("uso: bench_recontabilizacao [--postings N] [--rounds R]");
    }
    const fs::path pasta = fs::temp_directory_path() / ("bench_recontabilizacao_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    const fs::path modelo = pasta / "modelo.fdb";
    Base(modelo, postagens);
    std::vector<double> razoes;
    for (int r = 0; r < rodadas; ++r) {
        const fs::path copia = pasta / "copia.fdb", piso = pasta / "piso.fdb";
        fs::remove(copia);
        fs::copy_file(modelo, copia);
        fs::remove(piso);
        fs::copy_file(modelo, piso);
        const Medida p = Piso(piso, postagens);
        const Medida m = Recontabiliza(copia, postagens);
        razoes.push_back(m.timing.cpuMs / p.timing.cpuMs);
        std::printf("rodada %d: recontabilização %.0f ms (cpu %.0f ms, pico %.0f MB); piso %.0f ms (cpu %.0f ms, pico %.0f MB); "
                    "razão cpu %.2f\n",
                    r + 1, m.timing.wallMs, m.timing.cpuMs, m.picoMb, p.timing.wallMs, p.timing.cpuMs, p.picoMb, razoes.back());
    }
    std::sort(razoes.begin(), razoes.end());
    const double mediana = razoes[razoes.size() / 2];
    std::printf("%d lançamentos: razão mediana %.2f (limite %.1f)\n", postagens, mediana, kLimite);
    fs::remove_all(pasta);
    return mediana > kLimite ? 1 : 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
}
