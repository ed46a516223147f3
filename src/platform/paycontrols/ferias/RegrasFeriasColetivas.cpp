#include "platform/paycontrols/ferias/RegrasFeriasColetivas.h"

#include <algorithm>

namespace pm {
namespace {

constexpr int kSegunda = 2;  // GetDiaDaSemana: 1 = Sunday
// A run of days off longer than a year is no calendar: the search stops there.
constexpr int kLimiteBusca = 366;

bool DiaDeSemana(const TDateTime_VEK& dia) {
    const int d = dia.GetDiaDaSemana();
    return d != 1 && d != 7;
}

const char* const kDoisDiasRun =
    "Conforme a Reforma Trabalhista, Lei 13.467/2017, Artigo 134, § 3º "
    "É vedado o início das férias no período de 2 dias que antecede feriado ou dia de repouso semanal remunerado";

}  // namespace

const char* const C_AVISO_DOIS_DIAS_TELA =
    "Atenção!\r^Conforme a Reforma Trabalhista, Lei 13.467/2017, Artigo 134, § 3º ^É vedado o início das férias no "
    "período de dois dias que antecede feriado ou dia de repouso semanal remunerado.";
const char* const C_REFORMA_ART134_P1 =
    "Conforme a Reforma Trabalhista, Lei 13.467/2017, Artigo 134, § 1º As férias poderão ser usufruídas em até 3 "
    "períodos, um deles não poderá ser inferior a 14 dias corridos e os demais não poderão ser inferiores a 5 dias "
    "corridos. ";

TDateTime_VEK DiaUtilAntes(const TDateTime_VEK& dia, int dias, const TPerguntaDia& feriado) {
    TDateTime_VEK d = dia;
    for (int contados = 0, passos = 0; contados < dias && passos < kLimiteBusca; ++passos) {
        d = d.AddDays(-1);
        if (DiaDeSemana(d) && !(feriado && feriado(d))) ++contados;
    }
    return d;
}

TDateTime_VEK DataPagamentoInicialColetivas(const TDateTime_VEK& inicio) { return DiaUtilAntes(inicio, 2); }

TDateTime_VEK PropoeDataPagamentoColetivas(const TDateTime_VEK& inicio, const TPerguntaDia& feriadoEmpresa) {
    const TDateTime_VEK de = inicio.GetDiaDaSemana() == kSegunda ? inicio.AddDays(1) : inicio;
    return DiaUtilAntes(de, 2, feriadoEmpresa);
}

TVerificacaoInicioColetivas VerificaInicioColetivas(const TDateTime_VEK& inicio, const TPerguntaDia& descanso,
                                                    const TPerguntaDia& feriado, const TPerguntaDia& diaUtil) {
    TVerificacaoInicioColetivas v;
    // A rest day is told by its own box and answers no; a holiday answers yes.
    auto testa = [&](const TDateTime_VEK& dia) {
        if (descanso(dia)) {
            ++v.avisos;
            return false;
        }
        return feriado(dia);
    };
    if (testa(inicio.AddDays(1)) || testa(inicio.AddDays(2))) ++v.avisos;
    if (!testa(inicio)) return v;
    v.feriado = true;
    TDateTime_VEK anterior = inicio.AddDays(-1), seguinte = inicio.AddDays(1);
    for (int i = 0; i < kLimiteBusca && !diaUtil(anterior); ++i) anterior = anterior.AddDays(-1);
    for (int i = 0; i < kLimiteBusca && !diaUtil(seguinte); ++i) seguinte = seguinte.AddDays(1);
    v.diaUtilAnterior = anterior;
    v.diaUtilSeguinte = seguinte;
    return v;
}

std::optional<TRegraParcelamento> RegraParcelamentoColetivas(Currency dias, const std::vector<Currency>& concedidos) {
    const Currency cinco = Currency::FromInteger(5), quatorze = Currency::FromInteger(14);
    const size_t n = concedidos.size();
    // Three periods are all the law allows (art. 134, § 1, and a collective vacation only two a
    // year, art. 139, § 1): a fourth is no vacation given, whatever its days.
    if (n > 2)
        return TRegraParcelamento{" já possui três períodos de gozo; as férias coletivas seriam o quarto e não foram "
                                  "calculadas.",
                                  true};
    if (dias < cinco) return TRegraParcelamento{" ficou com período de gozo inferior a cinco dias."};
    if (n == 2) return TRegraParcelamento{" já possui dois períodos de gozo, sendo este o terceiro."};
    Currency soma;
    for (const Currency& c : concedidos) soma += c;
    // A period of exactly 14 days is the one of at least 14.
    const bool grande = dias >= quatorze ||
                        std::any_of(concedidos.begin(), concedidos.end(), [&](const Currency& c) { return c >= quatorze; });
    const Currency resto = Currency::FromInteger(30) - (soma + dias);
    if (grande) {
        if (resto.Sign() > 0 && resto < cinco) return TRegraParcelamento{" ficou com saldo inferior a cinco dias."};
        return std::nullopt;
    }
    if (resto < quatorze) return TRegraParcelamento{" não possui período de gozo igual ou superior a quatorze dias."};
    return std::nullopt;
}

std::string NotaParcelamentoColetivas(const std::string& quem, const std::string& iniPerAquis,
                                      const std::string& fimPerAquis, const std::string& regra) {
    return quem + ". " + "O período aquisitivo " + iniPerAquis + " até " + fimPerAquis + regra + " " + C_REFORMA_ART134_P1;
}

std::vector<std::string> NotasDoisDiasColetivas(const std::string& quem, const TDateTime_VEK& inicio,
                                                const std::function<std::optional<bool>(const TDateTime_VEK&)>& descanso,
                                                const TPerguntaDia& feriado) {
    std::vector<std::string> notas;
    bool avisaSemHorario = true;
    auto testa = [&](const TDateTime_VEK& dia) {
        const std::optional<bool> repouso = descanso(dia);
        if (!repouso) {
            if (avisaSemHorario) notas.push_back(quem + ". Colaborador não possui quadro de horário. " + kDoisDiasRun);
            avisaSemHorario = false;
            return false;
        }
        return *repouso || feriado(dia);
    };
    if (testa(inicio.AddDays(1)) || testa(inicio.AddDays(2)))
        notas.push_back(quem + ". " + kDoisDiasRun + ".");
    return notas;
}

}  // namespace pm
