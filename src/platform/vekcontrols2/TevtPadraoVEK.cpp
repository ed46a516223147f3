#include "platform/vekcontrols2/TevtPadraoVEK.h"

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

TevtPadraoVEK::TevtPadraoVEK(DbContext& db, TComponent* owner) : db_(db), owner_(owner) {}

TevtPadraoVEK::~TevtPadraoVEK() = default;

int TevtPadraoVEK::TipoEvento() const {
    throw Error("o gerador padrão de eventos do eSocial não tem evento próprio: use o do evento desejado");
}

std::string TevtPadraoVEK::NomeEvento() const { return "S" + std::to_string(TipoEvento()); }

int TevtPadraoVEK::Referencia() const {
    if (FReferencia != 0) return FReferencia;
    return FDataEvento.GetAnoMes();
}

void TevtPadraoVEK::ExigeChaves(bool colaborador) const {
    if (FCodigoEmpresa <= 0) throw Error("evento do eSocial solicitado sem a empresa");
    if (colaborador ? FCodigoColaborador <= 0 : FCodigoTerceiro <= 0)
        throw Error(colaborador ? "evento do eSocial solicitado sem o colaborador"
                                : "evento do eSocial solicitado sem o contribuinte");
}

int TevtPadraoVEK::ExecuteColCon_Terc(bool colaborador) {
    const int tipo = TipoEvento();
    ExigeChaves(colaborador);
    if (FDataEvento.IsEmpty()) throw Error("evento do eSocial solicitado sem a data do evento");
    Solicitacao s;
    s.tipo = tipo;
    s.colaborador = colaborador ? FCodigoColaborador : 0;
    s.terceiro = colaborador ? 0 : FCodigoTerceiro;
    s.referencia = Referencia();
    s.chave = fmt::format("{}_{}_{}_{:02}{:02}{:04}", NomeEvento(), FCodigoEmpresa, colaborador ? FCodigoColaborador : FCodigoTerceiro,
                          FDataEvento.Day(), FDataEvento.Month(), FDataEvento.Year());
    return Escreve([&](Transaction& t) { return Registra(t, s); });
}

int TevtPadraoVEK::ExecuteExclusaoRemun(std::string_view idDemonstrativo, int tipoCalculo, int referencia, int tipoEvento) {
    if (idDemonstrativo.empty()) return 0;
    ExigeChaves(true);
    Solicitacao s;
    s.tipo = kEvtS3000;
    s.colaborador = FCodigoColaborador;
    s.referencia = referencia;
    s.idDemonstrativo = std::string(idDemonstrativo);
    s.tipoCalculo = tipoCalculo;
    s.tipoEvento = tipoEvento;
    s.tipoExcluido = kEvtS1200;
    s.chave = fmt::format("S3000_{}_{}_{}", FCodigoEmpresa, FCodigoColaborador, idDemonstrativo);
    return Escreve([&](Transaction& t) { return Registra(t, s); });
}

int TevtPadraoVEK::Escreve(const std::function<int(Transaction&)>& escrita) {
    if (transacao_) return escrita(*transacao_);
    Transaction propria(db_.Connection(), db_.WriteOptions());
    const int codigo = escrita(propria);
    propria.Commit();
    return codigo;
}

int TevtPadraoVEK::Registra(Transaction& t, const Solicitacao& s) {
    const DbRows pendente = t.Query(
        "select first 1 BDCODIGO from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODTIPO = ? and BDCHAVE = ? "
        "and BDSTATUS = ? order by BDCODIGO desc",
        {FCodigoEmpresa, s.tipo, s.chave, kStatusEvtSolicitado});
    const DbValue data = FDataEvento;
    const DbValue idDemonstrativo = s.idDemonstrativo.empty() ? DbValue() : DbValue(s.idDemonstrativo);
    const DbValue recibo = s.recibo.empty() ? DbValue() : DbValue(s.recibo);
    const DbValue excluido = s.codigoExcluido ? DbValue(s.codigoExcluido) : DbValue();
    if (!pendente.rows.empty()) {
        const int codigo = pendente.rows.front()[0].AsInt32();
        t.Execute("update KPX_ESOCIAL_TARQUIVO set BDREFARQ = ?, BDDATAEVENTO = ?, BDTIPOCALC = ?, BDTIPOEVT = ?, "
                  "BDCODIGOEXCLUIDO = ?, BDRECIBO = ?, BDDATAGERADO = current_date, BDHORAGERADO = current_time "
                  "where BDCODEMP = ? and BDCODIGO = ?",
                  {s.referencia, data, s.tipoCalculo, s.tipoEvento, excluido, recibo, FCodigoEmpresa, codigo});
        return codigo;
    }
    const int codigo =
        t.Query("select next value for GEN_KPX_ESOCIAL_TARQUIVO from RDB$DATABASE").rows.front()[0].AsInt32();
    t.Execute("insert into KPX_ESOCIAL_TARQUIVO (BDCODEMP, BDCODIGO, BDCODTIPO, BDCHAVE, BDCODCOL, BDCODTER, BDSTATUS, "
              "BDMOTIVO, BDREFARQ, BDDATAEVENTO, BDIDDEMONSTRATIVO, BDTIPOCALC, BDTIPOEVT, BDCODTIPOEXCLUIDO, "
              "BDCODIGOEXCLUIDO, BDRECIBO, BDDATAGERADO, BDHORAGERADO) "
              "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, current_date, current_time)",
              {FCodigoEmpresa, codigo, s.tipo, s.chave, s.colaborador, s.terceiro, kStatusEvtSolicitado,
               "Solicitado pelo módulo de folha", s.referencia, data, idDemonstrativo, s.tipoCalculo, s.tipoEvento,
               s.tipoExcluido ? DbValue(s.tipoExcluido) : DbValue(), excluido, recibo});
    return codigo;
}

}  // namespace pm
