#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/paycontrols/calculo/TInconsistenciasCalc.h"
#include "platform/paycontrols/forms/TfrPadraoCalculo_Geral.h"
#include "platform/staff/contract/TTabelasCalculo.h"

namespace pm {

class TCalculo_13Salario;
class TCheckBox;
class TComboBox;
class TGroupBox;
class TLabel;
class TParCalculo;

// "Cálculo de 13º salário geral": the December 13th salary of every employee the filters select,
// over one company, several or all. The results are committed in batches (before the 32nd
// employee since the last commit and at each change of company, then at the end), each with its
// apportionment in one transaction: an interrupted run leaves every employee stored whole or not
// at all. A run cancelled by the person stores nothing of its open batch. An employee with a
// stored complement or with an advance in a later competence is not calculated; one with the
// year's 13th stored, or 13th-salary values in the year's RAIS sheet, is recalculated as
// "Calculadas:" says. Per company the audit entry names the employees stored. The deletion reaches
// the employees the filters select, as the run selects them.
class TfrCalculoGeral13Salario : public TfrPadraoCalculo_Geral {
public:
    explicit TfrCalculoGeral13Salario(TComponent* owner);
    ~TfrCalculoGeral13Salario() override;

    TLabel* lbRecalcula;
    TComboBox* cbRecalcula;

    void edReferenciaExit(TObject* sender);

    std::string GetFormularioBloqueio() const override { return "frCalculoIndividual13Salario"; }

protected:
    TCalculo& Cursor() override;
    std::string DescricaoTipo() const override { return "13º salário"; }

    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    void CreateDAO() override;
    void SelectProcesso() override;
    void Processo() override;
    void FimProcesso() override;

    void ExcluiEmpresa(Transaction& transacao, int empresa) override;
    std::string TituloExclusao() const override { return "Exclusão geral 13º salário"; }
    std::vector<std::string> LinhasLogExclusao() const override;
    std::string TextoErroExclusao() const override { return "Erro ao excluir o cálculo de 13º salário: "; }

private:
    // What the run reads once per company: its situation and the employees' 13th-salary records.
    struct DadosEmpresa {
        bool inativa = false;
        std::map<int, int> gravados;     // the year's stored 13th: the month it is paid in
        std::set<int> complementos;      // a complement of the year stored
        std::set<int> adiantamentosPosteriores;
        std::map<int, std::set<int>> fichaRais;  // 13th-salary values in the year's RAIS sheet: their competences
    };
    TParCalculo Parametros() const;
    TParCalculo ParametrosExclusao() const;
    const DadosEmpresa& Empresa(int empresa);
    // Whether the employee is calculated; the reason told when not.
    bool PodeCalcular(int empresa, int colaborador, const std::string& quem);
    bool Grava();
    void LogEmpresa();

    std::unique_ptr<TCalculo_13Salario> motor_;
    TInconsistenciasCalc inconsistenciasCalc_;
    TTabelasCalculo tabelas_;
    std::map<int, DadosEmpresa> empresas_;
    int FCodEmp = 0;
    int FI = 0;
    std::vector<int> lote_;      // the employees of the open batch
    std::vector<int> FListaCol;  // the company's employees stored in the run
    std::vector<std::string> naoGravados_;
    bool adiantamentosPosteriores_ = false;
};

}  // namespace pm
