/*
 * Declares the employee screen: a main record with the contract fields and a detail record for the
 * dependants, each with its own field container and manager. The public controls carry the names
 * of the table columns they edit, and the private handlers answer the containers' events.
 * Colaborador() and Dependente() turn the controls into the records handed to the writer. The
 * competence is worked out again at each call, so loads and saves follow the host's setting at
 * that moment.
 */
#pragma once
#include "platform/core/TReferencia_VEK.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/screens/staff/TEdit_CpfCnpj.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_Grid_Detalhe_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

class TColaboradorCadMGR;
class TDependenteCadMGR;
// A forward declaration is enough for the functions below that return these by value; the complete
// types are needed where those are defined or called.
struct TColaboradorContrato;
struct TDependenteColaborador;

// "Cadastro de colaboradores": an employee of a company with his contract data at the host's
// competence, and his dependants in the grid below. What is saved applies from the competence on
// (the employee writer); the record's audit line tells every field changed.
class TfrCadColaboradores : public TfrDigitacao_Padrao_Grid_Detalhe_VEK {
public:
    explicit TfrCadColaboradores(TComponent* owner);

    void SetListaObj(const TListaObj& lista) override;

    // The control pointers have no initial value: the constructor sets them while it builds the
    // screen, and code there must not use one before its turn.
    TLabel* lbCODEMP;
    TEdit_Codigo_Padrao* edCODEMP;
    TLabel* lbCODCOL;
    TEdit_Codigo_Padrao* edCODCOL;
    TLabel* lbNOMCOL;
    TEdit* edNOMCOL;
    TLabel* lbCPFCOL;
    TEdit_CpfCnpj* edCPFCOL;
    TLabel* lbDATAADMCOL;
    TEdit_Date_Padrao_VEK* dtDATAADMCOL;
    TLabel* lbSALBASECOL;
    TEdit_Numerico_Padrao_VEK* edSALBASECOL;
    TLabel* lbTIPOCOL;
    TComboBox* cbTIPOCOL;
    TLabel* lbHORASMENSAISCOL;
    TEdit_Numerico_Padrao_VEK* edHORASMENSAISCOL;
    TLabel* lbHORASSEMANAISCOL;
    TEdit_Numerico_Padrao_VEK* edHORASSEMANAISCOL;
    TLabel* lbHORASDIARIASCOL;
    TEdit_Numerico_Padrao_VEK* edHORASDIARIASCOL;
    TLabel* lbCATEGORIAESOCIAL;
    TEdit_Codigo_Search_VEK* edCATEGORIAESOCIAL;
    TLabel* lbDATAOPCAOFGTSCOL;
    TEdit_Date_Padrao_VEK* dtDATAOPCAOFGTSCOL;

    TGroupBox* gbDependentes;
    TLabel* lbCODDPN;
    TEdit_Codigo_Padrao* edCODDPN;
    TLabel* lbNOMEDPN;
    TEdit* edNOMEDPN;
    TLabel* lbDATANASCDPN;
    TEdit_Date_Padrao_VEK* dtDATANASCDPN;
    TLabel* lbPARENESCODPN;
    TEdit_Codigo_Search_VEK* edPARENESCODPN;
    TCheckBox* ckDEPIRDPN;
    TCheckBox* ckSALFAMDPN;
    TCheckBox* ckINVALIDODPN;

    TFieldsContainerFolha* fcColaborador;
    TFieldsContainerFolha* fcDependente;

    void edCODEMPExit(TObject* sender);
    void edCPFCOLExit(TObject* sender);

    // The competence the screen reads and writes.
    TReferencia_VEK Competencia() const;

protected:
    TDAOFactory* SetDAOFactory() override;
    void SetGridConsulta() override;
    void FormCreate() override;
    void FormShow() override;

private:
    void ColaboradorCarregado(TObject* sender);
    void ColaboradorNovo(TObject* sender);
    // Sets inconsistente to true to refuse the save and otherwise leaves it untouched.
    void ValidaColaborador(TObject* sender, bool& inconsistente);
    void GravaColaborador(TObject* sender);
    void ExcluiColaborador(TObject* sender);
    void DependenteCarregado(TObject* sender);
    void DependenteNovo(TObject* sender);
    void GravaDependente(TObject* sender);
    TColaboradorContrato Colaborador() const;
    TDependenteColaborador Dependente() const;
    void Executa(const std::vector<SqlCommand>& script);

    // Null until FormCreate, so nothing that selects or saves a record may run before it.
    TColaboradorCadMGR* colaboradores_ = nullptr;
    TDependenteCadMGR* dependentes_ = nullptr;
    // Serves the grid only and is set by SetDAOFactory, apart from the two above.
    TDependenteCadMGR* gradeDependentes_ = nullptr;
};

}  // namespace pm
