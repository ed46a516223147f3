#pragma once
#include <vector>

#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDITENSMGR.h"
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDUCAOMGR.h"
#include "platform/screens/staff/TCheckListBox_TipoCalculo_RH.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

class TLogEvent;
struct SqlCommand;

// "Cadastro de tabelas de ^IR (^Redução)": a reduction of an IR table from a competence and the
// calculation kinds it applies to (the loose payroll with its type). The kinds are written again
// with every save of the record, in its transaction with their audit entry; a kind ticked or
// unticked is a change of the record.
class TfrCadTabIrrfReducao : public TfrDigitacao_Padrao_VEK {
public:
    explicit TfrCadTabIrrfReducao(TComponent* owner);

    TSpeedButton* spAtuTabela;
    TLabel* lbCODIR;
    TEdit_Codigo_Search_VEK* edCODIR;
    TLabel* lbCODIRRED;
    TEdit_Codigo_Search_Folha* edCODIRRED;
    TLabel* lbREFIR;
    TEdit_Competencia_VEK* edREFIR;
    TGroupBox* gbCalculos;
    TCheckListBox_TipoCalculo_RH* clbCalculos;
    TLabel* lbCODTCA;
    TEdit_Codigo_Search_VEK* edCODTCA;
    TFieldsContainerFolha* fcDadosIr;

    void clbCalculosClickCheck(TObject* sender);
    void fcDadosIrAfterInsert(TObject* sender);
    void fcDadosIrAfterLoadFields(TObject* sender);
    void fcDadosIrAfterCancel(TObject* sender);
    void fcDadosIrBeforeApplyUpdates(TObject* sender);
    void fcDadosIrLogGravacao(TObject* sender, std::vector<SqlCommand>& log);
    void fcDadosIrAfterConfirmation(TObject* sender);
    void spAtuTabelaClick(TObject* sender);

protected:
    void FormCreate() override;

private:
    // The loose-payroll type belongs to the loose payroll's kind only.
    void AplicaTipoAvulsa();
    void CarregaCalculos();
    // The kinds ticked differ from the stored ones: a change of the record.
    bool CalculosAlterados();

    TKPXF_TABELAS_TIRREDUCAOMGR* reducoes_ = nullptr;
    TKPXF_TABELAS_TIRREDITENSMGR* itens_ = nullptr;
    TLogEvent* logCalculos_;
    std::vector<int> tiposGravados_;  // the kinds as stored
};

}  // namespace pm
