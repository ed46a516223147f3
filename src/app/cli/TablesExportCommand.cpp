#include "app/cli/TablesExportCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "platform/core/Error.h"
#include "platform/core/WholeFile.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/paycontrols/tables/GravaTabelasCarga.h"
#include "platform/paycontrols/tables/TServicosTabelas.h"
#include "platform/paycontrols/tables/TabelasJson.h"

namespace pm::cli {

namespace {

int Principal(Transaction& t, const char* tabela, const char* coluna, const char* nome, const char* opcao) {
    const DbRows rows = t.Query(std::string("select ") + coluna + " from " + tabela +
                                " where upper(BDPRINCIPAL) = 'TRUE' order by " + coluna);
    if (rows.rows.empty())
        throw Error(std::string("nenhuma tabela de ") + nome + " está marcada como principal: informe " + opcao);
    return rows.At(0, coluna).AsInt32();
}

// Written whole: a reader never finds half a document.
template <class Tabela>
void Escreve(Transaction& t, int codigo, const std::filesystem::path& pasta, std::ostream& out) {
    std::vector<Tabela> tabelas;
    LeTabelasCarga(t, codigo, tabelas);
    const std::filesystem::path destino = pasta / (std::string(NomeDocumentoTabelas<Tabela>()) + ".json");
    WriteWholeFile(destino, EscreveTabelasJson(tabelas));
    out << destino.string() << ": " << tabelas.size() << (tabelas.size() == 1 ? " competência\n" : " competências\n");
}

}  // namespace

void TablesExport(const ConnectionSettings& settings, const std::filesystem::path& folder,
                  const TablesExportOptions& options, std::ostream& out) {
    std::error_code erro;
    std::filesystem::create_directories(folder, erro);
    if (erro) throw Error("não foi possível criar a pasta " + folder.string() + ": " + erro.message());
    DbContext db(settings);
    TransactionOptions leitura = DbContext::ReadOptions();
    leitura.isolation = TransactionOptions::Isolation::Snapshot;  // every kind of the same moment
    Transaction t(db.Connection(), leitura);
    const int inss = options.inss ? *options.inss : Principal(t, "KPXF_TABELAS_TINSS", "BDCODINSS", "INSS", "--inss");
    const int ir = options.ir ? *options.ir : Principal(t, "KPXF_TABELAS_TIR", "BDCODIR", "IR", "--ir");
    Escreve<TTabelaCargaINSS>(t, inss, folder, out);
    Escreve<TTabelaCargaIR>(t, ir, folder, out);
    Escreve<TTabelaCargaIRRedutor>(t, ir, folder, out);
    Escreve<TTabelaCargaSF>(t, 0, folder, out);
    Escreve<TTabelaCargaSalarioMinimo>(t, 0, folder, out);
    if (options.selic) Escreve<TTabelaCargaSelic>(t, *options.selic, folder, out);
}

}  // namespace pm::cli
