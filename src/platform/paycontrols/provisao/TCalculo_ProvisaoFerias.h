#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/paycontrols/calculo/TCalculo_Ferias.h"
#include "platform/paycontrols/provisao/ApuraProvisaoFerias.h"
#include "platform/paycontrols/provisao/IMotorProvisao.h"
#include "platform/paycontrols/provisao/PendentesProvisao.h"
#include "platform/paycontrols/provisao/TTaxasEmpresaProvisao.h"

namespace pm {

class TLeitorProvisaoFerias;

// The accrual of one acquisition period in a competence, as the engine calculated it.
struct TProvisaoPeriodo {
    TDateTime_VEK inicio, vencimento;
    std::vector<TLinhaProvisaoFerias> linhas;
};

// The monthly vacation accrual (ApuraProvisaoFerias) of the current employee of the cursor, per
// acquisition period seen at the end of the month (TPeriodoAquisitivo: absences, leaves that lose
// the period, vacations given), stored in KPXF_EMP_TPROVISAOFERIAS under the competence of the run
// (or the accrual competence set for a complementary termination). A period enters while something
// is due for it, or in the month its balance is written off. Intermittent and Verde e Amarelo
// contracts have no accrual. Writing an employee's accrual replaces the rows he had of that
// competence in the same transaction.
class TCalculo_ProvisaoFerias : public TCalculo_Ferias, public IMotorProvisao {
public:
    TCalculo_ProvisaoFerias(DbContext& db, TComponent* owner, std::string_view dataModule, std::string_view dataSet,
                            std::string_view tabela, int flag1 = 0, int flag2 = 0);
    ~TCalculo_ProvisaoFerias() override;

    void Execute() override;
    void FreeCalc() override;
    int Pendentes() const override { return pendentes_.Quantos(); }
    bool TemPendente(int empresa, int colaborador) const override { return pendentes_.Tem(empresa, colaborador); }
    void RollbackColaborador(int empresa, int colaborador) override { pendentes_.Remove(empresa, colaborador); }
    void ZeraDados() override;
    std::vector<std::string> VerificaDiferencas() override;
    std::vector<std::string> VerificaContabilizacao() override;

    void SetDataPagtoFerias(const TDateTime_VEK& data) { dataPagto_ = data; }
    void SetRecarregaContabilizacao(bool recarrega) { recarregaContabilizacao_ = recarrega; }
    bool GetRecarregaContabilizacao() const { return recarregaContabilizacao_; }
    void SetRefProvisao(int referencia) override { refProvisao_ = referencia; }
    int GetRefProvisao() const { return refProvisao_ != 0 ? refProvisao_ : GetCompetencia().GetAnoMesDB(); }

    // The periods the last Execute calculated.
    const std::vector<TProvisaoPeriodo>& GetPeriodos() const { return periodos_; }

protected:
    void Selecionou() override;
    void Grava(Transaction& transacao) override;
    void Descarta() override { pendentes_.Limpa(); }

private:
    std::vector<TProvisaoPeriodo> Calcula(const TRHCOLAB_CONTR& contrato, int referencia);

    TTaxasEmpresaProvisao taxas_;
    // the stored month, read once per company selected whole
    std::unique_ptr<TLeitorProvisaoFerias> leitor_;
    TDateTime_VEK dataPagto_;
    bool recarregaContabilizacao_ = false;
    int refProvisao_ = 0;
    std::vector<TProvisaoPeriodo> periodos_;
    PendentesProvisao<std::vector<TProvisaoPeriodo>> pendentes_;
};

}  // namespace pm
