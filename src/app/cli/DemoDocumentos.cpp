#include "app/cli/DemoDocumentos.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <map>

#include "app/cli/UnattendedProcess.h"
#include "platform/core/Error.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/paycontrols/guias/RegrasGuiasMensais.h"
#include "platform/staff/events/TUltimoDiaUtilAte.h"

namespace pm::cli {

namespace {

namespace fs = std::filesystem;

// The official codes the demo company pays and files with.
constexpr int kCodigoGps = 2100;   // GPS: empresas em geral - CNPJ
constexpr int kCodigoDarf = 561;   // DARF: IRRF - rendimento do trabalho assalariado
constexpr int kCodigoSefip = 115;  // SEFIP: recolhimento ao FGTS e informações à Previdência
// How a screen is driven: a process presses its OK (a screen of its own kind, the SEFIP export,
// does its work as its clerk would and writes into the folder typed there); a report its PDF.
enum class TModo { Processo, Relatorio };

struct TExecucao {
    const char* titulo;  // the document as the list names it
    const char* classe;
    TModo modo;
    bool escreve;  // false: a calculation, stored and printed by the report after it
    nlohmann::ordered_json valores;
    std::string periodo = {};  // the competence it is of, when not the month's
};

// The files of `pasta` and when each was last written: what an export left there is what changed.
std::map<fs::path, fs::file_time_type> Arquivos(const fs::path& pasta) {
    std::map<fs::path, fs::file_time_type> arquivos;
    for (const auto& entrada : fs::recursive_directory_iterator(pasta))
        if (entrada.is_regular_file()) arquivos.emplace(entrada.path(), entrada.last_write_time());
    return arquivos;
}

}  // namespace

std::vector<TDocumentoDemo> DocumentosDoMes(const ConnectionSettings& settings, THostContext& host, const TDemoEmpresa& demo,
                                            const fs::path& pasta, std::ostream& out) {
    fs::create_directories(pasta);
    const TReferencia_VEK mes = demo.competencia;
    const std::string competencia = mes.GetParseToStr(FmtMonthYear);
    TDateTime_VEK vencimento, vencimentoIrrf;
    TReferencia_VEK apuracaoIrrf = mes;
    {
        DbContext db(Attachment::Open(settings));
        Transaction t(db.Connection(), DbContext::ReadOptions());
        const DbRows pagamento = t.Query("select max(BDDATAPGTOFN) from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDREFFN = ?",
                                         {demo.empresa, mes.GetAnoMesDB()});
        t.Commit();
        if (!pagamento.rows.empty() && !pagamento.rows[0][0].IsNull()) apuracaoIrrf = TReferencia_VEK::OfDate(pagamento.rows[0][0].AsDate());
        // Paid on the due date of the guides' own rule, the banks' working day before when they close.
        TUltimoDiaUtilAte diaUtil(db);
        vencimento = diaUtil.Data(demo.empresa, 0, VencimentoLegalGuia(TTipoGuiaEmitida::GPSFolha, mes.GetAnoMesDB()));
        vencimentoIrrf =
            diaUtil.Data(demo.empresa, 0, VencimentoLegalGuia(TTipoGuiaEmitida::DarfIRRF, apuracaoIrrf.GetAnoMesDB()));
    }
    const std::string dia = vencimento.ToString();
    const std::string diretorio = pasta.string();
    const int referencia = mes.GetAnoMesDB();
    const std::vector<TExecucao> execucoes = {
        {"Espelho e resumo da folha", "TfrRelatorioEspelhoResumoFolha", TModo::Relatorio, true,
         {{"referencia", referencia}, {"diretorio_rel", diretorio}}},
        {"GPS", "TfrProcessoGPS", TModo::Relatorio, true,
         {{"referencia", referencia}, {"edCODIMP", kCodigoGps}, {"dtPgto", dia}, {"diretorio_rel", diretorio}}},
        // The IRRF is due by the month the wages are paid in (Lei 7.713/1988 art. 7): the month's
        // payroll paid in the next one is that month's DARF.
        {"DARF do IRRF", "TfrProcessoDarfIR", TModo::Relatorio, true,
         {{"referencia", apuracaoIrrf.GetAnoMesDB()}, {"edCODIMP", kCodigoDarf}, {"dtPgto", vencimentoIrrf.ToString()},
          {"diretorio_rel", diretorio}},
         "apuração " + apuracaoIrrf.GetParseToStr(FmtMonthYear)},
        {"Arquivo SEFIP", "TfrExportacaoSefip", TModo::Processo, true,
         {{"edCodImp", kCodigoSefip}, {"edCodEmp", demo.empresa}, {"edReferencia", competencia}, {"ckRespEmpresa", true},
          {"edArquivo", diretorio}}},
        {"Provisão de 13º salário", "TfrProcessoProvisao13Salario", TModo::Processo, false, {{"referencia", referencia}}},
        {"Relatório da provisão de 13º salário", "TfrRelatorioProvisao13", TModo::Relatorio, true,
         {{"referencia", referencia}, {"edCompetencia", competencia}, {"diretorio_rel", diretorio}}},
        {"Provisão de férias", "TfrProcessoProvisaoFerias", TModo::Processo, false, {{"referencia", referencia}}},
        {"Relatório da provisão de férias", "TfrRelatorioProvisaoFerias", TModo::Relatorio, true,
         {{"referencia", referencia}, {"edCompetencia", competencia}, {"diretorio_rel", diretorio}}},
        // The receipt of the terminations of a range of competences: the competence of the run
        // would go into the payment period, which only a complementary payroll's receipt takes.
        {"Termo de rescisão (TRCT)", "TfrRelatorioReciboRescisao", TModo::Relatorio, true,
         {{"cbSitCol", "Somente os demitidos"}, {"edRefIni", competencia}, {"edRefFim", competencia}, {"diretorio_rel", diretorio}}},
        {"Relatório da GRRF", "TfrRelatorioGRRF", TModo::Relatorio, true,
         {{"referencia", referencia}, {"edCompetencia", competencia}, {"diretorio_rel", diretorio}}},
    };

    std::vector<TDocumentoDemo> documentos;
    for (const TExecucao& e : execucoes) {
        out << '\n' << e.titulo << " de " << competencia << (e.periodo.empty() ? "" : ", " + e.periodo) << " (" << e.classe << "):\n";
        nlohmann::ordered_json valores{{"cod_empresa", demo.empresa}};
        valores.update(e.valores);
        const std::map<fs::path, fs::file_time_type> antes = Arquivos(pasta);
        TUnattendedOutcome resultado;
        switch (e.modo) {
            case TModo::Processo: resultado = RunUnattended(settings, host, e.classe, valores, std::nullopt); break;
            case TModo::Relatorio:
                resultado = RunUnattendedReport(settings, host, e.classe, valores, std::nullopt, {"spExportaPDF"}).front();
                break;
        }
        PrintOccurrences(resultado, out);
        std::vector<fs::path> escritos(resultado.arquivos.begin(), resultado.arquivos.end());
        if (escritos.empty())
            for (const auto& [arquivo, quando] : Arquivos(pasta))
                if (auto antigo = antes.find(arquivo); antigo == antes.end() || antigo->second != quando) escritos.push_back(arquivo);
        if (!resultado.Succeeded() || (escritos.empty() && e.escreve))
            throw Error(std::string("o documento \"") + e.titulo + "\" de " + competencia + " não foi gerado: " +
                        (resultado.Succeeded() ? "nenhum arquivo foi gravado" : "veja as ocorrências acima"));
        for (const fs::path& arquivo : escritos) documentos.push_back({e.titulo, arquivo});
    }
    return documentos;
}

}  // namespace pm::cli
