#pragma once
#include <memory>
#include <vector>

#include "platform/dao/TDAOFactory.h"
#include "platform/screens/paycontrols/TfrProcesso_Colaborador_Padrao_Folha.h"

namespace pm {

class TComboBox;
class TEdit_Date_Padrao_VEK;
class TLabel;
class TProporc13PBMMGR;

// "Proporcionalidade 13º salário para ^PBM": writes, into the stored 13th salaries (or their
// complements) of a year, the employer's contribution made proportional to the company's gross
// revenue outside the payroll relief. The year is checked and the run confirmed; every update is
// collected and written at the end in one transaction, so that a failure leaves every stored
// calculation as it was and is told.
class TfrProporc13PBM : public TfrProcesso_Colaborador_Padrao_Folha {
public:
    static constexpr const char* kSemAno = "Informe o ano do 13º salário.";
    static constexpr int kPrimeiroAno = 2011;  // the relief began in December 2011

    explicit TfrProporc13PBM(TComponent* owner);
    ~TfrProporc13PBM() override;

    TLabel* lbAno;
    TEdit_Date_Padrao_VEK* edAno;
    TLabel* lbTipocalculo;
    TComboBox* cbTipoCalc;

    // 4 for the 13th salary, 5 for its complement.
    int TipoCalculo() const;

protected:
    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    void CreateDAO() override;
    void SelectProcesso() override;
    void ChamaProcesso() override;
    void Processo() override;
    void FimProcesso() override;

private:
    std::unique_ptr<TProporc13PBMMGR> FCalc;
    std::vector<SqlCommand> FLista;
    std::vector<int> semReceita_;
    bool selecionou_ = false;
};

}  // namespace pm
