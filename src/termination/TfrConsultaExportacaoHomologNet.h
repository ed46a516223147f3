#pragma once
#include <vector>

#include "platform/ui/TWeakRef.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

struct SqlCommand;
class TComboBox;
class TEdit;
class TEdit_Date_Padrao_VEK;
class TEdit_Codigo_Search_VEK;
class TGroupBox;
class TLabel;
class TPanel;
class TSpeedButton;
class TTreeNode;
class TTreeView;

// "Consulta de dados exportados para o HomologNet": the stored HomologNet answers as a tree of
// company, termination competence and employee, opened on the company, competence and employee
// fields of the screen that opens it; the employee chosen shows his answers in a read-only panel.
// Each level opens on its first child the first time one is added while the consult is open.
class TfrConsultaExportacaoHomologNet : public TfrSimples_VEK {
public:
    explicit TfrConsultaExportacaoHomologNet(TComponent* owner);

    TTreeView* tvConsulta;
    TPanel* pnDados;
    TComboBox* cbTipoInscricao;
    TEdit* edCNPJ;
    TComboBox* cbSemana;
    TComboBox* cbSabado;
    TEdit* edAviso;
    TLabel* lbDias;
    struct TGrupoMedia {
        TGroupBox* grupo;
        TComboBox* base;  // "CLT" / "Convencionado"
        TComboBox* tipo;  // vacation and 13th salary: which months (nullptr for the notice)
        TEdit* qtde;
        TEdit* maiores;
    };
    TGrupoMedia Ferias, Decimo, Aviso;
    TSpeedButton* spOK;

    void SetListaObj(const TListaObj& lista) override;
    void tvConsultaChange(TObject* sender, TTreeNode* node);
    void spOKClick(TObject* sender);

protected:
    void FormShow() override;

private:
    void Carrega();
    void MostraDados(int empresa, int colaborador);
    void pLimpaDados();
    int Competencia() const;
    SqlCommand CondicaoColaborador() const;

    TWeakRef<TEdit_Codigo_Search_VEK> FEditEmpresa;
    TWeakRef<TEdit_Date_Padrao_VEK> FEditRef;
    TWeakRef<TEdit_Codigo_Search_VEK> FEditCol;
    bool FPriRef = false, FPriCol = false;
};

}  // namespace pm
