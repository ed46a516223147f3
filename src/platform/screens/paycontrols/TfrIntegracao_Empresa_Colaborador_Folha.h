#pragma once
#include <string_view>

#include "platform/dao/TDAOFactory.h"
#include "platform/vekcontrols/TfrIntegracao_Padrao.h"

namespace pm {

class TEdit_ColCon;
class TEdit_Codigo_Search_VEK;
class TPanel;

// The payroll's file export over companies and employees: edCodEmp takes company codes and ranges
// ("1;3;5-8") or the companies ticked with F11, empty for every company; edCODCOL (on pnCODCOL, which
// a screen hides when it exports companies only) the employees of those companies. The files go to
// the folder of edArquivo. A company selection that is no list of codes is refused before the run.
class TfrIntegracao_Empresa_Colaborador_Folha : public TfrIntegracao_Padrao {
public:
    explicit TfrIntegracao_Empresa_Colaborador_Folha(TComponent* owner);

    TLabel* lbCodEmp;
    TEdit_Codigo_Search_VEK* edCodEmp;
    TPanel* pnCODCOL;
    TLabel* lbCODCOL;
    TEdit_ColCon* edCODCOL;

    // The companies chosen as a condition over `coluna`, every code bound; empty for every company.
    SqlCommand CondicaoEmpresas(std::string_view coluna) const;

protected:
    bool PodeIniciarProcesso() override;
};

}  // namespace pm
