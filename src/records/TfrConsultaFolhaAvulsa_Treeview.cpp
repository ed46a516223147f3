/*
 * Sets up the loose-payroll consult by giving the base tree form its caption, query source and
 * column dictionary; the base form drives the rest.
 */
#include "records/TfrConsultaFolhaAvulsa_Treeview.h"

#include "records/TConsultasPorChamado.h"

namespace pm {

TfrConsultaFolhaAvulsa_Treeview::TfrConsultaFolhaAvulsa_Treeview(TComponent* owner) : TfrConsulta_Padrao_Calculos_Treeview(owner) {
    SetCaption("Consulta cálculos de folhas avulsas");
}

std::unique_ptr<TDadosConsultaCalculo> TfrConsultaFolhaAvulsa_Treeview::GetDadosConsultaCalculo() {
    return std::make_unique<TDadosConsultaPorChamado>(kConsultaFolhaAvulsa);
}

// Each entry is "name=value": the general column name on the left, this table's column on the
// right.
std::vector<std::string> TfrConsultaFolhaAvulsa_Treeview::GetDicionario() {
    return {"PHYSICTABLE=KPXF_EMP_TVERBAFA", "DATAMODULE=dmFolhaEmpresaCadastro", "TABLE=tbKPXF_EMP_TVERBAFA",
            "BDIGNREFV=BDIGNREFVFA", "BDIGNVALV=BDIGNVALVFA", "BDREFV=BDREFVFA", "BDREFAUXV=BDREFAUXVFA",
            "BDPROVENTO=BDVALVFA", "BDDESCONTO=BDVALVfA", "BDREF=BDREFVFA"};
}

}  // namespace pm
