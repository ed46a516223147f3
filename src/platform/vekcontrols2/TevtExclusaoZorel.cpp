#include "platform/vekcontrols2/TevtExclusaoZorel.h"

#include <fmt/format.h>

#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

int TevtExclusaoZorel::Execute(int tipoEvento) {
    ExigeChaves(true);
    Transaction& t = TransacaoDoChamador("a exclusão do evento");
    std::string sql =
        "select first 1 BDCODIGO, BDRECIBO, BDREFARQ from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODCOL = ? "
        "and BDCODTIPO = ? and BDSTATUS = ?";
    DbParams params{FCodigoEmpresa, FCodigoColaborador, tipoEvento, kStatusEvtAceito};
    if (FReferencia != 0) {
        sql += " and BDREFARQ = ?";
        params.emplace_back(FReferencia);
    }
    const DbRows aceito = t.Query(sql + " order by BDCODIGO desc", params);
    if (aceito.rows.empty()) return 0;
    const DbRow& row = aceito.rows.front();
    Solicitacao s;
    s.tipo = kEvtS3000;
    s.colaborador = FCodigoColaborador;
    s.referencia = FReferencia != 0 ? FReferencia : row[2].IsNull() ? Referencia() : row[2].AsInt32();
    s.tipoExcluido = tipoEvento;
    s.codigoExcluido = row[0].AsInt32();
    s.recibo = row[1].IsNull() ? std::string() : row[1].AsString();
    s.chave = fmt::format("S3000_{}_{}_{}", FCodigoEmpresa, FCodigoColaborador, s.codigoExcluido);
    return Registra(t, s);
}

}  // namespace pm
