// Times the termination receipts of 2,000 terminations in the 1057 layout drawn by the receipt's
// own form (from the prepared datasets to the PDF file) beside the floor measured in the same run:
// pango and cairo drawing the same texts and rules at the same places, from a list made before the
// clock starts. The datasets are made as the screen makes them - the stored terminations of a
// migrated database placed into the form's fields by their groups - so that only the drawing is
// timed. Rounds alternate the two; the median of the rounds' ratios counts. Also the peak memory.
//   bench_recibo_rescisao [--terminations N (2000)] [--rounds R (3)]   files in $TMPDIR
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "ReportFloor.h"
#include "platform/core/Error.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "support/TestDatabase.h"
#include "termination/TConsultaReciboRescisao.h"
#include "termination/TLayoutReciboRescisao.h"
#include "termination/TMontaReciboRescisaoMTE.h"

namespace {

namespace fs = std::filesystem;
using namespace pm;
using bench::Measure;
using bench::Median;

// The one month of the run: the terminations, the payrolls with their items and both ends of the
// filter in main use it. The termination date in Grava, 15 March 2026, falls inside it, so a new
// month means changing that date too.
constexpr int kRef = 202603;

// One pay item and the field of the form its amount goes to. tipo is 0 on the items paid and 1 on
// those deducted, campo may repeat (codes 11 and 12 share field 56), and valor is text that
// Currency::Parse turns into an amount.
struct Verba {
    int codigo;
    const char* descricao;
    const char* classificacao;
    int tipo;
    const char* campo;  // the field of the form
    const char* valor;
};

// A dismissal without cause: the amounts of the worked case at 2.500,00.
constexpr Verba kVerbas[] = {
    {1, "Saldo de salário", "0.001.0.0.001", 0, "50", "1.250,00"},
    {700, "Aviso prévio indenizado", "0.030.0.0.700", 0, "69", "3.000,00"},
    {702, "13º salário proporcional", "0.031.0.0.702", 0, "63", "833,33"},
    {703, "Férias vencidas", "0.032.0.0.703", 0, "66", "2.500,00"},
    {704, "1/3 férias vencidas", "0.032.1.0.704", 0, "68", "833,33"},
    {707, "Férias proporcionais", "0.033.0.0.707", 0, "65", "1.666,67"},
    {11, "Horas extras 50%", "0.006.0.1.011", 0, "56", "180,00"},
    {12, "Horas extras 100%", "0.006.0.1.012", 0, "56", "90,00"},
    {301, "INSS", "9.010.0.1.001", 1, "112.1", "93,75"},
    {302, "INSS 13º salário", "9.010.0.2.001", 1, "112.2", "62,50"},
    {303, "Vale-transporte", "9.020.0.0.303", 1, "115", "45,00"},
};

// Stores the company and the items with their form fields first, then the same payroll for every
// employee. An employee takes four rows and eleven items, so 2,000 terminations come to 30,000
// inserts.
void Grava(test::TestDatabase& db, int terminacoes) {
    Transaction t(db.Context().Connection(), db.Context().WriteOptions());
    // Clears the field configuration first, so that the form's fields come only from kVerbas.
    t.Execute("delete from KPX_BASE_MTE_TCONFRESC");
    t.Execute("insert into TEMPRESAS (BDCODEMP, BDCNPJEMP) values (1, '11222333000181')");
    t.Execute("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDNOMEMP) values (1, 202001, 'Padaria Pão Quente Ltda')");
    int chave = 0;
    for (const Verba& v : kVerbas) {
        t.Execute("insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER, BDTIPOCODVER) values (?, ?, ?, ?)",
                  {v.codigo, v.descricao, v.classificacao, v.tipo});
        // Matching on the field keeps one configuration row per field: code 12 finds the row code
        // 11 made for field 56 and updates it instead of adding a second.
        t.Execute("update or insert into KPX_BASE_MTE_TCONFRESC (BDCHAVECONF, BDCLASSIFICACAO, BDDESCRICAO, BDIMPZERADO) "
                  "values (?, ?, ?, 'TRUE') matching (BDCLASSIFICACAO)",
                  {++chave, v.campo, v.descricao});
        t.Execute("insert into KPX_BASE_MTE_TVERBASCONF (BDCHAVECONF, BDCODVER) "
                  "select BDCHAVECONF, ? from KPX_BASE_MTE_TCONFRESC where BDCLASSIFICACAO = ?",
                  {v.codigo, v.campo});
    }
    for (int c = 1; c <= terminacoes; ++c) {
        t.Execute("insert into KPX_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDDATAADMCOL) values (1, ?, ?)",
                  {c, TDateTime_VEK::FromYmd(2023, 8, 16)});
        t.Execute("insert into KPX_EMP_TCOLCON_CAD (BDCODEMP, BDCODCOL, BDREFCOL, BDNOMCOL) values (1, ?, 202308, ?)",
                  {c, "Colaboradora de Número " + std::to_string(c) + " da Silva Souza"});
        t.Execute("insert into KPX_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDCODPRES, BDDATARESCISAO, BDREFRESCISAO) "
                  "values (1, ?, 1, ?, ?)",
                  {c, TDateTime_VEK::FromYmd(2026, 3, 15), kRef});
        t.Execute("insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (1, ?, ?)", {c, kRef});
        for (const Verba& v : kVerbas)
            t.Execute("insert into KPXF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values (1, ?, ?, ?, ?)",
                      {c, kRef, v.codigo, Currency::Parse(v.valor)});
    }
    // Other transactions see none of these rows before this commit.
    t.Commit();
}

// Copies assembled lines into a dataset for the report; earnings and deductions differ only in
// name and rows. Append gives the values by position, so its list must keep the order of the
// AddField calls.
std::unique_ptr<report::ReportDataset> Linhas(const char* nome, const std::vector<TLinhaReciboRescisao>& linhas) {
    auto d = std::make_unique<report::ReportDataset>(nome);
    using K = DbValue::Kind;
    // Only the first entry spells out std::pair: the list's element type is deduced from it, and
    // the braced entries after it convert to that type.
    for (auto [campo, tipo] : {std::pair("BDCODEMP", K::Integer), {"BDCODCOL", K::Integer}, {"BDCLASSIFICACAO", K::Text},
                               {"BDDESCRICAO", K::Text}, {"BDVALOR", K::Currency}, {"BDDESTACATOTAL", K::Flag}})
        d->AddField(campo, tipo);
    for (const auto& l : linhas)
        d->Append({l.BDCODEMP, l.BDCODCOL, l.BDCLASSIFICACAO, l.BDDESCRICAO, l.BDVALOR, l.BDDESTACATOTAL});
    return d;
}

}  // namespace

int main(int argc, char** argv) try {
    int terminacoes = 2000, rounds = 3;
    // Options come in pairs of name and number. atoi gives 0 for text that is no number, which
    // fails the test above zero and ends in the usage error, as an unknown name does.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--terminations" && value > 0) terminacoes = value;
        else if (option == "--rounds" && value > 0) rounds = value;
        else throw Error("uso: bench_recibo_rescisao [--terminations N] [--rounds R]");
    }
    const fs::path pasta = fs::temp_directory_path() / ("bench_recibo_rescisao_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    test::TestDatabase db;
    Grava(db, terminacoes);

    TConsultaReciboRescisao consulta(db.Context());
    TInconsistencias_VEK inconsistencias(nullptr);
    TMontaReciboRescisaoMTE monta(consulta, inconsistencias);
    TFiltrosReciboRescisao f;
    f.refIni = f.refFim = kRef;
    double montagem = 0;
    DbRows cabecalho;
    // The query and the assembly are timed apart from the rounds: their cpu time is printed but
    // enters no ratio. The lambda captures by reference, so their results remain for the datasets
    // below.
    montagem = Measure([&] {
        cabecalho = consulta.GetSQlRelReciboRescisao(f);
        monta.pMontaDaoEventosMTE(f, {});
    }).cpuMs;
    report::ReportDataset dados("Dados");
    dados.Load(cabecalho);
    auto proventos = Linhas("Dados Proventos", monta.Proventos());
    auto descontos = Linhas("Dados Descontos", monta.Descontos());
    report::ReportDataset liquido("Liquido_Rescisao");
    liquido.AddField("BDCODEMP", DbValue::Kind::Integer);
    liquido.AddField("BDCODCOL", DbValue::Kind::Integer);
    liquido.AddField("BDLIQUIDO", DbValue::Kind::Currency);
    for (const auto& [chave, valor] : monta.Liquidos()) liquido.Append({chave.first, chave.second, valor});
    report::Report r;
    // The three detail sets are ordered and linked by company and employee, so that with the
    // header at company 1, employee 7, they give that employee's lines and net amount.
    for (report::ReportDataset* d : {proventos.get(), descontos.get(), &liquido}) {
        d->SetIndexFieldNames("BDCODEMP;BDCODCOL");
        d->SetMaster(&dados, "BDCODEMP;BDCODCOL", "BDCODEMP;BDCODCOL");
        r.AddDataset(*d);
    }
    r.AddDataset(dados);
    // Answers five names with fixed texts, the same on each receipt, and nullopt for any other
    // name.
    r.SetValueProvider([&](std::string_view nome) -> std::optional<DbValue> {
        if (nome == "NOMERESPONSAVEL") return DbValue(std::string("Padaria Pão Quente Ltda"));
        if (nome == "CPFRESPONSAVEL") return DbValue(std::string("CNPJ: 11222333000181"));
        if (nome == "BDTIPOAVISOPREVIO") return DbValue(std::string("Indenizado"));
        if (nome == "ENTIDADE_SINDICATO") return DbValue(std::string("999.000.000.00000-3"));
        if (nome == "CNPJ_SINDICATO") return DbValue(std::string("37.115.367/0035-00 - Ministério do Trabalho e Emprego - MTE"));
        return std::nullopt;
    });
    // What the receipt screen answers the template.
    r.AddFunction("GetTitulo", "function GetTitulo:String", "Rescisão", "Título",
                  [](const std::vector<DbValue>&) { return DbValue(std::string(TLayoutReciboRescisao::kTitulo)); });
    r.AddFunction("MaiorRemuneracaoToString", "function MaiorRemuneracaoToString:String", "Rescisão", "Remuneração",
                  [](const std::vector<DbValue>&) { return DbValue(std::string("3.000,00")); });
    TLayoutReciboRescisao::MontaMTE(r, true, false, TLayoutReciboRescisao::TTermos());

    std::vector<bench::FloorFont> fonts;
    // One preparation outside the clock supplies the floor's pages, so its time holds the drawing
    // alone. The pages and fonts come from the same call and go to DrawFloor together.
    const std::vector<bench::FloorPage> floorPages = bench::FloorPages(report::ReportEngine(r).Prepare(), fonts);
    std::vector<double> relatorio, piso, razoes;
    for (int round = 0; round < rounds; ++round) {
        // The receipts' time covers both preparing the pages and writing the PDF. Each round
        // writes to the same two file names.
        const bench::Timing t = Measure([&] { report::WritePdf(report::ReportEngine(r).Prepare(), pasta / "recibos.pdf"); });
        const bench::Timing p = Measure([&] { bench::DrawFloor(floorPages, fonts, pasta / "piso.pdf"); });
        relatorio.push_back(t.cpuMs);
        piso.push_back(p.cpuMs);
        // Dividing within the round lets a slow spell of the machine weigh on both times: 900 ms
        // over 600 ms gives 1.50, whatever the other rounds took.
        razoes.push_back(t.cpuMs / p.cpuMs);
        std::printf("  round %d: receipts %.0f ms cpu (%.0f wall), floor %.0f ms cpu (%.0f wall), ratio %.2f\n", round + 1,
                    t.cpuMs, t.wallMs, p.cpuMs, p.wallMs, razoes.back());
    }
    // With ratios of 1.40, 1.70 and 1.45 the result is 1.45, so one disturbed round does not
    // decide it.
    const double razao = Median(razoes);
    std::printf("terminations %d, lines %zu + %zu (assembly %.0f ms cpu), pages %zu, PDF %.1f MB; median cpu: receipts %.0f ms, "
                "floor %.0f ms; median of the rounds' ratios %.2f (target 1.50); peak memory %.0f MB\n",
                terminacoes, monta.Proventos().size(), monta.Descontos().size(), montagem, floorPages.size(),
                fs::file_size(pasta / "recibos.pdf") / 1e6, Median(relatorio), Median(piso), razao, bench::PeakResidentMb());
    fs::remove_all(pasta);
    // 0 means the target is met, 1.50 itself included; 2 means it is exceeded, kept apart from the
    // 1 of a failed run.
    return razao <= 1.5 ? 0 : 2;
} catch (const std::exception& e) {
    // The handler belongs to the whole of main, so main's locals, the test database among them,
    // are already destroyed here.
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
}
