#pragma once
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/paycontrols/calculo/TCalculo.h"
#include "platform/paycontrols/calculo/TListaVerbasGrid.h"
#include "platform/paycontrols/ferias/TEntradaFerias.h"
#include "platform/paycontrols/ferias/TFeriasBaseCalcTextos.h"
#include "platform/paycontrols/ferias/TResultadoFerias.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"
#include "platform/paycontrols/model/TVerbasCalc.h"

namespace pm {

class TCatalogoVerbas;
struct TLancamentoMes;
struct TTabelasFolhaMes;

// The vacation the screen describes: which one (acquisition start and code) and its days.
struct TDadosCalculoFerias {
    TDateTime_VEK iniPerAquis;
    TDateTime_VEK fimPerAquis;
    int codigo = 0;
    TDateTime_VEK iniGozo;  // empty: abono only
    Currency diasGozo;
    TDateTime_VEK fimGozo;  // as entered; empty: from the days and the union holidays
    std::vector<TDateTime_VEK> feriadosSindicato;  // of the employee's union, from the start on
    int refPagAbono = 0;  // YYYYMM, 0: no abono
    Currency diasAbono;
    TDateTime_VEK dataPagamento;  // empty: two days before the start
    bool calculaAdiantamento13 = false;
    TProporcAd13 proporcAd13 = TProporcAd13::pa13_AteMesAtual;
    Currency percAd13 = Currency::FromInteger(50);
    bool coletivas = false;
    // The company's collective vacation this one is part of (empty: none).
    TDateTime_VEK iniColetivas;
    int diasColetivas = 0;
    TDateTime_VEK fimColetivas;
    // What the earlier periods of the same collective vacation paid: the IRRF is theirs together.
    TEntradaFerias::TIrAnterior irAnterior;
};

// The vacation engine (CalculaFerias) on the current employee of the cursor, stored in
// KPX_EMP_TFERIAS, KPXF_EMP_TVERBAFE, its calculation base KPXF_EMP_TFERIASBASECALC and the month
// shares KPXF_EMP_TFERIASMES that the normal payroll of each month reads. The averages are those
// of the pay items marked for vacation averages (BDMEDIAFERVER) in the stored normal payrolls of
// the twelve competences from the acquisition start's, over 12.
class TCalculo_Ferias : public TCalculo {
public:
    TCalculo_Ferias(DbContext& db, TComponent* owner, std::string_view dataModule, std::string_view dataSet,
                    std::string_view tabela, int flag1, int flag2);
    ~TCalculo_Ferias() override;
    static std::unique_ptr<TCalculo_Ferias> Create(DbContext& db, TComponent* owner, std::string_view dataModule,
                                                   std::string_view dataSet, std::string_view tabela, int flag1,
                                                   int flag2) {
        return std::make_unique<TCalculo_Ferias>(db, owner, dataModule, dataSet, tabela, flag1, flag2);
    }

    void SetDadosFerias(const TDadosCalculoFerias& dados) { dados_ = dados; }
    void Execute() override;
    // Recalculates from the grid's pay items as the person left them, read as the normal payroll
    // reads them: a value given to one of the vacation's own items stays and the rest follows from
    // it; INSS and IRRF are calculated again. The list then holds the new vacation.
    void ExecuteCalc(TListaVerbasGrid& lista);
    // Recalculates the stored vacation from its own stored pay items: their values stay (the
    // frozen ones too), INSS and IRRF follow from them. One not stored yet is calculated anew.
    void ExecuteMantendoVerbas();
    void FreeCalc() override;
    int Pendentes() const override { return static_cast<int>(pendentes_.size()); }
    bool TemPendente(int empresa, int colaborador) const override;
    Currency GetLiquido() const override { return resultado_.liquido; }
    TContabilizacaoMGR* Contabilizacao() override { return FBuscaContab ? &contabilizacao_ : nullptr; }
    void RollbackColaborador(int empresa, int colaborador) override;
    // The vacation's bases of the last run, with the IR of the month's other vacations; the
    // remuneration is the salary shown.
    TBasesFolha BasesFolha() const override;

    const TResultadoFerias& GetResultado() const { return resultado_; }
    // A vacation of the pending batch as Grava stores it, so that what lands with it (the portal's
    // row, the leave it declares) is written without reading it back.
    struct TFeriasPendente {
        TDateTime_VEK iniPerAquis;
        int codigo = 0;
        TDateTime_VEK iniGozo;
        TDateTime_VEK fimGozo;
        Currency diasGozo;
        Currency diasAbono;
        TDateTime_VEK dataPagamento;
    };
    // The employee's, in the order they were calculated.
    std::vector<TFeriasPendente> FeriasPendentes(int empresa, int colaborador) const;
    // The IR base and tax of the employee's other vacations paid in the same month ("Outras
    // férias" of the bases), as stored.
    Currency GetBaseIROutros() const { return outras_.base; }
    Currency GetValorIROutros() const { return outras_.valor; }
    const TVerbasCalc& GetVerbasCalc() const { return verbas_; }
    // What the last calculation's monthly remuneration was made of, as stored with the vacation.
    const TFeriasBaseCalcTextos& GetBaseCalculo() const { return baseCalculo_; }
    // The code of the salary's row of the calculation base.
    static constexpr int kSalarioBaseFerias = 30005;

    // Deletes a stored vacation with its verbas and month shares, in one transaction.
    static void ExcluiCalc(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& iniPerAquis, int codigo);
    // The same in the caller's transaction, to land with the rest of its work.
    static void ExcluiCalc(Transaction& transacao, int empresa, int colaborador, const TDateTime_VEK& iniPerAquis,
                           int codigo);

    // The collective vacation a general deletion removes: its start and, when above 0, its days.
    void SetColetivasExclusao(const TDateTime_VEK& inicio, int dias) {
        exclusaoInicio_ = inicio;
        exclusaoDias_ = dias;
    }
    // The employees' stored vacations of that collective vacation, with their web-portal rows
    // (under the same selection) and the exclusion of the leave each declared (S-2230).
    std::vector<TCalculoExcluido> ExcluiArmazenados(Transaction& transacao, int empresa,
                                                    const std::vector<int>& colaboradores) override;

    // The calculations post their accounting (a general run checks each employee's postings).
    bool FBuscaContab = false;

protected:
    void Grava(Transaction& transacao) override;
    void Descarta() override { pendentes_.clear(); }

private:
    struct TIrOutras {
        Currency base, valor;
    };
    struct Pendente {
        int empresa = 0;
        int colaborador = 0;
        TDadosCalculoFerias dados;
        Currency salarioBase;
        int dependentes = 0;
        TResultadoFerias resultado;
        TIrOutras outras;
        std::vector<TVerbaCalc> verbas;
        TFeriasBaseCalcTextos base;
    };
    TIrOutras OutrasFerias(int mesPagamento) const;
    // The INSS base and contribution the employee's other vacations took in each competence the
    // enjoyment falls in: the stored ones and those pending in this run (one contribution per month).
    std::map<int, TEntradaFerias::TInssAnterior> InssOutrasFerias(const TDateTime_VEK& de, const TDateTime_VEK& ate) const;
    const TTabelasFolhaMes& Tabelas(int competencia);
    void Calcula(const TFixadosFerias* fixados);
    TFixadosFerias Fixa(const std::vector<TLancamentoMes>& editadas, const TVerbasCalc* anteriores);
    std::vector<TFeriasBaseCalcTextos::TLinha> MediaVariaveis() const;
    std::vector<TVerbaCalc> Verbas(const TResultadoFerias& r, std::vector<std::string>& erros) const;

    TDadosCalculoFerias dados_;
    std::unique_ptr<TCatalogoVerbas> catalogo_;
    TResultadoFerias resultado_;
    TFeriasBaseCalcTextos baseCalculo_;
    TVerbasCalc verbas_;
    std::pair<int, int> calculado_{0, 0};  // whose vacation verbas_ is
    TFixadosFerias fixados_;               // what verbas_ was calculated with
    TIrOutras outras_;
    std::vector<Pendente> pendentes_;
    TDateTime_VEK exclusaoInicio_;
    int exclusaoDias_ = 0;
    TContabilizacaoMGR contabilizacao_;
    // The statutory tables of the competences calculated, read once until FreeCalc.
    std::map<int, std::unique_ptr<TTabelasFolhaMes>> tabelas_;
};

}  // namespace pm
