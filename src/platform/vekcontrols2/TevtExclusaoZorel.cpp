#include "platform/vekcontrols2/TevtExclusaoZorel.h"

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

int TevtExclusaoZorel::ExcluiDaData(Transaction& t, DbContext& db, TComponent* owner, int empresa, int colaborador,
                                    int tipoEvento, const TDateTime_VEK& data) {
    TevtExclusaoZorel exclusao(db, owner);
    exclusao.SetTransacao(t);
    exclusao.SetCodigoEmpresa(empresa);
    exclusao.SetCodigoColaborador(colaborador);
    exclusao.FDataEvento = data;
    return exclusao.Execute(tipoEvento);
}

int TevtExclusaoZorel::Execute(int tipoEvento) {
    ExigeChaves(true);
    Transaction& t = TransacaoDoChamador("a exclusão do evento");
    // The competence and the date that pick the event, after the employee and the kind.
    std::string filtro;
    DbParams chaves;
    if (FReferencia != 0) {
        filtro += " and A.BDREFARQ = ?";
        chaves.emplace_back(FReferencia);
    }
    if (!FDataEvento.IsEmpty()) {
        filtro += " and (A.BDDATAEVENTO = ? or (A.BDDATAEVENTO is null and A.BDREFARQ = ?))";
        chaves.emplace_back(FDataEvento);
        chaves.emplace_back(FDataEvento.GetAnoMes());
    }
    auto com = [&](DbParams params) {
        params.insert(params.end(), chaves.begin(), chaves.end());
        return params;
    };
    // What never reached the government is withdrawn: left in the log it would declare, once sent,
    // what was deleted.
    for (const DbRow& pendente :
         t.Query("select A.BDCODIGO from KPX_ESOCIAL_TARQUIVO A where A.BDCODEMP = ? and A.BDCODCOL = ? and "
                 "A.BDCODTIPO = ? and A.BDSTATUS in (?, ?, ?)" + filtro,
                 com({FCodigoEmpresa, FCodigoColaborador, tipoEvento, kStatusEvtSolicitado, kStatusEvtGerado,
                      kStatusEvtInvalido}))
             .rows)
        RetiradoSemRecibo(t, FCodigoEmpresa, pendente[0].AsInt32(), {}, "Retirado antes do envio: o que declarava foi excluído");
    const std::string sql =
        "select first 1 A.BDCODIGO, A.BDRECIBO, A.BDREFARQ, T.BDEVENTO, C.BDCPFCOL from KPX_ESOCIAL_TARQUIVO A "
        "left join KPX_ESOCIAL_TTIPOEVENTO T on T.BDCODTIPO = A.BDCODTIPO left join KPX_EMP_TCOLCON C on "
        "C.BDCODEMP = A.BDCODEMP and C.BDCODCOL = A.BDCODCOL where A.BDCODEMP = ? and A.BDCODCOL = ? "
        "and A.BDCODTIPO = ? and A.BDSTATUS + 0 = ?" + filtro;
    // Found by the employee's index: the status (+ 0) keeps the engine off the index of the company's
    // kind and status, which holds every accepted event of the company (a deletion of the whole
    // company read them all for each employee).
    const DbParams params = com({FCodigoEmpresa, FCodigoColaborador, tipoEvento, kStatusEvtAceito});
    const DbRows aceito = t.Query(sql + " order by A.BDCODIGO desc", params);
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
    const std::string evento = row[3].IsNull() ? fmt::format("S-{}", tipoEvento) : std::string(Trim(row[3].AsString()));
    s.descricao = fmt::format("S-3000 do {} (recibo {})", evento, s.recibo);
    // Only the periodic events belong to a payroll period.
    const bool periodico = tipoEvento == kEvtS1200 || tipoEvento == kEvtS1210;
    int codigo = 0;
    GravaExclusao(t, s, evento, s.recibo, row[4].IsNull() ? std::string() : OnlyDigits(row[4].AsString()),
                  periodico ? s.referencia : 0, &codigo);
    return codigo;
}

int TevtExclusaoZorel::ExecuteDaReferencia(int tipoEvento) {
    ExigeChaves(true);
    if (FReferencia == 0) throw Error("TevtExclusaoZorel::ExecuteDaReferencia: competência não informada");
    Transaction& t = TransacaoDoChamador("a exclusão dos eventos da competência");
    const DbRows eventos = t.Query(
        "select A.BDCODIGO, A.BDRECIBO, T.BDEVENTO, C.BDCPFCOL from KPX_ESOCIAL_TARQUIVO A left join "
        "KPX_ESOCIAL_TTIPOEVENTO T on T.BDCODTIPO = A.BDCODTIPO left join KPX_EMP_TCOLCON C on C.BDCODEMP = A.BDCODEMP "
        "and C.BDCODCOL = A.BDCODCOL where A.BDCODEMP = ? and A.BDCODCOL = ? and A.BDCODTIPO = ? and A.BDREFARQ = ? "
        "and A.BDSTATUS in (?, ?, ?, ?, ?) and not exists (select 1 from KPX_ESOCIAL_TARQUIVO X where X.BDCODEMP = "
        "A.BDCODEMP and X.BDCODTIPO = ? and X.BDCODIGOEXCLUIDO = A.BDCODIGO and X.BDSTATUS not in (?, ?)) "
        "order by A.BDCODIGO",
        {FCodigoEmpresa, FCodigoColaborador, tipoEvento, FReferencia, kStatusEvtSolicitado, kStatusEvtGerado,
         kStatusEvtInvalido, kStatusEvtEnviado, kStatusEvtAceito, kEvtS3000, kStatusEvtRejeitado, kStatusEvtExcluido});
    int exclusoes = 0;
    for (const DbRow& row : eventos.rows) {
        const int codigo = row[0].AsInt32();
        const std::string recibo = row[1].IsNull() ? std::string() : std::string(Trim(row[1].AsString()));
        if (RetiradoSemRecibo(t, FCodigoEmpresa, codigo, recibo, "Retirado antes do envio: o que declarava foi excluído")) continue;
        const std::string evento = row[2].IsNull() ? fmt::format("S-{}", tipoEvento) : std::string(Trim(row[2].AsString()));
        Solicitacao s;
        s.tipo = kEvtS3000;
        s.colaborador = FCodigoColaborador;
        s.referencia = FReferencia;
        s.tipoExcluido = tipoEvento;
        s.codigoExcluido = codigo;
        s.recibo = recibo;
        s.chave = fmt::format("S3000_{}_{}_{}", FCodigoEmpresa, FCodigoColaborador, codigo);
        s.descricao = fmt::format("S-3000 do {} (recibo {})", evento, recibo);
        GravaExclusao(t, s, evento, recibo, row[3].IsNull() ? std::string() : OnlyDigits(row[3].AsString()), 0);
        ++exclusoes;
    }
    return exclusoes;
}

}  // namespace pm
