#pragma once

namespace pm {

class TComponent;

// The company and contributor typed in the master edits (edCODEMP, edCODTER) of the code edit that
// opened a services consult; -1 for each not typed, which the consult's selection takes as none.
struct TEmpresaTerceiro {
    int empresa = -1;
    int terceiro = -1;
};
TEmpresaTerceiro EmpresaTerceiroDoChamador(const TComponent* chamador);

}  // namespace pm
