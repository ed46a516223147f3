/*
 * Gathers the action lines and key columns of an audit entry and turns them into one parameterised
 * insert. AddAcao and SetDadosPrincipais fill the entry, ComandoLogger builds the statement from
 * that state without changing it, and Logger runs the statement and then drops the lines.
 * LogProcesso and LogErro set the kind before going through Logger. ExecutaLogAuditoria instead
 * runs statements already built, through the caller's manager.
 */
#include "platform/vekcontrols/TLogEvent.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/EScriptError.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

constexpr size_t kMaxDadosPrincipais = 1000;  // characters of BDDADOSPRINCIPAIS

// The first `count` characters of a UTF-8 text.
std::string PrefixoEmCaracteres(const std::string& text, size_t count) {
    size_t bytes = 0;
    for (size_t seen = 0; bytes < text.size(); ++bytes) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls
        // before a lead byte. With count 1, "éa" stops at byte 2 and keeps both bytes of "é".
        if ((static_cast<unsigned char>(text[bytes]) & 0xC0) != 0x80 && seen++ == count) break;
    }
    return text.substr(0, bytes);
}

}  // namespace

TLogEvent::TLogEvent(TComponent* owner, std::string tabela, int tipoAcao)
    : TComponent(owner), tabela_(std::move(tabela)), tipoAcaoInicial_(tipoAcao), tipoAcao_(tipoAcao) {}

// A name set by SetForm wins; then the nearest TForm up the owner chain, then the direct owner's
// class, and without an owner the log's own class.
std::string TLogEvent::Form() const {
    if (!form_.empty()) return form_;
    for (const TComponent* c = Owner(); c != nullptr; c = c->Owner()) {
        if (dynamic_cast<const TForm*>(c) != nullptr) return c->ClassName();
    }
    return Owner() != nullptr ? Owner()->ClassName() : ClassName();
}

// A linear search keeps the columns in the order first given; replacing a value does not move its
// column.
void TLogEvent::SetDadosPrincipais(std::string_view coluna, const DbValue& valor) {
    for (auto& [nome, atual] : dados_) {
        if (SameIdentifier(nome, coluna)) {
            atual = valor;
            return;
        }
    }
    dados_.emplace_back(std::string(coluna), valor);
}

std::string TLogEvent::DadosPrincipaisTexto() const {
    std::string texto;
    for (const auto& [coluna, valor] : dados_) texto += (texto.empty() ? "" : "; ") + coluna + "=" + valor.AsString();
    return texto;
}

void TLogEvent::AddAcao(std::string_view texto) {
    size_t start = 0;
    // For "a\r\nb" the pass between \r and \n finds an empty piece and skips it, leaving "a" and
    // "b". The step past `end` also ends the loop after the last piece.
    while (start <= texto.size()) {
        size_t end = texto.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = texto.size();
        if (end > start) acoes_.emplace_back(texto.substr(start, end - start));
        start = end + 1;
    }
}

void TLogEvent::AddAcao(const std::vector<std::string>& linhas) {
    for (const auto& linha : linhas) AddAcao(linha);
}

// The table, the form and the on/off switch survive the reset.
void TLogEvent::InicializaVariaveis(bool reiniciaTipos) {
    dados_.clear();
    acoes_.clear();
    if (reiniciaTipos) {
        tipoAcao_ = tipoAcaoInicial_;
        tipoImpressao_ = -1;
    }
}

std::vector<std::string> TLogEvent::Linhas(std::string_view texto) const {
    std::vector<std::string> linhas = acoes_;
    if (!texto.empty()) linhas.emplace_back(texto);
    return linhas;
}

// Reads only the current state, so main data, kind and table must be set before the call.
SqlCommand TLogEvent::ComandoLogger(std::string_view texto) const {
    const THostContext& host = HostOf(*this);
    std::string corpo;
    for (const auto& linha : Linhas(texto)) corpo += (corpo.empty() ? "" : "\n") + linha;
    // The company the entry is about, when its key names one; else the one the user works in.
    int64_t empresa = host.Empresa();
    for (const auto& [coluna, valor] : dados_) {
        // A null company key leaves the user's company in place; a result of 0 is written as null.
        if (SameIdentifier(coluna, "BDCODEMP") && !valor.IsNull()) empresa = valor.AsInt64();
    }
    std::string dados = DadosPrincipaisTexto();
    // The limit counts characters, not bytes, so accented text is not cut short or split inside a
    // character.
    if (Utf8Length(dados) > kMaxDadosPrincipais) dados = PrefixoEmCaracteres(dados, kMaxDadosPrincipais);
    return SqlCommand{
        "insert into TLOG_EVENTOS (BDCODUSU, BDNOMUSU, BDCODEMP, BDFORM, BDTABELA, BDTIPOACAO, BDTIPOIMPRESSAO, "
        "BDDADOSPRINCIPAIS, BDTEXTO) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {host.Usuario().codigo, host.Usuario().nome, empresa != 0 ? DbValue(empresa) : DbValue(), Form(), tabela_.empty() ? DbValue() : DbValue(tabela_),
         tipoAcao_, tipoImpressao_, dados.empty() ? DbValue() : DbValue(dados), corpo.empty() ? DbValue() : DbValue(corpo)}};
}

bool TLogEvent::Logger(std::string_view texto) {
    // Tested before the database service is asked for, so a log that is switched off or empty
    // needs no connection.
    if (!gravaLog_ || Linhas(texto).empty()) return false;
    DbContext& db = HostOf(*this).Servico<DbContext>("gravar o log de auditoria de " + Form());
    const SqlCommand comando = ComandoLogger(texto);
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    sql->CommandText(comando.sql, CommandMode::Execute, comando.params);
    // Reached only when the insert did not throw; after a failure the lines are still there.
    acoes_.clear();
    return true;
}

bool TLogEvent::LogProcesso(std::string_view texto, int tipo) {
    // The kind stays set for later entries, even when Logger writes nothing.
    tipoAcao_ = tipo;
    return Logger(texto);
}

bool TLogEvent::LogErro(std::string_view texto, int codigo, std::string_view mensagem) {
    tipoAcao_ = taErro;
    // The two texts are joined with no separator: "Falha: ", 5 and "x" give "Falha: x (código 5)".
    std::string linha = std::string(texto) + std::string(mensagem);
    if (codigo != 0) linha += " (código " + std::to_string(codigo) + ")";
    return Logger(linha);
}

// Turns a script error into an Error whose text says that the audit log failed; other exceptions
// pass through unchanged.
void ExecutaLogAuditoria(TDAOFactory& dao, const std::vector<SqlCommand>& comandos) {
    try {
        dao.Executa_Script(comandos);
    } catch (const EScriptError& erro) {
        throw Error(std::string("o log de auditoria falhou: ") + erro.what());
    }
}

}  // namespace pm
