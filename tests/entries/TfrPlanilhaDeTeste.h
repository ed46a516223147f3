#pragma once
#include <string>

#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TCompParamBoolean.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm::test {

// A verba-entry worksheet as far as its consult meets it: the fields a row comes back into, under
// the worksheet's class name, and F9 in the date field opening the consult as the worksheet does
// (the worker edit as owner; the normal and salary-advance ones with their list, the normal one
// with the calculation's period edits when it was opened from a calculation).
class TfrPlanilhaDeTeste : public TfrSimples_VEK {
public:
    enum class Planilha { Normal, FolhaAvulsa, AdiantamentoSalarial };

    TfrPlanilhaDeTeste(TComponent* owner, Planilha planilha);
    std::string ClassName() const override;
    const char* ClasseConsulta() const;

    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_VEK* edCODCOL;
    TEdit_Date_Padrao_VEK* edDATALANC;
    TEdit_Codigo_Search_VEK* edCODTCA = nullptr;
    TEdit_Codigo_Search_VEK* edCODVERBA;
    TEdit_Numerico_Padrao_VEK* edREFLANC;
    TEdit_Numerico_Padrao_VEK* edVALLANC;
    // What an individual calculation hands the worksheet: the flag and its period.
    TCompParamBoolean* chamadaPeloCalculo;
    TEdit_Date_Padrao_VEK* edDATAINI = nullptr;
    TEdit_Date_Padrao_VEK* edDATAFIM = nullptr;
    // Times the loose type field's exit handler ran.
    int saidasTipo = 0;

    // As opened from a calculation: company and worker fixed, the period known.
    void AbertaPeloCalculo(const std::string& inicio, const std::string& fim);

private:
    void ChamaConsulta();

    Planilha planilha_;
};

}  // namespace pm::test
