#pragma once
#include <map>
#include <string>
#include <memory>
#include <optional>
#include <vector>

#include "platform/paycontrols/calculo/TCalculo.h"
#include "platform/paycontrols/calculo/TListaVerbasGrid.h"
#include "platform/paycontrols/decimo/TOrigemAd13.h"
#include "platform/paycontrols/decimo/TResultadoAd13Salario.h"
#include "platform/paycontrols/ferias/TEntradaFerias.h"
#include "platform/paycontrols/model/TVerbasCalc.h"

namespace pm {

class TCatalogoVerbas;

// The advance of the 13th salary (the first instalment, February to November) of the current
// employee of the cursor for the competence of the run, stored in KPXF_EMP_TA13SAL and
// KPXF_EMP_TVERBAA13 under that competence. It is the salary and the average of the variable pay
// of the months before, x the percentage x the twelfths the proportionality counts / 12, less the
// advances already paid in the year; INSS and IRRF fall on the whole 13th in December, so the
// advance bears only its FGTS. There is no advance in December. Several advances a year are kept
// apart by their competence.
class TCalculo_Ad13Salario : public TCalculo {
public:
    TCalculo_Ad13Salario(DbContext& db, TComponent* owner, std::string_view dataModule, std::string_view dataSet,
                         std::string_view tabela, int flag1, int flag2);
    ~TCalculo_Ad13Salario() override;
    static std::unique_ptr<TCalculo_Ad13Salario> Create(DbContext& db, TComponent* owner, std::string_view dataModule,
                                                        std::string_view dataSet, std::string_view tabela, int flag1,
                                                        int flag2) {
        return std::make_unique<TCalculo_Ad13Salario>(db, owner, dataModule, dataSet, tabela, flag1, flag2);
    }

    // The rule the twelfths are counted by and the percentage of the advance, stored with it.
    void SetTipoProporcionalidadeAd13(TProporcAd13 proporcionalidade) { proporcionalidade_ = proporcionalidade; }
    void SetPercentual(Currency percentual) { percentual_ = percentual; }
    // The advance of another month of the year that the ones calculated now replace: it is not
    // deducted, and the commit deletes it in its transaction. 0: none.
    void SetReferenciaSubstituida(int referencia) { substituida_ = referencia; }

    void Execute() override;
    // Recalculates the current employee from the grid's pay items: the earnings as the person left
    // them, the FGTS calculated again. The list then holds the result.
    void ExecuteCalc(TListaVerbasGrid& lista);
    void FreeCalc() override;
    void RollbackColaborador(int empresa, int colaborador) override;
    int Pendentes() const override { return static_cast<int>(pendentes_.size()); }
    bool TemPendente(int empresa, int colaborador) const override;
    Currency GetLiquido() const override { return resultado_.liquido; }
    // The advance is the RAIS base; its FGTS is FGTS of the 13th, shown on the 13th's row.
    TBasesFolha BasesFolha() const override;

    // An advance of the year stored for an employee.
    struct TAdiantamentoArmazenado {
        int referencia = 0;
        bool pagoFerias = false;
        bool daRais = false;  // imported into the RAIS sheet
        std::string idDemonstrativo;
    };
    // What the advance of the run's competence finds stored for a company's employees (read with
    // DadosEmpresa, whose `armazenados` are those with an advance in the competence).
    struct TArmazenadosAd13 {
        std::map<int, std::vector<TAdiantamentoArmazenado>> adiantamentos;  // of the year, by competence
        std::map<int, int> decimos;  // the year's 13th: the competence it is paid in
    };
    const TArmazenadosAd13& ArmazenadosAd13(int empresa);
    // The advances of the competence but those paid with the vacation, with their statements.
    std::vector<TCalculoExcluido> ExcluiArmazenados(Transaction& transacao, int empresa,
                                                    const std::vector<int>& colaboradores) override;

    const TResultadoAd13Salario& GetResultado() const { return resultado_; }
    const TVerbasCalc& GetVerbasCalc() const { return verbas_; }
    TVerbasCalc& GetVerbasNao() { return verbasNao_; }
    Currency GetSalBaseDiaFolha_HoristaEsp(int) const;

    // The nearest company up the chain of transfers into the employee that paid an advance in
    // `ano`; each link is visited once, so a chain that comes back to a link ends there.
    static TOrigemAd13 AdiantamentoNaOrigem(DbContext& db, int empresa, int colaborador, int ano);

    // Deletes the stored advance of the competence with its verbas and alimony detail, in the
    // caller's transaction or in one of its own.
    static void ExcluiCalc(Transaction& transacao, int empresa, int colaborador, int referencia);
    static void ExcluiCalc(DbContext& db, int empresa, int colaborador, int referencia);

protected:
    void Selecionou() override { armazenados_.clear(); }
    void LeEmpresa(Transaction& leitura, int empresa, TDadosEmpresa& dados) override;
    void Grava(Transaction& transacao) override;
    void Descarta() override { pendentes_.clear(); }

private:
    struct Pendente {
        int empresa = 0;
        int colaborador = 0;
        int referencia = 0;
        int substituida = 0;
        TProporcAd13 proporcionalidade = TProporcAd13::pa13_AteMesAtual;
        Currency salarioBase;
        TResultadoAd13Salario resultado;
        std::vector<TVerbaCalc> verbas;
        TDateTime_VEK pagamento;
    };
    void Calcula(const std::optional<TListaVerbasGrid>& editadas);

    TProporcAd13 proporcionalidade_ = TProporcAd13::pa13_AteMesAtual;
    Currency percentual_ = Currency::FromInteger(50);
    int substituida_ = 0;
    std::unique_ptr<TCatalogoVerbas> catalogo_;
    TResultadoAd13Salario resultado_;
    TVerbasCalc verbas_;
    TVerbasCalc verbasNao_;
    std::vector<Pendente> pendentes_;
    std::map<int, TArmazenadosAd13> armazenados_;
};

}  // namespace pm
