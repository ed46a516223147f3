#include "platform/paycontrols/ferias/RegrasDiasFerias.h"

#include <algorithm>

#include <fmt/format.h>

namespace pm {

const char* const C_MENSAGEM_REFORMA_TRAB =
    "Atenção! \r^Conforme a Reforma Trabalhista, Lei 13.467/2017, Artigo 134, § 1º ^Desde que haja concordância do "
    "empregado, as férias poderão ser usufruídas em até três períodos, sendo que um deles não poderá ser inferior a "
    "quatorze dias corridos e os demais não poderão ser inferiores a cinco dias corridos, cada um. ";

namespace {

const Currency k5 = Currency::FromInteger(5);
const Currency k10 = Currency::FromInteger(10);
const Currency k14 = Currency::FromInteger(14);
const Currency k30 = Currency::FromInteger(30);

const char* const kInferiorCinco = "^Esse período aquisitivo ficará com período de gozo inferior a cinco dias.";
const char* const kSaldoInferiorCinco = "^Esse período aquisitivo ficará com saldo inferior a cinco dias.";
const char* const kSemQuatorze =
    "^Esse período aquisitivo não possui período de gozo igual ou superior a quatorze dias.";
const char* const kTerceiro = "^Esse período aquisitivo já possui dois períodos de gozo, sendo este o terceiro.";

const char* MotivoReforma(TSaidaDiasFerias saida, Currency f, Currency a, const std::vector<Currency>& anteriores) {
    const Currency primeiro = saida == TSaidaDiasFerias::Gozo ? f : a;
    if (primeiro < k5) return kInferiorCinco;
    if (saida == TSaidaDiasFerias::Gozo) a = Currency::Zero();
    Currency u;
    for (const Currency& d : anteriores) u += d;
    const bool h14 = f >= k14 || a >= k14 ||
                     std::any_of(anteriores.begin(), anteriores.end(), [](const Currency& d) { return d >= k14; });
    switch (anteriores.size()) {
        case 0: {
            const Currency resto = k30 - (a + f);
            if (h14) return resto.Sign() > 0 && resto < k5 ? kSaldoInferiorCinco : nullptr;
            return resto < k14 ? kSemQuatorze : nullptr;
        }
        case 1: {
            if (!h14) return k30 - (u + a + f) < k14 ? kSemQuatorze : nullptr;
            const Currency usado = saida == TSaidaDiasFerias::Gozo ? u + f : u + a;
            const bool abonoSemGozo = saida == TSaidaDiasFerias::Gozo || f.IsZero();
            return abonoSemGozo && k30 - usado < k5 && usado < k30 ? kSaldoInferiorCinco : nullptr;
        }
        case 2:
            return (k30 - (u + a + f)).Sign() > 0 ? kTerceiro : nullptr;
        default:
            return nullptr;
    }
}

}  // namespace

std::optional<std::string> AvisoReformaTrabalhista(TSaidaDiasFerias saida, Currency diasGozo, Currency diasAbono,
                                                   const std::vector<Currency>& anteriores) {
    const char* motivo = MotivoReforma(saida, diasGozo, diasAbono, anteriores);
    if (!motivo) return std::nullopt;
    return std::string(C_MENSAGEM_REFORMA_TRAB) + "\r" + motivo;
}

Currency DiasDireitoComparados(const TPerAqui& periodo, bool coletivas, bool periodoNovo) {
    if (coletivas && !periodoNovo) return periodo.FDiasDireitoFerPeriodo;
    return Currency::FromInteger(periodo.FDiasDireitoFerPeriodo_Int);
}

Currency SaldoDiasComparados(const TPerAqui& periodo, bool coletivas, bool periodoNovo, Currency dadosOutras) {
    return std::max(Currency(), DiasDireitoComparados(periodo, coletivas, periodoNovo) - dadosOutras);
}

TFracaoDias VerificaFracaoDias(Currency diasGozoMaisAbono, bool coletivasAnteriores) {
    const int64_t fracao = diasGozoMaisAbono.Raw() % Currency::kScale;
    if (fracao == 0) return TFracaoDias::Aceita;
    if (!coletivasAnteriores) return TFracaoDias::NaoPermitida;
    return fracao == Currency::kScale / 2 ? TFracaoDias::Aceita : TFracaoDias::SomenteMeioDia;
}

const char* MensagemFracaoDias(TFracaoDias resultado) {
    switch (resultado) {
        case TFracaoDias::SomenteMeioDia:
            return "É permitido somente a fração de meio dia (0.5) em caso de férias coletivas calculadas "
                   "anteriormente.";
        case TFracaoDias::NaoPermitida:
            return "Não é permitida a utilização de fração de dias para esse cálculo de férias.";
        case TFracaoDias::Aceita:
            break;
    }
    return "";
}

std::string MensagemDiasAcimaDireito(Currency informado, Currency direito, bool comAbono) {
    if (comAbono)
        return "A quantidade de dias de férias + abono pecuniário informado é maior que a quantidade de dias de "
               "férias que o colaborador tem direito:\r^- Informado : " +
               FormataDias(informado) + "\r^- Direito: " + FormataDias(direito);
    return "A quantidade de dias de férias informado é maior que a quantidade de dias de férias que o colaborador "
           "tem direito:\r- ^Informado : " +
           FormataDias(informado) + "\r- ^Direito: " + FormataDias(direito);
}

std::string PerguntaDiasAcimaDireito(Currency informado, Currency direito, bool comAbono) {
    return MensagemDiasAcimaDireito(informado, direito, comAbono) +
           (comAbono ? "\r^Deseja corrigir a quantidade de dias de férias + abono pecuniário informada?"
                     : "\r^Deseja corrigir a quantidade de dias de férias informada?");
}

Currency PropoeDiasAbono(std::optional<Currency> direito, Currency diasGozo) {
    if (!direito) return Currency::Zero();
    Currency q = *direito;
    if (!diasGozo.IsZero()) {
        q = *direito - diasGozo;
        if (q.Sign() <= 0) q = Currency::Zero();
    }
    return std::min(q, k10);
}

std::optional<std::string> PerguntaLimiteAbono(Currency diasAbono, const std::vector<TAbonoDado>& outros) {
    std::string linhas;
    Currency soma;
    for (const TAbonoDado& o : outros) {
        if (o.dias.Sign() <= 0) continue;
        if (!linhas.empty()) linhas += "\r";
        linhas += fmt::format("- ^Referência abono: {:02}/{:04}. ^Quantidade de dias: {}", o.refPagAbono % 100,
                              o.refPagAbono / 100, FormataDias(o.dias));
        soma += o.dias;
    }
    if (diasAbono + soma <= k10) return std::nullopt;
    return "O colaborador não pode ter mais do que 10 dias de abono para o mesmo período aquisitivo:\r" + linhas +
           "\r^Deseja corrigir a quantidade de dias de abono informada?";
}

std::string FormataDias(Currency dias) {
    std::string texto = dias.ToString(4, false);
    while (texto.back() == '0') texto.pop_back();
    if (texto.back() == ',') texto.pop_back();
    return texto;
}

}  // namespace pm
