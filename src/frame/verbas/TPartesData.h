#pragma once

namespace pm {

class TEdit_Codigo_Padrao;

// A date of a standing verba typed as three part edits (day, month, year; a part left empty is
// 0): 0/05/2026 is May 2026, 0/0/0 no date at all.
struct TPartesData {
    TEdit_Codigo_Padrao* dia;
    TEdit_Codigo_Padrao* mes;
    TEdit_Codigo_Padrao* ano;
    const char* nome;  // "inicial", "final": how the messages name it

    // YYYYMMDD with the parts not typed at the lowest (a start) or the highest (an end) they can
    // be, as the engines read them.
    int Limite(bool fim) const;
};

}  // namespace pm
