#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Transaction.h"

namespace pm {

class DbContext;
class Statement;

enum class TStatusExecucaoImportacao { Executando = 0, Concluida = 1, Falhou = 2 };
enum class TStatusLinhaImportacao { Lida = 0, Recusada = 1, Importada = 2 };

// One row as a run staged it.
struct TLinhaPreparada {
    int sequencia = 0;        // 1, 2 ... in the order the rows were added
    std::string origem;       // the file, or the file and its sheet
    std::string posicao;      // as the user reads it: "linha 12"
    std::string chave;        // the neutral record key (CPF and matrícula ...); may be empty
    std::vector<std::string> valores;  // the record's texts, UTF-8
    TStatusLinhaImportacao status = TStatusLinhaImportacao::Lida;
    std::string mensagem;
};

// The staging of one run of an import (KPX_BASE_TIMPORT_EXECUCAO and its rows in
// KPX_BASE_TIMPORT_LINHA): what a reader read from an outside file is kept, row by row, under the
// run's own key before anything of it reaches the module's tables.
//
// Safety rules:
// - Every value reaches SQL as a bound parameter of a prepared statement; table and column names
//   come only from this class.
// - Opening registers the run under a new key of GEN_KPX_BASE_TIMPORT_EXECUCAO in a committed
//   transaction of its own, as running by this process ("máquina:processo").
// - Rows are written in batches of kLinhasPorLote, each batch one transaction: a batch lands whole
//   or not at all (a failure inside it, or a killed process, leaves none of its rows).
// - The run reads, changes and deletes only rows of its own key, so it never takes the rows another
//   run left for its own.
// - A run that ends without Conclui (Falha, an exception, the object destroyed) loses its rows and
//   stays as failed with the reason; the destructor never throws. Opening a run first cleans the
//   runs of this machine whose process is gone (killed, the machine restarted): their rows go and
//   they are marked failed as interrupted.
// - Texts longer than their columns are refused with Error naming the row, never cut.
// Used from one thread, on the connection given.
class TPreparacaoImportacao {
public:
    // Rows per transaction. Each commit syncs the engine's pages to disk: staging 100,000 rows in the
    // staging benchmark, batches of 100 rows took 1.5 to 3 times as long as batches of 10,000, and
    // batches of 1,000 1.2 to 1.5 times; batches of 10,000 took as long as all rows in one
    // transaction. A transaction kept open over a whole file, though, would hold back the engine's
    // garbage collection for every workstation for as long as the file takes; 10,000 rows is about a
    // second of work.
    static constexpr size_t kLinhasPorLote = 10000;
    // Column lengths, in characters.
    static constexpr size_t kTamanhoTipo = 100;
    static constexpr size_t kTamanhoOrigem = 2000;
    static constexpr size_t kTamanhoPosicao = 100;
    static constexpr size_t kTamanhoChave = 200;
    static constexpr size_t kTamanhoMensagem = 4000;

    // Cleans the runs of this machine left by a process that is gone, then opens a run of the import
    // `tipo` (its class name) reading `origem` (the file as given). Error when a text is too long or
    // this machine's name cannot be read.
    TPreparacaoImportacao(DbContext& db, std::string_view tipo, std::string_view origem);
    ~TPreparacaoImportacao();
    TPreparacaoImportacao(const TPreparacaoImportacao&) = delete;
    TPreparacaoImportacao& operator=(const TPreparacaoImportacao&) = delete;

    int64_t Chave() const { return chave_; }
    TStatusExecucaoImportacao Status() const { return status_; }

    // Stages one row; answers its sequence. Written with its batch: the batch commits when it is full,
    // and at Conclui or before a reading. A failure of the batch undoes it whole and rethrows; the run
    // takes no more rows then (Falha names the failure).
    int Adiciona(std::string_view origem, std::string_view posicao, std::string_view chave,
                 const std::vector<std::string>& valores, TStatusLinhaImportacao status = TStatusLinhaImportacao::Lida,
                 std::string_view mensagem = {});
    // The staged rows of this run in their order, read one at a time (never all in memory), each
    // handed to `linha`. The rows of an open batch are committed first.
    void Percorre(const std::function<void(const TLinhaPreparada&)>& linha);
    // Sets what became of a staged row of this run (written with the current batch). Error when the
    // run has no such row: a fault of the caller, which undoes the batch as any failure inside it.
    void MarcaLinha(int sequencia, TStatusLinhaImportacao status, std::string_view mensagem = {});
    // Commits the open batch and marks the run finished.
    void Conclui();
    // Once the import committed what it read: the run's rows are deleted (the run stays, finished).
    void Descarta();
    // Ends the run as failed: its rows are deleted and `motivo` is kept as the run's message. Nothing
    // once the run ended (finished or failed).
    void Falha(std::string_view motivo);

    // The message of a run interrupted because its process `executor` is gone.
    static std::string MensagemInterrompida(std::string_view executor);

private:
    void LimpaInterrompidas();
    Transaction& Lote();
    void FechaLote();
    void ExigeAberta(std::string_view acao) const;
    void Escreve(const std::function<void(Transaction&)>& escrita);

    DbContext& db_;
    int64_t chave_ = 0;
    std::string executor_;
    TStatusExecucaoImportacao status_ = TStatusExecucaoImportacao::Executando;
    bool interrompida_ = false;  // a batch failed: no more rows
    int sequencia_ = 0;
    std::optional<Transaction> lote_;
    size_t pendentes_ = 0;  // writes in the open batch
    int excecoesAoAbrir_ = 0;
};

}  // namespace pm
