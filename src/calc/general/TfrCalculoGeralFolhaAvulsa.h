#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/paycontrols/calculo/TCalculo_FolhaAvulsa.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Geral.h"

namespace pm {

class TCheckBox;
class TEdit_Date_Padrao_VEK;
class TPanel;

// "Cálculo geral folha avulsa": the loose payrolls of the period for every employee the filters
// select, by the general base's loop, one payroll (type and date) at a time. A payroll is each type
// and entry date of the loose worksheet in the period, or, for a period of one day and the types
// chosen, the type's standing verbas on that date. What the loose payroll adds: dates instead of a
// competence (a period over several months, each payroll in its own month), the locks tested per
// payment date and month by month, the IR table of each payroll's own type (a profit
// sharing by its exclusive table, Lei 10.101/2000 art. 3 § 5), each payroll landing before the
// next, and the dismissed employees whose eSocial non-periodic data were never exported named.
class TfrCalculoGeralFolhaAvulsa : public TfrPadraoCalculo_Geral {
public:
    explicit TfrCalculoGeralFolhaAvulsa(TComponent* owner);
    ~TfrCalculoGeralFolhaAvulsa() override;

    TLabel* lbCODTCA;
    TEdit_Codigo_Search_VEK* edCODTCA;
    TSpeedButton* sbCODTCA;
    TPanel* pnCODTCA;
    TLabel* lbDataIni;
    TEdit_Date_Padrao_VEK* edDataIni;
    TLabel* lbDataFim;
    TEdit_Date_Padrao_VEK* edDataFim;
    TCheckBox* ckRecalculaFolhas;
    TSpeedButton* tbSepFA;
    TLabel* infCalcFAv;

    void edDataFimExit(TObject* sender);

protected:
    bool TemVerbasCongeladas() override;
    void FormShow() override;
    TListaObj ListaConsulta() override;
    bool PodeIniciarProcesso() override;
    TParCalculo Parametros(bool exclusao) const override;
    void PreparaMotor(TCalculo& motor) override;
    int RegistrosDoColaborador() override;
    void PosicionaRegistro(int indice) override;
    std::string DescricaoRegistro() const override;
    bool PulaAntesDasVerificacoes(const TColaboradorDoCalculo& atual) override;
    TPeriodoBloqueio PeriodoBloqueio(const TColaboradorDoCalculo& atual) const override;
    void ExecutaMotor(const TColaboradorDoCalculo& atual) override;
    void VerificaResultado(const TColaboradorDoCalculo& atual) override;
    void JuntoDoLote(Transaction& transacao, const std::vector<TItemLote>& lote) override;
    std::vector<std::string> LinhasParametros(bool fim) const override;
    void LogEmpresaExtras(int empresa, bool fim) override;
    void Processo_Excluir() override;
    std::vector<std::string> LinhasLogExclusao() const override;
    std::string BloqueioExclusao(int empresa) override;
    std::vector<int> CompetenciasDaExecucao() const override;

private:
    // The period typed, as the hidden competence of the base (the month of its end); false, told,
    // when a date is missing or the end precedes the start. A period may cross months: each
    // payroll is calculated in the month of its date.
    bool PeriodoValido();
    // The postings of the kind locked for the company in the month (YYYYMM).
    bool LancamentosBloqueados(int empresa, int mes) const;
    std::vector<int> Tipos() const;
    std::string DescricaoTipos() const;
    std::string DescricaoTipo(int tipo) const;

    std::vector<TCalculo_FolhaAvulsa::TFolhaDoPeriodo> folhas_;  // the cursor's employee's, in the run
    TCalculo_FolhaAvulsa::TFolhaDoPeriodo atual_;
    mutable std::map<int, std::string> descricoes_;
    std::map<int, std::set<int>> armazenados_;  // by company, the employees the run stored
};

}  // namespace pm
