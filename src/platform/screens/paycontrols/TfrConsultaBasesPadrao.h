#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/screens/paycontrols/TDadosConsultaBases.h"
#include "platform/screens/paycontrols/TListaBasesConsultaBase.h"
#include "platform/screens/paycontrols/TVerbaGridConsulta.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class DbContext;
class TListView;
class TPageControl;
class TTabSheet;
class TVerbasMGR;

// Which tab a bases consult opens on.
enum class TTipoBase { baseINSS, baseFGTS, baseIRRF, baseRais, baseSalFamilia, basePIS, baseHorasExtras, baseGRRF };

// The read-only window that breaks the bases of one calculation (INSS, FGTS, IRRF, RAIS,
// salário-família, PIS) into lines, each listing the verbas and amounts that make it up. Opened by a
// calculation screen with its objects: positions 0 to 3 the company, employee and competence edits
// and the verbas grid, 4 the calculation's data (TDadosConsultaBases); the kinds' own objects
// follow from position 9. Each kind of payroll adds its lines in the After steps, which run in
// this order: each verba (AfterCarregaVerba), the INSS bases, the INSS details, FGTS, IRRF, RAIS,
// salário-família; then the totals, then the lists are shown.
class TfrConsultaBasesPadrao : public TfrSimples_VEK {
public:
    explicit TfrConsultaBasesPadrao(TComponent* owner);
    ~TfrConsultaBasesPadrao() override;

    TPageControl* pgcBases;
    TTabSheet* tsINSS;
    TListView* lvINSS;
    TTabSheet* tsINSSDet;
    TPageControl* pgcINSSDet;
    TTabSheet* tsINSSDetNormal;
    TListView* lvINSSDetNormal;
    TTabSheet* tsINSSDet13;
    TListView* lvINSSDet13;
    TTabSheet* tsFGTS;
    TListView* lvFGTS;
    TTabSheet* tsIRRF;
    TListView* lvIRRF;
    TTabSheet* tsIRRFDetalhado;
    TListView* lvIRRFDetalhado;
    TTabSheet* tsIRRFRRA;
    TListView* lvIRRFRRA;
    TTabSheet* tsRais;
    TListView* lvRais;
    TTabSheet* tsSalFamilia;
    TListView* lvSalFamilia;
    TTabSheet* tsPIS;
    TListView* lvPIS;

    void SetListaObj(const TListaObj& lista) override;
    // Loads the bases again from the calculation's objects and shows them.
    void Carrega();

    // The lists as loaded, for the screens that open the consult and their checks.
    const TListaBasesConsultaBase& BaseINSS() const { return FBaseINSS; }
    const TListaBasesConsultaBase& BaseINSSDetNormal() const { return FBaseINSSDetNormal; }
    const TListaBasesConsultaBase& BaseINSSDet13() const { return FBaseINSSDet13; }
    const TListaBasesConsultaBase& BaseFGTS() const { return FBaseFGTS; }
    const TListaBasesConsultaBase& BaseIRRF() const { return FBaseIRRF; }
    const TListaBasesConsultaBase& BaseIRRFDetalhado() const { return FBaseIRRFDet; }
    const TListaBasesConsultaBase& BaseRais() const { return FBaseRais; }

    // Identifiers of the base lines of this form.
    static constexpr int kINSSNormal = 10, kINSS13 = 20, kFGTSNormal = 10000, kFGTS13 = 11000, kIRRFNormal = 20000,
                         kIRRF13 = 21000, kIRRFDetalhado = 24000, kIRRFDetalhadoCalculo = 24100, kRais = 30000,
                         kSalFamilia = 40000, kPIS = 50000, kDescSimplificado = 220000, kDescSimplificado13 = 221000;
    // Lines of the base-detail view's lists (the opener's pMontaBasesTotais): per base the other
    // calculations' verbas (+1 those of the 13th salary), informative lines.
    static constexpr int kDetalheINSS = 95, kDetalheFGTS = 10900, kDetalheIRRF = 23900, kDetalheRais = 30900,
                         kDetalheSalFamilia = 40900, kDetalhePIS = 50900, kOutrasInformacoes = 900;

    // The code of the payroll kind the consult shows (0 normal payroll ...).
    virtual int GetTipoCalculo() { return 0; }
    // The IRRF deductions the month's other calculations took already (the kinds that know them
    // find them here; by default what the opener handed over).
    virtual Currency getBaseIRRFOutrosCalculos() { return FDeducaoFolhaAnterior + FDeducaoDecimoAnterior; }

protected:
    virtual int GetCompetenciaFol() { return FCompetencia; }
    virtual int GetRefRescisao() { return FRefRescisao; }
    virtual int getCodFolhaAvulsa() { return 0; }
    virtual void SetTabSheetBase(TTipoBase tipo);
    virtual void AfterCreateListaBasesConsultaBase() {}
    virtual void ClearBases();
    // The verbas into the tabs' lines, then the tabs' steps.
    virtual void CarregaBases(const std::vector<TVerbaGridConsulta>& verbas);
    virtual void AfterCarregaVerba(const TVerbaGridConsulta& /*verba*/, int32_t /*cor*/) {}
    virtual void AfterCarregaBasesINSS(TListaBasesConsultaBase& /*lista*/) {}
    virtual void AfterCarregaCalculoINSS(TListaBasesConsultaBase& /*lista*/) {}
    virtual void AfterCarregaCalculoINSS13(TListaBasesConsultaBase& /*lista*/) {}
    // Whether the kind details the INSS of an employee (the month's and the 13th salary's); a kind
    // that answers false has the contributor's detail instead (AfterCarregaCalculoINSSAut).
    virtual bool PossuiINSSDet() { return true; }
    virtual void AfterCarregaCalculoINSSAut(TListaBasesConsultaBase& /*lista*/) {}
    virtual void AfterCarregaBasesFGTS(TListaBasesConsultaBase& /*lista*/) {}
    virtual void AfterCarregaBasesIRRF(TListaBasesConsultaBase& /*lista*/, bool /*usaDescontoSimplificado*/) {}
    virtual void AfterCarregaBasesRais(TListaBasesConsultaBase& /*lista*/) {}
    virtual void AfterCarregaBasesSalFam(TListaBasesConsultaBase& /*lista*/) {}
    // A total line ("TOTAL") at the end of the base form's lists with a total.
    virtual void CalculaTodasBases();
    virtual void CarregaListView();
    // Shows `lista` in `lv`: per base line a row (caption, description, total or its own value),
    // then a row per verba line.
    static void MontaListView(const TListaBasesConsultaBase& lista, TListView& lv);

    // The first object of class T from position 9 of the list; null when none.
    template <class T>
    T* GetObjeto() const {
        for (int i = 9; i < FListaObj.Count(); ++i)
            if (T* o = FListaObj.As<T>(i)) return o;
        return nullptr;
    }

    void FormShow() override;
    DbContext& Db() const;
    // The verbas of the calculation shown, as the opener handed them.
    const TVerbasCalc& VerbasDoCalculo() const { return verbas_; }
    // Whether the salário-família base takes a verba's value before the month's proportion.
    virtual bool ConsiderarVerbasIntegraisSF() { return false; }
    // The line of the identifier, added with the header look when the list has none.
    static TBaseConsultaBase& Linha(TListaBasesConsultaBase& lista, int id, const char* caption, const char* descricao);
    // A computed amount (verba code 0) into the line; bold-italic when `destaque`.
    static void AddValor(TBaseConsultaBase& linha, std::string descricao, Currency valor, TVerbaProvDesc tipo,
                         bool destaque = false);
    // Whether `lista` is the detailed IRRF: the taxable income (line 24000) and how the tax was
    // reached (24100).
    bool IsIRDetalhado(const TListaBasesConsultaBase& lista) const { return &lista == &FBaseIRRFDet; }
    // A report-style list view on `aba` with the columns of the bases lists.
    TListView* ListaDeBases(TTabSheet* aba, std::string_view nome);

    int FCodEmp = 0, FCodCol = 0, FCompetencia = 0, FRefRescisao = 0;
    TDateTime_VEK FDataRescisao, FDataPagamento;
    TListaObj FListaObj;
    TComponent* FOwner = nullptr;
    TVerbasMGR* FVerbasMGR = nullptr;
    TListaBasesConsultaBase FBaseINSS, FBaseINSSDetNormal, FBaseINSSDet13, FBaseFGTS, FBaseIRRF, FBaseIRRFDet, FBaseIRRFRRA,
        FBaseRais, FBaseSalFam, FBasePIS;
    // INSS of the calculation: total base, base of calculation, rate and INSS, for the employee,
    // for a contributor and for the 13th salary; bases of earlier payrolls of the competence.
    Currency FBaseTotal, FBaseCalculo, FAliquota, FValorPago;
    Currency FBaseCalculoCont, FAliquotaCont, FValorPagoCont;
    // The same of a self-employed contributor's service.
    Currency FBaseCalculoAut, FAliquotaAut, FValorPagoAut;
    Currency FBaseTotal13, FBaseCalculo13, FAliquota13, FValorPago13;
    Currency FBaseAntFolComp, FBaseAntFolComp13;
    // IR of the calculation.
    bool FDemitidoNoMes = false;
    Currency FValorDescSimplificado, FDeducaoFolhaAnterior, FDeducaoFolha, FDeducaoDecimoAnterior, FDeducaoDecimo;
    bool FParametroDSColaborador = true, FGrupoClassificacaoEstrangeiro = false, FUsaDescontoSimplificado = false,
         FUsaDescontoSimplificadoDecimo = false;
    TBasesFolha FBasesFolha;

private:
    std::vector<TVerbaGridConsulta> LeVerbas(const TVerbasCalc& verbas);
    void BasesDaVerba(const TVerbaGridConsulta& v);
    void LinhasCalculadas();
    void LinhasDoDetalhe();
    TListaBasesConsultaBase* ListaDaBase(TTipoBaseDetalhe tipo);
    static TTipoBase TabDaBase(TTipoBaseDetalhe tipo);

    TVerbasCalc verbas_;
    // The opener's base-detail lists and the base it asked to see.
    TListBases basesComplementares_, irOutros_, outrasInformacoes_, multiplosVinculos_;
    int tipoBase_ = 0;
};

}  // namespace pm
