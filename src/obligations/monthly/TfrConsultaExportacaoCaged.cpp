#include "obligations/monthly/TfrConsultaExportacaoCaged.h"

#include "obligations/monthly/TKPX_BASE_TEXPCAGEDMGR.h"
#include "obligations/monthly/TKPX_EMP_TEXPCAGEDMGR.h"
#include "obligations/monthly/TfrExportacaoCaged.h"
#include "obligations/monthly/TiposCaged.h"
#include "platform/db/DbContext.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"

namespace pm {

std::string TfrConsultaExportacaoCaged::CompetenciaOuData(const std::string& valor) {
    if (valor.size() == 6) return valor.substr(4, 2) + "/" + valor.substr(0, 4);
    if (valor.size() == 8) return valor.substr(6, 2) + "/" + valor.substr(4, 2) + "/" + valor.substr(0, 4);
    return valor;
}

TfrConsultaExportacaoCaged::TfrConsultaExportacaoCaged(TComponent* owner) : TfrConsulta_Padrao_Grid(owner) {
    SetCaption("Consulta de exportações para o Caged");
    fcExportacoes = Add<TFieldsContainerFolha>("fcExportacoes");
    fcExportacoes->SetPrivilegioForm("TfrExportacaoCaged");
    fcExportacoes->AddColuna("BDCODEMP", "Empresa").SetChave();
    fcExportacoes->AddColuna("BDNOMEMP", "Nome da empresa");
    fcExportacoes->AddColuna("BDTIPOEXPCAGED", "Tipo exportação").SetChave();
    fcExportacoes->AddColuna("BDCOMPEXPCAGED", "Competência/Data").SetChave();
    fcExportacoes->AddColuna("BDTOTMOVEXPCAGED", "Total de movimentações");
    fcExportacoes->SetGrid(grGrid_Padrao_VEK);
    fcColaboradores = Add<TFieldsContainerFolha>("fcColaboradores");
    fcColaboradores->AddColuna("BDCODCOL", "Colaborador").SetChave();
    fcColaboradores->AddColuna("BDDATAADMEXPCAGEDCOL", "Data admissão exportada");
    fcColaboradores->AddColuna("BDDIARESCEXPCAGEDCOL", "Dia rescisão exportado");
    fcColaboradores->AddColuna("BDNOMEEXPCAGEDCOL", "Nome colaborador exportado");
    fcColaboradores->AddColuna("BDCPFEXPCAGEDCOL", "CPF exportado");
    fcColaboradores->SetGrid(grGridAggregate);
    grGrid_Padrao_VEK->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        if (valor.IsNull()) return;
        if (SameIdentifier(coluna, "BDTIPOEXPCAGED")) texto = GetDescTipoExportacaoCaged(valor.AsInt32());
        if (SameIdentifier(coluna, "BDCOMPEXPCAGED")) texto = CompetenciaOuData(valor.AsString());
    };
}

TDAOFactory* TfrConsultaExportacaoCaged::SetDAOFactory() {
    exportacoes_ = Possui(std::make_unique<TKPX_BASE_TEXPCAGEDMGR>(Servico<DbContext>(), this));
    return exportacoes_;
}

TDAOFactory* TfrConsultaExportacaoCaged::SetDAOFactoryAggregate() {
    colaboradores_ = Possui(std::make_unique<TKPX_EMP_TEXPCAGEDMGR>(Servico<DbContext>(), this));
    return colaboradores_;
}

void TfrConsultaExportacaoCaged::FormCreate() {
    TfrConsulta_Padrao_Grid::FormCreate();
    // the company of the screen that opened the consult, or of the company field it serves
    const TEdit_Codigo_Search_VEK* empresa = nullptr;
    if (auto* exportacao = dynamic_cast<TfrExportacaoCaged*>(Owner())) empresa = exportacao->edCodEmp;
    else if (auto* campo = dynamic_cast<TEdit_Codigo_Search_VEK*>(Owner()); campo != nullptr && SameIdentifier(campo->ColunaCodigo(), "BDCODEMP"))
        empresa = campo;
    exportacoes_->SelectConsulta(empresa == nullptr ? SqlCommand{} : empresa->GetSQLMultiSelectString("emp.bdcodemp"));
    RefreshGrid();
    RefreshGridAux();
}

void TfrConsultaExportacaoCaged::RefreshGridAux() {
    if (exportacoes_->IsEmpty()) {
        colaboradores_->SelectConsulta(0, 0, -1);
        return;
    }
    colaboradores_->SelectConsulta(exportacoes_->FN("BDCODEMP").AsInteger(), exportacoes_->FN("BDCOMPEXPCAGED").AsInteger(),
                                   exportacoes_->FN("BDTIPOEXPCAGED").AsInteger());
}

}  // namespace pm
