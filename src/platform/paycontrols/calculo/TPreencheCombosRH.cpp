/*
 * Turns a verba's origin code into its Portuguese display text by position in a fixed table, with
 * a numbered fallback for codes beyond it. The grid's sort by origin compares these same texts.
 */
#include "platform/paycontrols/calculo/TPreencheCombosRH.h"

#include <array>

namespace pm {

std::string TPreencheCombosRH::GetDescOrigemVerbas(TOrVerba origem) {
    // The position is the numeric value of TOrVerba, so a text inserted in the middle would shift
    // the ones after it: value 8 gives "Cartão ponto". The array size must grow with the list, as
    // unfilled places would hold null pointers.
    static const std::array<const char*, 33> kTextos{
        "Calculada ou digitada no cálculo",
        "Verba sim do sindicato",
        "Verba sim do centro de custo",
        "Verba sim da função",
        "Verba sim da empresa",
        "Verba sim do colaborador",
        "Verba sim da preparação de rescisão",
        "Planilha de lançamentos",
        "Cartão ponto",
        "Planilha de lançamentos com rateio",
        "Verba da empresa",
        "Verba espelho",
        "Faltas",
        "Preparação de situação",
        "Verba sim do terceiro",
        "Planilha de lançamentos de terceiros",
        "Pensão de dependente",
        "Parcelamento",
        "Planilha de lançamentos por valor",
        "Planilha de lançamentos com rateio por valor",
        "Cálculo do adiantamento salarial",
        "Cálculo de férias",
        "Excluída por verba não do sindicato",
        "Excluída por verba não do centro de custo",
        "Excluída por verba não da função",
        "Excluída por verba não da empresa",
        "Excluída por verba não do colaborador",
        "Excluída por verba não da preparação de rescisão",
        "Excluída por verba não do terceiro",
        "Excluída por verba não da situação",
        "Plano de saúde",
        "Reembolso de plano de saúde",
        "Crédito trabalhador",
    };
    const auto indice = static_cast<size_t>(origem);
    // The bound check comes before the access; value 33, one past the last text, gives "Origem
    // 33".
    return indice < kTextos.size() ? kTextos[indice] : "Origem " + std::to_string(indice);
}

}  // namespace pm
