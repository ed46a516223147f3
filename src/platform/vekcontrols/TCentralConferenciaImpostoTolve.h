#pragma once
#include <memory>
#include <string>
#include <vector>

namespace pm {

class DbContext;
class Transaction;

// The checking centre's record of one run of a tax or guide task: its process row in
// KQX_EMP_TCONFERENCIA_FOLHA with a process order, the run's inconsistencies
// (KQX_EMP_TCONF_IMPOSTO_INCO) and its documents as bytes (KQX_EMP_TCONFERENCIA_IMP_ARQ). All of it
// goes in one transaction, from Gravar to Concluir: a run that stops before Concluir (an error, the
// process killed) leaves nothing of its record, and a run of the same company, employee,
// competence and task again replaces the earlier record whole.
class TCentralConferenciaImpostoTolve {
public:
    // Centre log lines go to the task log of the queue row `codFila` and class.
    explicit TCentralConferenciaImpostoTolve(DbContext& db, int codFila = 0, std::string classe = {});
    ~TCentralConferenciaImpostoTolve();
    TCentralConferenciaImpostoTolve(const TCentralConferenciaImpostoTolve&) = delete;
    TCentralConferenciaImpostoTolve& operator=(const TCentralConferenciaImpostoTolve&) = delete;

    // The process row: company, employee (0 for the company's), task code, competence YYYYMM,
    // status, checked, e-mailed, portal state, note and situation (1 done, 2 done with errors).
    // Returns the process order the rows below are kept under. Error for a competence that is no
    // YYYYMM or a second Gravar before Concluir.
    int Gravar(int empresa, int colaborador, int codAutoThread, int referencia, int status, bool conferido, bool email,
               int vekReport, const std::string& observacao, int situacao);
    // One inconsistency of the process: kind 2 warning, 3 error.
    void GravarInconsistencia(int empresa, int ordem, const std::string& descricao, int tipo);
    // One document of the process under its key, as its bytes.
    void GravarArquivo(int empresa, int ordem, const std::string& chave, const std::string& bytes, bool enviado);
    // Lands the record.
    void Concluir();

    // A stored document's bytes; empty when there is none.
    static std::string LerArquivo(DbContext& db, int empresa, int ordem, const std::string& chave);

    // A line of the centre log.
    void Log(const std::string& texto);

private:
    Transaction& Aberta(const char* operacao);

    DbContext& db_;
    int codFila_;
    std::string classe_;
    std::unique_ptr<Transaction> transacao_;
};

}  // namespace pm
