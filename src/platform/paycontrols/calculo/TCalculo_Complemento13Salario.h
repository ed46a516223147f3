#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/paycontrols/calculo/TCalculo.h"
#include "platform/paycontrols/calculo/TListaVerbasGrid.h"
#include "platform/paycontrols/decimo/TResultadoComplemento13.h"
#include "platform/paycontrols/model/TVerbasCalc.h"

namespace pm {

class TCatalogoVerbas;

// The complement of the 13th salary of the current employee of the cursor for the year of the
// competence, stored in KPXF_EMP_TC13SAL and KPXF_EMP_TVERBAC13 under the key of the year (YYYY12).
// It needs the year's 13th: the 13th is calculated again with the variable pay of the whole year
// (December's included) and the complement is the difference of the gross; INSS and IRRF are those
// of the whole 13th less what the paid 13th withheld (one rule, first calculation or recalculation),
// FGTS that of the difference. A company that pays the complement in the December normal payroll
// has none here. A complement whose net is not positive is reported and not stored.
class TCalculo_Complemento13Salario : public TCalculo {
public:
    TCalculo_Complemento13Salario(DbContext& db, TComponent* owner, std::string_view dataModule,
                                  std::string_view dataSet, std::string_view tabela, int flag1, int flag2);
    ~TCalculo_Complemento13Salario() override;
    static std::unique_ptr<TCalculo_Complemento13Salario> Create(DbContext& db, TComponent* owner,
                                                                 std::string_view dataModule, std::string_view dataSet,
                                                                 std::string_view tabela, int flag1, int flag2) {
        return std::make_unique<TCalculo_Complemento13Salario>(db, owner, dataModule, dataSet, tabela, flag1, flag2);
    }

    // The day the complement is paid (stored with it); empty: the 20th of December.
    void SetDataPagamento(const TDateTime_VEK& data) { pagamento_ = data; }

    void Execute() override;
    // Recalculates from the grid's pay items: the differences as the person left them, INSS, IRRF
    // and FGTS calculated again. The list then holds the result.
    void ExecuteCalc(TListaVerbasGrid& lista);
    void FreeCalc() override;
    void RollbackColaborador(int empresa, int colaborador) override;
    int Pendentes() const override { return static_cast<int>(pendentes_.size()); }
    bool TemPendente(int empresa, int colaborador) const override;
    Currency GetLiquido() const override { return resultado_.liquido; }
    TMultiplosVinculos MultiplosVinculos() const override { return TMultiplosVinculos::Complemento13; }
    // The INSS and IR bases of the whole 13th (the paid one with the complement), the taxes the
    // complement withholds; the difference is the RAIS base.
    TBasesFolha BasesFolha() const override;
    // The year's complements but those paid in the normal payroll, with their statements.
    std::vector<TCalculoExcluido> ExcluiArmazenados(Transaction& transacao, int empresa,
                                                    const std::vector<int>& colaboradores) override;

    const TResultadoComplemento13& GetResultado() const { return resultado_; }
    const TVerbasCalc& GetVerbasCalc() const { return verbas_; }
    TVerbasCalc& GetVerbasNao() { return verbasNao_; }

    // The day the company's rule pays the complement of `ano`: the last working day of December,
    // or else the fifth working day of January, by the holidays of the employee's place.
    static TDateTime_VEK DataDePagamento(DbContext& db, int empresa, int colaborador, int ano);
    // Whether the company pays the complement of `ano` in the December normal payroll.
    static bool PagoNaFolhaDeDezembro(DbContext& db, int empresa, int ano);
    // Deletes the stored complement of the year with its verbas and alimony detail, in the
    // caller's transaction or in one of its own.
    static void ExcluiCalc(Transaction& transacao, int empresa, int colaborador, int ano);
    static void ExcluiCalc(DbContext& db, int empresa, int colaborador, int ano);

protected:
    void LeEmpresa(Transaction& leitura, int empresa, TDadosEmpresa& dados) override;
    void Grava(Transaction& transacao) override;
    void Descarta() override { pendentes_.clear(); }

private:
    struct Pendente {
        int empresa = 0;
        int colaborador = 0;
        int ano = 0;
        TDateTime_VEK pagamento;
        Currency salarioBase;
        TResultadoComplemento13 resultado;
        std::vector<TVerbaCalc> verbas;
    };
    void Calcula(const std::optional<TListaVerbasGrid>& editadas);

    TDateTime_VEK pagamento_;
    std::unique_ptr<TCatalogoVerbas> catalogo_;
    TResultadoComplemento13 resultado_;
    TVerbasCalc verbas_;
    TVerbasCalc verbasNao_;
    std::vector<Pendente> pendentes_;
};

}  // namespace pm
