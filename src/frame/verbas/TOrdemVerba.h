#pragma once
#include <string>

#include "platform/ui/TObject.h"

namespace pm {

// A row of the print-order lists: the pay item (a 9-character class of the chart), the order it
// was read with, and whether it moved.
class TOrdemVerba : public TObject {
public:
    TOrdemVerba(int verba, int ordem, std::string classe) : FVerba(verba), FOrdem(ordem), FClass(std::move(classe)) {}

    int FVerba = 0;
    int FOrdem = 0;
    std::string FClass;
    bool FAlterou = false;
};

}  // namespace pm
