#pragma once
#include <memory>
#include <utility>

#include "platform/core/TDateTime_VEK.h"
#include "platform/screens/paycontrols/TfrDadosComplementaresPadrao.h"
#include "platform/staff/events/TDadosSituacao.h"

namespace pm {

class DbContext;
class TCheckBox;
class TComboBox;
class TEdit;
class TEdit_Codigo_Padrao;
class TEdit_Codigo_Search_VEK;
class TEdit_Date_Padrao_VEK;
class TEdit_Numerico_Padrao_VEK;
class TGroupBox;
class TInconsistencias_VEK;
class TKPX_BASE_TPREPSIT_DIAMGR;
class TLabel;
class TManutencaoSituacao;
class TPageControl;
class TPanel;
class TPrepSitMGR;
class TSitColMGR;
class TStringGrid;
class TStringGrid_Calculo;
class TTabSheet;
class TWinControl;
class TevtAfastTempZorel;

// "Afastamento": the situation (leave) of the employee of a calculation screen, entered, changed or
// deleted without leaving the calculation. Opened by class name with four objects: the company
// edit, the employee edit, the competence edit and the calling verbas grid, which recalculates
// after a save. Adds to the HR rules of the situation those of the contract suspension of MP
// 936/2020 (its earliest start, its least days, pay item 371) and the leave's eSocial events.
class TfrLancaSituacaoCalculo : public TfrDadosComplementaresPadrao {
public:
    // The right of the HR situation screen governs the entry.
    static constexpr const char* kDireito = "rhLancamentoSituacaoColaborador";

    explicit TfrLancaSituacaoCalculo(TComponent* owner);
    ~TfrLancaSituacaoCalculo() override;

    void SetListaObj(const TListaObj& lista) override;
    // The stored situation started on the date, chosen in the consult, shown to be changed or deleted.
    void CarregaEscolhida(const TDateTime_VEK& iniSefip);
    // No situation was chosen in the consult: nothing to delete.
    void NenhumaEscolhida();

    void edCODSITAUXExit(TObject* sender);
    void edDATAINISEFIPExit(TObject* sender);
    void edDATAFIMSITExit(TObject* sender);
    void edDIASSITExit(TObject* sender);
    void edDIASSITEnter(TObject* sender);
    void edCODDOEExit(TObject* sender);
    void ckAfastDecorrenteClick(TObject* sender);
    void ckCOVID19Click(TObject* sender);
    void edOBSERVACAOExit(TObject* sender);
    void spExcluirClick(TObject* sender);
    void spConsultaClick(TObject* sender);

    TLabel* lbCODSITAUX;
    TEdit_Codigo_Search_VEK* edCODSITAUX;
    TPanel* pnCODSITAUX;
    TEdit_Codigo_Padrao* edCODSIT;
    TEdit_Date_Padrao_VEK* edDATAINISEFIP;
    TLabel* lbDiaSemana;
    TEdit_Date_Padrao_VEK* edDATAINISIT;
    TEdit_Date_Padrao_VEK* edDATAFIMSIT;
    TEdit_Numerico_Padrao_VEK* edDIASSIT;
    TEdit_Numerico_Padrao_VEK* edDiasDocumento;
    TEdit_Codigo_Search_VEK* edCODDOE;
    TPanel* pnCODDOE;
    TPanel* pnCODTCID;
    TCheckBox* ckAfastDecorrente;
    TTabSheet* tsAtestado;
    TGroupBox* gbAtestado;
    TEdit_Date_Padrao_VEK* edDataIniAtestadoAux;
    TEdit_Date_Padrao_VEK* edDataFimAtestadoAux;
    TEdit_Numerico_Padrao_VEK* edDiasAtestadoAux;
    TCheckBox* ckCOVID19;
    TTabSheet* tsAfastamento;
    TGroupBox* gbAfastamento;
    TEdit_Date_Padrao_VEK* edDATAINIAFASTAUX;
    TEdit_Date_Padrao_VEK* edDATAFIMAFASTAUX;
    TEdit_Numerico_Padrao_VEK* edDIASAFASTAUX;
    TEdit_Date_Padrao_VEK* edDATAPERICIASIT;
    TEdit* edNBENEFICIOSIT;
    TCheckBox* ckBenefDeferido;
    TPageControl* pcInformacoes;
    TTabSheet* tsComplementares;
    TLabel* lbTIPOACID;
    TComboBox* cbTIPOACID;
    TLabel* lbOBSERVACAO;
    TEdit* edOBSERVACAO;
    TEdit_Codigo_Search_VEK* edCODMED;
    TLabel* lbCODSINTRAB;
    TEdit_Codigo_Search_VEK* edCODSINTRAB;
    TComboBox* cbINFONUSREMUN;
    TEdit_Date_Padrao_VEK* edDATAPARTOSIT;
    TEdit_Date_Padrao_VEK* edDATAESTAB;
    TTabSheet* tsDecorrente;
    TStringGrid* grAfastDecorrente;
    TSpeedButton* spExcluir;
    TSpeedButton* spConsulta;
    TInconsistencias_VEK* Inconsistencias;

protected:
    bool Confirma() override;
    bool PodeFecharForm() override;
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

private:
    // The screen's controls, built in the order a person meets them, and their handlers.
    void CriaBotoes();
    void CriaCamposSituacao();
    void CriaInformacoesComplementares();
    void CriaAtestadoEAfastamento();
    void CriaDecorrencias();
    void LigaEventos();
    TLabel* Rotulo(const char* nome, const char* caption, TWinControl* pai = nullptr);
    // A label and its edit; a date or a code may be left empty.
    TEdit_Date_Padrao_VEK* CampoData(const char* label, const char* nome, const char* caption, TWinControl* pai = nullptr);
    TEdit_Numerico_Padrao_VEK* CampoNumero(const char* label, const char* nome, const char* caption, int digitos,
                                           TWinControl* pai = nullptr);
    std::pair<TLabel*, TEdit_Codigo_Search_VEK*> CampoCodigo(const char* label, const char* nome, const char* caption,
                                                             int digitos, const char* tabela, const char* coluna,
                                                             const char* descricao, TWinControl* pai = nullptr);

    DbContext& Db() const;
    TDadosSituacao Dados() const;
    void Mostra(const TDadosSituacao& d);
    // What was loaded is the reference of the changes the confirm detects.
    void GuardaCarregada();
    // The eSocial leave reason of the kind on the start; 0 while either is not typed.
    int Motivo(int codSit, const TDateTime_VEK& inicio) const;
    int CodSuspensao();
    // The observation of reason 21 and the union of reason 24 are required.
    void pHabilitaCamposObrigatorios();
    bool ObservacaoObrigatoria() const;
    void MostraDecorrencias(const TDadosSituacao& d);
    void MostraDiaSemana();
    // Enter or the down arrow in `edit` confirms when the fields after it are all disabled.
    void ConfirmaNoFim(TWinControl* edit, std::initializer_list<TWinControl*> seguintes);

    std::unique_ptr<TManutencaoSituacao> FDadosSituacao;
    std::unique_ptr<TevtAfastTempZorel> FESAfastTempZorel;
    std::unique_ptr<TSitColMGR> FSitColDAO;
    std::unique_ptr<TPrepSitMGR> FPrepSit;
    std::unique_ptr<TKPX_BASE_TPREPSIT_DIAMGR> FRegrasSit;
    TStringGrid_Calculo* FGridCalculo = nullptr;
    TEdit_Codigo_Padrao* FEditColaborador = nullptr;
    TForm* FDono = nullptr;
    int FCodEmp = 0;
    int FCodCol = 0;
    TDateTime_VEK FDtIniAfast;
    TDateTime_VEK FDtFimAfast;
    int FMotivoAfastamento = 0;
    int FCodSusp = 0;
    bool FVerbasSimSusp = false;
    bool FJaClicouConfirma = false;
};

}  // namespace pm
