#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/screens/staff/TEdit_CpfCnpj.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TKPXF_MVAUTMGR;
class TRHF_COLCON_MVINCMGR;
class TTerc_MVincMGR;

// What the two multiple-link entry screens (an employee's and a self-employed contributor's) do
// alike: the payer responsible and the eSocial category of the other link, its INSS base checked
// against the ceiling, the competences, the link to another record of the database (spVincular:
// a linked row takes the linked record's CNPJ and category and carries no INSS of its own), and
// the automatic control of the CPF's links, under which the entries are the automation's: saving
// and deleting are refused and the organiser is offered.
//
// The screen builds its own header, competences and values (Campo ...), calls the Cria... steps
// below for the parts whose controls both share, and hands the base its fields with Liga.
class TfrLancamentoMultiplosVinculosPadrao : public TfrDigitacao_Padrao_VEK {
public:
    static constexpr const char* kMsgFinalAntes = "A competência final não pode ser menor que a competência inicial";
    static constexpr const char* kMsgDuplicado = "Já existe lançamento nesta competência, para este CNPJ e Categoria e^Social.";
    static constexpr const char* kMsgTeto = "Valor inválido! Deve ser informado a base de contribuição.";
    static constexpr const char* kOrganizador = "TfrOrganizaMultiplosVinculosTreeView";

    explicit TfrLancamentoMultiplosVinculosPadrao(TComponent* owner);

    TSpeedButton* spVincular;
    TLabel* lbCNPJRESP = nullptr;
    TEdit_CpfCnpj* edCNPJRESP = nullptr;
    TLabel* lbCATEGORIAESOCIAL = nullptr;
    TComboBox* cbCATEGORIAESOCIAL = nullptr;
    // The linked record, which only the link dialog changes.
    TLabel* lbCODEMPVINC = nullptr;
    TEdit_Codigo_Padrao* edCODEMPVINC = nullptr;
    TLabel* lbCODCOLVINC = nullptr;
    TEdit_Codigo_Padrao* edCODCOLVINC = nullptr;
    TLabel* lbCODTERVINC = nullptr;
    TEdit_Codigo_Padrao* edCODTERVINC = nullptr;
    TLabel* lbAvisoMVAut;

    // The row shows a link to another record of the database.
    bool Vinculado() const;
    // The link button, the CNPJ, the category and the INSS after a change of the row or its link.
    void UpdateVincularDown();
    // The link button is there only while a field of the entry's detail has the focus.
    void HabilitaVincular();

    void spVincularClick(TObject* sender);
    void spExcluirMVClick(TObject* sender);

protected:
    // The controls of the entry the shared work reads.
    struct Campos {
        TFieldsContainerFolha* container = nullptr;
        TEdit_Codigo_Search_VEK* empresa = nullptr;
        TEdit_Codigo_Search_VEK* trabalhador = nullptr;
        TEdit_Codigo_Padrao* codigo = nullptr;
        TEdit_Competencia_VEK* inicial = nullptr;
        TEdit_Competencia_VEK* final = nullptr;
        TLabel* lbBaseInss = nullptr;
        TEdit_Numerico_Padrao_VEK* baseInss = nullptr;
        TLabel* lbValorInss = nullptr;
        TEdit_Numerico_Padrao_VEK* valorInss = nullptr;
    };
    void Liga(const Campos& campos);

    // The payer's document (F5 goes through `documentos`) and the eSocial category, on `grupo`.
    void CriaResponsavel(TFieldsContainer& container, TGroupBox* grupo, std::vector<TTipoDocumento> documentos);
    // The hidden fields of the linked record.
    void CriaCamposVinculo(TFieldsContainer& container);
    // Money of the other link: two decimals of twelve digits, never negative.
    static void Dinheiro(TEdit_Numerico_Padrao_VEK& edit);

    // The link dialog's class and the manager it writes the link of.
    virtual const char* DialogoVinculo() const = 0;
    virtual void AdicionaGerenciador(TListaObj& lista) = 0;
    // The SEFIP occurrence of the worker at the initial competence; none to check.
    virtual std::optional<int> Ocorrencia() = 0;
    virtual const char* MsgOcorrencia() const = 0;
    // The category's checks; the control the refusal sent the focus to, nullptr when accepted.
    virtual TWinControl* ValidaCategoria() = 0;
    virtual Currency GetBaseTeto(int empresa, int competencia) = 0;
    // Asks the automatic control covering the entry's period; true when there is one.
    virtual bool ConsultaMVAut() = 0;
    // The screen's own invariants of a stored row, after the link's.
    virtual void AplicaNulosProprios() {}
    // The CNPJ shown changed by the program (a link).
    virtual void CNPJAlterado() {}
    // A new row started: its defaults, which leave it untouched.
    virtual void AoIniciar() {}
    // A row loaded or started.
    virtual void AoCarregar() {}
    // The entry was saved.
    virtual void AposGravar() {}

    TKPXF_MVAUTMGR& MVAut() const { return *mvAut_; }
    // The company's document as stored (digits); empty when unknown.
    std::string CNPJDaEmpresa(int empresa) const;
    // The competences typed; 0 when empty or invalid.
    int Inicial() const;
    int Final() const;
    int Referencia() const;
    static int Codigo(const TEdit_Codigo_Padrao& edit);
    static void Foca(TWinControl* campo);
    // While the screen is not yet shown, the focus meant for `tratado`, now disabled, goes to the
    // control after it.
    void PassaFoco(TWinControl* tratado);

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;

private:
    void CarregaCategorias();
    void Carregado(TObject* sender);
    void ValidaRegistro(TObject* sender, bool& inconsistente);
    // Each check tells its message and puts the focus on its field; false when it refused.
    bool ValidaOcorrencia();
    bool ValidaFinal();
    bool ValidaBaseInss();
    void edInicialExit(TObject* sender);
    void edFinalExit(TObject* sender);
    void cbCATEGORIAESOCIALExit(TObject* sender);
    void edBaseInssExit(TObject* sender);
    // The invariants of a stored row: link codes of 0 and a company linked to nothing are empty.
    void AplicaNulos();
    // The automatic control covering the entry's period.
    void CarregaMVAut();
    bool TemMVAut() const { return temMVAut_; }
    void HabilitaAvisoMVAut();
    // Asks whether to open the organiser of the CPF; the action that asked is refused either way.
    void RedirecionaMVAut();
    void HabilitaCNPJRESP();
    void HabilitaCATEGORIAESOCIAL();
    void HabilitaINSS();
    std::string GetCNPJRespVinc();
    int GetCATEGORIAESOCIALVinc();

    Campos campos_;
    TKPXF_MVAUTMGR* mvAut_ = nullptr;
    TRHF_COLCON_MVINCMGR* consultaCol_ = nullptr;
    TTerc_MVincMGR* consultaTer_ = nullptr;
    bool temMVAut_ = false;
    int empresaCNPJ_ = -1;
    std::string cnpjVinc_;
    std::string chaveCategoria_;
    int categoriaVinc_ = -1;
};

}  // namespace pm
