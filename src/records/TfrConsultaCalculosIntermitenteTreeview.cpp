#include "records/TfrConsultaCalculosIntermitenteTreeview.h"

#include "platform/core/TDateTime_VEK.h"
#include "records/TDadosConsultaPorChamado.h"

namespace pm {

namespace {

constexpr int kContratoRescisao = 999999;


std::string TextoContrato(const DbRow& r) {
    const int contrato = r[0].AsInt32();
    const std::string inicio =
        contrato == kContratoRescisao ? "Contrato: (Rescisão). Data: " : "Contrato: " + std::to_string(contrato) + ". Data: ";
    return inicio + r[1].AsDate().ToString() + " até " + r[2].AsDate().ToString() + ". Pagamento: " + r[3].AsDate().ToString();
}

// A call paid to several takers is one contract: its header and its takers' headers list it once.
const TConsultaPorChamado kIntermitente{
    {"SP_KPX_TREEVIEW_CONS_CALCINT", "BDREFFN", "KPXF_SP_CONS_CALC_FOLHAINT", false},
    "BDCODCONTTI",
    "select F.BDCODCONTTI, max(I.BDDATAINISERVTI), max(I.BDDATAFIMSERVTI), max(F.BDDATAPGTO) from (select BDCODEMP, "
    "BDCODCOL, BDCODCONTTI, BDDATAPGTOFN BDDATAPGTO from KPXF_EMP_TFOLHAINT where BDCODEMP = ? and BDCODCOL = ? and "
    "BDREFFN = ? union select BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATAPGTOFT from KPXF_EMP_TFOLHATOMINT where BDCODEMP = ? "
    "and BDCODCOL = ? and BDREFTOMADOR = ?) F left join KPX_EMP_TINTERMITENTE I on I.BDCODEMP = F.BDCODEMP and "
    "I.BDCODCOL = F.BDCODCOL and I.BDCODCONTTI = F.BDCODCONTTI group by F.BDCODCONTTI order by F.BDCODCONTTI",
    2,
    &TextoContrato,
    "select max(H.BDSALBASEFN) BDSALBASE, max(H.BDDEPFN) BDDEP, sum(H.BDINSSFN) BDINSS, sum(H.BDINSS13FN) BDINSS13, "
    "sum(H.BDIRRFFN) BDIRRF, sum(H.BDFGTSFN) BDFGTS from KPXF_EMP_TFOLHAINT H where H.BDCODEMP = ? and H.BDCODCOL = ? "
    "and H.BDREFFN = ?",
    "H.BDCODCONTTI",
    true};

}  // namespace

TfrConsultaCalculosIntermitenteTreeview::TfrConsultaCalculosIntermitenteTreeview(TComponent* owner)
    : TfrConsulta_Padrao_Calculos_Treeview(owner) {
    SetCaption("Consulta cálculos intermitentes");
}

std::unique_ptr<TDadosConsultaCalculo> TfrConsultaCalculosIntermitenteTreeview::GetDadosConsultaCalculo() {
    return std::make_unique<TDadosConsultaPorChamado>(kIntermitente);
}

std::vector<std::string> TfrConsultaCalculosIntermitenteTreeview::GetDicionario() {
    return DicionarioItens("PHYSICTABLE=KPXF_EMP_TVERBAINT", "DATAMODULE=dmFolhaEmpresaConsulta", "TABLE=tbKPXF_EMP_TVERBAINT");
}

std::vector<std::string> TfrConsultaCalculosIntermitenteTreeview::TitulosGrade() const { return TitulosItens(); }

}  // namespace pm
