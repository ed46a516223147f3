#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/paycontrols/calculo/TCalculo.h"
#include "platform/paycontrols/provisao/ApuraProvisao13.h"
#include "platform/paycontrols/provisao/IMotorProvisao.h"
#include "platform/paycontrols/provisao/PendentesProvisao.h"
#include "platform/paycontrols/provisao/TTaxasEmpresaProvisao.h"
#include "platform/paycontrols/provisao/TBasesInssProvisao.h"

namespace pm {

class TLeitorEntrada13;
class TLeitorProvisao13;

// The monthly accrual of the 13th salary (ApuraProvisao13) of the current employee of the cursor,
// stored in KPXF_EMP_TPROVISAO13 under the competence of the run (or the accrual competence set for
// a complementary termination). It reads the contract at the end of the month, the year's
// twelfths and averages as the 13th salary reads them, the accrual the month before left (at the
// company of origin for one transferred in), the 13th paid in the month and the company's rates.
// Intermittent and Verde e Amarelo contracts have no accrual. Writing an employee's accrual
// replaces the rows he had of that competence in the same transaction: a failure keeps the old.
class TCalculo_Provisao13 : public TCalculo, public IMotorProvisao {
public:
    TCalculo_Provisao13(DbContext& db, TComponent* owner, std::string_view dataModule, std::string_view dataSet,
                        std::string_view tabela);
    ~TCalculo_Provisao13() override;
    static std::unique_ptr<TCalculo_Provisao13> Create(DbContext& db, TComponent* owner, std::string_view dataModule,
                                                       std::string_view dataSet, std::string_view tabela) {
        return std::make_unique<TCalculo_Provisao13>(db, owner, dataModule, dataSet, tabela);
    }

    void Execute() override;
    int Pendentes() const override { return pendentes_.Quantos(); }
    bool TemPendente(int empresa, int colaborador) const override { return pendentes_.Tem(empresa, colaborador); }
    void RollbackColaborador(int empresa, int colaborador) override { pendentes_.Remove(empresa, colaborador); }
    // Empties what the run kept between the selections (the company rates).
    void ZeraDados() override;
    void ZeraBases() override { bases_ = {}; }
    std::vector<std::string> VerificaDiferencas() override;

    // The company's running totals before the employee, and after him.
    void SetDadosBases(const TBasesInssProvisao& bases) { bases_ = bases; }
    void GetDadosBases(TBasesInssProvisao& bases) const { bases = bases_; }

    // Stored under this competence instead of the selection's (0: the selection's): the employee of
    // a complementary termination is selected at the termination's competence.
    void SetRefProvisao(int referencia) override { refProvisao_ = referencia; }
    int GetRefProvisao() const { return refProvisao_ != 0 ? refProvisao_ : GetCompetencia().GetAnoMesDB(); }
    // The accounting configuration is read again for the next employee.
    bool FRecarregaContabilizacao = false;

    // The lines the last Execute calculated (empty when the employee has no accrual).
    const std::vector<TLinhaProvisao13>& GetLinhas() const { return linhas_; }

protected:
    void Selecionou() override;
    void Grava(Transaction& transacao) override;
    void Descarta() override { pendentes_.Limpa(); }

private:
    TEntradaProvisao13 Entrada(const TRHCOLAB_CONTR& contrato, int referencia);

    TTaxasEmpresaProvisao taxas_;
    // The year of the 13th and the stored month, read once per company selected whole.
    std::unique_ptr<TLeitorEntrada13> leitorAno_;
    std::unique_ptr<TLeitorProvisao13> leitorMes_;
    TBasesInssProvisao bases_;
    int refProvisao_ = 0;
    std::vector<TLinhaProvisao13> linhas_;
    PendentesProvisao<std::vector<TLinhaProvisao13>> pendentes_;
};

}  // namespace pm
