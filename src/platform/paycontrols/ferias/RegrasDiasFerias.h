#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/paycontrols/ferias/TPerAqui.h"

namespace pm {

// The vacation screen's rules on enjoyment days, abono days and the right, as pure functions of
// Currency day counts (30 days = 300000). The texts are the screen's own; "\r" breaks lines and
// "^" keeps the next letter in capitals.

extern const char* const C_MENSAGEM_REFORMA_TRAB;

// Which edit was left: the enjoyment days (the abono term is then 0) or the abono days.
enum class TSaidaDiasFerias { Gozo, Abono };

// The 2017 split (CLT art. 134, § 1): up to three periods out of 30 days, one of at least 14,
// the others of at least 5. `anteriores` are the enjoyment days of the period's earlier
// vacations. Returns the whole notice (C_MENSAGEM_REFORMA_TRAB + "\r" + motive), or nothing when
// the proposal keeps to the rule; the screen only informs it.
std::optional<std::string> AvisoReformaTrabalhista(TSaidaDiasFerias saida, Currency diasGozo, Currency diasAbono,
                                                   const std::vector<Currency>& anteriores);

// The right against which days and abono are weighed: the fractional right after a collective
// vacation of the period (unless no stored period matched), otherwise its whole days.
Currency DiasDireitoComparados(const TPerAqui& periodo, bool coletivas, bool periodoNovo);
// What that right leaves after `dadosOutras`, the days and abono the period's other vacations
// took; never below zero.
Currency SaldoDiasComparados(const TPerAqui& periodo, bool coletivas, bool periodoNovo, Currency dadosOutras);

// Fractions of a day in enjoyment + abono: only a half day, and only after a collective vacation.
enum class TFracaoDias { Aceita, SomenteMeioDia, NaoPermitida };
TFracaoDias VerificaFracaoDias(Currency diasGozoMaisAbono, bool coletivasAnteriores);
const char* MensagemFracaoDias(TFracaoDias resultado);

// The question when enjoyment (+ abono) exceeds the right; `comAbono` words it for the sum.
std::string PerguntaDiasAcimaDireito(Currency informado, Currency direito, bool comAbono);
// The same told without the question: what refuses the calculation.
std::string MensagemDiasAcimaDireito(Currency informado, Currency direito, bool comAbono);

// The abono proposed when its reference is typed: what the right leaves after the enjoyment
// days (the whole right without them), at most 10 days.
Currency PropoeDiasAbono(std::optional<Currency> direito, Currency diasGozo);

// Abono already given in the acquisition period by another vacation.
struct TAbonoDado {
    int refPagAbono = 0;  // YYYYMM
    Currency dias;
};
// At most 10 days of abono per acquisition period (CLT art. 143): the question listing the
// other vacations' abono when `diasAbono` with them passes 10 days, nothing otherwise.
std::optional<std::string> PerguntaLimiteAbono(Currency diasAbono, const std::vector<TAbonoDado>& outros);

// Days as the messages show them: whole days "30", a fraction "12,5".
std::string FormataDias(Currency dias);

}  // namespace pm
