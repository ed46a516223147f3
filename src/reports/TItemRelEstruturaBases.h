#pragma once
#include <string>

namespace pm {

// One line of the bases and amounts of the annual financial sheet: its code, the column of the
// bases selection it reads and its text; FBaseOuImp 1 is an amount of a tax or deposit, 2 a base.
struct TItemRelEstruturaBases {
    int FCodBase = 0;
    std::string FCampo;
    std::string FDescricao;
    int FBaseOuImp = 0;
};

}  // namespace pm
