#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"

namespace pm {

class TCalculo;
class TEdit_Codigo_Search_Folha;
class TEdit_Codigo_Search_VEK;
class TEdit_Date_Padrao_VEK;
class TLabel;
class TRHCOLAB_CONTR;
class TTabelasCalculo;
struct TParCalculo;

// The payroll's process over employees: a company (or several selected), an employee (empty:
// every employee of those companies), and a cursor over the employees the run selects, on
// which the screen's Processo runs once per employee. Between employees the run asks
// fCancelaProcesso; by default the Cancel of the progress window ends it.
//
// The employee field can be frozen (lbCODCOLCON): the screen then walks the company's employees
// itself, one per run.
class TfrProcesso_Colaborador_Padrao_Folha : public TfrProcesso_Padrao_VEK {
public:
    explicit TfrProcesso_Colaborador_Padrao_Folha(TComponent* owner);
    ~TfrProcesso_Colaborador_Padrao_Folha() override;

    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_Folha* edCODCOL;
    TSpeedButton* lbCODCOLCON;
    TSpeedButton* spConsulta;

    // The companies of the run: those set by the program, else the one typed, else the stored ones
    // of a multi-selection (several codes typed, or ticked with F11); empty when none.
    std::vector<int> EmpresasSelecionadas() const;
    void SetEmpresasSelecionadas(std::vector<int> empresas) { empresasSelecionadas_ = std::move(empresas); }
    // More than one company in the run.
    bool VariasEmpresas() const { return EmpresasSelecionadas().size() > 1; }

    void lbCODCOLCONClick(TObject* sender);

protected:
    void FormShow() override;
    bool PodeIniciarProcesso() override;
    void ChamaProcesso() override;
    virtual bool fCancelaProcesso() { return Cancelado(); }
    virtual void spConsultaClick(TObject*) {}
    virtual void lbCODCOLCONClickCongela(TObject* /*sender*/, bool /*congelado*/) {}

    // Opens the cursor over the run's employees at the competence (YYYYMM): the selected
    // companies, the employee typed, and the union and class codes given (empty: all).
    void SelecionaColaboradores(int referencia, const std::vector<int64_t>& sindicatos,
                                const std::vector<int64_t>& classes, TParCalculo par);
    bool TemCursor() const { return cursor_ != nullptr; }
    // The cursor's current employee.
    int GetCODEMP() const;
    int GetCODCOL() const;
    const TRHCOLAB_CONTR& ColaboradorAtual() const;

private:
    std::unique_ptr<TTabelasCalculo> tabelas_;
    std::unique_ptr<TCalculo> cursor_;
    std::vector<int> empresasSelecionadas_;
};

}  // namespace pm
