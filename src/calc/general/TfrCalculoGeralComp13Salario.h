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

class TCalculo_Complemento13Salario;
class TCheckBox;
class TParCalculo;

// "Cálculo de Complemento 13º Salário geral": the complement of the 13th salary of every employee
// the filters select, for a year (every key it hands on is December of the year). An employee with
// the year's complement stored is passed over unless "Recalcula folhas já gravadas no mês" is
// checked. Batches of eleven employees, each committed in one transaction. A complement the engine
// refuses (no 13th, a net that is not positive) is told in the list and named among those not
// stored. The deletion reaches the employees the filters select, as the run selects them, each
// deleted and then its statement sent to eSocial excluded, in the company's transaction.
class TfrCalculoGeralComp13Salario : public TfrPadraoCalculo_Geral {
public:
    explicit TfrCalculoGeralComp13Salario(TComponent* owner);
    ~TfrCalculoGeralComp13Salario() override;

    TCheckBox* ckRecalculaFolhas;

    void edCODEMPExit(TObject* sender);

    std::string GetFormularioBloqueio() const override { return "frCalculoIndividualComp13Salario"; }

protected:
    TCalculo& Cursor() override;
    std::string DescricaoTipo() const override { return "complemento de 13º salário"; }

    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    void CreateDAO() override;
    void SelectProcesso() override;
    void Processo() override;
    void FimProcesso() override;

    void ExcluiEmpresa(Transaction& transacao, int empresa) override;
    std::string TituloExclusao() const override { return "Exclusão geral complemento de 13º salário"; }
    std::vector<std::string> LinhasLogExclusao() const override;
    std::string TextoErroExclusao() const override {
        return "Erro ao excluir o cálculo de complemento de 13º salário: ";
    }

private:
    // What the run reads once per company: its situation and the year's stored complements.
    struct DadosEmpresa {
        bool inativa = false;
        std::set<int> complementos;
    };
    TParCalculo Parametros() const;
    const DadosEmpresa& Empresa(int empresa);
    int Ano() const { return GetReferenciaBloqueio() / 100; }
    bool Grava();
    void LogEmpresa();

    std::unique_ptr<TCalculo_Complemento13Salario> motor_;
    TInconsistenciasCalc inconsistenciasCalc_;
    TTabelasCalculo tabelas_;
    std::map<int, DadosEmpresa> empresas_;
    int FCodEmp = 0;
    int FI = 0;
    std::vector<int> lote_;      // the employees of the open batch
    std::vector<int> FListaCol;  // the company's employees stored in the run
    std::vector<std::string> naoGravados_;
};

}  // namespace pm
