#pragma once
#include <string>

namespace pm {

// Where a text stops being JSON, as a person finds it in an editor: "linha L, coluna C" (from 1;
// the end of the text counts as one more character). Empty when the text is JSON.
std::string PosicaoErroJson(const std::string& texto);

}  // namespace pm
