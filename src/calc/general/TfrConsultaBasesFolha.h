#pragma once
#include <string>
#include <vector>

#include "calc/general/FichaIROutrasBases.h"
#include "platform/paycontrols/forms/TfrConsultaBasesPadrao.h"

namespace pm {

class T13SalarioMGR;
class TEdit_Date_Padrao_VEK;
class TFichaIRRFMGR;
class TRHF_COLCON_MVINCMGR;

// "TfrConsultaBasesFolha": the bases consult of the normal payroll (and of the screens treated as one:
// the intermittent payroll, the termination preview and the loose payroll). Besides the base form's
// tabs it shows overtime, transport voucher, overtime base, highest remuneration and the GRRF of a
// termination; on INSS the transfers between head office and branch, the other employment links and
// the 13th salary paid, and up to 02/2020 the detail of the INSS calculation with the links; on IRRF
// the other payments of the same IR month ("OUTRAS BASES").
class TfrConsultaBasesFolha : public TfrConsultaBasesPadrao {
public:
    explicit TfrConsultaBasesFolha(TComponent* owner);

    TTabSheet* tsGRRF;
    TListView* lvGRRF;
    TTabSheet* tsHE;
    TListView* lvHE;
    TTabSheet* tsVT;
    TListView* lvVT;
    TTabSheet* tsBaseHE;
    TListView* lvBaseHE;
    TTabSheet* tsMaiorRem;
    TListView* lvMaiorRem;

    void SetListaObj(const TListaObj& lista) override;

    const TListaBasesConsultaBase& BaseHE() const { return FBaseHE; }
    const TListaBasesConsultaBase& BaseGRRF() const { return FBaseGRRF; }
    const TListaBasesConsultaBase& BaseVT() const { return FBaseVT; }
    const TListaBasesConsultaBase& BaseBHE() const { return FBaseBHE; }
    const TListaBasesConsultaBase& BaseMR() const { return FBaseMR; }
    TTipoCalculoRH TipoFolha() const;
    int GetTipoCalculo() override;

    // The eSocial category groups a link and the employee are matched by.
    static const std::vector<std::string> CategoriasEmpregados, CategoriasContribuintes, CategoriasOutras;
    // Both categories fall in one group.
    static bool MesmoGrupoCategoria(int categoriaVinculo, int categoriaColaborador);

protected:
    int GetCompetenciaFol() override;
    int getCodFolhaAvulsa() override;
    void SetTabSheetBase(TTipoBase tipo) override;
    void AfterCreateListaBasesConsultaBase() override;
    void ClearBases() override;
    void CarregaBases(const std::vector<TVerbaGridConsulta>& verbas) override;
    void AfterCarregaVerba(const TVerbaGridConsulta& verba, int32_t cor) override;
    void AfterCarregaBasesINSS(TListaBasesConsultaBase& lista) override;
    void AfterCarregaCalculoINSS(TListaBasesConsultaBase& lista) override;
    void AfterCarregaCalculoINSS13(TListaBasesConsultaBase& lista) override;
    void AfterCarregaBasesIRRF(TListaBasesConsultaBase& lista, bool usaDescontoSimplificado) override;
    void CalculaTodasBases() override;
    void CarregaListView() override;

    T13SalarioMGR* Get13Pago() const;
    TFichaIRRFMGR* GetFichaIR() const;
    TRHF_COLCON_MVINCMGR* GetMultVinc() const;
    const TBasesResc* GetBaseResc() const;

    // The IR sheet rules of the calculation shown.
    virtual bool isMesmaCompetencia(const TFichaIRRF& linha);
    virtual bool MesmoTipoDeCalculo(const TFichaIRRF& linha);

    TListaBasesConsultaBase FBaseHE, FBaseGRRF, FBaseVT, FBaseBHE, FBaseMR;
    bool FDesc13SalRescInss = false, FDesc13SalRescIr = false;
    TEdit_Date_Padrao_VEK* FedRefFN = nullptr;
    TTipoCalcFolhaAvulsaConsBase wCalcPLR = TTipoCalcFolhaAvulsaConsBase::tcfaNaoInformado;

private:
    struct TTransferencia {
        Currency baseINSS, inss, baseIR, dependentes, ir;
        TDateTime_VEK data;
        int empresaOrigem = 0;
    };
    // The employee's transfers into this contract in the competence, with the bases the contract
    // he left carried in it, in the order they happened.
    std::vector<TTransferencia> Transferencias();
    struct TSomaVinculos {
        Currency baseINSS, inss, baseINSS13, inss13, baseIR, ir, baseIR13, ir13;
    };
    TSomaVinculos SomaVinculos(TRHF_COLCON_MVINCMGR& mv) const;
    // The transfer's INSS and IRRF go on in this calculation: a move between head office and branch
    // of one employer (one CNPJ root).
    bool GetPodeCalcularINSSTransf(int empresaOrigem);
    // The employee's own eSocial category: the highest of his FGTS/GPS rows, 0 without one.
    int CategoriaColaborador();
    // The sum of BDBASEINSSNCOL of the employee's links of `tipoCalc` in force at the competence
    // that match his category group.
    Currency BaseVinculos(int tipoCalc, int competencia);
    TCalculoNaFichaIR CalculoNaFichaIR();
    std::vector<TFichaIRRF> LinhasFichaIR(TFichaIRRFMGR& ficha);
};

}  // namespace pm
