#pragma once

namespace pm {

class TComponent;
class TValoresTransportadosMGR;

// Selects in `dao` what the consult's owner (the control it was opened from) shows:
//  - an employee edit (HR code kinds 15 to 17) with its company edit: the employees and companies
//    typed there (a multi-selection lists several), at the workstation's competence, from the
//    normal payroll;
//  - a calculation grid: its employee, competence and calculation type;
//  - anything else: nothing (the list stays empty).
void SelecionaPeloDono(TValoresTransportadosMGR& dao, const TComponent* owner, int competenciaEstacao);

}  // namespace pm
