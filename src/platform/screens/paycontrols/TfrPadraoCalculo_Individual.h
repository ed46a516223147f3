#pragma once
#include <vector>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/model/TBasesFolha.h"
#include "platform/screens/paycontrols/TDadosConsultaBases.h"
#include "platform/screens/paycontrols/TfrPadraoCalc_Individual.h"

namespace pm {

class TBasesResc;

class TPanel;
class TStringGrid;
class TTabSheet;

// The per-employee calculation frame with the bases tab: the bases and taxes of the calculation
// shown (FBasesFolha, filled by the kind after each load or run) and the totals of its verbas.
class TfrPadraoCalculo_Individual : public TfrPadraoCalc_Individual {
public:
    explicit TfrPadraoCalculo_Individual(TComponent* owner, const TDescritorCalculo* descritor = nullptr);

    TTabSheet* tsBases;
    TPanel* pnSalarioBase;
    TPanel* pnBaseINSSN;
    TPanel* pnValorINSSN;
    TPanel* pnBaseINSS13;
    TPanel* pnValorINSS13;
    TPanel* pnBaseFGTSN;
    TPanel* pnValorFGTSN;
    TPanel* pnBaseIRN;
    TPanel* pnValorIRN;
    TPanel* pnBaseFGTS13;
    TPanel* pnValorFGTS13;
    TPanel* pnBaseIR13;
    TPanel* pnValorIR13;
    TPanel* pnValorDepN;
    TPanel* pnValorSalFam;
    TPanel* pnBaseRais;
    TPanel* pnTotalProventos;
    TPanel* pnTotalDescontos;
    TPanel* pnLiquido;
    TPanel* pnDebito;
    TPanel* pnCredito;
    TTabSheet* tsHistorico;
    TStringGrid* sgHistorico;
    // Those of a kind that pays terminations (AddPaineisGRRF), null in the others.
    TPanel* pnBaseGRRF = nullptr;
    TPanel* pnValorGRRF = nullptr;
    TPanel* pnDescGRRF = nullptr;

    // The bases of the calculation shown, as its panels and its bases consult read them.
    const TBasesFolha& GetBasesFolha() const { return FBasesFolha; }

    // A tab a kind adds beside the bases, in the calculation's page control.
    TTabSheet* AddTab(std::string_view nome, std::string caption);
    // A caption and its read-only value panel in a row of `aba` ("lb" + the panel's name after its
    // two-letter prefix names the caption).
    TPanel* Valor(TTabSheet* aba, std::string_view nome, std::string legenda, std::string inicial = "0,00");
    // The GRRF panels of the bases tab of a kind that pays terminations: the guide's base, its value
    // and the caption whose click details them.
    void AddPaineisGRRF();
    // The guide's base and value of the termination's bases at the competence.
    void MostraGRRF(const TBasesResc& bases, int competencia);

protected:
    // The keys and the grid, then the calculation's data at position 4 (its verbas, bases and dates);
    // the kinds' own objects follow from position 9.
    void SetListaObjBases(TListaObj& lista) override;
    // The bases and taxes the stored calculation's header kept are the panels'.
    void AposLerGravado(const TCalculoGravado& gravado) override;
    // And those of the engine's run (TCalculo::BasesFolha).
    void BasesDoMotor() override;
    // What the kind's calculation tells its bases consult beyond its verbas and bases.
    virtual void DadosConsultaBases(TDadosConsultaBases& /*dados*/) {}
    // The lines of the base-detail view beside the calculation's own verbas, and its termination
    // bases: the lists emptied, then the kind's two steps.
    void pMontaBasesTotais(TDadosConsultaBases& dados);
    // The verbas of the other calculations the kind's bases add up with, other IR bases, informative
    // lines and the other links' amounts; none by default.
    virtual void MontaBasesTotais_Complementares(TListBases& /*bases*/, TListBases& /*irOutros*/,
                                                 TListBases& /*outrasInformacoes*/, TListBases& /*multVinc*/) {}
    // The termination's FGTS bases the GRRF detail shows; none by default.
    virtual void MontaBasesRescisao(TBasesResc& /*bases*/) {}
    // Puts FBasesFolha and the totals of the verbas shown on the panels.
    void CarregaBases() override;
    void ZeraBases() override;
    // A calculation made of vacation (the vacation screen): its vacation bases are the INSS, FGTS
    // and IRRF the panels show.
    virtual bool DeveSomarBaseInssFe() const { return false; }
    // The select of the history tab (the employee's cost-centre allocations that apply to the
    // competence ...); none leaves the tab empty.
    virtual SqlCommand GetSqlHistorico() { return {}; }
    // The audit log's lines of a kind keyed by competence: the competence and the net amount.
    std::string LinhaReferencia() const;
    static std::string LinhaLiquido(const Currency& liquido);
    // The history tab from GetSqlHistorico, for the keys typed.
    void CarregaHistorico();
    // A deleted calculation's remuneration statement excluded in the deletion's transaction (the
    // month declared again without it); what the exclusion cannot do goes to the inconsistencies.
    void ExcluiDemonstrativo(const std::string& demonstrativo, int tipoCalculo, int referencia);

    TBasesFolha FBasesFolha;

private:
    // The amounts of the bases tab, emptied before each calculation; its links (accounting, GRRF
    // details) keep their captions.
    std::vector<TPanel*> FValoresBases;
};

}  // namespace pm
