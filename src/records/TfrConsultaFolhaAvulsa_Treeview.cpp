#include "records/TfrConsultaFolhaAvulsa_Treeview.h"

#include "platform/core/TDateTime_VEK.h"
#include "records/TDadosConsultaPorChamado.h"

namespace pm {

namespace {

std::string TextoDataDaLinha(const DbRow& r) { return r[0].AsDate().GetParseToStr(FmtDate); }

// Payrolls of several calculation types on one date are that date's payroll.
const TConsultaPorChamado kFolhaAvulsa{
    {"SP_KPX_TREEVIEW_CONS_FOLAVUL", "BDREF", "KPXF_SP_CONS_CALC_FOLHAAVULSA", false},
    "BDDATAFA",
    "select distinct FA.BDDATAFA from KPXF_EMP_TFOLHAAVULSA FA where FA.BDCODEMP = ? and FA.BDCODCOL = ? and FA.BDREF = ? "
    "order by FA.BDDATAFA desc",
    1,
    &TextoDataDaLinha,
    "select max(FA.BDSALBASEFA) BDSALBASE, max(FA.BDDEPFA) BDDEP, sum(FA.BDINSSFA) BDINSS, sum(FA.BDINSS13FA) BDINSS13, "
    "sum(FA.BDIRRFFA) BDIRRF, sum(FA.BDFGTSFA) BDFGTS from KPXF_EMP_TFOLHAAVULSA FA where FA.BDCODEMP = ? and "
    "FA.BDCODCOL = ? and FA.BDREF = ?",
    "FA.BDDATAFA",
    true};

}  // namespace

TfrConsultaFolhaAvulsa_Treeview::TfrConsultaFolhaAvulsa_Treeview(TComponent* owner) : TfrConsulta_Padrao_Calculos_Treeview(owner) {
    SetCaption("Consulta cálculos de folhas avulsas");
}

std::unique_ptr<TDadosConsultaCalculo> TfrConsultaFolhaAvulsa_Treeview::GetDadosConsultaCalculo() {
    return std::make_unique<TDadosConsultaPorChamado>(kFolhaAvulsa);
}

std::vector<std::string> TfrConsultaFolhaAvulsa_Treeview::GetDicionario() {
    return {"PHYSICTABLE=KPXF_EMP_TVERBAFA", "DATAMODULE=dmFolhaEmpresaCadastro", "TABLE=tbKPXF_EMP_TVERBAFA",
            "BDIGNREFV=BDIGNREFVFA", "BDIGNVALV=BDIGNVALVFA", "BDREFV=BDREFVFA", "BDREFAUXV=BDREFAUXVFA",
            "BDPROVENTO=BDVALVFA", "BDDESCONTO=BDVALVfA", "BDREF=BDREFVFA"};
}

}  // namespace pm
