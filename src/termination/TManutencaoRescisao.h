#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/rescisao/SaldoFGTSRescisao.h"
#include "termination/TDadosRescisao.h"

namespace pm {

class DbContext;
class TDiasDeFeriado;
class Transaction;

// The termination of one employee behind the termination entry: reads the stored one and the
// reasons, proposes the notice, its days, its projection and the payment date from the rules of
// the reason and the law, checks what is entered and stores or deletes the row, each in the
// caller's transaction.
class TManutencaoRescisao {
public:
    // A termination reason of KPX_BASE_TPREPRESC.
    struct TMotivo {
        int codPres = 0;
        std::string descricao;
        int codMotESocial = 0;
        int grrf = 0;
        // The notice the reason proposes; nullopt: what its eSocial rules give.
        std::optional<TAvPResc> aviso;
    };

    // `previa`: the employee's termination preview (KPX_EMP_TRESCISAO_PREVIA) instead of the real one.
    TManutencaoRescisao(DbContext& db, int empresa, int colaborador, bool previa = false);
    // For the employees of one run, one after another (Colaborador): the reasons and the holidays
    // of the payment periods are read once for all of them.
    TManutencaoRescisao(DbContext& db, bool previa);
    ~TManutencaoRescisao();
    // The next employee of the run, admitted on `admissao`.
    void Colaborador(int empresa, int colaborador, const TDateTime_VEK& admissao);

    // The stored termination of the employee; false when there is none.
    bool CarregaRescisao(TDadosRescisao& dados);
    bool CarregouRescisao() const { return carregada_.has_value(); }
    // The termination date loaded: a changed one of a sent termination must be excluded.
    TDateTime_VEK DataRescisaoCarregada() const { return carregada_ ? carregada_->dataRescisao : TDateTime_VEK(); }

    std::optional<TMotivo> Motivo(int codPres) const;
    const TDateTime_VEK& Admissao() const { return admissao_; }

    // The reason was left: the kind of notice its rules give and the notice's days.
    void ExitCODPRES(TDadosRescisao& dados) const;
    // The termination date was left: the notice's days and projection, the payment date.
    void ExitDATARESCISAO(TDadosRescisao& dados) const;
    // The notice's days were changed: its projection.
    void ExitDias(TDadosRescisao& dados) const;

    // The kind of notice the reason proposes (its own, else its rules'); nullopt without a reason.
    std::optional<TAvPResc> AvisoDoMotivo(int codPres) const;
    // The days of notice worked for the reason and `tipo` (nullopt: the reason's kind), the same
    // for every employee: an employer's worked notice is 30 days, the rest indemnified.
    int DiasTrabalhadosDoAviso(int codPres, std::optional<TAvPResc> tipo) const;
    // The last day of a contract notified on `notificacao` with `diasTrabalhados` of worked notice:
    // the notice counts from the day after the notification (TST Súmula 380); the notification day
    // itself without worked notice.
    static TDateTime_VEK FimDoAviso(const TDateTime_VEK& notificacao, int diasTrabalhados);
    // The preview termination notified on `notificacao` for the reason, its notice `tipo` (nullopt:
    // the reason's) with its days and projection, its end, payment and FGTS balance, as the entry
    // would propose them.
    TDadosRescisao PropoePrevia(int codPres, const TDateTime_VEK& notificacao, std::optional<TAvPResc> tipo) const;

    // The payment date a preview's payroll of `referencia` is calculated with: the termination's
    // payment, or its date when the payment falls before the competence.
    static TDateTime_VEK PagamentoDoCalculo(const TDateTime_VEK& rescisao, const TDateTime_VEK& pagamento, int referencia);

    // Every check the termination fails, in Portuguese; none: it may be stored.
    std::vector<std::string> Valida(const TDadosRescisao& dados) const;

    // The FGTS balance for termination purposes of the contract: the FGTS of its stored
    // calculations (normal payrolls, 13th salary, its advance and complement) paid before the
    // termination's month (before the month before it when that month's FGTS goes with the
    // termination) and, for the competences without a stored payroll, the FGTS sheet; with the
    // competences since the admission that neither holds, when the sum is not the balance.
    TSaldoFGTSGuardado SaldoFGTS(const TDadosRescisao& dados) const;
    // The FGTS of the 13th-salary advances paid in the competence and in the month before it.
    struct TFGTSAdiantamento13 {
        Currency mes;
        Currency mesAnterior;
    };
    TFGTSAdiantamento13 FGTSAdiantamento13(int referencia) const;
    // Tells the entry the FGTS balance that the values for termination purposes stored.
    std::function<void(Currency)> FOnSaldoFGTS;

    // The date the employee was transferred out of the company; empty when he was not.
    TDateTime_VEK TransferidoDaEmpresa() const;

    // Stores the termination (inserted or changed) in `transacao`.
    void Grava(Transaction& transacao, const TDadosRescisao& dados);
    // Deletes it in `transacao`, with the stored preview of its month: it was calculated from it.
    void Exclui(Transaction& transacao);
    // The employee's stored termination preview calculation, deleted in `transacao`.
    static void ExcluiCalculoPrevia(Transaction& transacao, int empresa, int colaborador);

private:
    std::optional<TMotivo> LeMotivo(int codPres) const;
    std::vector<TDateTime_VEK> Feriados(const TDateTime_VEK& de, const TDateTime_VEK& ate) const;

    DbContext& db_;
    int empresa_;
    int colaborador_;
    bool previa_;
    TDateTime_VEK admissao_;
    std::optional<TDadosRescisao> carregada_;
    // a run's: what it read of the reasons and holidays
    bool execucao_ = false;
    mutable std::map<int, std::optional<TMotivo>> motivos_;
    // the FGTS balances of the run's current company before a competence, by employee
    struct TSaldosEmpresa {
        int empresa = 0;
        int antes = 0;
        std::map<int, Currency> porColaborador;
    };
    mutable TSaldosEmpresa saldos_;
    std::unique_ptr<TDiasDeFeriado> diasDeFeriado_;
};

}  // namespace pm
