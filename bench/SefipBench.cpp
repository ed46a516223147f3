// Times the SEFIP file of a company of N employees (the export manager's records from the stored
// payroll, written as "sefip.re") beside its floor measured in the same run: the same workers read
// by one query and their 360-position lines written by hand into a file. Rounds alternate the
// pair; the ratio is the median of the rounds' ratios. The peak of resident memory over each part
// is printed. Ends with 1 when the ratio is above 1.5.
//   bench_sefip [--employees N (10000)] [--rounds R (3)]      files in $TMPDIR
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "PayrollBench.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Currency.h"
#include "platform/core/TGeradorExportacao_VEK.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/sefip/TExportacaoSefipDBMGR.h"

namespace {

namespace fs = std::filesystem;
using namespace pm::bench;

constexpr double kLimite = 1.5;

void Base(const fs::path& arquivo, int n) {
    pm::Attachment db = NewDatabase(arquivo);
    pm::Transaction t(db);
    t.Execute("insert into TUF (BDCODUF, BDSIGLAUF) values (35, 'SP')");
    t.Execute("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (1, 'Campinas', 35)");
    t.Execute("insert into TEMPRESAS (BDCODEMP, BDCNPJEMP) values (1, '11222333000181')");
    t.Execute("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDNOMEMP, BDLOGREMP, BDENDEMP, BDNUMEMP, BDBAIEMP, BDCODCID, BDCEPEMP, "
              "BDDDDEMP, BDFONEEMP, BDCODCNAE, BDCODCONT) values (1, 202001, 'Indústria Grande', 'Rua', 'A', '1', 'Centro', 1, "
              "'13000000', 19, '32221100', 2511000, 0)");
    // The company declares every datum the file needs: a file it refuses would time nothing.
    t.Execute("insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDALIQTERC) values (1, 507, '0079', 5.8)");
    t.Execute("insert into KPXF_BASE_TEMPGPS (BDCODEMP, BDREFEMP, BDCODFPASTERC, BDALIQRAT, BDFAP, BDSIMPLESGPS) "
              "values (1, 202001, 1, 2, 1, 1)");
    t.Execute("update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP) values (115, 'SEFIP', 115, 'TRUE') matching (BDCODIMP)");
    t.Execute("insert into KPX_FUNCOES_TFUC (BDCODPLAFUC, BDCODTFUC, BDDESCTFUC, BDCODCBO) values (1, 1, 'Operador', 784205)");
    auto col = t.Prepared("insert into KPX_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDDATAADMCOL, BDDATANASCCOL) values (1, ?, '2020-01-02', '1990-05-06')");
    auto cad = t.Prepared("insert into KPX_EMP_TCOLCON_CAD (BDCODEMP, BDCODCOL, BDREFCOL, BDNOMCOL) values (1, ?, 202001, ?)");
    auto doc = t.Prepared("insert into KPX_EMP_TCOLCON_DOCREF (BDCODEMP, BDCODCOL, BDREFCOL, BDPISCOL, BDCTPSCOL, BDSERIECTPSCOL) "
                          "values (1, ?, 202001, ?, '1234567', '00001')");
    auto fg = t.Prepared("insert into KPXF_EMP_TCOLCON_FGTSGPS (BDCODEMP, BDCODCOL, BDREFCOL, BDCATEGORIACOL, BDOCORRENCIACOL) "
                         "values (1, ?, 202001, 1, 0)");
    auto par = t.Prepared("insert into KPX_EMP_TCOLCON_PARTIDA (BDCODEMP, BDCODCOL, BDCODPLAFUC, BDCODTFUC) values (1, ?, 1, 1)");
    auto fn = t.Prepared("insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDBFGTSFN, BDBFGTS13FN, BDBINSSFN, BDINSSFN, "
                         "BDBINSS13FN, BDSALFAMFN, BDSALMATEMPFN) values (1, ?, 202603, ?, 0, ?, 0, 0, 0, 0)");
    for (int c = 1; c <= n; ++c) {
        char base[16];
        std::snprintf(base, sizeof base, "1%09d", c);
        const std::string pis = std::string(base) + pm::PisCheckDigit(base);
        const pm::Currency salario = pm::Currency::FromInteger(2000 + c % 3000);
        col->Run({c});
        cad->Run({c, "Colaborador " + std::to_string(c)});
        doc->Run({c, pis});
        fg->Run({c});
        par->Run({c});
        fn->Run({c, salario, salario});
    }
    t.Commit();
}

size_t Exporta(const fs::path& banco, const fs::path& saida) {
    pm::ConnectionSettings settings;
    settings.database = banco.string();
    pm::DbContext db(settings);
    auto mgr = pm::TExportacaoSefipDBMGR::CreateMgr(db);
    pm::TParametrosSefip p;
    p.codImp = 115;
    p.competencia = kCompetencia;
    mgr->SetParametros(p);
    const auto& linhas = mgr->getExportacao();
    std::vector<std::string> texto;
    texto.reserve(linhas.size());
    for (const auto& l : linhas) texto.push_back(l.bdREG);
    pm::TGeradorExportacao_VEK::GravaLinhas(saida, texto);
    return linhas.size();
}

// The floor: the same workers by one query, their lines formatted by hand.
size_t Piso(const fs::path& banco, const fs::path& saida) {
    pm::ConnectionSettings settings;
    settings.database = banco.string();
    pm::DbContext db(settings);
    pm::Transaction t(db.Connection(), pm::DbContext::ReadOptions());
    // The rows in force at the competence, as the views give them, and the occupation of the job.
    t.Query("select rdb$set_context('USER_SESSION', 'W_ANOMES', '202603') from rdb$database");
    pm::DbRows r = t.Query(
        "select F.BDCODCOL, F.BDBFGTSFN, D.BDPISCOL, C.BDDATAADMCOL, C.BDDATANASCCOL, A.BDNOMCOL, D.BDCTPSCOL, D.BDSERIECTPSCOL, "
        "G.BDCATEGORIACOL, coalesce((select first 1 U.BDCODCBO from KPX_EMP_TCOL_VINCDIA V join KPX_FUNCOES_TFUC U on "
        "U.BDCODPLAFUC = V.BDCODPLAFUC and U.BDCODTFUC = V.BDCODTFUC where V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = F.BDCODCOL "
        "order by V.BDDATACOL desc), (select U.BDCODCBO from KPX_EMP_TCOLCON_PARTIDA P join KPX_FUNCOES_TFUC U on "
        "U.BDCODPLAFUC = P.BDCODPLAFUC and U.BDCODTFUC = P.BDCODTFUC where P.BDCODEMP = F.BDCODEMP and P.BDCODCOL = F.BDCODCOL)) BDCODCBO "
        "from KPXF_EMP_TFOLHANORMAL F join KPX_EMP_TCOLCON C on C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL "
        "left join VW_KPX_EMP_TCOLCON_CAD A on A.BDCODEMP = F.BDCODEMP and A.BDCODCOL = F.BDCODCOL "
        "left join VW_KPX_EMP_TCOLCON_DOCREF D on D.BDCODEMP = F.BDCODEMP and D.BDCODCOL = F.BDCODCOL "
        "left join VW_KPXF_EMP_TCOLCON_FGTSGPS G on G.BDCODEMP = F.BDCODEMP and G.BDCODCOL = F.BDCODCOL "
        "where F.BDCODEMP = 1 and F.BDREFFN = ? order by D.BDPISCOL",
        {kCompetencia});
    std::ofstream out(saida, std::ios::binary);
    char linha[400];
    for (size_t i = 0; i < r.rows.size(); ++i) {
        const auto adm = r.At(i, "BDDATAADMCOL").AsDate();
        const auto nasc = r.At(i, "BDDATANASCCOL").AsDate();
        std::snprintf(linha, sizeof linha, "301%14s %14s%11s%02d%02d%04d%02d%-70.70s%011d%7s%5s%02d%02d%04d%02d%02d%04d0%04d%015lld%0180d*",
                      "11222333000181", "", r.At(i, "BDPISCOL").AsString().c_str(), adm.Day(), adm.Month(), adm.Year(),
                      r.At(i, "BDCATEGORIACOL").AsInt32(), r.At(i, "BDNOMCOL").AsString().c_str(), r.At(i, "BDCODCOL").AsInt32(),
                      r.At(i, "BDCTPSCOL").AsString().c_str(), r.At(i, "BDSERIECTPSCOL").AsString().c_str(), adm.Day(), adm.Month(),
                      adm.Year(), nasc.Day(), nasc.Month(), nasc.Year(), r.At(i, "BDCODCBO").AsInt32() / 100,
                      static_cast<long long>(r.At(i, "BDBFGTSFN").AsCurrency().ToCents()), 0);
        out << linha << "\r\n";
    }
    t.Commit();
    return r.rows.size();
}

}  // namespace

int main(int argc, char** argv) {
    int n = 10000, rodadas = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--employees") n = std::atoi(argv[i + 1]);
        else if (a == "--rounds") rodadas = std::atoi(argv[i + 1]);
    }
    const fs::path dir = fs::temp_directory_path() / ("pm-bench-sefip-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path banco = dir / "base.fdb";
    Base(banco, n);
    std::vector<double> razoes;
    bool completo = true;
    double picoExp = 0, picoPiso = 0, msExp = 0, msPiso = 0;
    for (int r = 0; r < rodadas; ++r) {
        size_t linhas = 0, piso = 0;
        ResetPeak();
        const Timing e = Measure([&] { linhas = Exporta(banco, dir / "sefip.re"); });
        picoExp = std::max(picoExp, StatusMb("VmHWM:"));
        ResetPeak();
        const Timing f = Measure([&] { piso = Piso(banco, dir / "piso.re"); });
        picoPiso = std::max(picoPiso, StatusMb("VmHWM:"));
        razoes.push_back(e.wallMs / f.wallMs);
        // A refused or partial export is no measure of the export.
        completo = completo && linhas >= piso;
        msExp = e.wallMs;
        msPiso = f.wallMs;
        std::printf("rodada %d: exportação %.0f ms (%zu linhas), piso %.0f ms (%zu linhas), razão %.2f\n", r + 1, e.wallMs, linhas,
                    f.wallMs, piso, e.wallMs / f.wallMs);
    }
    std::sort(razoes.begin(), razoes.end());
    const double mediana = razoes[razoes.size() / 2];
    std::printf("SEFIP de %d colaboradores: exportação %.0f ms, piso %.0f ms, razão mediana %.2f (limite %.1f); "
                "pico de memória exportação %.0f MB, piso %.0f MB\n",
                n, msExp, msPiso, mediana, kLimite, picoExp, picoPiso);
    fs::remove_all(dir);
    if (!completo) std::printf("a exportação escreveu menos linhas que o piso: a medida não vale\n");
    return mediana > kLimite || !completo ? 1 : 0;
}
