#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/paycontrols/calculo/TCalculo.h"
#include "platform/paycontrols/calculo/TListaVerbasGrid.h"
#include "platform/paycontrols/calculo/TResultadoFolhaMes.h"
#include "platform/paycontrols/calculo/TValoresMesCalc.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"
#include "platform/paycontrols/model/TVerbasCalc.h"

namespace pm {

class TCatalogoVerbas;
class TLeitorFolhaMes;
struct TEntradaFolhaMes;
struct TTabelasFolhaMes;

// The payroll of one call calculated, waiting for the commit.
struct TFolhaIntermitenteCalculada {
    int empresa = 0;
    int colaborador = 0;
    int contrato = 0;
    int competencia = 0;
    TDateTime_VEK pagamento;
    TResultadoFolhaMes resultado;
};

// The intermittent payroll (CLT art. 452-A) of one call (contract, KPX_EMP_TINTERMITENTE) of the
// competence, paid on its payment date, over the normal payroll's month (CalculaFolhaMes): the
// hours of the call (its BDHORASTI, else its days of service times the worker's daily hours; for a
// worker paid by the day, the days) at the contract's rate, never below the minimum wage's hour
// (the month's minimum over 220 hours) or day (over 30), the call's own entries
// (KPX_BASE_TPLA_TCONTRATO), the rest on the hours, the proportional vacation with its third and
// the proportional 13th. INSS on the competence's remuneration of every call (and of the normal
// and loose payrolls, and the other links), each call withholding the difference, the 13th apart
// the same way; FGTS 8 %; IRRF on the payment month's income with the month's other payments, the
// 13th apart. A call that runs into the next month is paid in each by its days in it.
// Stored in KPXF_EMP_TFOLHAINT / KPXF_EMP_TVERBAINT and, in the same transaction, split over the
// cost centres or service takers of the worker's allocation (KPXF_EMP_TFOLHATOMINT /
// KPXF_EMP_TVERBATOMINT) as the normal payroll is: a verba entered per allocation record or
// apportioned by the month's entries goes to each record by them.
class TCalculo_Intermitente : public TCalculo {
public:
    TCalculo_Intermitente(DbContext& db, TComponent* owner, std::string_view dataModule, std::string_view dataSet,
                          std::string_view tabela, int flag1, int flag2);
    ~TCalculo_Intermitente() override;
    static std::unique_ptr<TCalculo_Intermitente> Create(DbContext& db, TComponent* owner, std::string_view dataModule,
                                                         std::string_view dataSet, std::string_view tabela, int flag1,
                                                         int flag2) {
        return std::make_unique<TCalculo_Intermitente>(db, owner, dataModule, dataSet, tabela, flag1, flag2);
    }

    // The call of the next runs and its payment date (empty: the call's own BDDATAPAGTI).
    int FFiltroContrato = 0;
    TDateTime_VEK FDataPgtoContrato;

    void Execute() override;
    // Recalculates the current employee's call from the grid's items.
    void ExecuteCalc(TListaVerbasGrid& lista);
    // Recalculates the current employee's call from the verbas of its stored payroll of the
    // competence, their values as stored; a call without one is calculated anew.
    void ExecuteCalcGeral();
    void FreeCalc() override;
    void RollbackColaborador(int empresa, int colaborador) override;
    int Pendentes() const override { return static_cast<int>(pendentes_.size()); }
    bool TemPendente(int empresa, int colaborador) const override;
    Currency GetLiquido() const override { return valores_.liquido; }
    TContabilizacaoMGR* Contabilizacao() override { return &contabilizacao_; }
    // The call's bases with its proportional 13th, which every call pays; no salário-família.
    TBasesFolha BasesFolha() const override;
    // The call is paid after the person's normal payrolls of the competence in his other links.
    TMultiplosVinculos MultiplosVinculos() const override { return TMultiplosVinculos::FolhaNormal; }
    // The competence's payrolls of the employees (of the call FFiltroContrato, 0: every call), with
    // their rows per service taker.
    std::vector<TCalculoExcluido> ExcluiArmazenados(Transaction& transacao, int empresa,
                                                    const std::vector<int>& colaboradores) override;

    const TVerbasCalc& GetVerbasCalc() const { return verbas_; }
    TVerbasCalc& GetVerbasNao() { return verbasNao_; }
    const TValoresMesCalc& GetIntCalc() const { return valores_; }
    TContabilizacaoMGR& GetContabilizacao() { return contabilizacao_; }
    // The payment date the last run took.
    TDateTime_VEK GetDataPagamento() const { return pagamento_; }
    Currency GetSalBaseDia() const;

    Currency GetBaseINSS() const { return valores_.baseInss; }
    Currency GetValINSS() const { return valores_.inss; }
    Currency GetBaseINSS13() const { return valores_.baseInss13; }
    Currency GetValINSS13() const { return valores_.inss13; }
    Currency GetBaseFGTS() const { return valores_.baseFgts; }
    Currency GetValFGTS() const { return valores_.fgts; }
    Currency GetBaseFGTS13() const { return valores_.baseFgts13; }
    Currency GetValFGTS13() const { return valores_.fgts13; }
    Currency GetBaseIR() const { return valores_.baseIr; }
    Currency GetValIR() const { return valores_.ir; }
    Currency GetBaseIR13() const { return valores_.baseIr13; }
    Currency GetValIR13() const { return valores_.ir13; }
    Currency GetDepIrCalc() const { return valores_.deducaoDependentes; }
    Currency GetDepIrCalc13() const { return valores_.deducaoDependentes; }

    bool FBuscaContab = true;

protected:
    void Selecionou() override;
    void Grava(Transaction& transacao) override;
    void Descarta() override { pendentes_.clear(); }

private:
    void Calcula(std::optional<std::vector<TLancamentoMes>> editadas);
    // The call's differences from the month and the other payrolls it is taxed with.
    void Prepara(TEntradaFolhaMes& entrada);
    void Limpa();

    std::unique_ptr<TCatalogoVerbas> catalogo_;
    const TTabelasFolhaMes* tabelasMes_ = nullptr;
    std::unique_ptr<TLeitorFolhaMes> leitor_;
    std::vector<TFolhaIntermitenteCalculada> pendentes_;
    std::pair<int, int> calculado_{0, 0};
    TDateTime_VEK pagamento_;
    TVerbasCalc verbas_;
    TVerbasCalc verbasNao_;
    TValoresMesCalc valores_;
    TContabilizacaoMGR contabilizacao_;
};

}  // namespace pm
