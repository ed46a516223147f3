#include "obligations/monthly/TGravacaoBaseMultaFGTS.h"

#include "platform/db/DbRows.h"
#include "platform/db/UnitOfWork.h"
#include "platform/paycontrols/model/TBasesResc.h"

namespace pm {

TGravacaoBaseMultaFGTS::Resultado TGravacaoBaseMultaFGTS::Grava(DbContext& db, const Pedido& p, const Recontabiliza& recontabiliza,
                                                               const Registro& registro) {
    UnitOfWork gravacao(db);
    const DbRows atual = gravacao.Query("select BDBASEMULTAFGTS from KPX_EMP_TRESCISAO where BDCODEMP = ? and BDCODCOL = ?",
                                        {p.empresa, p.colaborador});
    if (atual.rows.empty()) return Resultado::SemRescisao;
    Transaction& t = gravacao.Transacao();
    const Currency anterior = atual.rows.front()[0].AsCurrency();
    const TBasesResc bases = TBasesResc::DaRescisao(t, p.empresa, p.colaborador, p.referencia);
    const bool alteracao = !anterior.IsZero() && anterior != p.novaBase;
    // the one rule of the balance for termination purposes, the 13th salary's own deposit included
    const Currency decimo = TBasesResc::FGTS13DoMes(t, p.empresa, p.colaborador, p.referencia, p.fgtsDigital).integral;
    const Currency saldo = TBasesResc::SaldoRescisorio(p.novaBase, bases.FFGTSMes, bases.FFGTSMesAnterior, decimo);
    gravacao.Execute("update KPX_EMP_TRESCISAO set BDBASEMULTAFGTS = ?, BDSALDOFGTS = ?, BDORIGEMVALFGTS = 1 where BDCODEMP = ? and "
                     "BDCODCOL = ?",
                     {p.novaBase, saldo, p.empresa, p.colaborador});
    if (bases.FTemRescisao && !recontabiliza(t)) return Resultado::NaoRecontabilizada;
    const SqlCommand c = registro(alteracao, anterior);
    gravacao.Execute(c.sql, c.params);
    gravacao.Commit();
    return Resultado::Gravada;
}

}  // namespace pm
