#pragma once
#include <string>
#include <vector>

#include "calc/general/FichaIROutrasBases.h"
#include "platform/screens/paycontrols/TfrConsultaBasesPadrao.h"

namespace pm {

class T13SalarioMGR;
class TDAOFactory;
class TEdit_Date_Padrao_VEK;
class TFichaFGTSMGR;
class TFichaINSSMGR;
class TFichaIRRFMGR;
class TFichaRaisMGR;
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
    // The sum of BDBASEINSSNCOL of the employee's links of `tipoCalc` (0 the month, 1 the 13th
    // salary) in force at the competence that match his category group.
    static Currency BaseVinculosDoGrupo(DbContext& db, int codEmp, int codCol, int tipoCalc, int competencia);

    // What the earlier payments of the competence based for INSS, as the INSS detail adds them to the
    // base of the rate of a complementary payroll: the month, its vacation and the 13th salary.
    struct TBasesAnteriores {
        Currency folha, ferias, decimo;
    };
    TBasesAnteriores BasesAnteriores() const { return {FBaseAntFolComp, FBaseAntFolCompFe, FBaseAntFolComp13}; }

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
    virtual TFichaIRRFMGR* GetFichaIR() const;
    TFichaINSSMGR* GetFichaINSS() const;
    TFichaFGTSMGR* GetFichaFGTS() const;
    TFichaRaisMGR* GetFichaRais() const;
    TRHF_COLCON_MVINCMGR* GetMultVinc() const;
    const TBasesResc* GetBaseResc() const;

    // The IR sheet rules of the calculation shown.
    virtual bool isMesmaCompetencia(const TFichaIRRF& linha);
    virtual bool MesmoTipoDeCalculo(const TFichaIRRF& linha);

    // The earlier payments of a complementary payroll's competence, from its INSS, FGTS and RAIS
    // sheets (one row per payment, or per verba paid on the RAIS sheet): "OUTRAS BASES". An ordinary
    // employee's rows are told by their payroll; an intermittent worker's by the call they paid,
    // their 13th-salary line needing none of the calculation's own, and a row without a call being
    // another link's 13th salary.
    enum class TOutrasBasesPor { Folha, Contrato };
    void OutrasBasesINSS(TListaBasesConsultaBase& lista, TOutrasBasesPor por);
    void OutrasBasesFGTS(TListaBasesConsultaBase& lista);
    void OutrasBasesRais(TListaBasesConsultaBase& lista);
    void OutrasBasesSalFam(TListaBasesConsultaBase& lista);
    // "Folha complementar paga em 10/04/2026", "Folha normal 02/2026" (`colunaTipo`: the row's kind).
    static std::string getDescRegistro(const TDAOFactory& ficha, const char* colunaTipo = "BDTIPOFOLHA");
    // The same on the 13th-salary side: termination, 13th salary, its complement.
    static std::string getDescRegistro13(const TDAOFactory& ficha);
    // "Contrato: 3, pagamento 10/04/2026"; a complement's "Folha complementar contrato: ...".
    static std::string getDescContrato(const TDAOFactory& ficha);
    // The IR lines of the worker's other intermittent calls (a call's own, `contratoProprio`, and
    // lines without base and IR are passed over): a 13th-salary kind of `tipos13` beside the
    // calculation's 13th salary (a line of its own when it has none), the others under the month's
    // IRRF unless `so13`.
    void IRDosContratos(TListaBasesConsultaBase& lista, TFichaIRRFMGR& ficha, const std::vector<int>& tipos13, int contratoProprio,
                        bool so13);
    // The competence when the employee has a termination up to it, else 0.
    int RefRescisaoAte(int competencia);

    TListaBasesConsultaBase FBaseHE, FBaseGRRF, FBaseVT, FBaseBHE, FBaseMR;
    Currency FBaseAntFolCompFe;
    bool FFolhaComplementar = false;
    bool FDesc13SalRescInss = false, FDesc13SalRescIr = false;
    TEdit_Date_Padrao_VEK* FedRefFN = nullptr;
    TTipoCalcFolhaAvulsaConsBase wCalcPLR = TTipoCalcFolhaAvulsaConsBase::tcfaNaoInformado;

private:
    struct TSomaVinculos {
        Currency baseINSS, inss, baseINSS13, inss13, baseIR, ir, baseIR13, ir13;
    };
    TSomaVinculos SomaVinculos(TRHF_COLCON_MVINCMGR& mv) const;
    // The sum of BDBASEINSSNCOL of the employee's links of `tipoCalc` in force at the competence
    // that match his category group.
    Currency BaseVinculos(int tipoCalc, int competencia);
    TCalculoNaFichaIR CalculoNaFichaIR();
    std::vector<TFichaIRRF> LinhasFichaIR(TFichaIRRFMGR& ficha);
};

}  // namespace pm
