#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "calc/general/TFiltrosCalculoGeral.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/calculo/TInconsistenciasCalc.h"
#include "platform/paycontrols/forms/TfrPadraoCalculo_Geral.h"
#include "platform/staff/contract/TTabelasCalculo.h"

namespace pm {

class TCalculo_AdiantamentoSalario;
class TCheckBox;
class TComboBox;
class TEdit_Date_Padrao_VEK;
class TEdit_Numerico_Padrao_VEK;
class TGroupBox;
class TParCalculo;

// "Cálculo de adiantamento salarial geral": the salary advance of one date for every employee the
// filters select, over one company, several or all. A value typed applies to everybody; 0,00
// takes each employee's own configuration (his fixed or entered amount as a value, else his
// registered percentage). The results are committed in batches, each in one transaction: a run
// cancelled or stopped keeps every employee stored whole or not at all and names those not
// calculated. The deletion removes the advances of the date that the filters select, with the
// eSocial exclusion of those already sent.
class TfrCalculoGeralAdiantamentoSalarial : public TfrPadraoCalculo_Geral {
public:
    // How a person answered the question about another advance in the same month.
    enum class TRespostaMesmoMes { Continuar, ContinuarTodos, Ignorar, IgnorarTodos, Cancelar };

    explicit TfrCalculoGeralAdiantamentoSalarial(TComponent* owner);
    ~TfrCalculoGeralAdiantamentoSalarial() override;

    TLabel* lbDataAd;
    TEdit_Date_Padrao_VEK* edDataAd;
    TLabel* lbDataAdContr;
    TEdit_Date_Padrao_VEK* edDataAdContr;
    TLabel* lbForma;
    TComboBox* cbForma;
    TLabel* lbValPerAd;
    TEdit_Numerico_Padrao_VEK* edValPerAd;
    TLabel* lbDiasTrab;
    TEdit_Numerico_Padrao_VEK* edDiasTrab;
    TCheckBox* ckRecalculaFolhas;

    // Unattended, nobody answers the question about another advance of the month: the task's
    // parameter does (by default each is calculated, with an occurrence).
    TRespostaMesmoMes FRespostaAutomaticaMesmoMes = TRespostaMesmoMes::Continuar;

    void cbFormaChange(TObject* sender);

    std::string GetFormularioBloqueio() const override { return "frCalculoIndividualAdiantamentoSalarial"; }
    bool TemBloqueioDeLancamentos(int empresa, std::string_view recurso) const override;

protected:
    TCalculo& Cursor() override;
    std::string DescricaoTipo() const override { return "adiantamento salarial"; }

    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    void CreateDAO() override;
    void SelectProcesso() override;
    void Processo() override;
    void FimProcesso() override;
    bool fCancelaProcesso() const override;

    void Processo_Excluir() override;
    void ExcluiEmpresa(Transaction& transacao, int empresa) override;
    std::string TituloExclusao() const override { return "Exclusão geral adiantamento salarial"; }
    std::vector<std::string> LinhasLogExclusao() const override;
    std::string TextoErroExclusao() const override { return "Erro ao excluir o cálculo de adiantamento salarial: "; }

private:
    TParCalculo Parametros() const;
    TDateTime_VEK DataAd() const;
    TDateTime_VEK DataAdContr() const;
    void PropoeDatas();
    // The company's minimum of days worked for an advance at the advance's month (0: none).
    int MinimoDiasEmpresa(int empresa);
    // The competence of the base follows the advance date.
    void AjustaCompetencia();
    // The run's answer about another advance of the month; false skips the employee.
    bool CalculaMesmoMes(int colaborador, const std::string& nome);
    // Sets the form and value of the employee on the engine; false when he has none (skipped).
    bool DefineValor(int empresa, int colaborador, const std::string& quem);
    void Calcula(int empresa, int colaborador, const std::string& quem);
    void CopiaInconsistencias();
    bool Grava();
    void LogEmpresa(bool fim);
    std::vector<std::string> LinhasParametros(bool fim) const;

    TFiltrosCalculoGeral filtros_;
    std::unique_ptr<TCalculo_AdiantamentoSalario> motor_;
    TInconsistenciasCalc inconsistenciasCalc_;
    TTabelasCalculo tabelas_;
    std::map<int, int> minimoDias_;
    // The company whose dates were last proposed (0: none yet).
    int empresaProposta_ = 0;
    std::set<std::pair<int, int>> armazenados_;  // an advance stored at the date
    std::set<std::pair<int, int>> outrosNoMes_;  // another advance stored in the month
    TRespostaMesmoMes FStProc = TRespostaMesmoMes::Continuar;
    int FCodEmp = 0;
    int FI = 0;
    int FContaCalculos = 0;
    std::string FListaCol, FListaColTemCalc, FListaColErroCont, FListaColSemPerc;
    std::vector<int> lote_;
    std::vector<std::string> naoGravados_;
    std::string interrompidoEm_;
};

}  // namespace pm
