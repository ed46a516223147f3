#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/screens/paycontrols/TfrPadraoCalculo_Geral.h"

namespace pm {

class TCheckBox;
class TEdit_Date_Padrao_VEK;
class TPanel;

// "Cálculo da folha intermitente geral": the payroll of every call (contract, CLT art. 452-A) of
// the competence of the intermittent workers the filters select, by the general base's loop, one
// call at a time. What the intermittent payroll adds: only accepted calls are paid; a call with its
// payroll stored is passed over unless "Recalcula folhas já gravadas no mês"; the person's normal
// payrolls of his other links come first; each call lands at once, before the next, with the
// termination events of a worker terminated in the competence; the payment date proposed for a
// typed call is the first weekday after its service ends (§ 6: each period is paid at its end).
class TfrCalculoGeralFolhaInt : public TfrPadraoCalculo_Geral {
public:
    explicit TfrCalculoGeralFolhaInt(TComponent* owner);
    ~TfrCalculoGeralFolhaInt() override;

    TLabel* lbCODCONTTI;
    TEdit_Codigo_Search_VEK* edCODCONTTI;
    TSpeedButton* spCODCONTTI;
    TPanel* pnCODCONTTI_DESC;
    TLabel* lbCODCONTTI_DATAPAG;
    TEdit_Date_Padrao_VEK* dtPagto;
    TCheckBox* ckRecalculaFolhas;
    TCheckBox* ckIndivFgts;
    TCheckBox* ckManterVerbas;

    void edCODEMPExit(TObject* sender);
    void edCODCOLExit(TObject* sender);
    void edReferenciaExit(TObject* sender);
    void edCODCONTTIChange(TObject* sender);
    void edCODCONTTIExit(TObject* sender);
    void dtPagtoExit(TObject* sender);
    void ckRecalculaFolhasClick(TObject* sender);
    // The companies chosen alone that are inactive at the workstation's competence, as notes.

    // The first weekday after the call's service ends.
    static TDateTime_VEK DataPagamentoProposta(const TDateTime_VEK& fimServico);

protected:
    bool TemVerbasCongeladas() override;
    bool ManterVerbasCongeladas() const override;
    bool PodeIniciarProcesso() override;
    TParCalculo Parametros(bool exclusao) const override;
    void PreparaMotor(TCalculo& motor) override;
    int RegistrosDoColaborador() override;
    void PosicionaRegistro(int indice) override;
    void InicioProcesso() override;
    bool PulaAntesDasVerificacoes(const TColaboradorDoCalculo& atual) override;
    // "Manter verbas": the stored call recalculated from its own verbas.
    void ExecutaMotor(const TColaboradorDoCalculo& atual) override;
    void VerificaResultado(const TColaboradorDoCalculo& atual) override;
    void JuntoDoLote(Transaction& transacao, const std::vector<TItemLote>& lote) override;
    std::vector<std::string> LinhasLogExclusao() const override;

private:
    // The contract field and its payment date mean something only for one company and employee.
    void AtualizaContrato();
    int ContratoDigitado() const;
    int ColaboradorDigitado() const;
    int EmpresaDigitada() const;

    std::vector<int> contratos_;  // the calls of the cursor's employee the run calculates
    // Per company, read once in a run: the calls stored before it (each call is met once) and the
    // employees with a situation without end.
    std::map<int, std::set<std::pair<int, int>>> gravados_;
    std::map<int, std::set<int>> semFimSituacao_;
};

}  // namespace pm
