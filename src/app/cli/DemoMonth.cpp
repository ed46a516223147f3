#include "app/cli/DemoMonth.h"

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <vector>

#include "app/cli/DbCommands.h"
#include "app/cli/DemoDocumentos.h"
#include "app/cli/DemoESocial.h"
#include "app/cli/DemoDataCommand.h"
#include "app/cli/UnattendedProcess.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/CalculaFolhaMes.h"
#include "platform/paycontrols/rescisao/SaldoFGTSRescisao.h"
#include "platform/paycontrols/statutory/FgtsDeposit.h"
#include "platform/paycontrols/verbas/TPlanLancMGR.h"
#include "platform/staff/contract/TRHCOLAB_CONTR.h"
#include "platform/staff/demo/DemoData.h"
#include "termination/TManutencaoRescisao.h"

namespace pm::cli {

namespace {

constexpr const char* kCalculoGeral = "TfrCalculoGeralFolhaNormal";
constexpr const char* kReciboFolha = "TfrRelatorioReciboFolha";
// The slips of the whole month in one PDF, then one PDF per employee.
const std::vector<std::string> kSaidasRecibo = {"spExportaPDF", "spExportaPDFColaborador"};
constexpr const char* kPastaRecibos = "recibos";
// Beside the slips' folder: the guides, files and reports of the month, and its eSocial events.
constexpr const char* kPastaDocumentos = "documentos";
constexpr const char* kPastaESocial = "esocial";

// Pay items of the shipped register the demo month is entered with.
constexpr int kComissoes = 10;
constexpr int kHorasExtras50 = 40;
constexpr int kFaltas = 50;
constexpr int kPensaoAlimenticia = 60;
constexpr int kEmprestimoConsignado = 61;

// The month's entries by employee code: a reference (hours, days) or a value. The codes skip the
// partner, the apprentice, the termination, the leave and the admission of the demo company.
struct TLancamentoDemo {
    int colaborador;
    int verba;
    const char* referencia;
    const char* valor;
};
constexpr TLancamentoDemo kLancamentos[] = {
    {6, kHorasExtras50, "12,00", "0"},   {10, kHorasExtras50, "8,00", "0"},  {13, kHorasExtras50, "20,00", "0"},
    {7, kFaltas, "2,00", "0"},           {14, kFaltas, "1,00", "0"},         {8, kComissoes, "0", "1250,00"},
    {16, kComissoes, "0", "2480,00"},    {9, kPensaoAlimenticia, "0", "450,00"},
};

// The consigned loan: its instalment of the month is deducted as the eSocial import of the
// worker's credit enters it, beside the contract it belongs to.
constexpr int kColaboradorConsignado = 11;
constexpr const char* kParcelaConsignado = "380,00";
constexpr int kParcelasConsignado = 24;
constexpr int kParcelaDoMes = 3;
constexpr int kTipoImportacaoESocial = 260;

// Entries are dated the 15th, after the admission inside the month.
constexpr int kDiaLancamento = 14;

std::set<int> Colaboradores(Transaction& t, int empresa) {
    std::set<int> codigos;
    for (const DbRow& row : t.Query("select BDCODCOL from KPX_EMP_TCOLCON where BDCODEMP = ?", {empresa}).rows)
        codigos.insert(row[0].AsInt32());
    return codigos;
}

void Consignado(Transaction& t, int empresa, TReferencia_VEK mes, const TDateTime_VEK& data) {
    const Currency parcela = Currency::Parse(kParcelaConsignado);
    const TReferencia_VEK primeira = mes.AddMonths(1 - kParcelaDoMes);
    const TReferencia_VEK ultima = primeira.AddMonths(kParcelasConsignado - 1);
    t.Execute("update or insert into KPX_EMP_TPARCELAMENTOS (BDCODEMP, BDCODCOL, BDCODPARC, BDCONTRATOPAR, BDCODBAN, "
              "BDNOMBAN, BDECONSIGNADO, BDDATAINI, BDDATAFIM, BDREFINIPAR, BDREFFIMPAR, BDTOTALPAR, BDVALORPAR, BDVALOREMP, "
              "BDVALORLIB) values (?, ?, 1, ?, 1, ?, 'TRUE', ?, ?, ?, ?, ?, ?, ?, ?) matching (BDCODEMP, BDCODCOL, BDCODPARC)",
              {empresa, kColaboradorConsignado, "CT-" + std::to_string(primeira.GetAnoMesDB()), "Banco de demonstração",
               primeira.GetPriDiaToDate(), ultima.GetUltDiaToDate(), primeira.GetAnoMesDB(), ultima.GetAnoMesDB(),
               kParcelasConsignado, parcela, parcela * kParcelasConsignado, parcela * (kParcelasConsignado - 2)});
    t.Execute("update or insert into KPX_EMP_TPARCELAMENTOS_ITENS (BDCODEMP, BDCODCOL, BDCODPARC, BDREFPI, BDPARCELAPI, "
              "BDVALORPI) values (?, ?, 1, ?, ?, ?) matching (BDCODEMP, BDCODCOL, BDCODPARC, BDREFPI, BDPARCELAPI)",
              {empresa, kColaboradorConsignado, mes.GetAnoMesDB(), kParcelaDoMes, parcela});
    t.Execute("insert into KPXF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDCODVER, BDDATALANC, BDCOMPLANC, BDREFLANC, BDVALLANC, "
              "BDCODTIPO, BDCONTRCOL) values (?, ?, ?, ?, ?, 0, ?, ?, (select C.BDCONTRCOL from KPX_EMP_TCOLCON C where "
              "C.BDCODEMP = ? and C.BDCODCOL = ?))",
              {empresa, kColaboradorConsignado, kEmprestimoConsignado, data, mes.GetAnoMesDB(), parcela,
               kTipoImportacaoESocial, empresa, kColaboradorConsignado});
}

// The month's entries, when it has none yet: a database worked on since keeps what was typed.
// Returns how many were written.
int LancaMes(DbContext& db, Transaction& t, const TDemoEmpresa& demo) {
    const int mes = demo.competencia.GetAnoMesDB();
    if (t.Query("select first 1 1 from KPXF_EMP_TPLANLANC where BDCODEMP = ? and BDCOMPLANC = ?", {demo.empresa, mes}).rows.size() > 0)
        return 0;
    const std::set<int> colaboradores = Colaboradores(t, demo.empresa);
    const TDateTime_VEK data = demo.competencia.GetPriDiaToDate().AddDays(kDiaLancamento);
    TPlanLancMGR planilha(db, nullptr, false);
    int escritos = 0;
    for (const TLancamentoDemo& l : kLancamentos) {
        if (!colaboradores.count(l.colaborador)) continue;
        TLancamentoPlanilha lancamento;
        lancamento.empresa = demo.empresa;
        lancamento.colaborador = l.colaborador;
        lancamento.verba = l.verba;
        lancamento.data = data;
        lancamento.referencia = Currency::Parse(l.referencia);
        lancamento.valor = Currency::Parse(l.valor);
        const SqlCommand comando = planilha.ComandoInsertProcessoPla(lancamento);
        t.Execute(comando.sql, comando.params);
        ++escritos;
    }
    if (colaboradores.count(kColaboradorConsignado)) {
        Consignado(t, demo.empresa, demo.competencia, data);
        ++escritos;
    }
    return escritos;
}

// The FGTS balance for termination purposes as the clerk types it: what the database holds when it
// holds every month of the contract; otherwise the worker's FGTS statement, which for the demo's
// worker is 8 % of his present monthly salary for each month the database lacks, plus what it holds.
Currency SaldoFGTSDoExtrato(DbContext& db, const TDemoEmpresa& demo, const TSaldoFGTSGuardado& guardado) {
    if (guardado.semDeposito.empty()) return guardado.saldo;
    const TRHCOLAB_CONTR contrato = TRHCOLAB_CONTR::Carrega(db, demo.empresa, demo.demitido, demo.competencia);
    const Currency mensal = SalarioMensal(contrato.GetTipoColaborador(), contrato.GetSalarioBase(), contrato.GetHorasMensais());
    return guardado.saldo + FgtsDeposit(mensal, false) * static_cast<int64_t>(guardado.semDeposito.size());
}

// The month's dismissal entered as a clerk enters it at "Rescisão": the reason and the dates the
// demo data wrote, then what the entry proposes on leaving them (dismissal without cause: the
// notice indemnified, with the days of Lei 12.506/2011 for his years of service, its projection
// and the payment date of CLT art. 477, § 6) and the FGTS balance its button reads, checked and
// stored by the entry's own writer. A termination whose notice is entered already is kept as it is.
void EntraRescisao(DbContext& db, const TDemoEmpresa& demo, std::ostream& out) {
    TManutencaoRescisao entrada(db, demo.empresa, demo.demitido);
    TDadosRescisao dados;
    if (!entrada.CarregaRescisao(dados)) {
        out << "O colaborador " << demo.demitido << " não tem rescisão lançada: o mês segue sem ela.\n";
        return;
    }
    if (dados.diasTrabalhados > 0 || dados.diasIndenizados > 0 || !dados.projecaoAviso.IsEmpty()) return;
    entrada.ExitCODPRES(dados);
    dados.saldoFGTS = SaldoFGTSDoExtrato(db, demo, entrada.SaldoFGTS(dados));
    const std::vector<std::string> erros = entrada.Valida(dados);
    if (!erros.empty()) {
        std::string texto;
        for (const std::string& erro : erros) texto += "\n  " + erro;
        throw Error("a rescisão do colaborador " + std::to_string(demo.demitido) + " não foi lançada:" + texto);
    }
    Transaction t(db.Connection(), db.WriteOptions());
    entrada.Grava(t, dados);
    t.Commit();
    out << "Rescisão do colaborador " << demo.demitido << " lançada: " << entrada.Motivo(dados.codPres)->descricao
        << ", aviso prévio " << getStrType(dados.tipoAviso) << " de " << dados.diasIndenizados << " dias, em "
        << dados.dataRescisao.ToString() << ".\n";
}

// The demo company and its month: found, or written now (a database made by `db create`).
TDemoEmpresa Empresa(DbContext& db, const std::string& competence, std::ostream& out) {
    Transaction t(db.Connection(), db.WriteOptions());
    std::optional<TDemoEmpresa> demo = EmpresaDemonstracao(t);
    if (!demo) {
        const TReferencia_VEK mes = CompetenciaDemonstracao(competence);
        const TDemoResumo resumo = GeraDadosDemonstracao(t, {kColaboradoresDemo, mes});
        out << "Empresa de demonstração " << resumo.empresa << " gravada com "
            << Quantidade(resumo.colaboradores, "colaborador", "colaboradores") << ".\n";
        demo = TDemoEmpresa{resumo.empresa, mes, resumo.demitido};
    } else {
        // A company an older demo wrote gets what the guides and files need of it.
        CompletaDadosDemonstracao(t, demo->empresa);
        if (!competence.empty()) demo->competencia = CompetenciaDemonstracao(competence);
    }
    const int lancados = LancaMes(db, t, *demo);
    t.Commit();
    EntraRescisao(db, *demo, out);
    const std::string mes = demo->competencia.GetParseToStr(FmtMonthYear);
    if (lancados > 0)
        out << "Lançamentos de " << mes << " gravados: " << Quantidade(lancados, "lançamento", "lançamentos")
            << " (horas extras, faltas, comissões, pensão alimentícia e empréstimo consignado).\n";
    else
        out << "Lançamentos de " << mes << " mantidos como estão no banco.\n";
    return *demo;
}

struct TLinhaResumo {
    std::string codigo;
    std::string nome;
    Currency valores[5];  // proventos, INSS, IRRF, FGTS, líquido
};

// The stored calculation of the month, by employee, as the general screen left it.
std::vector<TLinhaResumo> Resumo(DbContext& db, const TDemoEmpresa& demo) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    DbRows rows = t.Query(
        "select F.BDCODCOL, C.BDNOMCOL, F.BDTOTPROVFN, F.BDINSSFN, F.BDIRRFFN, F.BDFGTSFN, F.BDLIQUIDO "
        "from KPXF_EMP_TFOLHANORMAL F left join VW_COLABORADORES_REF_ATUAL C on C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL "
        "where F.BDCODEMP = ? and F.BDREFFN = ? order by F.BDCODCOL",
        {demo.empresa, demo.competencia.GetAnoMesDB()});
    t.Commit();
    std::vector<TLinhaResumo> linhas;
    for (const DbRow& row : rows.rows) {
        TLinhaResumo linha{row[0].AsString(), row[1].IsNull() ? std::string() : row[1].AsString(), {}};
        for (size_t i = 0; i < 5; ++i) linha.valores[i] = row[2 + i].IsNull() ? Currency() : row[2 + i].AsCurrency();
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

// Columns padded by characters on screen, not bytes: the names are accented.
std::string Ajusta(const std::string& texto, size_t largura, bool direita) {
    size_t caracteres = 0;
    for (unsigned char c : texto) caracteres += (c & 0xC0) != 0x80;
    const std::string espacos(caracteres < largura ? largura - caracteres : 0, ' ');
    return direita ? espacos + texto : texto + espacos;
}

void Imprime(const std::vector<TLinhaResumo>& linhas, std::ostream& out) {
    constexpr size_t kNome = 34;
    constexpr size_t kValor = 13;
    const char* const titulos[] = {"Proventos", "INSS", "IRRF", "FGTS", "Líquido"};
    auto imprime = [&](const std::string& codigo, const std::string& nome, const auto& valor) {
        out << Ajusta(codigo, 5, true) << "  " << Ajusta(nome, kNome, false);
        for (size_t i = 0; i < 5; ++i) out << ' ' << Ajusta(valor(i), kValor, true);
        out << '\n';
    };
    imprime("Cód.", "Colaborador", [&](size_t i) { return std::string(titulos[i]); });
    Currency total[5];
    for (const TLinhaResumo& linha : linhas) {
        imprime(linha.codigo, linha.nome, [&](size_t i) { return linha.valores[i].ToString(); });
        for (size_t i = 0; i < 5; ++i) total[i] += linha.valores[i];
    }
    imprime("", "Total (" + Quantidade(static_cast<int>(linhas.size()), "colaborador", "colaboradores") + ")",
            [&](size_t i) { return total[i].ToString(); });
}

// Where the slips go: the folder asked for, else one beside the database file.
std::filesystem::path PastaRecibos(const ConnectionSettings& settings, const std::string& pasta) {
    if (!pasta.empty()) return std::filesystem::absolute(pasta);
    if (settings.IsRemote())
        throw Error("o banco " + settings.database + " está num servidor: informe a pasta dos recibos com --slips PASTA");
    return std::filesystem::absolute(settings.database).parent_path() / kPastaRecibos;
}

// The month's slips written by the pay-slip screen run unattended, and where they are; answers
// the month's PDF.
std::filesystem::path Recibos(const ConnectionSettings& settings, THostContext& host, const TDemoEmpresa& demo,
             const std::filesystem::path& pasta, std::ostream& out) {
    const std::string mes = demo.competencia.GetParseToStr(FmtMonthYear);
    const nlohmann::ordered_json parametros{
        {"cod_empresa", demo.empresa}, {"referencia", demo.competencia.GetAnoMesDB()}, {"diretorio_rel", pasta.string()},
        {"ckDadosBanco", true}, {"ckImprimirCC", true}};
    out << "\nRecibos de pagamento de " << mes << " (" << kReciboFolha << "):\n";
    const std::vector<TUnattendedOutcome> saidas =
        RunUnattendedReport(settings, host, kReciboFolha, parametros, std::nullopt, kSaidasRecibo);
    for (const TUnattendedOutcome& saida : saidas) {
        // The files are told below, once.
        TUnattendedOutcome avisos = saida;
        std::erase_if(avisos.occurrences, [](const auto& o) { return o.tipo == TTipoInconsistencia::Informativo; });
        PrintOccurrences(avisos, out);
        if (!saida.Succeeded())
            throw Error("os recibos de pagamento de " + mes + " não foram gerados: veja as ocorrências acima");
    }
    out << "  Todos os colaboradores: " << saidas.front().arquivos.front() << '\n'
        << "  Um PDF por colaborador: " << Quantidade(static_cast<int>(saidas.back().arquivos.size()), "arquivo", "arquivos")
        << " em " << pasta.string() << '\n';
    return saidas.front().arquivos.front();
}

// The files of a folder, each once; none when it is not there.
size_t ContaArquivos(const std::filesystem::path& pasta) {
    size_t arquivos = 0;
    if (std::filesystem::is_directory(pasta))
        for (const auto& entrada : std::filesystem::recursive_directory_iterator(pasta)) arquivos += entrada.is_regular_file();
    return arquivos;
}

}  // namespace

void DemoMonth(const ConnectionSettings& settings, THostContext& host, const std::string& competence,
               const std::string& pastaRecibos, std::ostream& out) {
    const auto inicio = std::chrono::steady_clock::now();
    const std::filesystem::path recibos = PastaRecibos(settings, pastaRecibos);
    Demo(settings, competence, out);
    TDemoEmpresa demo;
    {
        DbContext db(Attachment::Open(settings));
        demo = Empresa(db, competence, out);
    }
    const std::string mes = demo.competencia.GetParseToStr(FmtMonthYear);
    // "Recalcula folhas já gravadas no mês": a second demo replaces the month's calculation; the
    // employee dismissed in the month is calculated with it, his termination.
    const nlohmann::ordered_json parametros{{"cod_empresa", demo.empresa},
                                            {"referencia", demo.competencia.GetAnoMesDB()},
                                            {"ckRecalculaFolhas", true},
                                            {"ckCalcularDemitidos", true}};
    out << "Cálculo da folha normal de " << mes << " (" << kCalculoGeral << "):\n";
    const TUnattendedOutcome resultado = RunUnattended(settings, host, kCalculoGeral, parametros, std::nullopt);
    PrintOccurrences(resultado, out);
    if (!resultado.Succeeded())
        throw Error(std::string("o cálculo da folha normal de ") + mes +
                    (resultado.concluded ? " registrou erros" : " não foi concluído") + ": veja as ocorrências acima");

    DbContext db(Attachment::Open(settings));
    out << "\nFolha normal de " << mes << " da empresa " << demo.empresa << ":\n";
    Imprime(Resumo(db, demo), out);
    const std::filesystem::path reciboMes = Recibos(settings, host, demo, recibos, out);
    // Every document of the month under the folder that holds the slips' one.
    const std::filesystem::path raiz = recibos.parent_path();
    const std::vector<TDocumentoDemo> documentos = DocumentosDoMes(settings, host, demo, raiz / kPastaDocumentos, out);
    const std::filesystem::path esocial = raiz / kPastaESocial;
    out << '\n';
    DemoESocial(db, demo, esocial, out);

    out << "\nDocumentos de " << mes << ":\n"
        << "  Recibos de pagamento: " << reciboMes.string() << '\n'
        << "  Recibos de pagamento por colaborador: " << recibos.string() << '\n';
    for (const TDocumentoDemo& documento : documentos) out << "  " << documento.descricao << ": " << documento.arquivo.string() << '\n';
    out << "  Eventos eSocial (" << Quantidade(static_cast<int>(ContaArquivos(esocial)), "arquivo", "arquivos") << "): " << esocial.string()
        << '\n';
    const auto decorrido = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio);
    out << "\nTempo: " << decorrido.count() / 1000 << ',' << decorrido.count() % 1000 / 100 << " s\n"
        << "Banco de dados: " << settings.database << '\n';
}

}  // namespace pm::cli
