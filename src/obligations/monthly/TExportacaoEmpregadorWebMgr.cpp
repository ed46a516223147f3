#include "obligations/monthly/TExportacaoEmpregadorWebMgr.h"

#include "platform/core/Error.h"

namespace pm {

namespace {

// A selection's condition, its values bound after those before it.
void AcrescentaCondicao(SqlCommand& sql, const SqlCommand& condicao) {
    if (condicao.sql.empty()) return;
    sql.sql += " and " + condicao.sql;
    sql.params.insert(sql.params.end(), condicao.params.begin(), condicao.params.end());
}

}  // namespace

TExportacaoEmpregadorWebMgr::TExportacaoEmpregadorWebMgr(DbContext& db, TComponent* owner) : TDAOFactory(db, owner, false) {}

void TExportacaoEmpregadorWebMgr::SetCondicoes(SqlCommand empresas, SqlCommand colaboradores) {
    empresas_ = std::move(empresas);
    colaboradores_ = std::move(colaboradores);
}

SqlCommand TExportacaoEmpregadorWebMgr::GetSql() const {
    if (dataInicial_.IsEmpty() || dataFinal_.IsEmpty()) throw Error("período dos acordos não informado");
    SqlCommand sql;
    sql.sql =
        "select A.BDCODEMP, A.BDCODCOL, "
        // the kind of registration by its digits: a CNPJ stored without punctuation is still a CNPJ
        "case char_length(replace(replace(replace(replace(coalesce(E.BDCNPJEMP, ''), '.', ''), '/', ''), '-', ''), ' ', '')) "
        "when 14 then 1 when 12 then 2 end BDTIPOINSCRICAO, "
        "E.BDCNPJEMP, cast('' as varchar(20)) BDCNOEMP, C.BDDATAADMCOL, C.BDCPFCOL, D.BDPISCOL, N.BDNOMCOL, PA.BDNOMMAECOL, "
        "C.BDDATANASCCOL, A.BDTIPOADESAO, A.BDDATAINIREDSAL, A.BDDATAFIMREDSAL, A.BDPERCREDSAL, B.BDCODFEBRABAN, "
        "AG.BDCODAGBAN, AG.BDCODAGBANDV, B.BDCTADEPCOL, B.BDDIGCTADEPCOL, B.BDTIPOCTACOL, ER.BDNOMEMP, "
        "G.BDCATEGORIAESOCIAL, V.BDCODCLA, CL.BDGRUPOCLA "
        "from (select R.BDCODEMP, R.BDCODCOL, 1 BDTIPOADESAO, R.BDDATAINIREDSAL, R.BDDATAFIMREDSAL, R.BDPERCREDSAL "
        "      from KPX_EMP_TREDUCAOCOL R where R.BDDATAINIREDSAL between ? and ? "
        "      union all "
        "      select S.BDCODEMP, S.BDCODCOL, 0, S.BDDATAINISIT, S.BDDATAFIMSIT, cast(0 as numeric(18,4)) "
        "      from KPX_EMP_TSITCOL S join KPX_BASE_TPREPSIT P on P.BDCODSIT = S.BDCODSIT "
        "      where upper(coalesce(P.BDSUSPMP, 'FALSE')) = 'TRUE' and S.BDDATAINISEFIP between ? and ?) A "
        "join TEMPRESAS E on E.BDCODEMP = A.BDCODEMP "
        "join KPX_EMP_TCOLCON C on C.BDCODEMP = A.BDCODEMP and C.BDCODCOL = A.BDCODCOL "
        "join VW_EMPRESAS_REF_ATUAL ER on ER.BDCODEMP = A.BDCODEMP "
        "left join VW_KPX_EMP_TCOLCON_DOCREF D on D.BDCODEMP = A.BDCODEMP and D.BDCODCOL = A.BDCODCOL "
        "left join VW_KPX_EMP_TCOLCON_CAD N on N.BDCODEMP = A.BDCODEMP and N.BDCODCOL = A.BDCODCOL "
        "left join KPX_EMP_TCOL_PARENT PA on PA.BDCODEMP = A.BDCODEMP and PA.BDCODCOL = A.BDCODCOL "
        "left join VW_KPXF_EMP_TCOLCON_BANCO B on B.BDCODEMP = A.BDCODEMP and B.BDCODCOL = A.BDCODCOL "
        "left join TBANCOS_AG AG on AG.BDCODBAN = B.BDCODFEBRABAN and AG.BDCODAG = B.BDCODAGBAN "
        "left join TBANCOS BA on BA.BDCODBAN = B.BDCODFEBRABAN "
        "left join VW_KPXF_EMP_TCOLCON_FGTSGPS G on G.BDCODEMP = A.BDCODEMP and G.BDCODCOL = A.BDCODCOL "
        "left join VW_KPXF_BASE_TEMPGPS EG on EG.BDCODEMP = A.BDCODEMP "
        "left join KPX_BASE_TFPAS_TERCEIROS FP on FP.BDCODFPASTERC = EG.BDCODFPASTERC "
        "left join VW_KPX_EMP_TCOLCON_VINC V on V.BDCODEMP = A.BDCODEMP and V.BDCODCOL = A.BDCODCOL "
        "left join KPX_BASE_TCLASSE CL on CL.BDCODCLA = V.BDCODCLA "
        "left join KPX_EMP_TCOL_HIST H on H.BDCODEMP = A.BDCODEMP and H.BDCODCOL = A.BDCODCOL "
        // a worker without FGTS/GPS data or without a link class comes along, for the screen to name
        // what is missing: a plain comparison with nothing would leave him out in silence
        "where (G.BDCATEGORIAESOCIAL is null or G.BDCATEGORIAESOCIAL <> 111) "
        "and (CL.BDGRUPOCLA is null or CL.BDGRUPOCLA <> 4) and H.BDDATAAPOSENTADORIA is null "
        "and (FP.BDFPAS is null or FP.BDFPAS <> 868) and C.BDDATAADMCOL <= ?";
    sql.params = {dataInicial_, dataFinal_, dataInicial_, dataFinal_, TDateTime_VEK::FromYmd(2021, 4, 28)};
    AcrescentaCondicao(sql, empresas_);
    AcrescentaCondicao(sql, colaboradores_);
    sql.sql += " order by 1, 2, 13";
    return sql;
}

void TExportacaoEmpregadorWebMgr::Execute() {
    SetCompentencia(dataInicial_.GetAnoMes());
    const SqlCommand sql = GetSql();
    CommandText(sql.sql, CommandMode::Open, sql.params);
}

}  // namespace pm
