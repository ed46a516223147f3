#pragma once
#include "platform/core/Currency.h"

namespace pm {

// One calculated 13th-salary advance.
struct TResultadoAd13Salario {
    int avos = 0;
    Currency percentual;
    Currency mediaVariaveis;  // monthly average of the variable pay
    // What the advance comes to in this month before the year's earlier advances: salary and
    // average, each x percentage x twelfths / 12.
    Currency salario;
    Currency medias;
    Currency pagoNoAno;  // the year's other advances (their own and with the vacation), deducted
    Currency adiantamento;  // what is paid now: the FGTS base and the net
    Currency baseFgts;
    Currency fgts;
    Currency liquido;
};

}  // namespace pm
