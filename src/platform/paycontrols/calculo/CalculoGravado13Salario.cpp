/*
 * Reads stored 13th-salary calculations back from the database: the 13th itself, its advance and
 * its complement, each with a header table and a verba table. For each kind, one function tells
 * whether a calculation is stored and another loads it into a TCalculoGravado. The loaders share
 * LeGravado13, which fills the verbas and hands back the header rows; the loader then copies the
 * header's columns by position into the bases and the net pay. The 13th is looked up by the key
 * TReferencia_VEK derives from the reference, the other two by the reference itself. Nothing is
 * written here.
 */
#include "platform/paycontrols/calculo/CalculoGravado13Salario.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/VerbasPorClasse.h"

namespace pm {
namespace {

// A null column becomes a default Currency, so callers need no null test of their own. The index
// is the column's place in the select list, counted from 0.
Currency ValorDoCabecalho13(const DbRow& linha, size_t i) { return linha[i].IsNull() ? Currency() : linha[i].AsCurrency(); }

// The answer rests on whether a row came back, not on its contents, so the queries can select a
// constant.
bool TemGravado13(DbContext& db, const char* sql, const DbParams& params) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const bool tem = !leitura.Query(sql, params).rows.empty();
    leitura.Commit();
    return tem;
}

// A stored calculation's header and verbas, read together; the verbas come already in the
// calculation's TCalculoGravado.
DbRows LeGravado13(DbContext& db, const char* cabecalho, const char* verbas, const DbParams& params,
                   TCalculoGravado& gravado) {
    // Both queries receive the same `params`, so their placeholders must agree in number and
    // order. The verbas are stored in `gravado` before anyone looks at the header, so a loader
    // that finds no header still returns the verbas that were read.
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows linhasVerbas = leitura.Query(verbas, params);
    DbRows linhasCabecalho = leitura.Query(cabecalho, params);
    leitura.Commit();
    gravado.verbas = TVerbasCalc(VerbasGravadas(linhasVerbas));
    return linhasCabecalho;
}

}  // namespace

// Finding the row is not enough, because the derived key does not carry the month asked for. The
// row's month is that of its payment date, or BDREF13 itself when the date is null, and it must
// equal the reference: a 13th paid in December answers true for December and false for November,
// even where both months lead to the same key.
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

// Loads the row by its key alone; the payment month is compared in Existe13SalarioGravado, not
// here.
TCalculoGravado Carrega13SalarioGravado(DbContext& db, const TChaveCalculoIndividual& chave) {
    const DbParams params{chave.empresa, chave.colaborador, TReferencia_VEK(chave.referencia).GetChave13Salario()};
    TCalculoGravado gravado;
    // The subquery joins a verba's detail rows into one text, separated by line feeds, as a ninth
    // column the other two kinds do not have. The first eight columns keep the same order in all
    // three verba queries, since VerbasGravadas reads them all. The inner join drops a stored
    // verba whose code is not in KPX_BASE_TVERBAS.
    const DbRows cabecalho = LeGravado13(
        db,
        "select BDSALBASE13, BDBINSS13, BDINSS13, BDBFGTS13, BDFGTS13, BDBIRRF13, BDIRRF13, BDDEP13, BDBRAIS13, BDLIQUIDO "
        "from KPXF_EMP_T13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?",
        "select V.BDCODVER, B.BDDESCVER, B.BDCLAVER, B.BDTIPOCODVER, B.BDORDEMVER, V.BDREFV13, V.BDREFAUXV13, V.BDVALV13, "
        "(select list(D.BDDETALHE13D, ascii_char(10)) from KPXF_EMP_TVERBA13_DET D where D.BDCODEMP = V.BDCODEMP and "
        "D.BDCODCOL = V.BDCODCOL and D.BDREF13 = V.BDREF13 and D.BDCODVER = V.BDCODVER) from KPXF_EMP_TVERBA13 V "
        "join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDREF13 = ? "
        "order by B.BDTIPOCODVER, B.BDORDEMVER, V.BDCODVER",
        params, gravado);
    if (cabecalho.rows.empty()) return gravado;
    const DbRow& c = cabecalho.rows.front();
    // The indexes below follow the header's select list: valor(2) is its third column, BDINSS13. A
    // column inserted in the middle of the list shifts every index after it.
    auto valor = [&](size_t i) { return ValorDoCabecalho13(c, i); };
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

bool ExisteAd13SalarioGravado(DbContext& db, const TChaveCalculoIndividual& chave) {
    return TemGravado13(db, "select 1 from KPXF_EMP_TA13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREFA13 = ?",
                        {chave.empresa, chave.colaborador, chave.referencia});
}

TCalculoGravado CarregaAd13SalarioGravado(DbContext& db, const TChaveCalculoIndividual& chave) {
    TCalculoGravado gravado;
    const DbRows cabecalho = LeGravado13(
        db,
        "select BDPROPORC13, BDPERCENTUAL, BDCALCFERA13, BDLIQUIDO, BDSALBASEA13, BDBFGTSA13, BDFGTSA13, BDBRAISA13 from "
        "KPXF_EMP_TA13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREFA13 = ?",
        "select V.BDCODVER, B.BDDESCVER, B.BDCLAVER, B.BDTIPOCODVER, B.BDORDEMVER, V.BDREFVA13, V.BDREFAUXVA13, "
        "V.BDVALVA13 from KPXF_EMP_TVERBAA13 V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER where V.BDCODEMP = ? "
        "and V.BDCODCOL = ? and V.BDREFA13 = ? order by B.BDTIPOCODVER, B.BDORDEMVER, V.BDCODVER",
        {chave.empresa, chave.colaborador, chave.referencia}, gravado);
    if (cabecalho.rows.empty()) return gravado;
    const DbRow& c = cabecalho.rows.front();
    // These fields are handed on as read, without the null conversion the amounts get.
    gravado.cabecalho = {{"BDPROPORC13", c[0]}, {"BDPERCENTUAL", c[1]}, {"BDCALCFERA13", c[2]}};
    gravado.liquido = ValorDoCabecalho13(c, 3);
    // The advance's header has no INSS or IR columns, so those bases keep their initial values.
    gravado.bases.FSalarioBase = ValorDoCabecalho13(c, 4);
    // the advance's FGTS is FGTS of the 13th
    gravado.bases.FBaseFGTS13 = ValorDoCabecalho13(c, 5);
    gravado.bases.FValorFGTS13 = ValorDoCabecalho13(c, 6);
    gravado.bases.FBaseRais = ValorDoCabecalho13(c, 7);
    return gravado;
}

// The complement's key has two references, the 13th's and its own, and both are matched against
// the same month.
bool ExisteComp13SalarioGravado(DbContext& db, const TChaveCalculoIndividual& chave) {
    return TemGravado13(db, "select 1 from KPXF_EMP_TC13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ? and BDREFC13 = ?",
                        {chave.empresa, chave.colaborador, chave.referencia, chave.referencia});
}

TCalculoGravado CarregaComp13SalarioGravado(DbContext& db, const TChaveCalculoIndividual& chave) {
    TCalculoGravado gravado;
    // Four parameters here, with the reference given twice, because both queries filter on BDREF13
    // and BDREFC13.
    const DbRows cabecalho = LeGravado13(
        db,
        "select BDPAGOFNC13, BDIDDEMONSTRATIVO, BDLIQUIDO, BDSALBASEC13, BDBASEINSSC13, BDINSSC13, BDBFGTSC13, BDFGTSC13, "
        "BDBIRRFC13, BDIRRFC13, BDDEPC13, BDBRAISC13 from KPXF_EMP_TC13SAL where BDCODEMP = ? and BDCODCOL = ? and "
        "BDREF13 = ? and BDREFC13 = ?",
        "select V.BDCODVER, B.BDDESCVER, B.BDCLAVER, B.BDTIPOCODVER, B.BDORDEMVER, V.BDREFVC13, V.BDREFAUXVC13, "
        "V.BDVALVC13 from KPXF_EMP_TVERBAC13 V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER where V.BDCODEMP = ? "
        "and V.BDCODCOL = ? and V.BDREF13 = ? and V.BDREFC13 = ? order by B.BDTIPOCODVER, B.BDORDEMVER, V.BDCODVER",
        {chave.empresa, chave.colaborador, chave.referencia, chave.referencia}, gravado);
    if (cabecalho.rows.empty()) return gravado;
    const DbRow& c = cabecalho.rows.front();
    gravado.cabecalho = {{"BDPAGOFNC13", c[0]}};
    gravado.idDemonstrativo = c[1].IsNull() ? std::string() : c[1].AsString();
    gravado.liquido = ValorDoCabecalho13(c, 2);
    TBasesFolha& b = gravado.bases;
    // The amounts start at index 3, as the first three columns went to the header fields, the
    // statement's id and the net pay; the last one, index 11, is BDBRAISC13.
    b.FSalarioBase = ValorDoCabecalho13(c, 3);
    // the INSS base of the whole 13th, as the calculation shows it
    b.FBaseINSS13 = ValorDoCabecalho13(c, 4);
    b.FValorINSS13 = ValorDoCabecalho13(c, 5);
    b.FBaseFGTS13 = ValorDoCabecalho13(c, 6);
    b.FValorFGTS13 = ValorDoCabecalho13(c, 7);
    b.FBaseIR13 = ValorDoCabecalho13(c, 8);
    b.FValorIR13 = ValorDoCabecalho13(c, 9);
    b.FValorDep13 = ValorDoCabecalho13(c, 10);
    b.FBaseRais = ValorDoCabecalho13(c, 11);
    return gravado;
}

}  // namespace pm
