// Times the employer-portal export of 5,000 emergency-programme agreements through its screen (as
// a task runs it, no question asked), beside its floor in the same run: the same lines written
// from one query that joins each agreement with its three months of INSS bases, and the same
// records inserted by one prepared insert in one transaction. Each round runs both on fresh copies
// of one database, in turns; the ratio is the median of the rounds' (wall time; the processor
// time's beside it). Ends with 1 above 1.5x, or when a round leaves the process holding more than
// 10 MB above what the first one left.
//   bench_empregador_web [--agreements N (5000)] [--rounds R (5)]      databases in $TMPDIR
#include <fmt/format.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "BenchTiming.h"
#include "PayrollBench.h"
#include "obligations/monthly/RegrasEmpregadorWeb.h"
#include "obligations/monthly/TfrExportacaoEmpregadorWeb.h"
#include "platform/core/Error.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace fs = std::filesystem;
using namespace pm;
using namespace pm::bench;

namespace {

// Fills the model database with company 1 and workers 1 to acordos, each with one row in every
// worker table written here and three INSS months. The values are chosen so that every agreement
// passes the filters of the floor's query, which makes the expected count equal to acordos. The
// commit is left to the caller.
void Base(Transaction& t, int acordos) {
    t.Execute("insert into TEMPRESAS (BDCODEMP, BDCNPJEMP) values (1, '11222333000181')");
    t.Execute("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDNOMEMP) values (1, 201901, 'Metalúrgica Aurora')");
    t.Execute("insert into KPX_BASE_TCLASSE (BDCODCLA, BDDESCCLA, BDGRUPOCLA) values (1, 'Empregado', 1)");
    t.Execute("update or insert into TBANCOS (BDCODBAN, BDNOMBAN) values (1, 'Banco') matching (BDCODBAN)");
    t.Execute("update or insert into TBANCOS_AG (BDCODBAN, BDCODAG, BDCODAGBAN, BDCODAGBANDV) values (1, 1234, '1234', '5') matching (BDCODBAN, BDCODAG)");
    // One statement per table is prepared ahead of the loop, so its text is compiled once and the
    // loop only binds values.
    auto colcon = t.Prepared(
        "insert into KPX_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDCPFCOL, BDDATAADMCOL, BDDATANASCCOL) values (1, ?, ?, '2019-01-10', '1990-03-01')");
    auto cad = t.Prepared("insert into KPX_EMP_TCOLCON_CAD (BDCODEMP, BDCODCOL, BDREFCOL, BDNOMCOL) values (1, ?, 201901, ?)");
    auto doc = t.Prepared("insert into KPX_EMP_TCOLCON_DOCREF (BDCODEMP, BDCODCOL, BDREFCOL, BDPISCOL) values (1, ?, 201901, ?)");
    // Category 101 matters: the floor's query leaves out category 111, and a worker without a row
    // here would drop out too, because a null fails the <> test.
    auto fgts = t.Prepared("insert into KPXF_EMP_TCOLCON_FGTSGPS (BDCODEMP, BDCODCOL, BDREFCOL, BDCATEGORIAESOCIAL) values (1, ?, 201901, 101)");
    // Class 1 was inserted above with group 1, so it passes the query's test that the group is not
    // 4.
    auto vinc = t.Prepared("insert into KPX_EMP_TCOLCON_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODCLA) values (1, ?, 201901, 1)");
    auto banco = t.Prepared("insert into KPXF_EMP_TCOLCON_BANCO (BDCODEMP, BDCODCOL, BDREFCOL, BDTIPOCTACOL, BDCODFEBRABAN, BDCODAGBAN, "
                            "BDCTADEPCOL, BDDIGCTADEPCOL) values (1, ?, 201901, 1, 1, 1234, '98765', '4')");
    // Every agreement starts on 2020-06-01, inside the June 2020 range that both the screen and
    // the floor's query ask for. Only the start date is matched there, so an end in July does no
    // harm.
    auto reducao = t.Prepared("insert into KPX_EMP_TREDUCAOCOL (BDCODEMP, BDCODCOL, BDCODREDSAL, BDDATAINIREDSAL, BDDATAFIMREDSAL, "
                              "BDPERCREDSAL) values (1, ?, 1, '2020-06-01', '2020-07-30', 50)");
    auto ficha = t.Prepared("insert into KPXF_EMP_TFICHAINSS (BDCODEMP, BDCODCOL, BDREF_FINSS, BDBINSSN_FINSS) values (1, ?, ?, ?)");
    for (int c = 1; c <= acordos; ++c) {
        // Adding the code to an eleven-digit base gives each worker a distinct number of fixed
        // width: worker 1 gets 10000000001. It serves as both the CPF and the PIS, and its check
        // digits are not computed.
        const std::string digitos = fmt::format("{:011}", 10000000000LL + c);
        colcon->Execute({c, digitos});
        cad->Execute({c, fmt::format("Colaborador {:05}", c)});
        doc->Execute({c, digitos});
        fgts->Execute({c});
        vinc->Execute({c});
        banco->Execute({c});
        reducao->Execute({c});
        // The month is added to the cents so that a worker's three bases differ: worker 1 gets
        // 1500.04 for 202003, 1500.05 for 202004 and 1500.06 for 202005.
        for (int ref : {202003, 202004, 202005}) ficha->Execute({c, ref, Currency::FromCents(150000 + c + ref % 100)});
    }
}

// The floor: one query that selects the same agreements by the same tables and rules with each
// one's three bases, the lines formatted and written, the records written by one prepared statement.
Timing Piso(const fs::path& banco, const fs::path& pasta) {
    // The connection is opened before the measurement, as the export's host is, so neither side is
    // charged for connecting.
    ConnectionSettings settings;
    settings.database = banco.string();
    DbContext db(settings);
    // The measured work runs from the start of the transaction to its commit, with the query, the
    // formatting, the inserts and the file in between.
    return Measure([&] {
        Transaction t(db.Connection(), db.WriteOptions());
        // the same agreements by the same rules (the rows in force, the workers left out), with their bases
        const DbRows rows = t.Query(
            "select A.BDCODCOL, E.BDCNPJEMP, C.BDDATAADMCOL, C.BDCPFCOL, D.BDPISCOL, N.BDNOMCOL, C.BDDATANASCCOL, A.BDDATAINIREDSAL, "
            "A.BDDATAFIMREDSAL, AG.BDCODAGBAN, AG.BDCODAGBANDV, B.BDCTADEPCOL, B.BDDIGCTADEPCOL, B.BDTIPOCTACOL, "
            "(select F.BDBINSSN_FINSS from KPXF_EMP_TFICHAINSS F where F.BDCODEMP = A.BDCODEMP and F.BDCODCOL = A.BDCODCOL and F.BDREF_FINSS = 202005), "
            "(select F.BDBINSSN_FINSS from KPXF_EMP_TFICHAINSS F where F.BDCODEMP = A.BDCODEMP and F.BDCODCOL = A.BDCODCOL and F.BDREF_FINSS = 202004), "
            "(select F.BDBINSSN_FINSS from KPXF_EMP_TFICHAINSS F where F.BDCODEMP = A.BDCODEMP and F.BDCODCOL = A.BDCODCOL and F.BDREF_FINSS = 202003), "
            "PA.BDNOMMAECOL "
            "from KPX_EMP_TREDUCAOCOL A join TEMPRESAS E on E.BDCODEMP = A.BDCODEMP "
            "join KPX_EMP_TCOLCON C on C.BDCODEMP = A.BDCODEMP and C.BDCODCOL = A.BDCODCOL "
            "join VW_EMPRESAS_REF_ATUAL ER on ER.BDCODEMP = A.BDCODEMP "
            "left join VW_KPX_EMP_TCOLCON_DOCREF D on D.BDCODEMP = A.BDCODEMP and D.BDCODCOL = A.BDCODCOL "
            "left join VW_KPX_EMP_TCOLCON_CAD N on N.BDCODEMP = A.BDCODEMP and N.BDCODCOL = A.BDCODCOL "
            "left join KPX_EMP_TCOL_PARENT PA on PA.BDCODEMP = A.BDCODEMP and PA.BDCODCOL = A.BDCODCOL "
            "left join VW_KPXF_EMP_TCOLCON_BANCO B on B.BDCODEMP = A.BDCODEMP and B.BDCODCOL = A.BDCODCOL "
            "left join TBANCOS_AG AG on AG.BDCODBAN = B.BDCODFEBRABAN and AG.BDCODAG = B.BDCODAGBAN "
            "left join VW_KPXF_EMP_TCOLCON_FGTSGPS G on G.BDCODEMP = A.BDCODEMP and G.BDCODCOL = A.BDCODCOL "
            "left join VW_KPXF_BASE_TEMPGPS EG on EG.BDCODEMP = A.BDCODEMP "
            "left join KPX_BASE_TFPAS_TERCEIROS FP on FP.BDCODFPASTERC = EG.BDCODFPASTERC "
            "left join VW_KPX_EMP_TCOLCON_VINC V on V.BDCODEMP = A.BDCODEMP and V.BDCODCOL = A.BDCODCOL "
            "left join KPX_BASE_TCLASSE CL on CL.BDCODCLA = V.BDCODCLA "
            "left join KPX_EMP_TCOL_HIST H on H.BDCODEMP = A.BDCODEMP and H.BDCODCOL = A.BDCODCOL "
            "where A.BDDATAINIREDSAL between '2020-06-01' and '2020-06-30' and G.BDCATEGORIAESOCIAL <> 111 and CL.BDGRUPOCLA <> 4 "
            "and H.BDDATAAPOSENTADORIA is null and (FP.BDFPAS is null or FP.BDFPAS <> 868) and C.BDDATAADMCOL <= '2021-04-28' order by 1");
        // The heading line comes first, ahead of one line per agreement.
        std::vector<std::string> linhas{empregadorweb::Linha(empregadorweb::Titulos(0))};
        // the same record as the export keeps, every column, replacing an earlier export of the agreement
        auto insere = t.Prepared(
            "update or insert into KPX_BASE_TEMPREGADORWEB_EXP (BDCODEMP, BDCODCOL, BDTIPOINSCRICAO, BDTIPOADESAO, BDDIASDURACAO, BDTIPOCONTA, "
            "BDDATAEXP, BDDATAADM, BDDATANASC, BDDATAACORDO, BDHORAEXP, BDINSCRICAO, BDCNO, BDCPF, BDPIS, BDNOME, BDNOMEMAE, BDCODBANCO, "
            "BDAGENCIA, BDDVAGENCIA, BDCONTA, BDDVCONTA, BDARQUIVO, BDPERCREDUCAO, BDULTSALARIO, BDPENSALARIO, BDANTSALARIO, "
            "BDDATAANTECIPACAO, BDTIPOARQUIVO) values (1, ?, 1, 1, ?, ?, current_date, ?, ?, ?, current_time, ?, '', ?, ?, ?, ?, '1', ?, "
            "?, ?, ?, ?, 50, ?, ?, ?, null, 0) matching (BDCODEMP, BDCODCOL, BDDATAACORDO)");
        // The full path is needed before the loop, since each record stores the name of the file
        // it was exported to.
        const std::string arquivo = (pasta / empregadorweb::NomeArquivo(1, false)).string();
        // Columns are read by their position in the select: 0 to 13 are the agreement, worker and
        // bank data, 14 to 16 the bases of May, April and March in that order, and 17 the mother's
        // name. A change in the select list must be carried into both uses below.
        for (const DbRow& r : rows.rows) {
            const std::string dias = empregadorweb::DiasDuracao(r[7].AsDate(), r[8].AsDate());
            // Base writes no parent rows, so the left join leaves column 17 null. The file then
            // shows a fixed text, while the record below keeps the null.
            linhas.push_back(empregadorweb::Linha({"1", r[1].AsString(), "", r[2].AsDate().ToString(), r[3].AsString(), r[4].AsString(),
                                                   r[5].AsString(), r[17].IsNull() ? "Não informado" : r[17].AsString(), r[6].AsDate().ToString(), "1",
                                                   r[7].AsDate().ToString(), "50", dias, "1", r[9].AsString(), r[10].AsString(),
                                                   r[11].AsString(), r[12].AsString(), r[13].AsString(),
                                                   empregadorweb::DigitosValor(r[14].AsCurrency()),
                                                   empregadorweb::DigitosValor(r[15].AsCurrency()),
                                                   empregadorweb::DigitosValor(r[16].AsCurrency())}));
            // The nineteen values follow the order of the question marks in the prepared text, not
            // the order of the select. The remaining columns are constants in that text.
            insere->Execute({r[0], std::stoi(dias), r[13], r[2], r[6], r[7], r[1], r[3], r[4], r[5], r[17], r[9], r[10], r[11], r[12],
                             arquivo, r[14], r[15], r[16]});
        }
        // The temporary stream is closed at the end of this statement, so writing out its buffer
        // falls inside the measured time.
        std::ofstream(arquivo, std::ios::binary) << empregadorweb::Conteudo(linhas);
        t.Commit();
    });
}

// Runs the export through its screen on one copy of the database and returns the time of the OK
// click alone. The peak and the final resident memory go out through picoMb and fimMb. It throws
// when the export did not produce exactly one file and acordos records, since a run that did less
// work would give a meaningless ratio.
Timing Exporta(const fs::path& banco, const fs::path& pasta, double& picoMb, double& fimMb, int acordos) {
    // Declared outside the block so that the result outlives the host, which must be gone before
    // the final memory is read.
    Timing timing;
    {
        BenchHost host(banco);
        host.DialogsUnattended();
        auto* tela = pm::Create<TfrExportacaoEmpregadorWeb>(&host.App());
        tela->Show();
        tela->edCodEmp->SetText("1");
        tela->edArquivo->SetText(pasta.string());
        tela->edDataInicial->SetData(TDateTime_VEK::FromYmd(2020, 6, 1));
        tela->edDataFinal->SetData(TDateTime_VEK::FromYmd(2020, 6, 30));
        // Reset after the screen is open, so that the peak belongs to the click. It still includes
        // whatever the process already held in memory at this point.
        ResetPeak();
        timing = Measure([&] { tela->spOKClick(tela); });
        picoMb = StatusMb("VmHWM:");
        if (tela->ArquivosGerados().size() != 1) throw Error("a exportação não gravou o arquivo");
        host.App().DestroyComponent(tela);
        // The model has no export records when it is copied, so the whole table is this run's work
        // and its count can be compared directly with acordos.
        Transaction t(host.Db().Connection(), DbContext::ReadOptions());
        const auto gravados = t.Query("select count(*) from KPX_BASE_TEMPREGADORWEB_EXP").rows.at(0).at(0).AsInt64();
        t.Commit();
        if (gravados != acordos) throw Error("a exportação gravou " + std::to_string(gravados) + " registros");
    }
    // Read after the block has destroyed the host, so the figure is what the process still holds
    // once the screen and its connection are gone.
    fimMb = StatusMb("VmRSS:");
    return timing;
}

}  // namespace

int main(int argc, char** argv) {
    int acordos = 5000, rodadas = 5;
    // Arguments are taken in pairs of name and value; a last argument without a value is not read,
    // and an unknown name is passed over.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--agreements") == 0) acordos = std::stoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--rounds") == 0) rodadas = std::stoi(argv[i + 1]);
    }
    // The process id in the name keeps two runs at the same time from sharing files.
    const fs::path pasta = fs::temp_directory_path() / fmt::format("bench_empregador_web_{}", getpid());
    fs::create_directories(pasta);
    const fs::path modelo = pasta / "modelo.fdb";
    {
        // The block ends the transaction and closes the attachment before the rounds copy the
        // file, because a database copied while open could lack pages not yet written.
        Attachment db = NewDatabase(modelo);
        Transaction t(db);
        Base(t, acordos);
        t.Commit();
    }
    std::vector<double> razoes, razoesWall;
    double pior = 0, picoMaior = 0, inicio = 0;
    for (int r = 0; r < rodadas; ++r) {
        // Each side has its own database and output folder, so the records and file of one never
        // meet those of the other.
        const fs::path a = pasta / "a.fdb", b = pasta / "b.fdb", saidaA = pasta / "a", saidaB = pasta / "b";
        for (const auto& p : {saidaA, saidaB}) fs::create_directories(p);
        fs::copy_file(modelo, a, fs::copy_options::overwrite_existing);
        fs::copy_file(modelo, b, fs::copy_options::overwrite_existing);
        double pico = 0, fim = 0;
        const Timing exportacao = Exporta(a, saidaA, pico, fim, acordos);
        const Timing piso = Piso(b, saidaB);
        // The ratio is taken within a round, so a slow spell of the machine tends to weigh on both
        // of its terms.
        razoes.push_back(exportacao.cpuMs / piso.cpuMs);
        razoesWall.push_back(exportacao.wallMs / piso.wallMs);
        picoMaior = std::max(picoMaior, pico);
        // what the first round leaves is the engine's cache of the pages; a round after it adds nothing
        if (r == 0) inicio = fim;
        // The first round compares with itself and gives 0. If three rounds ended at 180, 183 and
        // 181 MB, pior would be 3.
        pior = std::max(pior, fim - inicio);
        std::cout << fmt::format("rodada {}: exportação {:.0f} ms (cpu {:.0f}), piso {:.0f} ms (cpu {:.0f}), razão CPU {:.2f} (parede {:.2f}), pico {:.1f} MB\n",
                                 r + 1, exportacao.wallMs, exportacao.cpuMs, piso.wallMs, piso.cpuMs, razoes.back(), razoesWall.back(), pico);
        fs::remove(a);
        fs::remove(b);
    }
    // The two lists are sorted apart, so the printed CPU and wall medians may come from different
    // rounds.
    std::sort(razoes.begin(), razoes.end());
    std::sort(razoesWall.begin(), razoesWall.end());
    // With five rounds this is index 2, the middle one; with an even number it is the upper of the
    // two middle values.
    const double mediana = razoesWall[razoesWall.size() / 2];
    std::cout << fmt::format("{} acordos: razão mediana {:.2f} (alvo 1.5; CPU {:.2f}), pico {:.1f} MB, retido entre rodadas {:.1f} MB "
                             "(alvo 10)\n",
                             acordos, mediana, razoes[razoes.size() / 2], picoMaior, pior);
    // Setting the variable to any value, even an empty one, keeps the model and the exported
    // files. The round copies are already removed.
    if (std::getenv("PM_BENCH_KEEP") == nullptr) fs::remove_all(pasta);
    // Wall time decides the exit code; the CPU ratio and the peak are only printed. Both limits
    // are inclusive.
    return mediana <= 1.5 && pior <= 10 ? 0 : 1;
}
