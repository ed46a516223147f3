#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/screens/paycontrols/TfrPadraoCalculo_Geral.h"

namespace pm {

class TComboBox;
class TEdit_Numerico_Padrao_VEK;
class TLabel;

// "Cálculo de adiantamento de 13º Salário geral": the 13th-salary advance (February to November)
// of every employee the filters select, by the proportionality and percentage typed, by the
// general base's loop. An advance stored in the competence is recalculated or left as
// "Competência atual:" says (never one paid with the vacation); one of an earlier competence is
// left, joined by a second one, or replaced as "Competência anterior:" says (the replaced one
// deleted with its eSocial exclusion in the batch's transaction); one of a later competence, or a
// 13th already paid earlier in the year, keeps the employee out.
class TfrCalculoGeralAd13Salario : public TfrPadraoCalculo_Geral {
public:
    explicit TfrCalculoGeralAd13Salario(TComponent* owner);

    TLabel* lbProporc;
    TComboBox* cbProporc;
    TLabel* lbPerc;
    TEdit_Numerico_Padrao_VEK* edPerc;
    TLabel* lbAtual;
    TComboBox* cbRecalcCompAtual;
    TLabel* lbAnterior;
    TComboBox* cbRecalcCompAnterior;

    void edReferenciaExit(TObject* sender);

protected:
    bool TemVerbasCongeladas() override;
    TVerbasRecalculadas VerbasRecalculadas() const override;
    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    void PreparaMotor(TCalculo& motor) override;
    bool PulaAntesDasVerificacoes(const TColaboradorDoCalculo& atual) override;
    TDecisaoCalculo Decide(const TColaboradorDoCalculo& atual) override;
    void ExecutaMotor(const TColaboradorDoCalculo& atual) override;
    void Aceito(const TColaboradorDoCalculo& atual) override;
    void JuntoDoLote(Transaction& transacao, const std::vector<TItemLote>& lote) override;
    std::vector<std::string> LinhasLogCalculo() const override { return LinhasLogExclusao(); }
    std::vector<std::string> LinhasLogExclusao() const override;
    std::string AvisoFinal() const override;

private:
    bool MesDoAdiantamento() const;

    struct TSubstituido {
        int empresa = 0;
        int colaborador = 0;
        int referencia = 0;
        std::string idDemonstrativo;
    };
    TSubstituido substituido_;              // of the employee being calculated (referencia 0: none)
    std::vector<TSubstituido> substituidos_;  // of the open batch
    bool decimosNoAno_ = false;
};

}  // namespace pm
