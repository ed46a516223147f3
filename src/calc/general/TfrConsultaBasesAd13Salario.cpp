/*
 * Captions the bases consult of the 13th-salary advance; loading the lines stays with the base
 * form.
 */
#include "calc/general/TfrConsultaBasesAd13Salario.h"

namespace pm {

TfrConsultaBasesAd13Salario::TfrConsultaBasesAd13Salario(TComponent* owner) : TfrConsultaBasesPadrao(owner) {
    SetCaption("Consulta de bases do adiantamento de 13º salário");
}

}  // namespace pm
