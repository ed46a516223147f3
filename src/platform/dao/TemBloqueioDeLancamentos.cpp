#include "platform/dao/TemBloqueioDeLancamentos.h"

#include <string>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace {

bool TemBloqueio(DbContext& db, int empresa, const TDateTime_VEK& inicio, const TDateTime_VEK& fim, std::string_view recurso,
                 int usuario, TTipoBloqueio tipo) {
    const char* usuarios = " from TBLOQLAN_USUARIO U where U.BDCODEMP = E.BDCODEMP and U.BDCODBLQ = E.BDCODBLQ "
                           "and U.BDCODBLE = E.BDCODBLE";
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        std::string("select first 1 E.BDCODBLQ from TBLOQLAN B join TBLOQLAN_EMPRESA E on E.BDCODBLQ = B.BDCODBLQ "
                    "where upper(B.BDRECURSO) = upper(?) and B.BDTIPOBLQ = ? and E.BDCODEMP = ? "
                    "and (E.BDDATAINICIAL is null or E.BDDATAINICIAL <= ?) "
                    "and (E.BDDATAFINAL is null or E.BDDATAFINAL >= ?) "
                    "and (not exists (select 1") + usuarios + ") or exists (select 1" + usuarios + " and U.BDCODUSU = ?))",
        {std::string(recurso), static_cast<int>(tipo), empresa, fim, inicio, usuario});
    leitura.Commit();
    return !linhas.rows.empty();
}

}  // namespace

bool TemBloqueioDeLancamentos(DbContext& db, int empresa, int referencia, std::string_view recurso, int usuario,
                              TTipoBloqueio tipo) {
    const TReferencia_VEK mes(referencia);
    if (mes.IsEmpty()) return false;
    return TemBloqueio(db, empresa, mes.GetPriDiaToDate(), mes.GetUltDiaToDate(), recurso, usuario, tipo);
}

bool TemBloqueioDeLancamentos(DbContext& db, int empresa, const TDateTime_VEK& data, std::string_view recurso, int usuario,
                              TTipoBloqueio tipo) {
    if (data.IsEmpty()) return false;
    return TemBloqueio(db, empresa, data, data, recurso, usuario, tipo);
}

bool ExercicioEncerrado(DbContext& db, int empresa, const TDateTime_VEK& inicio, const TDateTime_VEK& fim) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select first 1 1 from KQMB_EMPRESAS_TENCEXE where BDCODEMP = ? and BDDATAINIZER <= ? and BDDATAFIMZER >= ?",
        {empresa, fim, inicio});
    leitura.Commit();
    return !linhas.rows.empty();
}

bool TemBloqueioContabil_E_Lancamentos(DbContext& db, int empresa, int referencia, std::string_view recurso, int usuario) {
    const TReferencia_VEK mes(referencia);
    if (mes.IsEmpty()) return false;
    return TemBloqueioDeLancamentos(db, empresa, referencia, recurso, usuario) ||
           ExercicioEncerrado(db, empresa, mes.GetPriDiaToDate(), mes.GetUltDiaToDate());
}

}  // namespace pm
