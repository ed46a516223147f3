#pragma once
#include <map>
#include <set>
#include <vector>

#include "platform/paycontrols/ferias/TPerAqui.h"
#include "platform/paycontrols/medias/TCalcPeriodos.h"
#include "platform/paycontrols/medias/TEntradaMedias.h"

namespace pm {

class DbContext;
class Transaction;
class TRHCOLAB_CONTR;

// The one place where variable pay is averaged, for the vacation, 13th-salary, termination,
// leave and accrual engines and for the averages report:
//  - vacation (CLT art. 142): the months of the acquisition period, each item's sum over twelve
//    (§ 6), or over the months of an incomplete period up to the day seen from; a commission
//    employee over the 12 months before the concession (§ 3);
//  - 13th salary (Decreto 57.155/65 art. 2): the variable pay of the months worked in the year up
//    to the month before the payment, over the months worked;
//  - notice (CLT art. 487 § 3): the last 12 months of service, over the months worked;
//  - leaves: the 12 months before the leave, over the months worked; the vacation accrual: the 12
//    months before the accrual month, over twelve; the 13th accrual as the 13th;
//  - overtime (an item with a percentage) is averaged in hours and paid at the current hourly rate
//    with its premium (TST Súmula 347; § 5); a stored amount without hours counts as it is.
// Where the divisor is a number of months, a month counts, and its pay enters the sum, with 15
// days or more of the period in it from the admission on (CLT art. 146 sole paragraph: a fraction
// above 14 days; Lei 4.090/62 art. 1 § 2 and Decreto 57.155/65 art. 1 sole paragraph: 15 days of
// work), and for the months worked with a stored payroll; the other months are shown, not counted.
// Each item's average is its own total over the months, rounded once to cents half up: what the
// averages report prints. The period's average, the one every engine pays, is the sum of those.
class TMedias {
public:
    TCalcPeriodos CalcPeriodos;

    void Clear();
    void SetEntrada(TEntradaMedias entrada) { entrada_ = std::move(entrada); }
    const TEntradaMedias& GetEntrada() const { return entrada_; }
    // The day the averages are seen from: the last day of the competence, or the vacation's start.
    void SetDataReferencia(const TDateTime_VEK& data) { referencia_ = data; }
    void SetListaPeriodosAquisitivos(std::vector<TPerAqui> periodos) { periodos_ = std::move(periodos); }
    void SetListaPeriodosAquisitivosResc(std::vector<TPerAqui> periodos) { periodosResc_ = std::move(periodos); }
    void SetDataRescisao(const TDateTime_VEK& data) { rescisao_ = data; }
    int RefRescisao = 0;
    int AnoComp13 = 0;

    // Builds CalcPeriodos for the kinds asked.
    void Calcula(const std::set<TTipoCalculoPeriodo>& tipos);

    // Every averaged item of the periods, in the pay-item list's order.
    std::vector<int> GetTodasAsVerbas() const;
    const TVerbaMedia* GetVerba(int codigo) const;
    // The items the overtime rates rest on: the salary; none are kept apart.
    std::vector<TVerbaCalc> VerbasBaseHE() const { return {}; }
    std::vector<TVerbaCalc> VerbasBaseHESit() const { return {}; }

    // The hourly base of overtime: the salary in force over the monthly hours, four decimals;
    // `base` other than 0 takes that base in place of the monthly salary.
    Currency GetSalHoraHEMedias(Currency base) const;
    // The rate an overtime item is averaged at: the hourly base (or the item's special hourly
    // salary) with the premium, the night additional for night overtime, four decimals.
    Currency SalHoraHE(const TVerbaMedia& verba) const;

    Currency GetMediaFeriasProporcionais_Resc(int codTipoMedia, bool arredonda) const;
    Currency GetMediaFeriasVencidas_Resc(int codTipoMedia) const;
    Currency GetMediaFeriasDobro_Resc(int codTipoMedia) const;
    Currency GetMedia13Salario_Resc(int codTipoMedia, bool arredonda) const;
    Currency GetMediaAvisoPrevio_Resc(int codTipoMedia) const;
    Currency GetMediaSituacao(TGrupoSituacao grupo) const;

    // The stored normal payrolls of the marked items of `de` to `ate` (YYYYMM), per employee of the
    // company (all when `colaborador` is 0), with the months that have a payroll.
    static std::map<int, TEntradaMedias> LeLancamentos(Transaction& t, int empresa, int colaborador, int de, int ate);
    // The contract's part of the entry: kind, admission, the salary in force and the monthly hours;
    // the night additional at the CLT's 20 % (art. 73), which no register raises yet.
    static void PreencheContrato(TEntradaMedias& e, const TRHCOLAB_CONTR& contrato);
    // The notice's average of a termination on `rescisao` (the last 12 months of service), read
    // from the stored payrolls.
    static Currency MediaAvisoPrevio(DbContext& db, const TRHCOLAB_CONTR& contrato, const TDateTime_VEK& rescisao);
    // The same from the contract's variable pay of the 12 months before the termination's, already
    // read (LeLancamentos of those months): many terminations of one company and month read it once.
    static Currency MediaAvisoPrevio(const TRHCOLAB_CONTR& contrato, const TDateTime_VEK& rescisao, TEntradaMedias lidas);
    // The months LeLancamentos reads for the notice's average of a termination in `mes` (YYYYMM).
    static std::pair<int, int> MesesMediaAvisoPrevio(int mes);

private:
    struct Pedido {
        TTipoCalculoPeriodo tipo;
        int primeiroMes = 0, ultimoMes = 0;
        int divisor = 0;           // 0: the months that count among them
        bool trabalhados = false;  // only a month with a stored payroll counts: the months worked
        TDateTime_VEK inicio{}, fim{};
        TDateTime_VEK contaAte{};  // the last day a month's days are counted to; empty: `fim`
        bool ferias = false;
        int mesesLegais = 12;
    };
    TPeriodo Periodo(const Pedido& p) const;
    void PeriodosFerias(const std::vector<TPerAqui>& lista, TTipoCalculoPeriodo proporcional,
                        TTipoCalculoPeriodo vencido, TTipoCalculoPeriodo dobro, const std::set<TTipoCalculoPeriodo>& tipos);
    Currency SomaDoTipo(TTipoCalculoPeriodo tipo) const;

    TEntradaMedias entrada_;
    TDateTime_VEK referencia_, rescisao_;
    std::vector<TPerAqui> periodos_, periodosResc_;
};

}  // namespace pm
