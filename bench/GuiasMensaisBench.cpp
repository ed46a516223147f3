// Times the month's GPS and the DARF IRRF of a company of N employees (their normal payrolls
// stored, each paid on one of two days of the next month) through the guide managers, beside the
// floor measured in the same run: one query summing the same stored rows (for the GPS with the
// category each employee holds, which the GPS must read). Rounds alternate the
// pair; the ratio is the median of the rounds'. The peak of resident memory over the guides is
// printed. Ends with 1 when a ratio is above 1.5 or the peak above 200 MB.
//   bench_guias_mensais [--employees N (10000)] [--rounds R (3)]      files in $TMPDIR
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "PayrollBench.h"
#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/guias/TDarfEmitidosFolhaIRRFMGR.h"
#include "platform/paycontrols/guias/TGPSEmitidosFolhaVEKMGR.h"

namespace {

namespace fs = std::filesystem;
using namespace pm::bench;

constexpr double kLimite = 1.5;
constexpr double kMemoriaMb = 200;

// Company 1 (RAT 2 % x FAP 1,2, FPAS 515) with the March normal payroll of N employees: salaries
// from 1.621,00 up, their INSS and IRRF, paid on the 3rd or the 6th of April.
void Base(const fs::path& arquivo, int colaboradores) {
    pm::Attachment db = NewDatabase(arquivo);
    pm::Transaction t(db);
    t.Execute("insert into TEMPRESAS (BDCODEMP, BDCNPJEMP) values (1, '11222333000181')");
    t.Execute("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDNOMEMP, BDAPEEMP) values (1, 202001, 'Metalúrgica Alfa', 'Alfa')");
    t.Execute("insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDALIQTERC) values (1, 515, '0115', 5.8)");
    t.Execute("insert into KPXF_BASE_TEMPGPS (BDCODEMP, BDREFEMP, BDCODFPASTERC, BDFAP, BDALIQRAT) values (1, 202601, 1, 1.2, 2)");
    for (int c = 1; c <= colaboradores; ++c) {
        const pm::Currency base = pm::Currency::Parse("1621") + pm::Currency::FromInteger(c % 5000);
        const pm::Currency inss = base.Percent(pm::Currency::FromInteger(9), 2, pm::RoundingRule::HalfUp);
        const pm::Currency irrf = c % 3 == 0 ? base.Percent(pm::Currency::Parse("7,5"), 2, pm::RoundingRule::HalfUp) : pm::Currency();
        t.Execute("insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDBINSSFN, BDINSSFN, BDSALFAMFN, BDSALBASEFN, "
                  "BDIRRFFN, BDDATAPGTOFN) values (1, ?, ?, ?, ?, 0, ?, ?, ?)",
                  {c, kCompetencia, base, inss, base, irrf, pm::TDateTime_VEK::FromYmd(2026, 4, c % 2 ? 3 : 6)});
        t.Execute("insert into KPXF_EMP_TCOLCON_FGTSGPS (BDCODEMP, BDCODCOL, BDREFCOL, BDCATEGORIAESOCIAL) values (1, ?, 202001, 101)",
                  {c});
    }
    t.Commit();
}

struct Medida {
    Timing guia, piso, pisoCategoria;
    double picoMb = 0;
    pm::Currency total, soma;
};

Medida Gps(pm::DbContext& db) {
    Medida m;
    ResetPeak();
    pm::TFiltroGuia filtro;
    filtro.empresas = {1};
    filtro.referencia = kCompetencia;
    m.guia = Measure([&] {
        auto gps = pm::TGPSEmitidosFolhaVEKMGR::CreateMGR(db, nullptr, false);
        for (const pm::TGuiaEmitida& g : gps->Calcular(filtro)) m.total += g.valor + g.outrasEntidades;
    });
    m.picoMb = StatusMb("VmHWM:");
    m.piso = Measure([&] {
        pm::Transaction t(db.Connection(), pm::DbContext::ReadOptions());
        const pm::DbRows r = t.Query("select sum(BDBINSSFN), sum(BDINSSFN), sum(BDSALFAMFN) from KPXF_EMP_TFOLHANORMAL where "
                                     "BDCODEMP = 1 and BDREFFN = ?",
                                     {kCompetencia});
        m.soma = r.rows[0][1].AsCurrency();
        t.Commit();
    });
    // The same rows with the category each employee holds at the competence, which tells the
    // employees' share from the contributors': the least a GPS must read.
    m.pisoCategoria = Measure([&] {
        pm::Transaction t(db.Connection(), pm::DbContext::ReadOptions());
        t.Query("select iif(coalesce(CAT.BDCATEGORIAESOCIAL, 0) between 700 and 799, 1, 0), sum(H.BDBINSSFN), sum(H.BDINSSFN), "
                "sum(H.BDSALFAMFN) from KPXF_EMP_TFOLHANORMAL H left join KPXF_EMP_TCOLCON_FGTSGPS CAT on CAT.BDCODEMP = "
                "H.BDCODEMP and CAT.BDCODCOL = H.BDCODCOL and CAT.BDREFCOL = (select max(X.BDREFCOL) from KPXF_EMP_TCOLCON_FGTSGPS X "
                "where X.BDCODEMP = H.BDCODEMP and X.BDCODCOL = H.BDCODCOL and X.BDREFCOL <= ?) where H.BDCODEMP = 1 and "
                "H.BDREFFN = ? group by 1",
                {kCompetencia, kCompetencia});
        t.Commit();
    });
    return m;
}

Medida Darf(pm::DbContext& db) {
    Medida m;
    ResetPeak();
    pm::TFiltroGuia filtro;
    filtro.empresas = {1};
    filtro.referencia = 202604;
    m.guia = Measure([&] {
        auto darf = pm::TDarfEmitidosFolhaIRRFMGR::CreateMGR(db, nullptr, false);
        for (const pm::TGuiaEmitida& g : darf->Calcular(filtro)) m.total += g.total;
    });
    m.picoMb = StatusMb("VmHWM:");
    m.piso = Measure([&] {
        pm::Transaction t(db.Connection(), pm::DbContext::ReadOptions());
        const pm::DbRows r = t.Query("select sum(coalesce(BDIRRFFN, 0) + coalesce(BDIRRFFEFN, 0) + coalesce(BDIRRF13FN, 0)) from "
                                     "KPXF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDDATAPGTOFN between ? and ?",
                                     {pm::TDateTime_VEK::FromYmd(2026, 4, 1), pm::TDateTime_VEK::FromYmd(2026, 4, 30)});
        m.soma = r.rows[0][0].AsCurrency();
        t.Commit();
    });
    if (m.total != m.soma) throw pm::Error("DARF IRRF " + m.total.ToString() + " difere da soma " + m.soma.ToString());
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    int colaboradores = 10000, rodadas = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--employees") == 0) colaboradores = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--rounds") == 0) rodadas = std::atoi(argv[i + 1]);
    }
    const char* tmp = std::getenv("TMPDIR");
    const fs::path pasta = fs::path(tmp != nullptr ? tmp : "/tmp") / ("bench_guias_mensais_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    const fs::path arquivo = pasta / "guias.fdb";
    int falhou = 0;
    try {
        Base(arquivo, colaboradores);
        pm::ConnectionSettings settings;
        settings.database = arquivo.string();
        pm::DbContext db(settings);
        for (const auto& [nome, medir] : {std::pair{"GPS", &Gps}, std::pair{"DARF IRRF", &Darf}}) {
            std::vector<double> razoes;
            double pico = 0;
            Medida ultima;
            for (int r = 0; r < rodadas; ++r) {
                ultima = medir(db);
                // The GPS's floor reads each employee's category with his row: it tells the employees'
                // share from the contributors' (the sum alone is printed beside it).
                const Timing& piso = ultima.pisoCategoria.wallMs > 0 ? ultima.pisoCategoria : ultima.piso;
                razoes.push_back(ultima.guia.wallMs / std::max(piso.wallMs, 0.001));
                pico = std::max(pico, ultima.picoMb);
            }
            const double razao = Mediana(razoes);
            std::printf("%s de %d colaboradores: guia %.1f ms, piso %.1f ms, razão %.2f (limite %.1f), pico %.0f MB (limite %.0f), "
                        "total %s\n",
                        nome, colaboradores, ultima.guia.wallMs, ultima.piso.wallMs, razao, kLimite, pico, kMemoriaMb,
                        ultima.total.ToString().c_str());
            if (ultima.pisoCategoria.wallMs > 0)
                std::printf("  (a razão sobre o piso com a categoria de cada colaborador, %.1f ms; sobre a soma só, %.2f)\n",
                            ultima.pisoCategoria.wallMs, ultima.guia.wallMs / std::max(ultima.piso.wallMs, 0.001));
            if (razao > kLimite || pico > kMemoriaMb) falhou = 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_guias_mensais: %s\n", e.what());
        falhou = 2;
    }
    fs::remove_all(pasta);
    return falhou;
}
