#pragma once
#include "calc/general/TfrConsultaBasesFolha.h"

namespace pm {

class TLabel;

// "TfrConsultaBasesFolhaComp": the bases consult of a complementary payroll. Beside the normal
// payroll's lines it shows, for INSS, FGTS, RAIS and salário-família, what the earlier payments of
// the competence already based and paid ("OUTRAS BASES"), hands their INSS bases to the INSS
// detail, and shows the IRRF RRA tab with the link to the RRA IR calculator.
class TfrConsultaBasesFolhaComp : public TfrConsultaBasesFolha {
public:
    explicit TfrConsultaBasesFolhaComp(TComponent* owner);

    TLabel* LBAbreIRRFFaixa;

    void SetListaObj(const TListaObj& lista) override;
    int GetTipoCalculo() override { return 1; }
    int GetRefRescisao() override { return RefRescisaoAte(FCompetencia); }
    // Opens the RRA IR calculator on the company's IR table, the bracket set in force at the payment
    // and the months of the income received cumulatively.
    void Label1Click(TObject* sender);

protected:
    int GetCompetenciaFol() override;
    void AfterCreateListaBasesConsultaBase() override;
    void AfterCarregaBasesINSS(TListaBasesConsultaBase& lista) override;
    void AfterCarregaBasesFGTS(TListaBasesConsultaBase& lista) override;
    void AfterCarregaBasesRais(TListaBasesConsultaBase& lista) override;
    void AfterCarregaBasesSalFam(TListaBasesConsultaBase& lista) override;
    bool ConsiderarVerbasIntegraisSF() override { return true; }
    void FormShow() override;

private:
    // The payment's competence: of the payment edit handed over, else of the calculation's date.
    int RefPagamento() const;

    TEdit_Date_Padrao_VEK* FedRefFNComp = nullptr;
    TEdit_Date_Padrao_VEK* FedRefPag = nullptr;
    int FMesesRRA = 0;
};

}  // namespace pm
