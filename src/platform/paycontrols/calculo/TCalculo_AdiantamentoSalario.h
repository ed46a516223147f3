#pragma once
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/paycontrols/calculo/CalculaAdiantamento.h"
#include "platform/paycontrols/calculo/TCalculo.h"
#include "platform/paycontrols/calculo/TListaVerbasGrid.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"
#include "platform/paycontrols/model/TVerbasCalc.h"
#include "platform/staff/events/TPrimeirosDiasAfastamento.h"

namespace pm {

class TCatalogoVerbas;

// An employee's own advance configuration at a competence: his registered percentage
// (BDPERCADISAL), the latest fixed amount of KPXF_EMP_TADSAL_FIXO from a competence at or
// before it, and the amount entered in the advance worksheet for the advance date.
struct TConfiguracaoAdiantamento {
    Currency percentual;
    Currency valorFixo;
    Currency valorLancado;
    Currency Valor() const { return valorFixo + valorLancado; }
};

// The salary advance (CalculaAdiantamento) over the engine's cursor, stored in KPXF_EMP_TADSAL
// (one row per company, employee and advance date) and KPXF_EMP_TVERBAAD, and deducted by the
// month's normal payroll. A contributor of the pró-labore class group is paid at the
// contributors' date. An advance dated before the admission or after the termination is refused
// with an error and nothing pending.
class TCalculo_AdiantamentoSalario : public TCalculo {
public:
    TCalculo_AdiantamentoSalario(DbContext& db, TComponent* owner, std::string_view dataModule, std::string_view dataSet,
                                 std::string_view tabela, int flag1, int flag2);
    ~TCalculo_AdiantamentoSalario() override;
    static std::unique_ptr<TCalculo_AdiantamentoSalario> Create(DbContext& db, TComponent* owner, std::string_view dataModule,
                                                                std::string_view dataSet, std::string_view tabela, int flag1,
                                                                int flag2) {
        return std::make_unique<TCalculo_AdiantamentoSalario>(db, owner, dataModule, dataSet, tabela, flag1, flag2);
    }

    void SetDataAd(const TDateTime_VEK& data) { dataAd_ = data; }
    // The contributors' date; empty: the employees'.
    void SetDataAdContr(const TDateTime_VEK& data) { dataAdContr_ = data; }
    void SetFormaAd(int forma);
    void SetValorAd(Currency valor) { valorAd_ = valor; }
    // On: the employee's own fixed or entered amount, when there is one, is paid as a value, and
    // his registered percentage stands in for a percentage of zero. Off: the form and value set.
    void SetConfiguracaoPropria(bool propria) { configuracaoPropria_ = propria; }

    void Execute() override;
    // Recalculates the current employee with the grid's pay items: an advance value the person
    // typed over the last run's is paid as a value; otherwise the form and value set apply.
    void ExecuteCalc(TListaVerbasGrid& lista);
    void FreeCalc() override;
    void RollbackColaborador(int empresa, int colaborador) override;
    int Pendentes() const override { return static_cast<int>(pendentes_.size()); }
    bool TemPendente(int empresa, int colaborador) const override;
    TContabilizacaoMGR* Contabilizacao() override { return FBuscaContab ? &contabilizacao_ : nullptr; }
    // An advance withholds nothing: the salary and the accounting.
    TBasesFolha BasesFolha() const override;
    // Another advance of the employee stored in the month of the advance date, at another day
    // (the company was read: DadosEmpresa, whose `armazenados` are those with one at the date).
    bool TemOutroNoMes(int empresa, int colaborador);
    // The advances at the date, with their statements sent to the eSocial.
    std::vector<TCalculoExcluido> ExcluiArmazenados(Transaction& transacao, int empresa,
                                                    const std::vector<int>& colaboradores) override;

    // The last run's results (empty after an error or FreeCalc).
    const TVerbasCalc& GetVerbasCalc() const { return verbas_; }
    int GetDiasTrab() const { return calculado_.diasTrabalhados; }
    // The days of the competence's commercial month the contract covers less those on leave (any
    // situation but group 4, from its social-security start, as the month's payroll counts them):
    // the days worked the advance is weighed by.
    static int DiasTrabalhados(DbContext& db, const TRHCOLAB_CONTR& contrato, const TReferencia_VEK& competencia);
    // DiasTrabalhados and ConfiguracaoPropria of an employee of the selection: a company selected
    // whole has its employees' situations and configurations read once, for all of them.
    int DiasTrabalhadosDoColaborador(const TRHCOLAB_CONTR& contrato, const TReferencia_VEK& competencia);
    TConfiguracaoAdiantamento ConfiguracaoDoColaborador(int empresa, int colaborador, const TReferencia_VEK& competencia,
                                                        const TDateTime_VEK& data, const TDateTime_VEK& dataContr);
    // A situation of an employee that touches the month, with its kind's group.
    struct TSituacaoNoMes {
        TAfastamento afastamento;
        int grupo = 0;
    };
    Currency GetLiquido() const override { return calculado_.valor; }
    Currency GetSalBaseDiaFolha_HoristaEsp(int) const { return salarioMensal_; }
    // The form and value the last run applied (a fixed amount turns the form into a value).
    TFormaAdiantamento GetFormaAplicada() const { return formaAplicada_; }
    Currency GetValorAplicado() const { return valorAplicado_; }
    // The advance date of the current employee.
    TDateTime_VEK GetDataAdColaborador() const;
    TContabilizacaoMGR& GetContabilizacao() { return contabilizacao_; }

    bool FBuscaContab = true;

    static TConfiguracaoAdiantamento ConfiguracaoPropria(DbContext& db, int empresa, int colaborador,
                                                         const TReferencia_VEK& competencia, const TDateTime_VEK& data,
                                                         const TDateTime_VEK& dataContr);
    // The company's minimum of days worked in the month to receive an advance (0: none).
    static int DiasMinimosEmpresa(DbContext& db, int empresa, const TReferencia_VEK& competencia);
    static bool TemCalculo(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& data);
    // Deletes a stored advance with its verbas, in one transaction (the caller's, or one of its own).
    static void ExcluiCalc(Transaction& transacao, int empresa, int colaborador, const TDateTime_VEK& data);
    static void ExcluiCalc(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& data);

protected:
    // The advance uses none of the contract's optional parts.
    unsigned PartesContrato() const override { return 0; }
    bool DispensaApagarNovos() const override { return true; }
    void Selecionou() override;
    void LeEmpresa(Transaction& leitura, int empresa, TDadosEmpresa& dados) override;
    void Grava(Transaction& transacao) override;
    void Descarta() override { pendentes_.clear(); }

private:
    struct Pendente {
        int empresa = 0;
        int colaborador = 0;
        TDateTime_VEK data;
        TFormaAdiantamento forma = TFormaAdiantamento::Percentual;
        Currency valorPercentual;
        Currency salarioBase;
        TAdiantamentoCalculado calculado;
        std::vector<TVerbaCalc> verbas;
    };
    void Calcula(const Currency* valorEditado);
    void Limpa();
    // What the company selected whole last asked for keeps of its employees.
    struct TSituacoesDaEmpresa {
        int empresa = 0;
        int competencia = 0;
        std::multimap<int, TSituacaoNoMes> porColaborador;
    };
    struct TConfiguracoesDaEmpresa {
        int empresa = 0;
        int competencia = 0;
        TDateTime_VEK data, dataContr;
        std::map<int, TConfiguracaoAdiantamento> porColaborador;
    };
    std::optional<TSituacoesDaEmpresa> situacoesEmpresa_;
    std::optional<TConfiguracoesDaEmpresa> configuracoesEmpresa_;

    TDateTime_VEK dataAd_, dataAdContr_;
    TFormaAdiantamento forma_ = TFormaAdiantamento::Percentual;
    Currency valorAd_;
    bool configuracaoPropria_ = true;

    std::unique_ptr<TCatalogoVerbas> catalogo_;
    TAdiantamentoCalculado calculado_;
    Currency salarioMensal_;
    TFormaAdiantamento formaAplicada_ = TFormaAdiantamento::Percentual;
    Currency valorAplicado_;
    TVerbasCalc verbas_;
    TContabilizacaoMGR contabilizacao_;
    std::vector<Pendente> pendentes_;
    std::map<int, std::set<int>> outrosNoMes_;
};

}  // namespace pm
