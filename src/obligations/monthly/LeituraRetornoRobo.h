#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Currency.h"

namespace pm {

class TJsonOrdenado;

// What the two answer readers of the browser robot share.
namespace LeituraRetornoRobo {

using TMensagem = std::function<void(const std::string&)>;

// A whole number written as text (or as a JSON number); `seNaoNumero` when it is none.
int Inteiro(const TJsonOrdenado* valor, int seNaoNumero);
// Money in the files' convention (ReadFileAmount: comma decimals, point thousands; empty is 0);
// EConvertError naming the member for anything else.
Currency Dinheiro(const TJsonOrdenado* valor, const char* membro);
// "EXCPT.VEK" in `pasta` (created with its parents), holding the one line `texto`.
void GravaExcecao(const std::filesystem::path& pasta, const std::string& texto);

}  // namespace LeituraRetornoRobo

}  // namespace pm
