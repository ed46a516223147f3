#pragma once

namespace pm {

class TfrSimples_VEK;
class TEdit_Codigo_Padrao;

// The check of a verba chosen by hand in an entry screen's verba field, when it is left forwards:
// a consigned-loan verba (its loans' contracts give it) is cleared and refocused, with Abort; an
// alimony verba is accepted after the notice that alimony is entered in its own menu.
void ConfereVerbaDigitada(TfrSimples_VEK& tela, TEdit_Codigo_Padrao& verba);

}  // namespace pm
