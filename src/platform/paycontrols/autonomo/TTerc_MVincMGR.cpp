#include "platform/paycontrols/autonomo/TTerc_MVincMGR.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/dao/TSQLMGR.h"

namespace pm {

std::vector<TTerc_MVinc> TTerc_MVincMGR::Select_Calc(int empresa, int terceiro, int competencia) const {
    std::vector<TTerc_MVinc> vinculos;
    if (empresa <= 0 || terceiro <= 0 || competencia <= 0) return vinculos;
    // the company and employee names are those in force in the competence
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db_);
    sql->SetCompentencia(competencia);
    sql->CommandText(
        "select MVTERC.BDCATEGORIAESOCIAL, CATEG.BDDESCRICAO, MVTERC.BDBASEINSS, MVTERC.BDVALORINSS, MVTERC.BDBASEIRRF, "
        "MVTERC.BDCODEMPVINC, EMP.BDNOMEMP, MVTERC.BDCODCOLVINC, COL.BDNOMCOL, MVTERC.BDCNPJRESP "
        "from SP_KPXF_BASE_TTERC_MVINC_CALC(?, ?, ?) MVTERC "
        "left join KPX_ESOCIAL_TCATEGORIA CATEG on (CATEG.BDCODIGO = MVTERC.BDCATEGORIAESOCIAL) "
        "left join VW_TEMPRESAS_REF EMP on (EMP.BDCODEMP = MVTERC.BDCODEMPVINC) "
        "left join VW_KPX_EMP_TCOLCON_CAD COL on (COL.BDCODEMP = MVTERC.BDCODEMPVINC and COL.BDCODCOL = MVTERC.BDCODCOLVINC) "
        "order by MVTERC.BDCATEGORIAESOCIAL asc",
        CommandMode::Open, {empresa, terceiro, competencia});
    auto texto = [&](const char* c) { return sql->FN(c).IsNull() ? std::string() : std::string(Trim(sql->FN(c).AsString())); };
    auto inteiro = [&](const char* c) { return sql->FN(c).IsNull() ? 0 : sql->FN(c).AsInteger(); };
    for (sql->First(); !sql->Eof(); sql->Next())
        vinculos.push_back({inteiro("BDCATEGORIAESOCIAL"), texto("BDDESCRICAO"), sql->FN("BDBASEINSS").AsCurrency(),
                            sql->FN("BDVALORINSS").AsCurrency(), sql->FN("BDBASEIRRF").AsCurrency(), inteiro("BDCODEMPVINC"),
                            texto("BDNOMEMP"), inteiro("BDCODCOLVINC"), texto("BDNOMCOL"), texto("BDCNPJRESP")});
    return vinculos;
}

Currency TTerc_MVincMGR::GetBASEINSSNTER(const std::vector<TTerc_MVinc>& vinculos) {
    Currency total;
    for (const TTerc_MVinc& v : vinculos) total += v.baseInss;
    return total;
}

Currency TTerc_MVincMGR::GetBASEIRRFNTER(const std::vector<TTerc_MVinc>& vinculos) {
    Currency total;
    for (const TTerc_MVinc& v : vinculos) total += v.baseIrrf;
    return total;
}

}  // namespace pm
