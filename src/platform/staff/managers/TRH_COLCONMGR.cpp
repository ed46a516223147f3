#include "platform/staff/managers/TRH_COLCONMGR.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/staff/contract/RowInForce.h"
#include "platform/staff/contract/TipoContrato.h"
#include "platform/staff/managers/TRH_COLCON_VINCMGR.h"
#include "platform/dao/TSQLMGR.h"

namespace pm {

bool TRH_COLCONMGR::Select_Adm(int empresa, int colaborador) {
    return ExisteColaboradorRelatorio(empresa, colaborador, 0);
}

bool TRH_COLCONMGR::ExisteColaboradorRelatorio(int empresa, int colaborador, int competencia) {
    CommandText("select C.*, CAD.BDNOMCOL, CAD.BDEMAILCOL from KPX_EMP_TCOLCON C "
                "left join KPX_EMP_TCOLCON_CAD CAD on CAD.BDCODEMP = C.BDCODEMP and CAD.BDCODCOL = C.BDCODCOL and " +
                    RowInForce("KPX_EMP_TCOLCON_CAD", "CAD", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL") +
                    " where C.BDCODEMP = ? and C.BDCODCOL = ?",
                CommandMode::Open, {CompetenciaDeBusca(competencia), empresa, colaborador});
    return !IsEmpty();
}

int TRH_COLCONMGR::CategoriaESocial(int empresa, int colaborador, int competencia) {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select F.BDCATEGORIAESOCIAL from KPXF_EMP_TCOLCON_FGTSGPS F "
                     "where F.BDCODEMP = ? and F.BDCODCOL = ? and " +
                         RowInForce("KPXF_EMP_TCOLCON_FGTSGPS", "F", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL"),
                     CommandMode::Open, {empresa, colaborador, CompetenciaDeBusca(competencia)});
    return sql->IsEmpty() ? 0 : sql->FN("BDCATEGORIAESOCIAL").AsInteger();
}

bool TRH_COLCONMGR::IsColaboradorVerdeAmarelo(int empresa, int colaborador, int competencia) {
    return TipoContratoDaCategoria(CategoriaESocial(empresa, colaborador, competencia)) == TTipoContrato::VerdeAmarelo;
}

bool TRH_COLCONMGR::IsIntermitente(int empresa, int colaborador, int competencia) {
    return TipoContratoDaCategoria(CategoriaESocial(empresa, colaborador, competencia)) == TTipoContrato::Intermitente;
}

bool TRH_COLCONMGR::IsContribuinteSocioCotista(int empresa, int colaborador, int competencia) {
    TRH_COLCON_VINCMGR vinculo(Db(), Owner(), false);
    return vinculo.Select_CadFichaIR(empresa, colaborador, competencia) &&
           vinculo.GetGRUPOCLA() == kGrupoClasseSocioCotista;
}

TDiasDescanso TRH_COLCONMGR::GetDiasDeDescanco(int empresa, int colaborador, int competencia) {
    const TDateTime_VEK ultimoDia = TReferencia_VEK(competencia).GetUltDiaToDate();
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select D.BDDIASEMQH, D.BDCODQHH, D.BDDSR from KPX_EMP_TCOL_VINCDIA V "
                     "join KPX_BASE_TQH_DIAS D on D.BDCODPQUA = V.BDCODPQUA and D.BDCODQH = V.BDCODQH "
                     "where V.BDCODEMP = ? and V.BDCODCOL = ? and " +
                         RowInForce("KPX_EMP_TCOL_VINCDIA", "V", {"BDCODEMP", "BDCODCOL"}, "BDDATACOL") +
                         " order by D.BDDIASEMQH",
                     CommandMode::Open, {empresa, colaborador, ultimoDia});
    TDiasDescanso descanso;
    descanso.semHorario = sql->IsEmpty();
    for (; !sql->Eof(); sql->Next())
        if (sql->FN("BDDSR").AsFlag() || sql->FN("BDCODQHH").IsNull())
            descanso.dias.push_back(sql->FN("BDDIASEMQH").AsInteger());
    return descanso;
}

}  // namespace pm
