#pragma once
#include "calc/general/FichaIROutrasBases.h"
#include "platform/screens/paycontrols/TfrConsultaBasesPadrao.h"

namespace pm {

class TFichaIRRFMGR;
class TRHF_COLCON_MVINCMGR;
struct TFeriasBaseCalcTextos;
struct TGlobaisBaseFerias;

// "TfrConsultaBasesFerias": the bases consult of a vacation: the tab "Base de cálculo" with the
// salary base and the verbas averaged into it and their red TOTAL, the other employment links on
// INSS and IRRF, and the IR lines of every calculation paid in the vacation's IR month.
class TfrConsultaBasesFerias : public TfrConsultaBasesPadrao {
public:
    explicit TfrConsultaBasesFerias(TComponent* owner);

    TTabSheet* tsBaseDeCalculo;
    TListView* lvBaseDeCalculo;

    int GetTipoCalculo() override { return 3; }
    const TListaBasesConsultaBase& BaseCalc() const { return FBaseCalc; }

protected:
    TFichaIRRFMGR* GetFichaIR() const;
    TRHF_COLCON_MVINCMGR* GetMultVinc() const;
    const TFeriasBaseCalcTextos* GetFeriasBaseCalc() const;
    const TGlobaisBaseFerias* GetGlobais() const;
    bool isMesmaCompetencia(const TFichaIRRFMGR& ficha) const;
    void AfterCreateListaBasesConsultaBase() override;
    void ClearBases() override;
    void CarregaBases(const std::vector<TVerbaGridConsulta>& verbas) override;
    void CalculaTodasBases() override;
    void CarregaListView() override;
    void AfterCarregaBasesINSS(TListaBasesConsultaBase& lista) override;
    void AfterCarregaBasesIRRF(TListaBasesConsultaBase& lista, bool usaDescontoSimplificado) override;

    TListaBasesConsultaBase FBaseCalc;
    TBaseConsultaBase* FBC = nullptr;
};

}  // namespace pm
