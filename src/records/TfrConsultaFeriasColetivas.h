#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/screens/paycontrols/TfrConsulta_Padrao_Calculos_Treeview.h"
#include "platform/ui/Events.h"
#include "platform/ui/TShiftState.h"

namespace pm {

class TEdit_Codigo_Padrao;
class TEdit_Date_Padrao_VEK;
class TEdit_Numerico_Padrao_VEK;
class TExclusaoFeriasColetivas;
class TInconsistencias_VEK;
class TLogEvent;
class TPageControl;
class TTabSheet;
struct TNodeStyle;
class TfrStatusProcesso;

// "Consulta férias coletivas": the stored collective vacations by company, start of enjoyment,
// days, employee and acquisition period, the vacation's verbas in the grid and its dates in a tab
// beside it. It also deletes a collective vacation: a whole start, a start with its days, or one
// employee's part, with the portal rows of those vacations, the exclusion of the leaves they
// declared and the start events of the workers declared with them, in one transaction.
class TfrConsultaFeriasColetivas : public TfrConsulta_Padrao_Calculos_Treeview {
public:
    explicit TfrConsultaFeriasColetivas(TComponent* owner);
    ~TfrConsultaFeriasColetivas() override;

    TSpeedButton* spExcluir;
    TPageControl* pcDadosFerias;
    TTabSheet* tsDadosFerias;
    TPanel* pnDadosFerias;
    TLabel* lbINIPERAQUISFE;
    TEdit_Date_Padrao_VEK* edINIPERAQUISFE;
    TLabel* lbFIMPERAQUISFE;
    TEdit_Date_Padrao_VEK* edFIMPERAQUISFE;
    TLabel* lbINIPERGOZOFE;
    TEdit_Date_Padrao_VEK* edINIPERGOZOFE;
    TLabel* lbFIMPERGOZOFE;
    TEdit_Date_Padrao_VEK* edFIMPERGOZOFE;
    TLabel* lbCODFE;
    TEdit_Codigo_Padrao* edCODFE;
    TLabel* lbQTDGOZOFE;
    TEdit_Numerico_Padrao_VEK* edQTDGOZOFE;
    TLabel* lbDiasLicenca;
    TEdit_Numerico_Padrao_VEK* edDiasLicenca;
    TInconsistencias_VEK* Inconsistencias;

    void tvGruposClick(TObject* sender);
    void tvGruposCustomDrawItem(TObject* sender, TTreeNode* node, TNodeStyle& style);
    void tvGruposKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
    void tvGruposMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void mmExcluirClick(TObject* sender);

    // The path of a node (the selected one when null), read from its keys.
    std::string GetTextLevel(TTreeNode* node, int level) const;
    int GetCodEmp(TTreeNode* node = nullptr) const;
    int GetCodCol(TTreeNode* node = nullptr) const;
    TDateTime_VEK GetIniFerCol(TTreeNode* node = nullptr) const;
    int GetQtdDiasFerCol(TTreeNode* node = nullptr) const;

    // The employees the last deletion removed, "1,2,5"; empty before one.
    const std::string& ListaCol() const { return FListaCol; }

protected:
    std::unique_ptr<TDadosConsultaCalculo> GetDadosConsultaCalculo() override;
    std::vector<std::string> GetDicionario() override;
    std::vector<std::string> TitulosGrade() const override;
    void fOnFieldDisplay(const std::string& campo, std::string& texto, const TNoGrupo& no) override;
    bool VerificaNodeParent(TTreeNode* node, int nivel, const DbRows& linhas, size_t linha) const override;
    void pMontaBasesTotais() override;
    void FormCreate() override;
    void FormDestroy() override;

private:
    TTreeNode* NoOuSelecionado(TTreeNode* node) const;
    const DbValue& ChaveDoCaminho(TTreeNode* node, int nivelMinimo, const char* campo) const;
    void AtualizaExcluir();

    std::unique_ptr<TExclusaoFeriasColetivas> FExclusao;
    TLogEvent* FLogEvent = nullptr;
    TfrStatusProcesso* FStatus = nullptr;
    std::string FListaCol;
};

}  // namespace pm
