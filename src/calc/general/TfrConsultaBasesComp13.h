#pragma once
#include "calc/general/TfrConsultaBases13Sal.h"

namespace pm {

class T13SalarioMGR;
class TDepPensaoA13MGR;
class TVerba13SalMGR;

// "TfrConsultaBasesComp13": the bases consult of the 13th-salary complement: the 13th salary's
// lines, and beside them what the 13th already paid based, withheld and deducted (private pension,
// alimony of the 13th and of its advance, INSS), the INSS being a deduction of the complement's IRRF.
class TfrConsultaBasesComp13 : public TfrConsultaBases13Sal {
public:
    explicit TfrConsultaBasesComp13(TComponent* owner);

protected:
    T13SalarioMGR* GetDAO13Sal() const;
    TVerba13SalMGR* GetDAOV13Sal() const;
    TDepPensaoA13MGR* GetDaoDepPensaoA13() const;
    Currency getBaseIRRFOutrosCalculos() override;
    void AfterCarregaBasesINSS(TListaBasesConsultaBase& lista) override;
    void AfterCarregaBasesIRRF(TListaBasesConsultaBase& lista, bool usaDescontoSimplificado) override;

private:
    // "MM/YYYY" of the month the 13th was paid in.
    std::string Referencia13() const;
};

}  // namespace pm
