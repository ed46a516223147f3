#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/ferias/TDadosPeriodoAquisitivo.h"
#include "platform/paycontrols/ferias/TPerAqui.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Geral.h"

namespace pm {

class TCheckBox;
class TEdit_Codigo_Padrao;
class TEdit_Date_Padrao_VEK;

// "Cálculo da férias coletivas": one enjoyment (start and days) and one payment date applied to
// every employee the filters select, by the general base's loop. Each employee's days take his
// oldest acquisition periods with a balance first, each period a vacation of its own, the IRRF of
// them together; the date rules of the labour law are proposed on the screen and told as notes in
// the run. The deletion removes the collective vacations stored with the typed start (and days).
class TfrCalculoGeralFerias : public TfrPadraoCalculo_Geral {
public:
    explicit TfrCalculoGeralFerias(TComponent* owner);

    TLabel* lbINIPERGOZOFE;
    TEdit_Date_Padrao_VEK* edINIPERGOZOFE;
    TEdit_Codigo_Padrao* edQTDGOZOFE;
    TLabel* lbAtePerGozo;
    TEdit_Date_Padrao_VEK* edFIMPERGOZOFE;
    TLabel* lbDATAPAGFE;
    TEdit_Date_Padrao_VEK* edDATAPAGFE;
    TCheckBox* ckRecalculaFolhas;
    TCheckBox* ckManterVerbas;
    TSpeedButton* spImpressora;
    TSpeedButton* speBook;

    // The chosen company inactive at the working competence: told in the list, shown at once.
    void edINIPERGOZOFEExit(TObject* sender);
    void edQTDGOZOFEChange(TObject* sender);
    void spImpressoraClick(TObject* sender);
    void speBookClick(TObject* sender);
    void ckRecalculaFolhasClick(TObject* sender);

    // Locks are tested by the start date.
    int GetReferenciaBloqueio() const override;

protected:
    bool TemVerbasCongeladas() override;
    TVerbasRecalculadas VerbasRecalculadas() const override;
    bool ManterVerbasCongeladas() const override;
    void FormShow() override;
    TListaObj ListaConsulta() override;
    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    void Processo() override;
    TParCalculo Parametros(bool exclusao) const override;
    void PreparaMotor(TCalculo& motor) override;
    TPeriodoBloqueio PeriodoBloqueio(const TColaboradorDoCalculo& atual) const override;
    TDecisaoCalculo Decide(const TColaboradorDoCalculo& atual) override;
    bool PodeCalcular(const TColaboradorDoCalculo& atual) override;
    void ExecutaMotor(const TColaboradorDoCalculo& atual) override;
    void JuntoDoLote(Transaction& transacao, const std::vector<TItemLote>& lote) override;
    std::vector<std::string> LinhasParametros(bool fim) const override;

    void Processo_Excluir() override;
    std::string BloqueioExclusao(int empresa) override;
    std::vector<std::string> LinhasLogExclusao() const override;

private:
    TDateTime_VEK Inicio() const;
    TDateTime_VEK Fim() const;
    TDateTime_VEK DataPagamento() const;
    int Dias() const;
    // The two locks of the kind (calculation, then postings) at the start and at the end: the
    // refusal's text, empty when none.
    std::string BloqueioDatas(int empresa) const;
    // Whether the day is one of the employee's weekly rest days; nullopt: he has no timetable.
    // `todaEmpresa`: the month's timetables of all the company's employees are read at his first.
    std::optional<bool> Descanso(int empresa, int colaborador, const TDateTime_VEK& dia, bool todaEmpresa);
    // The run is over one employee chosen: what is read for a company is his alone.
    bool UmColaborador() const;
    bool Feriado(int empresa, int colaborador, const TDateTime_VEK& dia);
    void LeEmpresa(int empresa);

    // The run's dates, as it began.
    TDateTime_VEK inicio_, fim_, pagamento_;
    int dias_ = 0;
    // Of the companies reached: who has a situation in the enjoyment, whose stored enjoyment a
    // leave split.
    std::set<int> empresasLidas_;
    // The weekly rest days of an employee's month (none: no timetable), read once per run.
    std::map<std::tuple<int, int, int>, std::optional<std::vector<int>>> descansos_;
    // The companies and months whose timetables were read whole.
    std::set<std::pair<int, int>> descansosEmpresa_;
    std::set<std::pair<int, int>> afastados_, separados_, emSituacaoOMesInteiro_;
    // What each employee's acquisition periods are built from, read for the whole company at once:
    // nothing the run stores touches an employee's before his own turn, which takes his out.
    std::map<std::pair<int, int>, TDadosPeriodoAquisitivo> dadosPeriodos_;
    // The employee being calculated: his periods (the engine's vacations, in order) and, when his
    // right does not cover the collective days, the first of those he stays off on paid leave.
    std::vector<TPerAqui> periodos_;
    TDateTime_VEK inicioLicenca_;
    // The start of the paid leave the open batch declares (S-2230) after an employee's vacations.
    std::map<std::pair<int, int>, TDateTime_VEK> licencasLote_;
};

}  // namespace pm
