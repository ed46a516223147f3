#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbValue.h"

namespace pm {

// A kind the SEFIP tables keep by its code and the screens show by its name.
struct TTextoSefip {
    int codigo;
    const char* texto;
};

inline constexpr TTextoSefip kModalidadesSefip[] = {
    {0, "0 - Recolhimento ao FGTS e declaração a previdência"},
    {1, "1 - Declaração ao FGTS e à previdência"},
    {7, "7 - Retificação de recolhimento ao FGTS e à previdência"},
    {8, "8 - Retificação de declaração ao FGTS e à previdência"},
    {9, "9 - Confirmação de informações anteriores"},
};
inline constexpr TTextoSefip kTiposExportacaoSefip[] = {{0, "Original"}, {1, "Complementar"}};
// the deposit and the INSS indicator are stored as the place of the choice in the export screen's list
inline constexpr TTextoSefip kDepositosSefip[] = {{0, "1 - Normal"}, {1, "2 - Em atraso"}};
inline constexpr TTextoSefip kRecolhimentosINSSSefip[] = {{0, "1 - Normal"}, {1, "2 - Em atraso"}, {2, "3 - Não gera GPS"}};
inline constexpr TTextoSefip kTiposSefipSemMovimento[] = {{0, "Normal"}, {1, "13º salário"}};

// The name of a stored code; a blank value (the modality 0 is stored empty) is the list's first.
std::string TextoSefip(std::span<const TTextoSefip> lista, const DbValue& valor);
// The codes whose names contain the text typed, case and accents aside.
std::vector<int64_t> CodigosSefip(std::span<const TTextoSefip> lista, std::string_view texto);

}  // namespace pm
