#include "records/TfrConsultaCalculosAutonomos.h"

#include "platform/core/TDateTime_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "records/TDadosConsultaPorChamado.h"

namespace pm {

namespace {

std::string TextoServico(const DbRow& r) {
    return "Data: " + r[1].AsDate().GetParseToStr(FmtDate) + ". Serviço: " + std::to_string(r[0].AsInt32());
}

// The contributor's code stands in the employee's column of the tree and of the grid.
const TConsultaPorChamado kAutonomos{
    {"SP_KPX_TREEVIEW_CONS_CALCAUT", "BDREFFN", "KPXF_SP_CONS_CALC_AUTONOMOS", false},
    "BDCODSERV",
    "select S.BDCODSERV, S.BDDATASERV from KPXF_BASE_CALC_TERC S where S.BDCODEMP = ? and S.BDCODTER = ? and "
    "S.BDREFINSSSERV = ? order by S.BDDATASERV, S.BDCODSERV",
    1,
    &TextoServico,
    "select sum(S.BDVALORSERV) BDSALBASE, max(S.BDNRODEPIR) BDDEP, sum(S.BDVALORINSS) BDINSS, "
    "cast(0 as numeric(18,4)) BDINSS13, sum(S.BDVALORIR) BDIRRF, cast(0 as numeric(18,4)) BDFGTS from "
    "KPXF_BASE_CALC_TERC S where S.BDCODEMP = ? and S.BDCODTER = ? and S.BDREFINSSSERV = ?",
    "S.BDCODSERV",
    false};

}  // namespace

TfrConsultaCalculosAutonomos::TfrConsultaCalculosAutonomos(TComponent* owner) : TfrConsulta_Padrao_Calculos_Treeview(owner) {
    SetCaption("Consulta cálculos de autônomos");
    // contributors are the host's register, not a company's employees: no employee situation
    lbCODCOL->SetCaption("Autônomo:");
    edCODCOL->SetPesquisa("TTERCEIROS", "BDCODTER", "BDNOMTER");
    edCODCOL->SetMasterEdit(nullptr);
    spSituacao->SetVisible(false);
}

std::unique_ptr<TDadosConsultaCalculo> TfrConsultaCalculosAutonomos::GetDadosConsultaCalculo() {
    return std::make_unique<TDadosConsultaPorChamado>(kAutonomos);
}

std::vector<std::string> TfrConsultaCalculosAutonomos::GetDicionario() {
    return DicionarioItens("PHYSICTABLE=KPXF_BASE_ITEMS_CALCTERC", "DATAMODULE=dmRHCadastro", "TABLE=tbItemCalcServTerc");
}

std::vector<std::string> TfrConsultaCalculosAutonomos::TitulosGrade() const { return TitulosItens(); }

}  // namespace pm
