#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/model/TInfoParcelamentoCalculo.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "platform/paycontrols/model/TVerbasCalc.h"
#include "platform/paycontrols/ferias/TPeriodoAquisitivo.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Individual.h"

namespace pm {

class TCalculo_Ferias;
class TFeriasBaseCalcMGR;
class TFichaIRRFMGR;
class TRHF_COLCON_MVINCMGR;
class TSpeedButton;
class TStringGrid;
class Transaction;
class TCheckBox;
class TComboBox;
class TEdit;
class TEdit_Codigo_Padrao;
class TEdit_Date_Padrao_VEK;
class TEdit_Numerico_Padrao_VEK;
struct TDadosCalculoFerias;

// "Cálculo de férias individual": the vacation of one employee, named by company, employee, the
// start of the acquisition period and a two-digit code numbering the vacations of that period.
// The competence of the frame is hidden: the enjoyment period, the abono pecuniário and the
// payment date take its place. Choosing the employee proposes his open period; leaving each field
// checks it against the periods, the right, the CLT split rules, absences, transfers and the
// termination. Entering the grid checks all of it again, then shows the stored vacation or runs
// the vacation engine; saving and deleting land whole, with the audit entry.
class TfrCalculoIndividualFerias : public TfrPadraoCalculo_Individual {
public:
    explicit TfrCalculoIndividualFerias(TComponent* owner);
    ~TfrCalculoIndividualFerias() override;

    // The openers that name a vacation: the eSocial totals report with four values (company,
    // employee, acquisition start, code), any other with the key "company.employee.start.end.code"
    // and the name of the control to focus.
    void SetListaObj(const TListaObj& lista) override;

    TLabel* lbINIPERAQUISFE;
    TEdit_Date_Padrao_VEK* edINIPERAQUISFE;
    TLabel* lbFIMPERAQUISFE;
    TEdit_Date_Padrao_VEK* edFIMPERAQUISFE;
    TLabel* lbCODFE;
    TEdit_Codigo_Padrao* edCODFE;
    TLabel* lbINIPERGOZOFE;
    TEdit_Date_Padrao_VEK* edINIPERGOZOFE;
    TEdit_Numerico_Padrao_VEK* edQTDGOZOFE;
    TLabel* lbFIMPERGOZOFE;
    TEdit_Date_Padrao_VEK* edFIMPERGOZOFE;
    TLabel* lbREFPAGABONOFE;
    TEdit_Date_Padrao_VEK* edREFPAGABOFE;
    TLabel* lbQTDABONOFE;
    TEdit_Numerico_Padrao_VEK* edQTDABONOFE;
    TLabel* lbDATAPAGFE;
    TEdit_Date_Padrao_VEK* edDATAPAGFE;
    TCheckBox* ckCALCFERA13;
    TLabel* lbProporc;
    TComboBox* cbProporc;
    TLabel* lbPerc;
    TEdit_Numerico_Padrao_VEK* edPerc;
    TCheckBox* ckAlterouPeriodoAquisitivoManual;
    TPanel* pnBaseINSSFe;
    TPanel* pnValorINSSFe;
    TPanel* pnBaseFGTSFe;
    TPanel* pnValorFGTSFe;
    TPanel* pnBaseIRFe;
    TPanel* pnValorIRFe;
    // The accounting entries of the vacation shown (a link on the bases tab).
    TPanel* pnDescContab;
    // The absences of the acquisition period, those brought by a transfer with their origin.
    TTabSheet* tsFaltas;
    TStringGrid* sgFaltas;
    // The worker-credit instalments of the vacation's competence.
    TTabSheet* tseConsignado;
    TPanel* pnPARCELAMAXIMA;
    TStringGrid* sgeCT;
    // The vacation receipt, and the vacation-management guide of the suite's manuals.
    TSpeedButton* spImpressora;
    TSpeedButton* speBook;

    static constexpr const char* kReciboFerias = "TfrRelatorioReciboFerias";

    // The worker-credit instalments of the calculation shown.
    const TInfoParcelamentoCalculo& GetInfoParcelamento() const { return FInfoParcelamento; }

    // The field handlers, in the order a person meets them (the payroll mirror's drill-down drives
    // the employee's too).
    void edCODEMPExit(TObject* sender);
    void edCODCOLEnter(TObject* sender);
    void edCODCOLExit(TObject* sender);
    void edINIPERAQUISFEExit(TObject* sender);
    void edCODFEExit(TObject* sender);
    void edINIPERGOZOFEChange(TObject* sender);
    void edINIPERGOZOFEExit(TObject* sender);
    void edQTDGOZOFEExit(TObject* sender);
    void edFIMPERGOZOFEExit(TObject* sender);
    void edREFPAGABOFEChange(TObject* sender);
    void edREFPAGABOFEExit(TObject* sender);
    void edQTDABONOFEExit(TObject* sender);
    void edDATAPAGFEChange(TObject* sender);
    void edDATAPAGFEExit(TObject* sender);
    void ckCALCFERA13Click(TObject* sender);
    void spImpressoraClick(TObject* sender);
    void speBookClick(TObject* sender);
    void pnDescContabClick(TObject* sender);

protected:
    void FormCreate() override;
    void FormShow() override;

    std::string GetConsultaBasesFormName() override { return "TfrConsultaBasesFerias"; }
    void BeforeGridVerbasEnter(bool& pode) override;
    void SaiDoCalculo() override;
    bool ExisteFolha() override;
    void CarregaFolha() override;
    void CalculaFolha(TListaVerbasGrid& lista) override;
    void RecalculaFolha(TListaVerbasGrid& lista) override;
    void GravaFolha(const TListaVerbasGrid& lista) override;
    void RollbackCalculo() override;
    void ExcluiFolha() override;
    void AposExcluir() override;
    bool PodeEntrarGrid() override;
    int GetTipoCalculo() const override { return 6; }
    void SetDadosLogGrava(std::vector<std::string>& linhas) override;
    void SetDadosLogExclui(std::vector<std::string>& linhas) override;
    std::string GetFormularioBloqueio() const override { return "frCalculoIndividualFerias"; }
    void AfterOnLoadOrExecuteCalculo() override;
    TVerbasCalc VerbasDoCalculo() override;
    bool TemCalculoPendente() const override;
    std::string ChaveCalculo() const override;
    void CarregaBases() override;
    bool DeveSomarBaseInssFe() const override { return true; }
    void CarregaAbaBases(TTabSheet* aba) override;
    void LimpaOutrasInformacoes() override;
    // After the frame's objects: the other links of the vacation's competence, the IR sheet of its
    // payment month and the vacation's bases per competence.
    void SetListaObjBases(TListaObj& lista) override;

    // The days the calculation lock tests, every competence between them: from the enjoyment start
    // (or the abono month's last day) to the enjoyment end (or that day). A stored vacation of a
    // locked competence is still shown, unchangeable.
    TDateTime_VEK GetDataInicioBloqCalc() const override;
    TDateTime_VEK GetDataFimBloqCalc() const override;
    bool BloqueioSoConsulta() const override { return true; }

private:
    // Focuses the edit (the one left runs its exit) and sets its value, as a person typing it.
    void Informa(TEdit* edit, const std::string& valor);
    void Foca(TWinControl* controle);
    // What the edits hold.
    TDateTime_VEK IniPerAquis() const;
    int CodFerias() const;
    TDateTime_VEK IniGozo() const;
    TDateTime_VEK FimGozo() const;
    Currency DiasGozo() const;
    Currency DiasAbono() const;
    int RefAbono() const;
    TDateTime_VEK DataPagamento() const;
    // The competence the vacation is shown and looked up under: the enjoyment start's, or the
    // abono's when there is no enjoyment.
    int ReferenciaFerias() const;

    // The employee's periods rebuilt as seen at `visao`.
    void MontaPeriodos(const TDateTime_VEK& visao);
    // The stored period of the typed acquisition start seen at `data`, or (FPANil) the open one
    // then, with the typed code.
    TPerAqui PeriodoNaData(const TDateTime_VEK& data);
    // The current period proposed when the employee is chosen.
    void SetPeriodos();
    // What days and abono are weighed against: the right less the period's other vacations.
    Currency SaldoComparado(const TPerAqui& periodo) const;
    bool TemColetivas() const;
    // The day is a holiday or a weekly rest day of the employee.
    bool IsFeriadoOuDescanso(const TDateTime_VEK& data);
    // The holidays of the employee's union from `inicio` on.
    std::vector<TDateTime_VEK> FeriadosSindicato(const TDateTime_VEK& inicio);
    // The end of `dias` of enjoyment from `inicio`, carried past the union's holidays inside it;
    // their number goes to the current period.
    TDateTime_VEK FimGozoComFeriados(const TDateTime_VEK& inicio, Currency dias);
    // The last working day on which the vacation starting on `inicio` may be paid.
    TDateTime_VEK UltimoDiaUtilPagtoFerias(const TDateTime_VEK& inicio);
    // The advance option: off and untickable in December, for a month whose advance is stored, and
    // for contracts that take none.
    void HabilitaAdiantamento13(int mesPagamento);
    bool SemAbonoNemAdiantamento();
    // Refuses the edit's value: the message and the focus back; the handler stops.
    void Recusa(const std::string& mensagem, TWinControl* edit);
    // The enjoyment-days check, called by the days edit and by the abono days.
    void VerificaDias(TWinControl* chamador);
    void PropoeAbono();
    // The three notices of a 13th advance already paid in the year.
    void AvisosAdiantamento13();
    bool DataPgtoEmPeriodoEncerrado() const;
    // Sets up and runs the engine on what the screen holds (and, recalculating, on the grid's rows,
    // which then hold the new vacation); false when a check stopped the run.
    bool Executa(TListaVerbasGrid* grade = nullptr);
    TDadosCalculoFerias Dados();
    std::vector<std::string> LinhasLog() const;
    // The tabs, from what the keys name, once company, employee and the period are all typed.
    bool ChavePreenchida() const;
    void CarregaFaltas();
    void CarregaCreditoTrabalhador();
    // The worker-credit instalments after a run, with what the vacation's consigned deduction pays.
    void ParcelasAposCalculo();

    std::unique_ptr<TCalculo_Ferias> FCalculo;
    TPeriodoAquisitivo FPeriodosAquis;
    std::optional<TPerAqui> FPerAquiAtual;
    TDateTime_VEK FIniGozoFer;
    bool FPANil = false;
    bool FColetivas = false;
    bool FCarrego = false;
    bool FGeradoDeAfastamento = false;
    Currency FLiquido;
    TVerbasCalc armazenadas_;
    TInconsistenciasCalc inconsistenciasMotor_;
    int refAbonoGravado_ = 0;  // the abono reference of the stored vacation last read
    std::pair<int, int> periodoPropostoPara_{0, 0};  // company and employee of the period proposed
    TInfoParcelamentoCalculo FInfoParcelamento;
    // Selected for the bases consult, which reads them while it is open.
    std::unique_ptr<TRHF_COLCON_MVINCMGR> FDAOMultVinc;
    std::unique_ptr<TFichaIRRFMGR> FDAOFichaIR;
    std::unique_ptr<TFeriasBaseCalcMGR> FDAOFeriasBaseCalc;
};

}  // namespace pm
