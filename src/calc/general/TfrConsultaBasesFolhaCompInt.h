#pragma once
#include "calc/general/TfrConsultaBasesFolha.h"

namespace pm {

// "TfrConsultaBasesFolhaCompInt": the bases consult of a complement of an intermittent worker's
// call. Beside the normal payroll's lines it lists, by call, what the payrolls and the earlier
// complements of the competence based and paid for INSS, FGTS, RAIS and salário-família
// ("OUTRAS BASES"), and the 13th-salary IR lines of the IR month.
class TfrConsultaBasesFolhaCompInt : public TfrConsultaBasesFolha {
public:
    explicit TfrConsultaBasesFolhaCompInt(TComponent* owner);

    void SetListaObj(const TListaObj& lista) override;
    int GetTipoCalculo() override { return 1; }
    int GetRefRescisao() override { return RefRescisaoAte(FCompetencia); }
    // The IR kinds counted as the 13th salary's here: those of a call's payroll and the loose
    // payroll's.
    static const std::vector<int> kTipos13IR;

protected:
    int GetCompetenciaFol() override;
    void AfterCarregaBasesINSS(TListaBasesConsultaBase& lista) override;
    void AfterCarregaBasesFGTS(TListaBasesConsultaBase& lista) override;
    void AfterCarregaBasesIRRF(TListaBasesConsultaBase& lista, bool usaDescontoSimplificado) override;
    void AfterCarregaBasesRais(TListaBasesConsultaBase& lista) override;
    void AfterCarregaBasesSalFam(TListaBasesConsultaBase& lista) override;
    bool ConsiderarVerbasIntegraisSF() override { return true; }

private:
    TEdit_Date_Padrao_VEK* FedRefFNInt = nullptr;
};

}  // namespace pm
