#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/rescisao/TAvPResc.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Geral.h"
#include "termination/TDadosRescisao.h"

namespace pm {

class TEdit_Codigo_Padrao;
class TManutencaoRescisao;
class TEdit_Date_Padrao_VEK;
class TPanel;

// "Prévia de cálculo de rescisão geral": the termination preview of every employee the filters
// select, from one notification date and one reason. Company by company, once its calculation lock
// for the notification date is checked, each employee gets his preview termination (as the
// termination entry proposes it; the employer's worked notice 30 days, the law's further days
// indemnified) and then its payroll by the preview engine, both only in the preview tables, one
// commit per employee. The deletion removes the stored preview payrolls the filters select.
class TfrCalcGeralPrevRescisao : public TfrPadraoCalculo_Geral {
public:
    explicit TfrCalcGeralPrevRescisao(TComponent* owner);
    ~TfrCalcGeralPrevRescisao() override;

    TLabel* lbDataNotificacao;
    TEdit_Date_Padrao_VEK* edDataNotificacao;
    TLabel* lbCODPRES;
    TEdit_Codigo_Search_VEK* edCODPRES;
    TPanel* pnDESCPRES;
    TLabel* lbTIPOAVPREV;
    TEdit_Codigo_Padrao* edTIPOAVPREV;
    TPanel* pnDESCPAVPREV;

    // The notice type is asked only of a reason whose notice is worked or deducted.
    void edCODPRESChange(TObject* sender);
    void edTIPOAVPREVChange(TObject* sender);

    int GetReferenciaBloqueio() const override;
    TDateTime_VEK GetDataBloqueio() const;

protected:
    void FormShow() override;
    TListaObj ListaConsulta() override;
    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    TParCalculo Parametros(bool exclusao) const override;
    TPeriodoBloqueio PeriodoBloqueio(const TColaboradorDoCalculo& atual) const override;
    bool PodeCalcular(const TColaboradorDoCalculo& atual) override;
    void ExecutaMotor(const TColaboradorDoCalculo& atual) override;
    void Recusado(const TColaboradorDoCalculo& atual) override;
    void AntesDoLote(Transaction& transacao, const std::vector<TItemLote>& lote) override;
    void VerificaResultado(const TColaboradorDoCalculo& atual) override;
    std::vector<std::string> LinhasParametros(bool fim) const override;
    void FimProcesso() override;

    std::string BloqueioExclusao(int empresa) override;
    std::vector<std::string> LinhasLogExclusao() const override { return {}; }

private:
    int Motivo() const;
    // The notice type typed, when the reason asks for it.
    std::optional<TAvPResc> TipoAviso() const;

    // Stores the employee's preview termination, replacing his earlier preview and what was
    // calculated from it, in `transacao`.
    void GravaPrevia(Transaction& transacao, int empresa, int colaborador);
    // The same in a transaction of its own, for a preview whose calculation stores nothing.
    void GravaPreviaSozinha(int empresa, int colaborador);

    // The payment date of the employee's preview, for his calculation.
    TDateTime_VEK pagamento_;
    // The run's termination entry, and the preview terminations not yet stored, by company and
    // employee: each lands with its calculation.
    std::unique_ptr<TManutencaoRescisao> controle_;
    std::map<std::pair<int, int>, TDadosRescisao> previas_;
    std::pair<int, std::set<int>> comPrevia_;  // a company and its employees with a stored preview calculation
};

}  // namespace pm
