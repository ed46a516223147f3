#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/individual/TfrCalculoIndividualFolhaCompAntigo.h"
#include "platform/paycontrols/verbas/TKPX_EMP_TACCONVMGR.h"

namespace pm {

class TCalculo_FolhaComplementarAgrupado;
class TComboBox;
class TEdit_Codigo_Search_VEK;
class TImage;
class TMenuItem;
class TPopupMenu;
class TTimer;

// "Cálculo de folha complementar individual" over a range of competences: the ordinary complement
// of one competence (type 1) or the complement of a collective agreement, convention or award (ADC,
// type 3), whose register gives the range, the payment date and whether it is paid inside a normal
// payroll. One grouped engine calculates every competence of the range; the grid shows the sums,
// or each competence. The steps of one competence are the earlier complement screen's.
class TfrCalculoIndividualFolhaComp : public TfrCalculoIndividualFolhaCompAntigo {
public:
    static constexpr int kTipoOrdinario = 1;
    static constexpr int kTipoADC = 3;
    static constexpr int kTipoDeclaradoNaCompetencia = 5;

    explicit TfrCalculoIndividualFolhaComp(TComponent* owner);
    ~TfrCalculoIndividualFolhaComp() override;

    TLabel* lbMotivo;
    TComboBox* cbTipoFC;
    TLabel* lbCODACCONV;
    TEdit_Codigo_Search_VEK* edCODACCONV;
    TSpeedButton* sbCODACCONV;
    TPanel* pnCODACCONV;
    TLabel* lbReferenciaFim;
    TEdit_Date_Padrao_VEK* edREFFNFim;
    TImage* imgInformADC;
    TSpeedButton* spManual;
    // The drop-down of spImpressora ("Impressões").
    TPopupMenu* pmImpressora;
    TMenuItem* pmiRecibo;
    TMenuItem* pmiConferenciaDetalhada;
    TTimer* Timer1;

    // The type selected (KPX_BASE_TTIPOFOLHACOMP.BDCODTIPOFC); 0 with none.
    int TipoSelecionado() const;
    int RefFim() const;
    bool PossuiCalculo(int prEmp, int prCol, int prRef, int prDataFC) override;
    void ConfirmaInfAdicionais(int prTipoFC, int prCODACCONV, const TDateTime_VEK& prDataGRRFFC, int prRefVincFN,
                               const TDateTime_VEK& prDataPag) override;
    // True when an ADC is informed, `referencia` is the month it was signed in and the employee has
    // no normal payroll stored in that month.
    bool fValidaRefFolhaAtualComRefDataAssinaturaADC(const TReferencia_VEK& prReferenciaAtual);
    bool EhRRA() const override;
    // The text of the information mark beside the ADC (the competences left out).
    const std::string& InformacaoADC() const { return informacaoADC_; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void SetListaObj(const TListaObj& lista) override;
    // The bases consult of the whole range: the other links of the first competence, the
    // termination's FGTS, the IR sheets of the competences and of the payment month, the INSS,
    // FGTS and RAIS sheets from the first competence to the last, how the employee is paid in the
    // payment month, the competence edit, the engine, the grid's verbas apart and received in
    // arrears (RRA), the months these count (a December twice) and the payment-date edit.
    void SetListaObjBases(TListaObj& lista) override;

    void BeforeGridVerbasEnter(bool& pode) override;
    bool PodeEntrarGrid() override;
    bool ExisteFolha() override;
    void CarregaFolha() override;
    void ExcluiFolha() override;
    void GravaFolha(const TListaVerbasGrid& lista) override;
    TDateTime_VEK GetDataFechamento() const override;
    void SetDadosLogGrava(std::vector<std::string>& linhas) override;
    void SetDadosLogExclui(std::vector<std::string>& linhas) override;
    void LinhasDaChave(std::vector<std::string>& linhas) override;
    std::string ChaveCalculo() const override;
    // The complement's kind, which its calculation and its record take.
    std::vector<const TControl*> EntradasDoCalculo() const override { return {cbTipoFC}; }
    TVerbasCalc VerbasDoCalculo() override;
    void SaiDoCalculo() override;

    int UltimaCompetencia() const override { return RefFim(); }
    bool ValidaPagamento() override;
    void Executa(TListaVerbasGrid* editadas) override;
    void EventosRescisao() override;

private:
    void cbTipoFCSelect();
    void edCODACCONVExit();
    // Complements of other agreements on the same payment date inside the range.
    void ChecaMesmoEfeito();
    void AbreCadastroADC();
    void ReValidaADC();
    std::optional<TAcordoColetivo> Acordo() const;
    int CodigoADC() const;
    // The admission and the termination inside the range: refused for an ordinary complement, a
    // note on the competences left out for an agreement.
    bool ChecaAdmissaoERescisao();
    bool Decimo13NaFaixa() const;
    std::vector<std::string> DadosDoProcesso() const;

    TCalculo_FolhaComplementarAgrupado* FCalculoAgrupado = nullptr;
    std::vector<int> tipos_;  // the codes of cbTipoFC's items
    int FADCNaoExisteCalc = -1;
    bool FAbriuCadastroADC = false;
    bool FApresentaMensagem = true;
    int FRefApurImpostoADC = 0;
    std::string informacaoADC_;
};

}  // namespace pm
