#pragma once
#include <memory>
#include <string>
#include <vector>

#include "calc/individual/TfrCalculoIndividualFolhaCompAntigo.h"

namespace pm {

class TCalculo_FolhaComplementarIntermitente;
class TEdit_Codigo_Search_VEK;
class TKPXF_EMP_TFOLHACOMPINTMGR;
class TKPXF_EMP_TFOLHAINTMGR;
class TKPXF_EMP_TVERBAFCINTMGR;
class TKPXF_EMP_TVERBAINTMGR;
class TKPX_EMP_TINTERMITENTEMGR;
class TRescisaoMGR;
class TString_Padrao_VEK;
struct TVerbaCalc;

// "Cálculo de folha intermitente complementar individual": the complementary payroll of one call
// (contract) of an intermittent worker over a stored competence of its intermittent payroll, paid
// on a date of its own. It is the complement screen of one competence with the call added to its
// key: its payment date, additional data, checks, bases, tabs, save and deletion are that
// screen's, over the intermittent call's tables and engine. Entering the grid also checks the
// call's payroll and its acceptance; the call's own complements of the competence are the others
// a new one may not follow; zeroing a verba of the call's worksheet asks whether the entry goes too.
class TfrCalculoIndFolhaCompInterm : public TfrCalculoIndividualFolhaCompAntigo {
public:
    explicit TfrCalculoIndFolhaCompInterm(TComponent* owner);
    ~TfrCalculoIndFolhaCompInterm() override;

    TLabel* lbCODCONTTI;
    TEdit_Codigo_Search_VEK* edCODCONTTI;
    TPanel* pnCODCONTTI_DESC;
    TSpeedButton* spCODCONTTI;

    void SetListaObj(const TListaObj& lista) override;
    void spImpressoraClick(TObject* sender) override;
    void edCODCOLExit(TObject* sender);
    void edREFFNExit(TObject* sender);
    // A verba of the call's worksheet zeroed in the grid: only in the calculation, or its entry
    // deleted too; false when the person cancels and the verba keeps its value.
    bool sgVerbasCongelaVerbaZerada(const TVerbaCalc& verba);

    bool EhRRA() const override { return false; }
    bool IntermitenteFC() const override { return true; }
    // A complement of the call in the competence is stored with that payment date (YYYYMMDD).
    bool PossuiCalculo(int codEmp, int codCol, int competencia, int pagamento) override;
    void ConfirmaInfAdicionais(int tipo, int acordo, const TDateTime_VEK& dataGRRF, int refVincFN,
                               const TDateTime_VEK& pagamento) override;

protected:
    void FormCreate() override;

    std::string GetConsultaBasesFormName() override { return "TfrConsultaBasesFolhaCompInt"; }
    void SetListaObjBases(TListaObj& lista) override;
    std::string GetConsultaCalculosFormName() const override { return "TfrConsultaFolhaCompInterm_Treeview"; }
    std::string GetFormPlanilha() const override { return "TfrLancamentoVerbasContrato"; }
    bool AbreCalculoGeral(TComponent* owner) override;
    void CarregaPlanilhaLancamentos() override;
    void BeforeGridVerbasEnter(bool& pode) override;
    bool PodeEntrarGrid() override;
    void CarregaFolha() override;
    void ExcluiFolha() override;
    std::string GetDescricaoTipoFolha() const override { return "Folha intermitente complementar"; }
    std::string GetFormularioBloqueio() const override { return "frCalculoIndFolhaCompInterm"; }
    std::string ChaveCalculo() const override;

    bool Condicao13() const override { return true; }
    void CriaGerenciadoresDoComplemento(DbContext& db) override;
    bool SelecionaComplemento(int pagamento, TVerbasCalc& verbas) override;
    const TDAOFactory& CabecalhoArmazenado() const override;
    const TDAOFactory& VerbasArmazenadas() const override;
    // Each other calculation of the call counted once, by its key, over rows of verbas that repeat
    // its bases: INSS of the payroll and the earlier complements, RAIS and FGTS of the payroll (its
    // FGTS not for an agreement's complement, type 3), and of the complements stored before it
    // salário-família, RAIS and FGTS.
    void SomaBasesDosOutrosCalculos(TBasesFolha& bases, bool decimo13) override;
    DbRows VerbasDaFolhaNormal() override;
    TDAOFactory& ComplementosAnteriores() override;
    std::string OutrasComplementares(bool todosOsContratos) override;
    std::vector<TLancamentoContabil> LancamentosArmazenados() override;
    bool ConfereFolhaNormal() override;
    bool ConfereAntesDosDadosAdicionais() override;
    std::string GetFormDadosAdicionais() const override { return "TfrDadosFolhaComplementarIntermitente"; }
    void PreparaMotor(TParCalculo& par, bool primeiro) override;
    std::string ColaboradorNaoEncontrado(int competencia) const override;
    void SomenteLeitura() override;
    void LinhasDaChave(std::vector<std::string>& linhas) override;

    // The same engine as FCalculo, seen as the intermittent call's.
    TCalculo_FolhaComplementarIntermitente* FCalculoIntermitente = nullptr;
    // The call's stored complements; the screen of one competence's own managers stay unmade.
    TKPXF_EMP_TFOLHACOMPINTMGR* FFolhaCompDAO = nullptr;
    TKPXF_EMP_TFOLHACOMPINTMGR* FConsContabilizacaoMGR = nullptr;
    TKPXF_EMP_TVERBAFCINTMGR* FVerbaFCDAO = nullptr;
    TKPXF_EMP_TVERBAFCINTMGR* FBaseFCAntesDAO = nullptr;
    TKPXF_EMP_TFOLHAINTMGR* FFolhaNormalDAO = nullptr;
    // The call's payroll of the competence, and it with the complements paid before this one, a row
    // per verba (Select_Calc_Folha_Norma_Comp).
    TKPXF_EMP_TVERBAINTMGR* FVerbaFNDAO = nullptr;
    TKPXF_EMP_TVERBAINTMGR* FVerbasFNFC_AnterioresDAO = nullptr;
    TKPX_EMP_TINTERMITENTEMGR* FDAOContratoIntermitente = nullptr;
    TRescisaoMGR* FDAORescisao = nullptr;
    std::shared_ptr<TString_Padrao_VEK> FCodContTi;
    int FRefApurImpostoADC = 0;

private:
    int Contrato() const;
};

}  // namespace pm
