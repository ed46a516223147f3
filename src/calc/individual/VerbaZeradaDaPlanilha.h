#pragma once

namespace pm {

class DbContext;
class TComponent;
struct TVerbaCalc;

// A verba of an intermittent call's worksheet that a person zeroes in the calculation grid: asks
// whether only the calculation loses it or the worksheet's entry goes too (deleted at once). False
// when the person cancels and the verba keeps its value; a verba from elsewhere is zeroed unasked.
bool ConfirmaVerbaZeradaDaPlanilha(TComponent& tela, DbContext& db, int codEmp, int codCol, int codContTi,
                                   const TVerbaCalc& verba);

}  // namespace pm
