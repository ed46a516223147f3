#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/screens/staff/TCodigoDescrito.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

class TEdit_CpfCnpj;
class TEmpresaCadastroMGR;
class TEmpresasMGR;
class TGravadorEmpresa;
struct TEmpresaDados;

// "Cadastro de empresas": a company's data from a competence on. The code and the competence
// are the record's key: leaving the code brings the data in force at the working competence (a
// new company starts at that competence); another competence typed starts a new row there from
// the data in force before it, so a change applies from that competence on. A save writes the
// company and its rows of the competence through TGravadorEmpresa, with the audit lines, in one
// transaction. What the screen fills in a new record (the data carried from the competence
// before, the defaults of a new company) is no change of the person's: leaving the record drops
// it without asking. Opened with [a company code edit] it shows that company.
class TfrCadEmpresas : public TfrCadastro_Padrao_VEK {
public:
    explicit TfrCadEmpresas(TComponent* owner);
    ~TfrCadEmpresas() override;

    TLabel* lbCODEMP;
    TEdit_Codigo_Padrao* edCODEMP;
    TLabel* lbREFEMP;
    TEdit_Competencia_VEK* edREFEMP;
    TLabel* lbNOMEMP;
    TEdit* edNOMEMP;
    TLabel* lbAPEEMP;
    TEdit* edAPEEMP;
    TLabel* lbTIPODOC;
    TComboBox* cbTIPODOC;
    TLabel* lbCNPJEMP;
    TEdit_CpfCnpj* edCNPJEMP;
    TLabel* lbCODCID;
    TEdit_Codigo_Padrao* edCODCID;
    TPanel* pnCIDADE;
    TLabel* lbPAGEMP;
    TComboBox* cbPAGEMP;
    TLabel* lbPAGEMPCONTR;
    TComboBox* cbPAGEMPCONTR;
    TLabel* lbCODINSS;
    TEdit_Codigo_Padrao* edCODINSS;
    TPanel* pnINSS;
    TLabel* lbCODIR;
    TEdit_Codigo_Padrao* edCODIR;
    TPanel* pnIR;
    // The employer's charges (the accruals' too) and the rule of the net pay.
    TLabel* lbCODFPASTERC;
    TEdit_Codigo_Padrao* edCODFPASTERC;
    TPanel* pnFPAS;
    TLabel* lbALIQRAT;
    TEdit_Numerico_Padrao_VEK* edALIQRAT;
    TLabel* lbFAP;
    TEdit_Numerico_Padrao_VEK* edFAP;
    TCheckBox* ckPISFOLHA;
    TLabel* lbARREDLIQEMP;
    TEdit_Numerico_Padrao_VEK* edARREDLIQEMP;
    TCheckBox* ckESTOUROEMP;
    // Set by an administrator only; off for a new company.
    TCheckBox* ckSENHAARQEMP;
    TFieldsContainerFolha* fcEmpresa;

    // Handlers, in the order a person meets them.
    void edCODEMPExit(TObject* sender);
    void edREFEMPExit(TObject* sender);
    void cbTIPODOCChange(TObject* sender);
    void edCNPJEMPMudaTipo(TObject* sender);
    void edCNPJEMPExit(TObject* sender);
    void edCodigoDescritoExit(TObject* sender);
    void spNovoEmpresaClick(TObject* sender);

    // [company code edit]: shows that company.
    void SetListaObj(const TListaObj& lista) override;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;

private:
    int CompetenciaDoHost() const;
    void CarregaEmpresa(int codigo);
    bool ConfereDocumento();
    bool ConfereCodigo(const TCodigoDescrito& codigo);
    void AtualizaDescricoes();
    void MostraComoGravado();
    void RegistroCarregado(TObject* sender);
    void RegistroNovo(TObject* sender);
    void ValidaRegistro(TObject* sender, bool& inconsistente);
    void GravaParametros(TObject* sender);
    void RegistroGravado(TObject* sender);
    void ExcluiParametros(TObject* sender);
    TEmpresaDados DadosDaTela() const;
    std::vector<std::string> TextosDosCampos() const;
    void DescartaSugestoes();

    std::vector<TCodigoDescrito> codigos_;
    TEmpresaCadastroMGR* cadastro_ = nullptr;
    TEmpresasMGR* empresas_ = nullptr;
    // Its managers are aggregated to the record's: it goes with the screen's members, before the
    // managers the base keeps.
    std::unique_ptr<TGravadorEmpresa> gravador_;
    std::vector<std::string> sugestao_;  // the fields of a new record as the screen filled them
    int empresaCarregada_ = 0;  // the key of the record shown
    int competenciaCarregada_ = 0;
};

}  // namespace pm
