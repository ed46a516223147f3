// Times the import of an FGTS Digital worker report of N workers into a table already holding N
// rows of the month before, beside the engine's floor measured in the same run: the same rows
// inserted by prepared inserts in one transaction (the import writes each file in one).
//   bench_importacao_fgts_digital [--employees N: workers (1000 and 10000; 20000 asked)] [--rounds R (5)]
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchHost.h"
#include "PayrollBench.h"
#include "obligations/monthly/TImportacaoFGTSDigitalCSVDBMgr.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Error.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TComponent.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace {

constexpr const char* kCnpj = "11222333000181";
constexpr int kMes = 202403;

// The nine digits handed to MakeCpf come from the employee number itself: 7 gives 100000007. A
// number gives the same CPF on both calls, which is what lets the report's lines meet the
// employees stored by prepara.
std::string Cpf(int colaborador) {
    std::string base = std::to_string(100000000 + colaborador);
    return pm::MakeCpf(base.substr(base.size() - 9));
}

// Fields follow the 18 columns of the header written in importa; only the worker and the month
// change from line to line. The month is padded by hand, so 202403 becomes 03/2024, and amounts
// use the Brazilian form, as in 3.000,00.
std::string Linha(int colaborador, int competencia) {
    const std::string mes =
        std::string(competencia % 100 < 10 ? "0" : "") + std::to_string(competencia % 100) + "/" + std::to_string(competencia / 100);
    return "\"" + pm::MaskCpf(Cpf(colaborador)) + "\";\"Colaborador " + std::to_string(colaborador) + "\";\"" +
           std::to_string(colaborador) + "\";101;01/03/2023;11.222.333/0001-81;Sem Tomador;" + mes + ";" + mes +
           ";20/04/2024;Mensal;3.000,00;240,00;0,00;0,00;0,00;240,00;eSocial;";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pm::bench;
    namespace fs = std::filesystem;
    // Set by prepara and read by importa. It holds the right size because the base of a size is
    // made before its rounds are run.
    int trabalhadores = 0;
    const auto prepara = [&](pm::Transaction& t, int n, int) {
        trabalhadores = n;
        // The same CNPJ that the report's lines carry masked as 11.222.333/0001-81.
        t.Execute("insert into TEMPRESAS (BDCODEMP, BDCNPJEMP) values (1, ?)", {kCnpj});
        t.Execute("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDNOMEMP) values (1, 202001, 'Padaria Central')");
        // CPF, registration and admission date repeat what Linha writes for the same number, so a
        // change on one side has to be made on the other.
        auto colaborador = t.Prepared(
            "insert into KPX_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDCONTRCOL, BDCPFCOL, BDMATRICULA, BDMATRICULASEMVINC, "
            "BDDATAADMCOL) values (1, ?, 0, ?, ?, ?, date '2023-03-01')");
        auto categoria = t.Prepared(
            "insert into KPXF_EMP_TCOLCON_FGTSGPS (BDCODEMP, BDCODCOL, BDREFCOL, BDCATEGORIAESOCIAL) values (1, ?, 202001, 101)");
        // The month before, as an earlier import left it.
        auto anterior = t.Prepared(
            "insert into KPXF_EMP_FGTSDIG_TRAB (BDCODEMP, BDCNPJEMP, BDNOMEMP, BDCODCOL, BDCPFCOL, BDCOMPAPU, BDTIPODEP, "
            "BDBASEREMUNTOTAL, BDVALORFGTS) values (1, '11.222.333/0001-81', 'Padaria Central', ?, ?, 202402, 'Mensal', "
            "3000, 240)");
        for (int c = 1; c <= n; ++c) {
            const std::string cpf = Cpf(c), matricula = std::to_string(c);
            colaborador->Execute({c, cpf, matricula, matricula});
            categoria->Execute({c});
            // This table takes the CPF masked, while the employee's own row has it bare.
            anterior->Execute({c, pm::MaskCpf(cpf)});
        }
    };
    const auto importa = [&](const fs::path& database) {
        const fs::path pasta = database.parent_path() / "relatorios";
        fs::create_directories(pasta);
        {
            // The block closes the stream, and so flushes its last lines, before the import reads
            // the folder. Binary mode keeps the CRLF line ends as written.
            std::ofstream csv(pasta / "A_Trabalhadores.csv", std::ios::binary);
            csv << "CPF;Nome;Matrícula;Categoria;Data de Admissão;Empregador;Tomador;Competência Apuração;Competência "
                   "Referência;Vencimento;Tipo de Depósito;Base;Valor;Juros;Atualização;Multa;Total;Origem\r\n";
            for (int c = 1; c <= trabalhadores; ++c) csv << Linha(c, kMes) << "\r\n";
        }
        BenchHost host(database, kMes);
        PayrollRun result;
        // Start and peak are taken with the CSV written and the host up, so the growth between
        // them belongs to the import.
        ResetPeak();
        result.startMb = StatusMb("VmRSS:");
        int anotadas = 0;
        result.timing = Measure([&] {
            pm::TImportacaoFGTSDigitalCSVDBMgr importacao(host.Db(), &host.App());
            auto* lista = pm::Create<pm::TInconsistencias_VEK>(&host.App());
            importacao.SetInconsistencias_VEK(lista);
            importacao.SetArquivo(pasta);
            importacao.Execute();
            // Counted before the list is freed, since the check after the timing needs the number.
            anotadas = static_cast<int>(lista->Textos().size());
            lista->Free();
        });
        result.peakMb = StatusMb("VmHWM:");
        pm::Transaction t(host.Db().Connection(), pm::DbContext::ReadOptions());
        // The month filter leaves out the 202402 rows put in by prepara, and the second condition
        // counts only rows tied to an employee number.
        const int gravadas = t.Query("select count(*) from KPXF_EMP_FGTSDIG_TRAB where BDCOMPAPU = ? and BDCODCOL > 0", {kMes})
                                 .rows.at(0)[0].AsInt32();
        // The time of an import that stored too few rows or noted inconsistencies would mean
        // nothing, so either one ends the benchmark with an error.
        if (gravadas != trabalhadores || anotadas != 0)
            throw pm::Error("a importação gravou " + std::to_string(gravadas) + " de " + std::to_string(trabalhadores) +
                            " trabalhadores, com " + std::to_string(anotadas) + " inconsistências");
        result.calculated = gravadas;
        fs::remove_all(pasta);
        return result;
    };
    return PayrollBenchMain(argc, argv, "bench_importacao_fgts_digital", "importação do relatório FGTS Digital", importa, kMes,
                            prepara);
}
