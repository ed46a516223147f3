#include "platform/veklink/ConfiguracaoSMTP.h"

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/veklink/MensagemMime.h"
#include "platform/veklink/THostContext.h"
#include "platform/veklink/TSegredosGuardados.h"

namespace pm::ConfiguracaoSMTP {

namespace {

constexpr const char* kSelect =
    "select BDSERVIDOR, BDPORTA, BDSEGURANCA, BDUSUARIO, BDSENHA, BDREMETENTE, BDNOMEREMETENTE from TSMTP_VEK where BDCODIGO = ?";

std::string Texto(const DbRows& linhas, std::string_view coluna) {
    const DbValue& v = linhas.At(0, coluna);
    return v.IsNull() ? std::string() : std::string(Trim(v.AsString()));
}

}  // namespace

std::optional<TDadosSMTP> LeSistema(DbContext& db, const THostContext& host, int sistema) {
    DbRows linhas;
    {
        Transaction tx(db.Connection(), DbContext::ReadOptions());
        linhas = tx.Query(kSelect, {sistema});
        tx.Commit();
    }
    if (linhas.rows.empty()) return std::nullopt;
    TDadosSMTP dados;
    dados.servidor = Texto(linhas, "BDSERVIDOR");
    dados.porta = static_cast<int>(linhas.At(0, "BDPORTA").AsInt64());
    dados.seguranca = linhas.At(0, "BDSEGURANCA").AsInt64() == 2 ? TDadosSMTP::Seguranca::TlsImplicito
                                                                    : TDadosSMTP::Seguranca::StartTls;
    dados.usuario = Texto(linhas, "BDUSUARIO");
    dados.remetente = Texto(linhas, "BDREMETENTE");
    dados.nomeRemetente = Texto(linhas, "BDNOMEREMETENTE");
    if (const std::string guardada = Texto(linhas, "BDSENHA"); !guardada.empty())
        dados.senha = TSegredosGuardados::DoHost(host).Decifra(guardada, kFinalidadeSenha);
    dados.caFile = host.Setting("https.ca_file");
    return dados;
}

std::optional<TDadosSMTP> Le(DbContext& db, const THostContext& host) {
    if (auto dados = LeSistema(db, host, kSistemaFolha)) return dados;
    return LeSistema(db, host, kSistemaGeral);
}

bool ExisteConfiguracaoSMTP(DbContext& db) {
    Transaction tx(db.Connection(), DbContext::ReadOptions());
    const DbRows linhas = tx.Query("select count(*) as N from TSMTP_VEK where BDCODIGO in (?, ?) and BDSERVIDOR <> '' "
                                   "and BDREMETENTE <> ''",
                                   {kSistemaFolha, kSistemaGeral});
    tx.Commit();
    return linhas.At(0, "N").AsInt64() > 0;
}

void Grava(DbContext& db, const THostContext& host, int sistema, const TDadosSMTP& dados) {
    const std::string servidor(Trim(dados.servidor));
    if (servidor.empty() || servidor.find_first_of("/@ :\r\n") != std::string::npos)
        throw Error("Informe o servidor SMTP (só o nome ou o endereço, como smtp.empresa.com.br)!");
    if (dados.porta < 1 || dados.porta > 65535) throw Error("Informe a porta do servidor SMTP (de 1 a 65535)!");
    if (!EnderecoEmailValido(Trim(dados.remetente))) throw Error("Informe um e-mail válido para o remetente!");
    const std::string usuario(Trim(dados.usuario));
    if (!usuario.empty() && dados.senha.Empty()) {
        Transaction tx(db.Connection(), DbContext::ReadOptions());
        const DbRows kept = tx.Query("select count(*) as N from TSMTP_VEK where BDCODIGO = ? and BDSENHA is not null", {sistema});
        tx.Commit();
        if (kept.At(0, "N").AsInt64() == 0) throw Error("Informe a senha do usuário do servidor SMTP!");
    }
    DbValue senha;  // null: keep the stored one
    if (!dados.senha.Empty()) senha = DbValue(TSegredosGuardados::DoHost(host).Cifra(dados.senha, kFinalidadeSenha));
    Transaction tx(db.Connection(), db.WriteOptions());
    tx.Execute("update or insert into TSMTP_VEK (BDCODIGO, BDSERVIDOR, BDPORTA, BDSEGURANCA, BDUSUARIO, BDREMETENTE, "
               "BDNOMEREMETENTE) values (?, ?, ?, ?, ?, ?, ?) matching (BDCODIGO)",
               {sistema, servidor, dados.porta, static_cast<int>(dados.seguranca), usuario, std::string(Trim(dados.remetente)),
                std::string(Trim(dados.nomeRemetente))});
    if (usuario.empty())
        tx.Execute("update TSMTP_VEK set BDSENHA = null where BDCODIGO = ?", {sistema});
    else if (!senha.IsNull())
        tx.Execute("update TSMTP_VEK set BDSENHA = ? where BDCODIGO = ?", {senha, sistema});
    tx.Commit();
}

void Exclui(DbContext& db, int sistema) {
    Transaction tx(db.Connection(), db.WriteOptions());
    tx.Execute("delete from TSMTP_VEK where BDCODIGO = ?", {sistema});
    tx.Commit();
}

}  // namespace pm::ConfiguracaoSMTP
