#pragma once
#include <optional>
#include <string>

#include "platform/core/Currency.h"

namespace pm {

// One line of the termination receipt: a numbered field (a group's line, a pay item's own line
// in the itemised fields, or a blank, total or net line the layout adds).
struct TLinhaReciboRescisao {
    int BDCODEMP = 0, BDCODCOL = 0;
    int BDCHAVECONF = 0;  // the group; 1000000 + n on the lines the layout adds
    int BDCODVER = 0;     // the pay item on an itemised line, else 0
    std::string BDCLASSIFICACAO;
    Currency BDORDEMCLASS;  // the field as a number: 100 and above is a deduction
    std::string BDTIPOVERBA;
    std::string BDDESCRICAO;
    bool BDIMPZERADO = false;  // printed even when zero
    std::string BDCOMPLEMENTO;
    Currency BDVALOR;
    std::optional<int> BDCODTIPOVER;
    bool BDDESTACATOTAL = false;
    std::string BDORCLA;  // the field as a text that sorts (the 1057 layout's order)
};

}  // namespace pm
