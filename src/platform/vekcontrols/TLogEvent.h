#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/ui/TComponent.h"

namespace pm {

struct SqlCommand;
class TDAOFactory;

// Kinds of audit entry, as the screens number them.
enum TTipoAcaoLog : int { taInclusao = 0, taAlteracao = 1, taExclusao = 2, taErro = 3, taProcesso = 4 };

// The audit log of the users' actions (table TLOG_EVENTOS). An entry holds the user, the
// company, the time, the class of the screen it comes from, its kind, its main data (the key of
// what it is about, column and value) and its action lines; a record's lines begin "[Inclusão]",
// "[Alteração]" or "[Exclusão]". Lines are gathered with AddAcao and written, one entry, by
// Logger, which then forgets them; main data and kind stay until InicializaVariaveis.
//
// A log switched off (GravarLog(false)) writes nothing: the base forms keep one that their
// screens switch on. An entry that records a change of a record belongs in the change's own
// transaction: ComandoLogger gives the statement for it.
class TLogEvent : public TComponent {
public:
    explicit TLogEvent(TComponent* owner, std::string tabela = {}, int tipoAcao = taProcesso);

    void SetTipoAcao(int tipo) { tipoAcao_ = tipo; }
    int TipoAcao() const { return tipoAcao_; }
    // -1: the entry is not of a print.
    void SetTipoImpressao(int tipo) { tipoImpressao_ = tipo; }
    int TipoImpressao() const { return tipoImpressao_; }
    void SetTabela(std::string tabela) { tabela_ = std::move(tabela); }
    const std::string& Tabela() const { return tabela_; }
    // The class the entries are of; by default the screen that owns the log.
    void SetForm(std::string className) { form_ = std::move(className); }
    std::string Form() const;

    // A column of the key, kept in the order given; the same column again replaces its value.
    void SetDadosPrincipais(std::string_view coluna, const DbValue& valor);
    const std::vector<std::pair<std::string, DbValue>>& DadosPrincipais() const { return dados_; }
    // "BDCODEMP=1; BDCODCOL=12".
    std::string DadosPrincipaisTexto() const;

    // One or more lines ("\n" or "\r" separate them); empty lines are kept out.
    void AddAcao(std::string_view texto);
    void AddAcao(const std::vector<std::string>& linhas);
    void ClearAcao() { acoes_.clear(); }
    const std::vector<std::string>& Acoes() const { return acoes_; }

    // A new entry: main data and lines cleared; `reiniciaTipos` also puts back the kind given at
    // creation and the print kind -1.
    void InicializaVariaveis(bool reiniciaTipos);

    void GravarLog(bool grava) { gravaLog_ = grava; }
    bool GravaLog() const { return gravaLog_; }

    // Writes one entry of the lines gathered and `texto` (in its own transaction) and forgets the
    // lines. False when the log is switched off or there is nothing to write.
    bool Logger(std::string_view texto = {});
    // An entry of kind `tipo` (4: a run of a process).
    bool LogProcesso(std::string_view texto, int tipo);
    // An error entry: "<texto><mensagem>", with " (código N)" when `codigo` is not 0.
    bool LogErro(std::string_view texto, int codigo, std::string_view mensagem);

    // The insert of one entry of the lines gathered and `texto`, for the caller to run in the
    // transaction of what it records; the lines are not forgotten.
    SqlCommand ComandoLogger(std::string_view texto = {}) const;

private:
    std::vector<std::string> Linhas(std::string_view texto) const;

    std::string tabela_;
    std::string form_;
    std::vector<std::pair<std::string, DbValue>> dados_;
    std::vector<std::string> acoes_;
    int tipoAcaoInicial_;
    int tipoAcao_;
    int tipoImpressao_ = -1;
    bool gravaLog_ = true;
};

// Runs the audit entries of a change in the transaction of the manager that writes it (nothing
// when there are none); Error "o log de auditoria falhou: <the script's error>" when they fail.
void ExecutaLogAuditoria(TDAOFactory& dao, const std::vector<SqlCommand>& comandos);

}  // namespace pm
