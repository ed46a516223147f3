/*
 * Reads one stored salary advance back from the database by company, employee and day, and
 * rebuilds it as a calculation result. The existence test and the load each run in their own
 * transaction with the read options, so the load doesn't rely on an earlier test and handles a
 * missing header itself. It reads header and pay items in one transaction, commits, and fills the
 * result from the rows already in memory.
 */
#include "platform/paycontrols/calculo/CalculoGravadoAdiantamentoSalarial.h"

#include <string>

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/VerbasPorClasse.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"

namespace pm {
namespace {

// A null amount counts as zero, so the net and the bases need no test of their own.
Currency ValorDoCabecalhoAd(const DbRow& linha, size_t i) { return linha[i].IsNull() ? Currency() : linha[i].AsCurrency(); }

}  // namespace

bool ExisteAdiantamentoSalarialGravado(DbContext& db, const TChaveCalculoIndividual& chave) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const bool tem = !leitura
                          .Query("select 1 from KPXF_EMP_TADSAL where BDCODEMP = ? and BDCODCOL = ? and BDDATAAD = ?",
                                 {chave.empresa, chave.colaborador, chave.data})
                          .rows.empty();
    leitura.Commit();
    return tem;
}

TCalculoGravado CarregaAdiantamentoSalarialGravado(DbContext& db, const TChaveCalculoIndividual& chave) {
    const DbParams params{chave.empresa, chave.colaborador, chave.data};
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows cabecalho = leitura.Query(
        "select BDTIPOAD, BDVALPERCAD, BDLIQUIDO, BDSALBASEAD, BDIDDEMONSTRATIVO, BDBASEIRBRUTARED, BDVALORIRBRUTARED, "
        "BDVALORRED from KPXF_EMP_TADSAL where BDCODEMP = ? and BDCODCOL = ? and BDDATAAD = ?",
        params);
    // a pay item without a print order prints first
    const DbRows verbas = leitura.Query(
        "select V.BDCODVER, B.BDDESCVER, B.BDCLAVER, B.BDTIPOCODVER, coalesce(B.BDORDEMVER, 0), V.BDREFVAD, "
        "V.BDREFAUXVAD, V.BDVALVAD from KPXF_EMP_TVERBAAD V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER "
        "where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDDATAAD = ? order by B.BDTIPOCODVER, B.BDORDEMVER, V.BDCODVER",
        params);
    leitura.Commit();
    TCalculoGravado gravado;
    // Without a header there is no advance: the result goes back as constructed, even if pay items
    // were found.
    if (cabecalho.rows.empty()) return gravado;
    gravado.verbas = TVerbasCalc(VerbasGravadas(verbas));
    const DbRow& c = cabecalho.rows.front();
    // The indexes into `c` follow the header query's select list, so a column inserted there
    // shifts those after it. These two fields are kept as read, null included.
    gravado.cabecalho = {{"BDTIPOAD", c[0]}, {"BDVALPERCAD", c[1]}};
    gravado.liquido = ValorDoCabecalhoAd(c, 2);
    gravado.idDemonstrativo = c[4].IsNull() ? std::string() : std::string(Trim(c[4].AsString()));
    TBasesFolha& b = gravado.bases;
    b.FSalarioBase = ValorDoCabecalhoAd(c, 3);
    b.FBaseIRBruta = ValorDoCabecalhoAd(c, 5);
    b.FValorIRBruto = ValorDoCabecalhoAd(c, 6);
    b.FReducaoIR = ValorDoCabecalhoAd(c, 7);
    gravado.ContabilizaVerbas();
    return gravado;
}

}  // namespace pm
