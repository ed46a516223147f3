#pragma once
#include <tuple>

namespace pm {

class TEdit_Codigo_Search_VEK;
class TForm;
class TLabel;
class TWinControl;

// The employee filters of the payroll screens, each a label and a search edit over its register
// on `parent`: union (lbCODSINTRAB, edCODSINTRAB), class (lbCODCLA, edCODCLA), function
// (lbCODTFUC, edCODTFUC) and cost centre (lbCODTPCC, edCODTPCC), in that order.
std::tuple<TLabel*, TEdit_Codigo_Search_VEK*, TLabel*, TEdit_Codigo_Search_VEK*, TLabel*, TEdit_Codigo_Search_VEK*, TLabel*,
           TEdit_Codigo_Search_VEK*>
AddFiltrosColaborador(TForm& form, TWinControl* parent = nullptr);

}  // namespace pm
