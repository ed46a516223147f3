#pragma once

namespace pm {

class TGrid_Padrao_VEK;

// The grid shows the role of a one-third vacation relation (BDTIPOCODVERREL, its ordinal as
// text) by the role's text, which its filter then finds as the person reads it.
void MostraTipo13Ferias(TGrid_Padrao_VEK& grid);

}  // namespace pm
