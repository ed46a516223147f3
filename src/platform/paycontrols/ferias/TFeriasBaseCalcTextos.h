#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

// The calculation base of a vacation as text rows "code_description_value": the first row the
// salary base, the others the verbas averaged into it. The value is written with four decimals and
// a decimal comma, without thousands separators ("2500,0000"), whatever the workstation's format.
struct TFeriasBaseCalcTextos {
    std::vector<std::string> linhas;

    static std::string Texto(int codigo, std::string_view descricao, Currency valor);

    struct TLinha {
        int codigo = 0;
        std::string descricao;
        Currency valor;
    };
    // The code is the text before the first underscore, the value the text after the last one, the
    // description what lies between (it may hold underscores of its own). A text without the three
    // fields leaves the missing ones empty; a value not written as the engine writes it throws
    // EConvertError with the row.
    static TLinha Le(std::string_view texto);
};

// A verba the vacation's calculation fixed by hand, and its salary base, when set: each replaces
// only its own line of the base.
struct TGlobaisBaseFerias {
    Currency FValSalBase;
    int FCodVerba = 0;
    std::string FDescVerba;
    Currency FValVerba;
};

}  // namespace pm
