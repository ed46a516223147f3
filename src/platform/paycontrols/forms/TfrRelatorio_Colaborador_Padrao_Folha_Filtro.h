#pragma once
#include <optional>

#include "platform/staff/employees/TSituacaoFuncionario.h"
#include "platform/vekcontrols/TfrRelatorio_Empresa_Padrao.h"

namespace pm {

class TComboBox;
class TGroupBox;

// The payroll report of the employees of a company: the employee typed (or all), narrowed by the
// filter group (situation in the month, union, class, function, cost centre) and printed in the
// chosen order.
class TfrRelatorio_Colaborador_Padrao_Folha_Filtro : public TfrRelatorio_Empresa_Padrao {
public:
    explicit TfrRelatorio_Colaborador_Padrao_Folha_Filtro(TComponent* owner);

    TLabel* lbCODCOLCON;
    TEdit_Codigo_Search_VEK* edCODCOLCON;
    TGroupBox* gbcFiltrosRelatorios;
    TLabel* lbDEFFISICOCOL;
    TComboBox* cbSitFunc;
    TLabel* lbCODSINTRAB;
    TEdit_Codigo_Search_VEK* edCODSINTRAB;
    TLabel* lbCODCLA;
    TEdit_Codigo_Search_VEK* edCODCLA;
    TLabel* lbCODTFUC;
    TEdit_Codigo_Search_VEK* edCODTFUC;
    TLabel* lbCODTPCC;
    TEdit_Codigo_Search_VEK* edCODTPCC;
    TLabel* lbOrdemImpressao;
    TComboBox* cbOrdemImpressao;

    virtual void edCODCOLCONExit(TObject* sender);

    // The employee typed; 0 when none.
    int ColaboradorInformado() const;
    TSituacaoFuncionario GetTipoSituacao() const;
    // The code typed in a filter edit; none when it is empty.
    static std::optional<int> Filtro(const TEdit_Codigo_Search_VEK* edit);
    bool OrdemAlfabetica() const;
};

}  // namespace pm
