// Times the health-plan apportionment into verba details through its screen, run unattended, over
// N normal-payroll calculations of one competence (a holder and two dependants each, the holder's
// and the dependants' fees and a dependant's co-participation: four detail lines a calculation),
// beside its floor measured in the same run: the same detail rows inserted by one prepared insert,
// committing once a calculation as the process does. Fails above 1,5 times the floor; prints the
// resident memory.
//   bench_plano_saude [--calculations N (10000)] [--rounds R (3)]      databases in $TMPDIR
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "BenchTiming.h"
#include "PayrollBench.h"
#include "entries/TfrProcessoPlanoSaude.h"
#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace {

namespace fs = std::filesystem;
using pm::bench::Measure;
using pm::bench::Timing;

// Compared inclusively in main with the best process time over the best floor time, so a ratio of
// exactly 1.5 passes.
constexpr double kLimite = 1.5;

// Fills a new database so that each calculation should yield four detail lines: one on verba 801
// for the holder, two on 802 for the dependants and one on 804 for the co-participation. main
// checks that count, so changing the beneficiaries or the co-participation here means changing its
// factor of 4.
void Prepara(const fs::path& arquivo, int calculos) {
    pm::Attachment db = pm::bench::NewDatabase(arquivo);
    pm::Transaction t(db);
    t.Execute("insert into TEMPRESAS (BDCODEMP) values (1)");
    for (int verba = 801; verba <= 804; ++verba)
        t.Execute("update or insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER, BDTIPOCODVER, BDATIVOVER) "
                  "values (?, 'Plano de saúde', ?, 1, 'TRUE') matching (BDCODVER)",
                  {verba, "1.020.0." + std::to_string(verba - 800)});
    t.Execute("insert into KPXM_TOPERADORA_SAUDE (BDCODOPERADORA, BDRAZAOSOCIAL) values (3, 'Saúde Boa S.A.')");
    // Contract 7 ties the four verbas to their roles. 803, the holder's co-participation, is
    // mapped but gets no amount below, so it adds no detail line.
    t.Execute("insert into KPXM_EMP_TCONVENIO_SAUDE (BDCODEMP, BDCODCONVENIO, BDCODOPERADORA, BDMENSFORMULA, "
              "BDCODVERTITMENS, BDCODVERDEPMENS, BDCODVERTITCOP, BDCODVERDEPCOP) values (1, 7, 3, 'TRUE', 801, 802, 803, 804)");
    t.Execute("insert into KPXM_EMP_TPLANO_CONVSAU (BDCODEMP, BDCODCONVENIO, BDCODPLACONVSAU) values (1, 7, 2)");
    // The inserts are prepared once and run for each calculation; the second parameter is the
    // dependant's number, 0 standing for the holder.
    auto beneficiario = t.Prepared("insert into KPXM_EMP_TBENEF_CONVSAU (BDCODEMP, BDCODCOL, BDCODDPN, BDCODCONVENIO, "
                                   "BDCODPLACONVSAU, BDVALORPLANO, BDDATAINICIO) values (1, ?, ?, 7, 2, ?, '2026-01-01')");
    auto copar = t.Prepared("insert into KPXM_EMP_COPAR_DEP (BDCODEMP, BDCODCOL, BDREFERENCIA, BDITEM, BDCODDPN, "
                            "BDCODCONVENIO, BDCODPLACONVSAU, BDVALORCOPAR) values (1, ?, 202603, 1, 2, 7, 2, 45.37)");
    auto colaborador = t.Prepared("insert into KPX_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDCONTRCOL, BDDATAADMCOL) values "
                                  "(1, ?, 0, '2020-01-02')");
    auto folha = t.Prepared("insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (1, ?, 202603)");
    auto verba = t.Prepared("insert into KPXF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values "
                            "(1, ?, 202603, ?, ?)");
    for (int c = 1; c <= calculos; ++c) {
        colaborador->Run({c});
        folha->Run({c});
        beneficiario->Run({c, 0, pm::Currency::FromInteger(350)});
        beneficiario->Run({c, 1, pm::Currency::FromInteger(280)});
        beneficiario->Run({c, 2, pm::Currency::FromInteger(280)});
        copar->Run({c});
        // Verba 1 is not among the contract's four, so it stands in the payroll without being
        // apportioned.
        verba->Run({c, 1, pm::Currency::FromInteger(3000)});
        verba->Run({c, 801, pm::Currency::FromInteger(350)});
        // One cent more than the two dependants' fees (280 + 280 = 560), so the verba does not
        // equal the sum of what it is split over; 801 and 804 match their sources exactly.
        verba->Run({c, 802, pm::Currency::Parse("560,01")});
        verba->Run({c, 804, pm::Currency::Parse("45,37")});
    }
    // Processo opens the file through a connection of its own and sees these rows only once they
    // are committed.
    t.Commit();
}

// Runs the screen over the whole competence and returns its time; picoMb receives the peak
// resident memory. A refused run throws, with the screen's inconsistencies in the message, so a
// failed process never counts as a fast one.
Timing Processo(const fs::path& arquivo, double& picoMb) {
    pm::bench::BenchHost host(arquivo);
    host.DialogsUnattended();
    // Reset after the host is up, so a higher peak reached while preparing the database or
    // starting the host is left out.
    pm::bench::ResetPeak();
    const Timing tempo = Measure([&] {
        auto* tela = pm::Create<pm::TfrProcessoPlanoSaude>(&host.App());
        tela->SetAutomatico(true);
        tela->edCODEMP->SetText("1");
        tela->edCompetenciaInicial->SetData_AnoMesBD(202603);
        if (!tela->ExecutaProcesso()) {
            std::string motivo;
            for (const std::string& texto : tela->Inconsistencias->Textos()) motivo += "\n  " + texto;
            throw pm::Error("o rateio de planos de saúde falhou" + motivo);
        }
        // Destroying the screen is part of the measured time, as creating it is.
        host.App().DestroyComponent(tela);
    });
    // Read before Piso runs, since the rows it loads into memory could raise the same process-wide
    // mark.
    picoMb = pm::bench::StatusMb("VmHWM:");
    return tempo;
}

// The lines the process wrote, deleted and inserted again raw, a transaction per calculation.
Timing Piso(const fs::path& arquivo, size_t& linhas) {
    pm::ConnectionSettings settings;
    settings.database = arquivo.string();
    pm::DbContext db(settings);
    pm::DbRows rows;
    {
        pm::Transaction t(db.Connection(), db.WriteOptions());
        // The order keeps each BDCODCOL's rows together, which the grouping below relies on; the
        // column order is that of the insert's seven parameters.
        rows = t.Query("select BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFND, BDDETALHEFND, BDINFAUXFND from "
                       "KPXF_EMP_TVERBAFN_DET order by BDCODEMP, BDCODCOL, BDREFFN");
        t.Execute("delete from KPXF_EMP_TVERBAFN_DET");
        t.Commit();
    }
    linhas = rows.rows.size();
    // Reading and deleting the old lines stay outside the measure; only the inserts and their
    // commits are the floor.
    return Measure([&] {
        const std::string sql =
            "insert into KPXF_EMP_TVERBAFN_DET (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDITEMFND, BDREFVFND, BDREFAUXVFND, "
            "BDVALVFND, BDTIPODETFND, BDORDEMDETALHE, BDDETALHEFND, BDINFAUXFND) values (?, ?, ?, ?, 0, 0, 0, ?, 8, 0, ?, ?)";
        // No increment here: the inner loop moves i past one employee's rows, at least one each
        // time because the first row matches itself. With four lines each, i goes 0, 4, 8, and
        // 10000 calculations make 10000 commits.
        for (size_t i = 0; i < rows.rows.size();) {
            pm::Transaction t(db.Connection(), db.WriteOptions());
            auto insere = t.Prepared(sql);
            // BDCODCOL alone identifies a calculation because Prepara writes a single company and
            // a single competence.
            const int colaborador = rows.rows[i][1].AsInt32();
            for (; i < rows.rows.size() && rows.rows[i][1].AsInt32() == colaborador; ++i) {
                const pm::DbRow& r = rows.rows[i];
                insere->Run({r[0], r[1], r[2], r[3], r[4], r[5], r[6]});
            }
            t.Commit();
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    int calculos = 10000, rodadas = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opcao = argv[i];
        // atoi gives 0 for text that is not a number, which falls through to the usage message and
        // exit code 2.
        const int valor = std::atoi(argv[i + 1]);
        if (opcao == "--calculations" && valor > 0) calculos = valor;
        else if (opcao == "--rounds" && valor > 0) rodadas = valor;
        else {
            std::fprintf(stderr, "uso: bench_plano_saude [--calculations N] [--rounds R]\n");
            return 2;
        }
    }
    const char* tmp = std::getenv("TMPDIR");
    const fs::path pasta = fs::path(tmp != nullptr ? tmp : "/tmp") / "bench_plano_saude";
    fs::create_directories(pasta);
    double melhorProcesso = 0, melhorPiso = 0, pico = 0;
    size_t linhas = 0;
    try {
        for (int r = 0; r < rodadas; ++r) {
            const fs::path arquivo = pasta / ("plano" + std::to_string(r) + ".fdb");
            // Clears a file left by a run that stopped on an error, since the removal at the end
            // of the round is then skipped.
            fs::remove(arquivo);
            Prepara(arquivo, calculos);
            double picoMb = 0;
            // The order matters: Piso reinserts the very lines Processo has just written to this
            // file.
            const Timing processo = Processo(arquivo, picoMb);
            const Timing piso = Piso(arquivo, linhas);
            // The first round seeds the minimum, as the initial 0 would beat any time. The two
            // minima are taken separately and may come from different rounds: processes of 900 and
            // 800 ms with floors of 600 and 640 ms give 800 / 600 = 1.33.
            if (r == 0 || processo.wallMs < melhorProcesso) melhorProcesso = processo.wallMs;
            if (r == 0 || piso.wallMs < melhorPiso) melhorPiso = piso.wallMs;
            if (picoMb > pico) pico = picoMb;
            std::printf("rodada %d: processo %.0f ms (cpu %.0f), piso %.0f ms (cpu %.0f), %zu linhas, pico %.0f MB\n", r + 1,
                        processo.wallMs, processo.cpuMs, piso.wallMs, piso.cpuMs, linhas, picoMb);
            fs::remove(arquivo);
        }
    } catch (const std::exception& erro) {
        std::fprintf(stderr, "bench_plano_saude: %s\n", erro.what());
        return 1;
    }
    const double razao = melhorProcesso / melhorPiso;
    std::printf("rateio de planos de saúde, %d cálculos: melhor %.0f ms, piso %.0f ms, %.2fx (limite %.1fx), pico %.0f MB\n",
                calculos, melhorProcesso, melhorPiso, razao, kLimite, pico);
    // The time counts only if the work was done: 10000 calculations must have left 40000 lines in
    // the last round. The peak memory is printed but does not affect the exit code.
    return razao <= kLimite && linhas == static_cast<size_t>(calculos) * 4 ? 0 : 1;
}
