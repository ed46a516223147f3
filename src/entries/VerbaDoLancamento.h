#pragma once

namespace pm {

class TForm;
class TEdit_Verba_Search;

// The check of the verba field of the service and contract worksheets when it is left: a
// consigned-loan verba is cleared (it comes from its contract, never typed); with
// `recusaRetencoes` the withholding classes 9.010.0 and 9.010.1 (the engine's own INSS and IRRF)
// are refused; an alimony verba is accepted after the notice that alimony has its own menu. False
// when the verba is not accepted (the focus is back on the field).
bool AceitaVerbaDoLancamento(TForm& tela, TEdit_Verba_Search& verba, bool recusaRetencoes);

}  // namespace pm
