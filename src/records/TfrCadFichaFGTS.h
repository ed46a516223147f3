#pragma once
#include "records/TfrCadFichaFolha.h"

namespace pm {

class TComboBox_TipoCalculos_RH;
class TEdit_Competencia_VEK;
class TEdit_Numerico_Padrao_VEK;
class TFichaFGTSMGR;
class TLabel;

// "Cadastro de FGTS": the FGTS base and deposit of an employee's competence and payroll kind kept
// by hand, refused where a calculation of that kind is stored in the competence.
class TfrCadFichaFGTS : public TfrCadFichaFolha {
public:

    explicit TfrCadFichaFGTS(TComponent* owner);

    TLabel* lbREF_FFGTS;
    TEdit_Competencia_VEK* edREF_FFGTS;
    TLabel* lbTIPO_FFGTS;
    TComboBox_TipoCalculos_RH* cbTIPO_FFGTS;
    TLabel* lbBFGTS_FFGTS;
    TEdit_Numerico_Padrao_VEK* edBFGTS_FFGTS;
    TLabel* lbFGTS_FFGTS;
    TEdit_Numerico_Padrao_VEK* edFGTS_FFGTS;

    void edCODEMPExit(TObject* sender);

protected:
    void FormCreate() override;

private:
    // The message when a calculation of the kind chosen is stored in the competence; empty otherwise.
    std::string CalculoExistente() const;
    void VerificaCalculo(TObject* sender);

    TFichaFGTSMGR* FFicha = nullptr;
};

}  // namespace pm
