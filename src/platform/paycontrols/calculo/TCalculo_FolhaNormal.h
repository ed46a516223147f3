#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/paycontrols/calculo/GravaFolhaNormal.h"
#include "platform/paycontrols/calculo/TCalculo.h"
#include "platform/paycontrols/calculo/TEntradaFolhaMes.h"
#include "platform/paycontrols/calculo/TListaVerbasGrid.h"
#include "platform/paycontrols/calculo/TValoresMesCalc.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"
#include "platform/paycontrols/model/TInfoParcelamentoCalculo.h"
#include "platform/paycontrols/model/TVerbasCalc.h"

namespace pm {

class TCatalogoVerbas;
class TDatasPagamentoFolha;
class TLeitorFolhaMes;
struct TTabelasFolhaMes;

// The normal monthly payroll (CalculaFolhaMes) over the engine's cursor, stored in
// KPXF_EMP_TFOLHANORMAL / KPXF_EMP_TVERBAFN / KPXF_EMP_TVERBAFN_DET. The statutory tables and the
// pay-item register are read once per run; an employee whose month has an error gets it in the
// inconsistency list ("Colaborador 7 - Nome: ...") and nothing pending.
class TCalculo_FolhaNormal : public TCalculo {
public:
    TCalculo_FolhaNormal(DbContext& db, TComponent* owner, std::string_view dataModule, std::string_view dataSet,
                         std::string_view tabela, int flag1, int flag2);
    ~TCalculo_FolhaNormal() override;
    static std::unique_ptr<TCalculo_FolhaNormal> Create(DbContext& db, TComponent* owner, std::string_view dataModule,
                                                        std::string_view dataSet, std::string_view tabela, int flag1,
                                                        int flag2) {
        return std::make_unique<TCalculo_FolhaNormal>(db, owner, dataModule, dataSet, tabela, flag1, flag2);
    }

    void Execute() override;
    // Recalculates the current employee from the grid's pay items: a reference or value the
    // person changed wins (a changed reference with the value as it was recalculates the value
    // by the formula); DSR, INSS, IRRF, salário-família and FGTS are calculated again. The list
    // then holds the new month.
    void ExecuteCalc(TListaVerbasGrid& lista);
    void FreeCalc() override;
    void RollbackColaborador(int empresa, int colaborador) override;
    int Pendentes() const override { return static_cast<int>(pendentes_.size()); }
    bool TemPendente(int empresa, int colaborador) const override {
        return indicePendentes_.count({empresa, colaborador}) > 0;
    }
    Currency GetLiquido() const override { return valores_.GetLiquido(); }
    TContabilizacaoMGR* Contabilizacao() override { return FBuscaContab ? &contabilizacao_ : nullptr; }
    // One rule for the first calculation and a recalculation: the month carries 13th-salary bases
    // only for a termination in the month or a Verde e Amarelo contract (its 13th is paid
    // monthly), so that recalculating unchanged data shows the same bases. Empty when the run left
    // no pay items.
    TBasesFolha BasesFolha() const override;
    TMultiplosVinculos MultiplosVinculos() const override {
        return previaRescisao_ ? TMultiplosVinculos::Nenhum : TMultiplosVinculos::FolhaNormal;
    }
    // The employee has complementary payrolls of the competence stored: his month is theirs.
    bool TemFolhaComplementar(int empresa, int colaborador);
    // Recalculates the current employee from the verbas of his stored month, their values as stored
    // (frozen ones included); one without a stored month is calculated anew.
    void ExecuteMantendoVerbas();
    // The stored months of the competence and their statements accepted by the eSocial.
    std::vector<TCalculoExcluido> ExcluiArmazenados(Transaction& transacao, int empresa,
                                                    const std::vector<int>& colaboradores) override;
    // The calculations waiting for the commit, in the order they were made.
    const std::vector<TFolhaNormalCalculada>& GetPendentes() const { return pendentes_; }

    // The last run's results (empty after an error or FreeCalc).
    const TVerbasCalc& GetVerbasCalc() const { return verbas_; }
    // The pay items the verba-não rules kept out of the last run's month, with their origins.
    TVerbasCalc& GetVerbasNao() { return verbasNao_; }
    const TValoresMesCalc& GetIntCalc() const { return valores_; }
    // The last run's month ends the contract: the real termination, or the preview's in a preview.
    bool RescisaoNoMes() const { return rescisaoNoMes_; }
    TContabilizacaoMGR& GetContabilizacao() { return contabilizacao_; }
    TInfoParcelamentoCalculo& GetInfoParcelamento() { return parcelamento_; }

    // The contract's monthly salary in force at the competence (an hourly one: rate x monthly hours).
    Currency GetSalBaseDia() const;
    Currency GetSalBaseDiaFolha_HoristaEsp(int) const { return GetSalBaseDia(); }
    // FGTS of the employee's stored normal payroll of the month before.
    Currency GetValorFGTSMesAnterior() const;
    // The start of the link the payroll counts from: the admission.
    TDateTime_VEK RetornaDataVincFN() const { return GetContrato().GetDataAdmissao(); }
    // The payment date stored with the next calculations; empty (the default): each employee's
    // by the company's payment rule.
    void SetDataPagamento(const TDateTime_VEK& data) { dataPagamento_ = data; }
    // The next calculations are the automated payroll run's (TFolhaNormalMGR.IsFolhaAutomaticaNoMes).
    void SetFolhaAutomatica(bool automatica) { automatica_ = automatica; }

    bool FBuscaContab = true;
    bool FBuscaVerbas = true;

protected:
    // The month of the employees' termination previews, stored in the preview tables only.
    bool previaRescisao_ = false;

    void Selecionou() override;
    // The reader of the selection's month (none before a selection).
    TLeitorFolhaMes* Leitor() { return leitor_.get(); }
    void LeEmpresa(Transaction& leitura, int empresa, TDadosEmpresa& dados) override;
    void Grava(Transaction& transacao) override;
    void Descarta() override {
        pendentes_.clear();
        indicePendentes_.clear();
    }

private:
    void Calcula(std::optional<std::vector<TLancamentoMes>> editadas);
    void ExcluiPrevias(Transaction& transacao, int empresa, const std::vector<int>& colaboradores);
    void RemovePendente(std::pair<int, int> chave);
    TDateTime_VEK DataPagamento(const TRHCOLAB_CONTR& contrato);
    void Limpa();

    std::unique_ptr<TCatalogoVerbas> catalogo_;
    const TTabelasFolhaMes* tabelasMes_ = nullptr;
    bool problemasInformados_ = false;
    std::unique_ptr<TLeitorFolhaMes> leitor_;
    std::vector<TFolhaNormalCalculada> pendentes_;
    std::map<std::pair<int, int>, size_t> indicePendentes_;
    bool rescisaoNoMes_ = false;
    std::pair<int, int> calculado_{0, 0};  // whose month the results below are
    TVerbasCalc verbas_;
    TVerbasCalc verbasNao_;
    TValoresMesCalc valores_;
    TContabilizacaoMGR contabilizacao_;
    TInfoParcelamentoCalculo parcelamento_;
    TDateTime_VEK dataPagamento_;
    std::unique_ptr<TDatasPagamentoFolha> datasPagamento_;
    bool automatica_ = false;
    // Read once per company of a general run.
    std::map<int, std::set<int>> complementares_;
    std::map<int, std::map<int, TListaVerbasGrid>> verbasArmazenadas_;
};

}  // namespace pm
