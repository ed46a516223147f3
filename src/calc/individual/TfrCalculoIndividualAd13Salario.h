#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/paycontrols/calculo/TInconsistenciasCalc.h"
#include "platform/paycontrols/forms/TfrPadraoCalculo_Individual.h"

namespace pm {

class TCalculo_Ad13Salario;
class TComboBox;
class TEdit_Numerico_Padrao_VEK;

// "Cálculo de adiantamento de 13º salário individual": the advance of the 13th salary of one
// employee for one competence (February to November), by the proportionality and the percentage
// chosen. Several advances a year: entering another month lists them and lets the person replace
// the last one (deleted only when the new one is saved, in its transaction, with its eSocial
// exclusion), recalculate it, or calculate a new one. An advance paid with the vacation is shown
// and changed only by the vacation calculation.
class TfrCalculoIndividualAd13Salario : public TfrPadraoCalculo_Individual {
public:
    explicit TfrCalculoIndividualAd13Salario(TComponent* owner);
    ~TfrCalculoIndividualAd13Salario() override;

    TLabel* lbProporc;
    TComboBox* cbProporc;
    TLabel* lbPerc;
    TEdit_Numerico_Padrao_VEK* edPerc;
    TLabel* lbPagoFerias;
    TSpeedButton* spImpressora;

    void edCODCOLExit(TObject* sender);
    void edREFFNExit(TObject* sender);
    void spImpressoraClick(TObject* sender);

protected:
    void FormCreate() override;

    std::string GetConsultaBasesFormName() override { return "TfrConsultaBasesAd13Salario"; }
    std::string GetConsultaCalculosFormName() const override { return "TfrConsultaAd13Salario_Treeview"; }
    bool AbreCalculoGeral(TComponent* owner) override;
    void BeforeGridVerbasEnter(bool& pode) override;
    bool PodeEntrarGrid() override;
    void SaiDoCalculo() override;
    bool ExisteFolha() override;
    void CalculaFolha(TListaVerbasGrid& lista) override;
    void RecalculaFolha(TListaVerbasGrid& lista) override;
    void GravaFolha(const TListaVerbasGrid& lista) override;
    void RollbackCalculo() override;
    void ExcluiFolha() override;
    int GetTipoCalculo() const override { return 3; }
    void SetDadosLogGrava(std::vector<std::string>& linhas) override;
    void SetDadosLogExclui(std::vector<std::string>& linhas) override;
    std::string GetFormularioBloqueio() const override { return "frCalculoIndividualAd13Salario"; }
    // The proportionality rule and the percentage the advance is calculated with.
    std::vector<const TControl*> EntradasDoCalculo() const override { return {cbProporc, edPerc}; }
    void AfterOnLoadOrExecuteCalculo() override;
    void pFimContabilizacao() override;
    TVerbasCalc VerbasDoCalculo() override;
    bool TemCalculoPendente() const override;

private:
    // A stored advance of the year.
    struct TGravado {
        int referencia = 0;
        bool pagoFerias = false;
        std::string idDemonstrativo;
    };
    std::vector<TGravado> AdiantamentosDoAno();
    // The advance of the year paid by a company the employee was transferred from (followed back
    // through the chain of transfers): the origin company and the advance's competence; false when
    // none, or when the chain leads back to a pair already visited (told in `ciclo`).
    bool AdiantamentoNaOrigem(int& empresaOrigem, int& referencia, bool& ciclo);
    bool DecideOutrosAdiantamentos(const std::vector<TGravado>& doAno);
    void Executa(TListaVerbasGrid* editadas);
    void MostraFgts(Currency base, Currency valor);
    bool ForaDoPrazo() const;

    std::unique_ptr<TCalculo_Ad13Salario> FCalculo;
    TInconsistenciasCalc inconsistenciasMotor_;
    TVerbasCalc armazenadas_;
    Currency FLiquido;
    bool pagoFerias_ = false;
    // The advance of another month of the year that the one calculated now replaces when saved.
    TGravado substituido_;
};

}  // namespace pm
