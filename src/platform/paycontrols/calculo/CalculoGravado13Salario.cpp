#include "platform/paycontrols/calculo/CalculoGravado13Salario.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/VerbasPorClasse.h"

namespace pm {

bool Existe13SalarioGravado(DbContext& db, const TChaveCalculoIndividual& chave) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select BDREF13, BDDATAPGTO13 from KPXF_EMP_T13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?",
        {chave.empresa, chave.colaborador, TReferencia_VEK(chave.referencia).GetChave13Salario()});
    leitura.Commit();
    if (linhas.rows.empty()) return false;
    const DbRow& l = linhas.rows.front();
    return (l[1].IsNull() ? l[0].AsInt32() : l[1].AsDate().GetAnoMes()) == chave.referencia;
}

TCalculoGravado Carrega13SalarioGravado(DbContext& db, const TChaveCalculoIndividual& chave) {
    const DbParams params{chave.empresa, chave.colaborador, TReferencia_VEK(chave.referencia).GetChave13Salario()};
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows verbas = leitura.Query(
        "select V.BDCODVER, B.BDDESCVER, B.BDCLAVER, B.BDTIPOCODVER, B.BDORDEMVER, V.BDREFV13, V.BDREFAUXV13, V.BDVALV13, "
        "(select list(D.BDDETALHE13D, ascii_char(10)) from KPXF_EMP_TVERBA13_DET D where D.BDCODEMP = V.BDCODEMP and "
        "D.BDCODCOL = V.BDCODCOL and D.BDREF13 = V.BDREF13 and D.BDCODVER = V.BDCODVER) from KPXF_EMP_TVERBA13 V "
        "join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDREF13 = ? "
        "order by B.BDTIPOCODVER, B.BDORDEMVER, V.BDCODVER",
        params);
    const DbRows cabecalho = leitura.Query(
        "select BDSALBASE13, BDBINSS13, BDINSS13, BDBFGTS13, BDFGTS13, BDBIRRF13, BDIRRF13, BDDEP13, BDBRAIS13, BDLIQUIDO "
        "from KPXF_EMP_T13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?",
        params);
    leitura.Commit();
    TCalculoGravado gravado;
    gravado.verbas = TVerbasCalc(VerbasGravadas(verbas));
    if (cabecalho.rows.empty()) return gravado;
    const DbRow& c = cabecalho.rows.front();
    auto valor = [&](size_t i) { return c[i].IsNull() ? Currency() : c[i].AsCurrency(); };
    TBasesFolha& b = gravado.bases;
    b.FSalarioBase = valor(0);
    b.FBaseINSS13 = valor(1);
    b.FValorINSS13 = valor(2);
    b.FBaseFGTS13 = valor(3);
    b.FValorFGTS13 = valor(4);
    b.FBaseIR13 = valor(5);
    b.FValorIR13 = valor(6);
    b.FValorDep13 = valor(7);
    b.FBaseRais = valor(8);
    gravado.liquido = valor(9);
    return gravado;
}

}  // namespace pm
