#pragma once
namespace pm {

// Texts and codes the report screens share.
inline constexpr const char* kSemDados = "Não há dados a serem impressos!";
inline constexpr const char* kAliquotaEfetiva =
    "Alíquota efetiva = Valor de desconto de INSS / Base de cálculo INSS * 100";
inline constexpr const char* kDicaCompetencia =
    "Competência do cálculo | F2 - Traz a referência atual / Barra de espaço - Limpa o campo";
inline constexpr int kSistemaFolha = 2;  // the payroll system, owner of the report resources
inline constexpr int kInicioAliquotaEfetiva = 202003;  // the progressive INSS bands

}  // namespace pm
