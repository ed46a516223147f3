#pragma once

namespace pm {

class TComponent;

// The code typed in a master edit of the edit that opened the consult (its owner), taking only
// masters that are plain search edits or, with `folha`, payroll search edits; 0 when none holds one.
int CodigoDoMestre(const TComponent* opener, bool folha);

}  // namespace pm
