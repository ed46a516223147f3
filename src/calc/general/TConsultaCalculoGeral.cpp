#include "calc/general/TConsultaCalculoGeral.h"

#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

std::vector<TConsultaCalculoGeral::TDemitido> TConsultaCalculoGeral::DemitidosSemESocial(DbContext& db, int empresa) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows demitidos = leitura.Query(
        "select R.BDCODCOL, (select first 1 CR.BDNOMCOL from VW_KPX_EMP_TCOLCON_CAD CR where CR.BDCODEMP = R.BDCODEMP and "
        "CR.BDCODCOL = R.BDCODCOL) from KPX_EMP_TRESCISAO R join KPX_EMP_TCOLCON C on C.BDCODEMP = R.BDCODEMP and "
        "C.BDCODCOL = R.BDCODCOL join TEMPRESAS E on E.BDCODEMP = C.BDCODEMP join KPX_ESOCIAL_TFASEAMENTO F on F.BDCODEMP = "
        "E.BDCODEMP where coalesce(C.BDEXPINIESOCIALNPERIO, 'FALSE') = 'FALSE' and E.BDEXPINIESOCIAL = 'TRUE' and "
        "R.BDCODEMP = ? order by R.BDCODCOL",
        {empresa});
    leitura.Commit();
    std::vector<TDemitido> lista;
    for (const DbRow& r : demitidos.rows) lista.push_back({r[0].AsInt32(), r[1].IsNull() ? std::string() : r[1].AsString()});
    return lista;
}

std::set<std::string> TConsultaCalculoGeral::CpfsAutomatizados(DbContext& db) {
    std::set<std::string> cpfs;
    auto sql = TSQLMGR::CreateMgr(db);
    sql->CommandText("select distinct BDCPF from KPXF_MVAUT", CommandMode::Open);
    for (sql->First(); !sql->Eof(); sql->Next()) cpfs.emplace(Trim(sql->FN("BDCPF").AsString()));
    return cpfs;
}

bool TConsultaCalculoGeral::ProdutorRuralComBaixa(DbContext& db, int empresa, int competencia) {
    auto sql = TSQLMGR::CreateMgr(db);
    sql->SetCompentencia(competencia);
    sql->CommandText("select EMP.BDCNPJEMP, EMP.BDTIPOCAEPF, EMPR.BDCODNATJUR, ESOC.BDCODCLATRI, EMPVINC.BDCODPLANOONLINE, "
                     "EMPVINC.BDCODBAIXA from TEMPRESAS EMP join VW_TEMPRESAS_REF EMPR on EMPR.BDCODEMP = EMP.BDCODEMP "
                     "left outer join VW_KPXF_BASE_TEMPESOCIAL ESOC on ESOC.BDCODEMP = EMP.BDCODEMP left outer join "
                     "VW_KPXF_BASE_TEMPVINC EMPVINC on EMPVINC.BDCODEMP = EMP.BDCODEMP where EMP.BDCODEMP = ?",
                     CommandMode::Open, {empresa});
    if (sql->Eof()) return false;
    auto inteiro = [&](const char* coluna) { return sql->FN(coluna).IsNull() ? 0 : sql->FN(coluna).AsInteger(); };
    const std::string cnpj = sql->FN("BDCNPJEMP").IsNull() ? std::string() : std::string(Trim(sql->FN("BDCNPJEMP").AsString()));
    const std::string natureza = std::to_string(inteiro("BDCODNATJUR"));
    const bool rural = cnpj.size() == 14 && inteiro("BDTIPOCAEPF") == 2 &&
                       (natureza.front() == '4' || (natureza == "3034" && inteiro("BDCODCLATRI") == 21));
    return rural && inteiro("BDCODPLANOONLINE") != 0 && inteiro("BDCODBAIXA") != 0;
}

TConsultaCalculoGeral::TDeclarante TConsultaCalculoGeral::DeclaranteReabertura(DbContext& db, int empresa, int competencia) {
    auto sql = TSQLMGR::CreateMgr(db);
    sql->SetCompentencia(competencia);
    sql->CommandText("select E.BDCODMATRIZ, EMP.BDNOMEMP, SCP.BDCODEMP BDCODEMP_SO from TEMPRESAS E left outer join "
                     "VW_TEMPRESAS_REF EMP on E.BDCODEMP = EMP.BDCODEMP left outer join TEMPRESAS_SCP SCP on "
                     "E.BDCODEMP = SCP.BDCODEMPSCP where E.BDCODEMP = ?",
                     CommandMode::Open, {empresa});
    TDeclarante d{empresa, {}};
    if (sql->Eof()) return d;
    auto inteiro = [&](const char* coluna) { return sql->FN(coluna).IsNull() ? 0 : sql->FN(coluna).AsInteger(); };
    if (inteiro("BDCODMATRIZ") >= 1)
        d.empresa = inteiro("BDCODMATRIZ");
    else if (inteiro("BDCODEMP_SO") >= 1)
        d.empresa = inteiro("BDCODEMP_SO");
    d.nome = sql->FN("BDNOMEMP").IsNull() ? std::string() : sql->FN("BDNOMEMP").AsString();
    return d;
}

std::map<int, TDadosPeriodoAquisitivo> TConsultaCalculoGeral::DadosPeriodosAquisitivos(DbContext& db, int empresa,
                                                                                      int colaborador) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    std::map<int, TDadosPeriodoAquisitivo> dados = LeDadosPeriodosAquisitivos(leitura, empresa, colaborador);
    leitura.Commit();
    return dados;
}

}  // namespace pm
