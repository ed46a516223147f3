#include "platform/exchange/TPreparacaoImportacao.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <nlohmann/json.hpp>

#include "platform/core/Error.h"
#include "platform/core/ExecutorLocal.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ERecordInUse.h"
#include "platform/db/NoWaitWriteOptions.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Statement.h"

namespace pm {

namespace {

constexpr const char* kInsereLinhaPreparada =
    "insert into KPX_BASE_TIMPORT_LINHA (BDCODEXEC, BDSEQUENCIA, BDORIGEM, BDPOSICAO, BDCHAVE, BDVALORES, BDSTATUS,"
    " BDMENSAGEM) values (?, ?, ?, ?, ?, ?, ?, ?)";

// A text of a row (or of the run) that its column cannot hold whole.
void ExigeTamanhoPreparacao(std::string_view texto, size_t limite, const std::string& oque) {
    if (Utf8Length(texto) > limite) throw Error(oque + " passa de " + std::to_string(limite) + " caracteres");
}

// The longest start of `texto` of at most `caracteres` characters (a message kept in its column).
std::string_view InicioPreparacao(std::string_view texto, size_t caracteres) {
    size_t contados = 0;
    for (size_t i = 0; i < texto.size(); ++i)
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80 && contados++ == caracteres) return texto.substr(0, i);
    return texto;
}

std::string ValoresEmJsonPreparacao(const std::vector<std::string>& valores, std::string_view origem,
                                    std::string_view posicao) {
    try {
        return nlohmann::json(valores).dump();
    } catch (const nlohmann::json::exception&) {
        throw Error("os valores da " + std::string(posicao) + " de " + std::string(origem) + " não são texto UTF-8");
    }
}

DbValue MensagemOuNulaPreparacao(std::string_view mensagem) {
    if (mensagem.empty()) return DbValue();
    return DbValue(std::string(InicioPreparacao(mensagem, TPreparacaoImportacao::kTamanhoMensagem)));
}

}  // namespace

std::string TPreparacaoImportacao::MensagemInterrompida(std::string_view executor) {
    return "A importação foi interrompida: o processo que a executava (" + std::string(executor) + ") não existe mais.";
}

TPreparacaoImportacao::TPreparacaoImportacao(DbContext& db, std::string_view tipo, std::string_view origem)
    : db_(db), executor_(ExecutorLocal()), excecoesAoAbrir_(std::uncaught_exceptions()) {
    if (executor_.empty()) throw Error("o nome desta máquina não pôde ser lido para registrar a importação");
    if (tipo.empty()) throw Error("a importação precisa do seu tipo");
    ExigeTamanhoPreparacao(tipo, kTamanhoTipo, "o tipo da importação " + std::string(tipo));
    ExigeTamanhoPreparacao(origem, kTamanhoOrigem, "o nome do arquivo " + std::string(origem));
    LimpaInterrompidas();
    Transaction t(db_.Connection(), db_.WriteOptions());
    chave_ = t.Query("select next value for GEN_KPX_BASE_TIMPORT_EXECUCAO from RDB$DATABASE").rows.at(0).at(0).AsInt64();
    t.Execute("insert into KPX_BASE_TIMPORT_EXECUCAO (BDCODEXEC, BDTIPO, BDORIGEM, BDEXECUTOR, BDSTATUS) values (?, ?, ?, ?, ?)",
              {chave_, tipo, origem, executor_, static_cast<int>(TStatusExecucaoImportacao::Executando)});
    t.Commit();
}

TPreparacaoImportacao::~TPreparacaoImportacao() {
    if (status_ != TStatusExecucaoImportacao::Executando) return;
    try {
        Falha(std::uncaught_exceptions() > excecoesAoAbrir_ ? "A importação foi interrompida por um erro antes de ser concluída."
                                                            : "A importação terminou sem ser concluída.");
    } catch (const std::exception& e) {
        // The run stays running under this process: the first run opened once it is gone cleans it.
        spdlog::error("Importação {} não marcada como falha: {}", chave_, e.what());
    } catch (...) {
        spdlog::error("Importação {} não marcada como falha", chave_);
    }
}

void TPreparacaoImportacao::LimpaInterrompidas() {
    const std::string maquina = Maquina();
    std::vector<std::pair<int64_t, std::string>> extintas;
    {
        Transaction t(db_.Connection(), DbContext::ReadOptions());
        const DbRows linhas = t.Query(
            "select BDCODEXEC, BDEXECUTOR from KPX_BASE_TIMPORT_EXECUCAO where BDSTATUS = ? and BDEXECUTOR starting with ?",
            {static_cast<int>(TStatusExecucaoImportacao::Executando), maquina + ":"});
        for (const DbRow& l : linhas.rows)
            if (ExecutorExtinto(l.at(1).AsString(), maquina)) extintas.emplace_back(l.at(0).AsInt64(), l.at(1).AsString());
        t.Commit();
    }
    for (const auto& [chave, executor] : extintas) {
        Transaction t(db_.Connection(), NoWaitWriteOptions(db_));
        try {
            // Marked first: the run's row held, another process opening a run at the same time skips it.
            const uint64_t marcada = t.Execute(
                "update KPX_BASE_TIMPORT_EXECUCAO set BDSTATUS = ?, BDFIM = current_timestamp, BDMENSAGEM = ?"
                " where BDCODEXEC = ? and BDSTATUS = ? and BDEXECUTOR = ?",
                {static_cast<int>(TStatusExecucaoImportacao::Falhou), MensagemInterrompida(executor), chave,
                 static_cast<int>(TStatusExecucaoImportacao::Executando), executor});
            if (marcada == 1) t.Execute("delete from KPX_BASE_TIMPORT_LINHA where BDCODEXEC = ?", {chave});
            t.Commit();
        } catch (const ERecordInUse&) {
            continue;  // another process is cleaning it now
        }
    }
}

void TPreparacaoImportacao::ExigeAberta(std::string_view acao) const {
    if (status_ != TStatusExecucaoImportacao::Executando)
        throw Error("a importação " + std::to_string(chave_) + " já terminou: não pode " + std::string(acao));
    if (interrompida_)
        throw Error("a importação " + std::to_string(chave_) + " foi interrompida por uma falha: não pode " + std::string(acao));
}

Transaction& TPreparacaoImportacao::Lote() {
    if (!lote_) {
        lote_.emplace(db_.Connection(), db_.WriteOptions());
        pendentes_ = 0;
    }
    return *lote_;
}

void TPreparacaoImportacao::Escreve(const std::function<void(Transaction&)>& escrita) {
    try {
        escrita(Lote());
        if (++pendentes_ >= kLinhasPorLote) FechaLote();
    } catch (...) {
        // The batch goes whole; the rows of the batches before stay until the run ends.
        interrompida_ = true;
        lote_.reset();
        throw;
    }
}

void TPreparacaoImportacao::FechaLote() {
    if (!lote_) return;
    lote_->Commit();
    lote_.reset();
    pendentes_ = 0;
}

int TPreparacaoImportacao::Adiciona(std::string_view origem, std::string_view posicao, std::string_view chave,
                                    const std::vector<std::string>& valores, TStatusLinhaImportacao status,
                                    std::string_view mensagem) {
    ExigeAberta("receber linhas");
    ExigeTamanhoPreparacao(origem, kTamanhoOrigem, "a origem da " + std::string(InicioPreparacao(posicao, 40)));
    ExigeTamanhoPreparacao(posicao, kTamanhoPosicao, "a posição " + std::string(InicioPreparacao(posicao, 40)) + "... de " + std::string(origem));
    ExigeTamanhoPreparacao(chave, kTamanhoChave, "a chave da " + std::string(posicao) + " de " + std::string(origem));
    const std::string json = ValoresEmJsonPreparacao(valores, origem, posicao);
    const int sequencia = sequencia_ + 1;
    Escreve([&](Transaction& t) {
        t.Prepared(kInsereLinhaPreparada)
            ->Run({chave_, sequencia, origem, posicao, chave, json, static_cast<int>(status), MensagemOuNulaPreparacao(mensagem)});
    });
    sequencia_ = sequencia;
    return sequencia;
}

void TPreparacaoImportacao::Percorre(const std::function<void(const TLinhaPreparada&)>& linha) {
    FechaLote();
    Transaction t(db_.Connection(), DbContext::ReadOptions());
    ResultSet linhas = t.Prepared(
                            "select BDSEQUENCIA, BDORIGEM, BDPOSICAO, BDCHAVE, BDVALORES, BDSTATUS, BDMENSAGEM"
                            " from KPX_BASE_TIMPORT_LINHA where BDCODEXEC = ? order by BDSEQUENCIA")
                           ->Open({chave_});
    TLinhaPreparada lida;
    while (linhas.Next()) {
        const DbRow& l = linhas.Row();
        lida.sequencia = l.at(0).AsInt32();
        lida.origem = l.at(1).AsString();
        lida.posicao = l.at(2).AsString();
        lida.chave = l.at(3).AsString();
        try {
            lida.valores = nlohmann::json::parse(l.at(4).AsString()).get<std::vector<std::string>>();
        } catch (const nlohmann::json::exception&) {
            throw Error("os valores da linha " + std::to_string(lida.sequencia) + " da importação " + std::to_string(chave_) +
                        " não são uma lista de textos");
        }
        lida.status = static_cast<TStatusLinhaImportacao>(l.at(5).AsInt32());
        lida.mensagem = l.at(6).AsString();
        linha(lida);
    }
    linhas.Close();
    t.Commit();
}

void TPreparacaoImportacao::MarcaLinha(int sequencia, TStatusLinhaImportacao status, std::string_view mensagem) {
    ExigeAberta("marcar linhas");
    uint64_t mudou = 0;
    Escreve([&](Transaction& t) {
        mudou = t.Prepared("update KPX_BASE_TIMPORT_LINHA set BDSTATUS = ?, BDMENSAGEM = ? where BDCODEXEC = ? and BDSEQUENCIA = ?")
                    ->Execute({static_cast<int>(status), MensagemOuNulaPreparacao(mensagem), chave_, sequencia});
        if (mudou != 1)
            throw Error("a importação " + std::to_string(chave_) + " não tem a linha " + std::to_string(sequencia));
    });
}

void TPreparacaoImportacao::Conclui() {
    ExigeAberta("ser concluída");
    FechaLote();
    Transaction t(db_.Connection(), db_.WriteOptions());
    t.Execute("update KPX_BASE_TIMPORT_EXECUCAO set BDSTATUS = ?, BDFIM = current_timestamp where BDCODEXEC = ?",
              {static_cast<int>(TStatusExecucaoImportacao::Concluida), chave_});
    t.Commit();
    status_ = TStatusExecucaoImportacao::Concluida;
}

void TPreparacaoImportacao::Descarta() {
    if (status_ != TStatusExecucaoImportacao::Concluida)
        throw Error("a importação " + std::to_string(chave_) + " só descarta suas linhas depois de concluída");
    Transaction t(db_.Connection(), db_.WriteOptions());
    t.Execute("delete from KPX_BASE_TIMPORT_LINHA where BDCODEXEC = ?", {chave_});
    t.Commit();
}

void TPreparacaoImportacao::Falha(std::string_view motivo) {
    if (status_ != TStatusExecucaoImportacao::Executando) return;
    lote_.reset();
    const std::string texto = motivo.empty() ? std::string("A importação falhou sem dizer o motivo.") : std::string(motivo);
    Transaction t(db_.Connection(), db_.WriteOptions());
    t.Execute("delete from KPX_BASE_TIMPORT_LINHA where BDCODEXEC = ?", {chave_});
    t.Execute("update KPX_BASE_TIMPORT_EXECUCAO set BDSTATUS = ?, BDFIM = current_timestamp, BDMENSAGEM = ? where BDCODEXEC = ?",
              {static_cast<int>(TStatusExecucaoImportacao::Falhou), MensagemOuNulaPreparacao(texto), chave_});
    t.Commit();
    status_ = TStatusExecucaoImportacao::Falhou;
}

}  // namespace pm
