#pragma once
#include <memory>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/paycontrols/calculo/TCalculo.h"
#include "platform/paycontrols/calculo/TListaVerbasGrid.h"
#include "platform/paycontrols/decimo/TEntrada13Salario.h"
#include "platform/paycontrols/decimo/TResultado13Salario.h"
#include "platform/paycontrols/model/TVerbasCalc.h"

namespace pm {

class TCatalogoVerbas;
class TLeitorEntrada13;
struct T13SalarioCalculado;

// The 13th salary (Calcula13Salario) of the current employee of the cursor for the competence
// of the run, stored in KPXF_EMP_T13SAL, KPXF_EMP_TVERBA13 and KPXF_EMP_TVERBA13_DET under the key
// of its year (YYYY12: one 13th a year), paid in the competence (BDDATAPGTO13); writing it
// replaces the year's 13th stored before, whatever month that was paid in. It reads the year around it: the variable pay of the stored normal payrolls before
// the competence (items marked BDMEDIA13VER), the leaves that earn no twelfths, the 13th advances
// of the year (KPXF_EMP_TVERBAA13) and those paid with the vacation; INSS and IRRF by the tables
// of the competence. An employee with an error gets it in the inconsistency list and nothing pending.
class TCalculo_13Salario : public TCalculo {
public:
    TCalculo_13Salario(DbContext& db, TComponent* owner, std::string_view dataModule, std::string_view dataSet,
                       std::string_view tabela, int flag1, int flag2);
    ~TCalculo_13Salario() override;
    static std::unique_ptr<TCalculo_13Salario> Create(DbContext& db, TComponent* owner, std::string_view dataModule,
                                                      std::string_view dataSet, std::string_view tabela, int flag1,
                                                      int flag2) {
        return std::make_unique<TCalculo_13Salario>(db, owner, dataModule, dataSet, tabela, flag1, flag2);
    }

    void Execute() override;
    // Recalculates the current employee from the grid's pay items: the earnings and the advance
    // as the person left them; INSS, IRRF and FGTS calculated again. The list then holds the result.
    void ExecuteCalc(TListaVerbasGrid& lista);
    void FreeCalc() override;
    void RollbackColaborador(int empresa, int colaborador) override;
    int Pendentes() const override { return static_cast<int>(pendentes_.size()); }
    bool TemPendente(int empresa, int colaborador) const override;
    // The pending 13ths as their apportionment takes them once written.
    std::vector<T13SalarioCalculado> Calculados() const;
    Currency GetLiquido() const override { return resultado_.liquido; }
    TMultiplosVinculos MultiplosVinculos() const override { return TMultiplosVinculos::DecimoTerceiro; }
    // The 13th's bases of the last run; the dependants' deduction only with an IR base.
    TBasesFolha BasesFolha() const override;
    // The day the 13th calculated next is paid, stored with it; empty (the default): the 20th of
    // the competence, or the banks' last working day before it.
    void SetDataPagamento(const TDateTime_VEK& data) { pagamento_ = data; }

    // What the 13th of the year of the run's competence finds stored for a company's employees
    // (read with DadosEmpresa, whose `armazenados` are those with the year's 13th).
    struct TArmazenados13 {
        std::map<int, int> mesPago;                // the year's 13th: the competence it is paid in
        std::set<int> complementos;                // the year's complement
        std::set<int> adiantamentosPosteriores;    // an advance of a competence after the run's
        std::map<int, std::set<int>> fichaRais;    // 13th-salary values in the year's RAIS sheet
    };
    const TArmazenados13& Armazenados13(int empresa);
    // The year's 13th with its statement sent to the eSocial.
    std::vector<TCalculoExcluido> ExcluiArmazenados(Transaction& transacao, int empresa,
                                                    const std::vector<int>& colaboradores) override;

    // The last run's results (empty after an error or FreeCalc).
    const TResultado13Salario& GetResultado() const { return resultado_; }
    const TVerbasCalc& GetVerbasCalc() const { return verbas_; }
    // The pay items kept outside the grid: none in the 13th salary.
    TVerbasCalc& GetVerbasNao() { return verbasNao_; }
    Currency GetSalBaseDia() const;
    Currency GetSalBaseDiaFolha_HoristaEsp(int) const { return GetSalBaseDia(); }

    // The proportional 13th of a contract terminated on `rescisao`, counted to the end of the
    // projected notice when given (a notice projected into the next year adds its twelfths), with
    // the year's advances deducted, by the tables of the termination's competence: calculated,
    // never stored. Error when the employee does not exist; the table problems are in `erros`.
    static TResultado13Salario CalculaProporcional(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& rescisao,
                                                   const TDateTime_VEK& fimAvisoProjetado = {});
    // The same, of the contract as given (its salary of another competence: a raise that falls in
    // the projected notice).
    static TResultado13Salario CalculaProporcional(DbContext& db, const TRHCOLAB_CONTR& contrato, const TDateTime_VEK& rescisao,
                                                   const TDateTime_VEK& fimAvisoProjetado = {});
    // The same by the tables of the termination's competence already read (TabelasDaCompetencia,
    // with their problems) and, when given, the stored year read by `leitor` (of the termination's
    // competence, which may hold the company whole): a run of many terminations of one month reads
    // them once.
    static TResultado13Salario CalculaProporcional(DbContext& db, const TRHCOLAB_CONTR& contrato, const TDateTime_VEK& rescisao,
                                                   const TDateTime_VEK& fimAvisoProjetado, const TTabelas13Salario& tabelas,
                                                   const std::vector<std::string>& problemasTabelas,
                                                   TLeitorEntrada13* leitor = nullptr);
    // What the 13th of the contract in `referencia` is calculated from, read from its stored year
    // (the salary, the variable pay of the months before or up to `ultimaVariavel`, the leaves,
    // the advances), and the statutory tables it is calculated by.
    static TEntrada13Salario Entrada(DbContext& db, const TRHCOLAB_CONTR& contrato, int referencia,
                                     int ultimaVariavel = 0);
    // The same read by `leitor`, which may hold the employee's company whole.
    static TEntrada13Salario Entrada(TLeitorEntrada13& leitor, const TRHCOLAB_CONTR& contrato);
    static TTabelas13Salario TabelasDaCompetencia(DbContext& db, int referencia, std::vector<std::string>& problemas);
    // The 13th salary of `ano` stored for the employee as it was paid and, `comComplemento`, with
    // its complement paid after it; nullopt when none is stored.
    static std::optional<T13Pago> Pago(DbContext& db, int empresa, int colaborador, int ano, bool comComplemento);

    // Deletes the stored 13th of the competence's year with its verbas, details and apportionment,
    // in the caller's transaction or in one of its own.
    static void ExcluiCalc(Transaction& transacao, int empresa, int colaborador, int referencia);
    static void ExcluiCalc(DbContext& db, int empresa, int colaborador, int referencia);

protected:
    // The 13th uses the dependants (its IRRF), none of the other optional parts of the contract.
    unsigned PartesContrato() const override { return TRHCOLAB_CONTR::kDependentes; }
    bool DispensaApagarNovos() const override { return true; }
    void Selecionou() override;
    void LeEmpresa(Transaction& leitura, int empresa, TDadosEmpresa& dados) override;
    void Grava(Transaction& transacao) override;
    void Descarta() override { pendentes_.clear(); }

private:
    struct Pendente {
        int empresa = 0;
        int colaborador = 0;
        int referencia = 0;  // the competence it is paid in
        Currency salarioBase;
        TResultado13Salario resultado;
        std::vector<TVerbaCalc> verbas;
        TDateTime_VEK pagamento;
    };
    void Calcula(const std::optional<TListaVerbasGrid>& editadas);
    TEntrada13Salario EntradaDoAno(const TRHCOLAB_CONTR& contrato, int referencia);
    // What hangs on the stored 13th of `chave` (company, employee, BDREF13): verbas, details,
    // apportionment and alimony, foreign keys first.
    static void ExcluiDependentes(Transaction& transacao, const DbParams& chave);
    const TTabelas13Salario& Tabelas(std::vector<std::string>& erros);

    std::unique_ptr<TCatalogoVerbas> catalogo_;
    std::unique_ptr<TLeitorEntrada13> leitor_;
    std::optional<TTabelas13Salario> tabelas13_;
    std::vector<std::string> problemasTabelas_;
    TResultado13Salario resultado_;
    TVerbasCalc verbas_;
    TVerbasCalc verbasNao_;
    std::vector<Pendente> pendentes_;
    TDateTime_VEK pagamento_;
    std::map<int, TArmazenados13> armazenados13_;
};

}  // namespace pm
