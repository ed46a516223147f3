#pragma once
#include "platform/staff/employees/TSituacaoFuncionario.h"
#include "platform/vekcontrols/TSelecaoCodigos.h"
#include "platform/vekcontrols/TfrRelatorio_Empresa_Padrao.h"

namespace pm {

class TComboBox;
class TEdit_ColCon;
class TGroupBox;

// The payroll report of the employees of a company: the employees typed (or all), narrowed by the
// filter group (situation in the month, union, class, function, cost centre; each taking several
// codes and ranges, or a selection ticked with F11) and printed in the chosen order.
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

    // edCODCOLCON as the person edit it is: F5 switches the employees off (or back on).
    TEdit_ColCon* EdColCon() const { return colCon_; }

    // The single employee typed; 0 when none or several.
    int ColaboradorInformado() const;
    TSituacaoFuncionario GetTipoSituacao() const;
    // The codes selected in a filter edit; empty when none.
    static TSelecaoCodigos Filtro(const TEdit_Codigo_Search_VEK* edit);
    bool OrdemAlfabetica() const;

private:
    TEdit_ColCon* colCon_;
};

}  // namespace pm
