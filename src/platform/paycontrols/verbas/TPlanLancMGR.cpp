#include "platform/paycontrols/verbas/TPlanLancMGR.h"

namespace pm {

void TPlanLancMGR::Select_Calc(int codEmp, int codCol, int competencia) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol).Where("BDCOMPLANC", competencia),
           {"BDCODVER", "BDDATALANC"});
}

void TPlanLancMGR::Select_Empresa(int codEmp, int competencia) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCOMPLANC", competencia), {"BDCODCOL", "BDCODVER", "BDDATALANC"});
}

bool TPlanLancMGR::GetSelectRelatorio(const SqlCommand& empresas, const SqlCommand& colaboradores, int competencia,
                                      bool porNome, const SqlCommand& verbas) {
    std::string sql =
        "select P.BDCODEMP, (select first 1 E.BDNOMEMP from TEMPRESAS_REF E where E.BDCODEMP = P.BDCODEMP and E.BDREFEMP <= ? "
        "order by E.BDREFEMP desc) as BDNOMEMP, P.BDCODCOL, C.BDNOMCOL, P.BDCODVER, V.BDDESCVER, P.BDDATALANC, P.BDCOMPLANC, "
        "P.BDREFLANC, P.BDVALLANC from KPXF_EMP_TPLANLANC P left join VW_COLABORADORES_REF_ATUAL C on C.BDCODEMP = P.BDCODEMP "
        "and C.BDCODCOL = P.BDCODCOL left join KPX_BASE_TVERBAS V on V.BDCODVER = P.BDCODVER where P.BDCOMPLANC = ?";
    DbParams params{competencia, competencia};
    for (const auto& [condicao, coluna] : {std::pair{&empresas, "BDCODEMP"}, std::pair{&colaboradores, "BDCODCOL"},
                                           std::pair{&verbas, "BDCODVER"}}) {
        if (condicao->sql.empty()) continue;
        // the edits' conditions name the bare column: they apply to the worksheet's
        std::string texto = condicao->sql;
        for (size_t p = 0; (p = texto.find(coluna, p)) != std::string::npos; p += std::string("P.").size() + std::string(coluna).size())
            texto.insert(p, "P.");
        sql += " and (" + texto + ")";
        params.insert(params.end(), condicao->params.begin(), condicao->params.end());
    }
    sql += porNome ? " order by P.BDCODEMP, C.BDNOMCOL, P.BDCODCOL, P.BDCODVER, P.BDDATALANC"
                   : " order by P.BDCODEMP, P.BDCODCOL, P.BDCODVER, P.BDDATALANC";
    CommandText(sql, CommandMode::Open, params);
    return !IsEmpty();
}

}  // namespace pm
