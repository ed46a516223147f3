#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/paycontrols/calculo/TInconsistenciasCalc.h"
#include "platform/paycontrols/forms/TfrPadraoCalculo_Geral.h"
#include "platform/staff/contract/TTabelasCalculo.h"

namespace pm {

class TCalculo_Ad13Salario;
class TComboBox;
class TEdit_Numerico_Padrao_VEK;
class TLabel;
class TParCalculo;

// "Cálculo de adiantamento de 13º Salário geral": the 13th-salary advance (February to November)
// of every employee the filters select, by the proportionality and percentage typed. An advance
// stored in the competence is recalculated or left as "Competência atual:" says (never one paid with
// the vacation); one of an earlier competence is left, joined by a second one, or replaced as
// "Competência anterior:" says (the replaced one deleted with its eSocial exclusion in the batch's
// transaction); one of a later competence, or a 13th already paid earlier in the year, keeps the
// employee out. Batches of eleven employees, each in one transaction.
class TfrCalculoGeralAd13Salario : public TfrPadraoCalculo_Geral {
public:
    explicit TfrCalculoGeralAd13Salario(TComponent* owner);
    ~TfrCalculoGeralAd13Salario() override;

    TLabel* lbProporc;
    TComboBox* cbProporc;
    TLabel* lbPerc;
    TEdit_Numerico_Padrao_VEK* edPerc;
    TLabel* lbAtual;
    TComboBox* cbRecalcCompAtual;
    TLabel* lbAnterior;
    TComboBox* cbRecalcCompAnterior;

    void edReferenciaExit(TObject* sender);

    std::string GetFormularioBloqueio() const override { return "frCalculoIndividualAd13Salario"; }

protected:
    TCalculo& Cursor() override;
    std::string DescricaoTipo() const override { return "adiantamento de 13º salário"; }

    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    void CreateDAO() override;
    void SelectProcesso() override;
    void Processo() override;
    void FimProcesso() override;

    void ExcluiEmpresa(Transaction& transacao, int empresa) override;
    std::string TituloExclusao() const override { return "Exclusão geral adiantamento de 13º salário"; }
    std::vector<std::string> LinhasLogExclusao() const override;
    std::string TextoErroExclusao() const override { return "Erro ao excluir o cálculo de adiantamento de 13º salário: "; }

private:
    struct TAdiantamento {
        int referencia = 0;
        bool pagoFerias = false;
        bool daRais = false;
        std::string idDemonstrativo;
    };
    // What the run reads once per company: its situation, the year's advances and 13ths.
    struct DadosEmpresa {
        bool inativa = false;
        std::map<int, std::vector<TAdiantamento>> adiantamentos;  // of the year, by competence
        std::map<int, int> decimos;                               // the month the year's 13th is paid in
    };
    const DadosEmpresa& Empresa(int empresa);
    // Whether the employee is calculated, and the earlier advance the new one replaces (0: none).
    bool Decide(int empresa, int colaborador, const std::string& quem, TAdiantamento& substituido);
    bool Grava();
    void LogEmpresa();
    bool MesDoAdiantamento() const;

    std::unique_ptr<TCalculo_Ad13Salario> motor_;
    TInconsistenciasCalc inconsistenciasCalc_;
    TTabelasCalculo tabelas_;
    std::map<int, DadosEmpresa> empresas_;
    int FCodEmp = 0;
    int FI = 0;
    std::vector<int> lote_;
    std::vector<TAdiantamento> substituidos_;  // of the open batch, with their employees
    std::vector<int> colaboradoresSubstituidos_;
    std::vector<int> FListaCol;
    std::vector<std::string> naoGravados_;
    bool decimosNoAno_ = false;
};

}  // namespace pm
