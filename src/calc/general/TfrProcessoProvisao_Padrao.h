#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calc/general/TDescritorProvisao.h"
#include "platform/screens/paycontrols/TfrProcesso_Colaborador_Padrao_Folha.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"

namespace pm {

class IMotorProvisao;
class TCheckBox;
class TCheckListBox;
class TButton;
class TEdit_Competencia_VEK;
class TGroupBox;

// The monthly accrual runs of the 13th salary and of the vacation: the companies, the employee,
// the competence, who of the month takes part, the unions, classes and class groups, and the run
// over the employees the accrual engine selects. The kind is a TDescritorProvisao row.
//
// Each employee's accrual of the competence is replaced in the transaction that writes his new
// one (so a failure keeps the old), the batch commits at each change of company and after ten
// employees, and, once the run reached its end, the employees of the selection that no longer
// have an accrual lose their rows of the competence. A company whose postings are locked or whose
// fiscal year is closed in the competence is passed over, its rows kept, and named. Employees with
// a complementary termination paid in the competence are calculated again at the competence of
// their termination, replacing their rows.
class TfrProcessoProvisao_Padrao : public TfrProcesso_Colaborador_Padrao_Folha {
public:
    TfrProcessoProvisao_Padrao(TComponent* owner, const TDescritorProvisao& descritor);
    ~TfrProcessoProvisao_Padrao() override;

    TLabel* lbReferencia;
    TEdit_Competencia_VEK* edReferencia;
    TGroupBox* gbcFiltros;
    TCheckBox* ckDemitidosNoMes;
    TCheckBox* ckTransferidosNoMes;
    TCheckBox* ckSituacoesNoMes;
    TLabel* lbCODSINTRAB;
    TEdit_Codigo_Search_VEK* edCODSINTRAB;
    TLabel* lbCODCLA;
    TEdit_Codigo_Search_VEK* edCODCLA;
    TLabel* lbCODTPCC;
    TEdit_Codigo_Search_VEK* edCODTPCC;
    TLabel* lbGrupoClasses;
    TCheckListBox* clbGrupoClasses;
    TSpeedButton* spAviso;
    TSpeedButton* spImpressora;
    TSpeedButton* spNovo;
    // The support team's accounting check: shown in a debug session only, and only by the kinds
    // whose descriptor has it.
    TButton* btContab;

    const TDescritorProvisao& Descritor() const { return descritor_; }

    void SetListaObj(const TListaObj& lista) override;
    void edReferenciaKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
    void edCODCOLExit(TObject* sender);
    void spOKClick(TObject* sender);
    void spConsultaClick(TObject* sender) override;
    void spImpressoraClick(TObject* sender);
    // The difference check: every employee's accrual of the competence calculated again and
    // compared with the one stored; nothing is written or deleted.
    void spAvisoClick(TObject* sender);
    // The entry of zeroed periods, released by a user who holds its right, confirmed with his own
    // login, and audited.
    void spNovoClick(TObject* sender);
    void btContabClick(TObject* sender);

    // Employees calculated by the last run.
    int ContaColaboradores() const { return FContaColaboradores; }
    // Commits the last run made before an employee (the batch rule), and at its end.
    int Commits() const { return commits_; }

protected:
    void FormShow() override;
    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    void CreateDAO() override;
    void SelectProcesso() override;
    void ChamaProcesso() override;
    void FimProcesso() override;

private:
    // The employee guards of a single company and employee typed: told, true.
    bool RecusaColaborador();
    // Selects the run's employees (deleting nothing) and asks the engine `verifica` of each one
    // accrued, under a progress window of that caption; the findings are shown at the end.
    void Verifica(const char* caption, std::vector<std::string> (IMotorProvisao::*verifica)());
    static void Coloca(TEdit_Codigo_Search_VEK& edit, int codigo);
    // The locks of the company in the competence: the composed message, empty when free; with
    // `avisos`, one warning per lock in the run's list.
    std::string ExisteBloqueio(int empresa, bool avisos);
    bool EmpresaLiberada(int empresa);
    void Commita();
    void ExecProcesso();
    void RescisoesComplementares();
    void RegistraAuditoria(const std::vector<int64_t>& empresas);
    TParCalculo Parametros(int filtroRescisoes, int filtroTransferencias) const;
    std::vector<int64_t> Codigos(const TEdit_Codigo_Search_VEK& edit) const;
    std::vector<int64_t> Colaboradores() const;
    int Referencia() const;

    const TDescritorProvisao& descritor_;
    std::unique_ptr<TCalculo> motor_;
    IMotorProvisao* provisao_ = nullptr;
    TTabelasCalculo tabelas_;
    // Company markers of the run: "0." + code free, "1." + code locked.
    std::set<std::string> FEmpresaBloqueio;
    int FEmpAtu = 0;
    int FContaColaboradores = 0;
    int contaLote_ = 0;
    int commits_ = 0;
    bool chegouAoFim_ = false;
    bool FVerificandoDiferencas = false;
    int registro_ = 0;  // the employee's place in the selection
    std::set<std::pair<int, int>> apurados_;
};

}  // namespace pm
