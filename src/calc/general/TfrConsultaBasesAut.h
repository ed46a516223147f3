#pragma once
#include <string>
#include <vector>

#include "platform/screens/paycontrols/TfrConsultaBasesPadrao.h"

namespace pm {

struct TServicosAutonomoMes;
struct TTerc_FgtsGps;
struct TTerc_MVinc;

// "TfrConsultaBasesAut": the bases consult of a self-employed contributor's service: beside the base
// form's lines, the contributor's other links, his earlier services of the month (the INSS ones of
// the service month, the IR ones of the payment month) and the share of a freight that is the base.
class TfrConsultaBasesAut : public TfrConsultaBasesPadrao {
public:
    explicit TfrConsultaBasesAut(TComponent* owner);

    void SetListaObj(const TListaObj& lista) override;
    int GetTipoCalculo() override { return 2; }
    // The IRRF deductions of the month's earlier services at this company: their INSS and alimony.
    Currency getBaseIRRFOutrosCalculos() override;

protected:
    void AfterCarregaBasesINSS(TListaBasesConsultaBase& lista) override;
    void AfterCarregaBasesIRRF(TListaBasesConsultaBase& lista, bool usaDescontoSimplificado) override;
    // A contributor has no 13th salary; his INSS detail is that of the service (up to 02/2020).
    bool PossuiINSSDet() override { return false; }
    void AfterCarregaCalculoINSSAut(TListaBasesConsultaBase& lista) override;

private:
    const std::vector<TTerc_MVinc>* GetMultVinc() const;
    const TTerc_FgtsGps* GetDAOPercentuais() const;
    // Calls `cada` for the services of this company rendered before the one shown, in their order.
    template <class F>
    void Anteriores(const TServicosAutonomoMes* servicos, F cada) const;
    // The transporter's share of the base, where the calculation took it: a carrier's category with
    // a share set (`percentual`); zero elsewhere.
    Currency PercentualTransportador(Currency percentual) const;
    // The base line `id` of `lista` gets the share (FPercBase and a line of its own).
    void LinhaTransportador(TListaBasesConsultaBase& lista, int id, Currency percentual);
    // The INSS bases the rate of the service took beside its own: the contributor's other links of
    // his category group at other companies, and his earlier services of the month here.
    Currency BuscaValoresMVTerc();
    Currency BuscaBaseAnterior();

    TDateTime_VEK FDataServ, FDataPagServ;
    std::string FHoraServ;
    int FCodServ = 0;
    const TServicosAutonomoMes* FDAOCMultContratoAutonomosINSS = nullptr;
    const TServicosAutonomoMes* FDAOCMultContratoAutonomosIRRF = nullptr;
};

}  // namespace pm
