#pragma once
#include <string>

namespace pm {

class TComponent;
class TFieldsContainer;
class TForm;
class TGrid_Padrao_VEK;

// What the two consults of the GPS compensation entries share.
namespace consulta_compensacao_gps {

// The entry columns: the detailed consult adds what is still to compensate.
void Colunas(TFieldsContainer& container, bool detalhada);
// The company of the entry screen the consult was opened from (its key's master edit), or 0.
int EmpresaDaTela(const TComponent* owner);
// "Contabilização": the postings of the entry on the grid's row.
void AbreContabilizacao(TForm& tela, const TGrid_Padrao_VEK& grade, int registro);
// The lock message for deleting the entry on the grid's row (empty when it may go).
std::string Bloqueio(TForm& tela, const TGrid_Padrao_VEK& grade, int registro);

}  // namespace consulta_compensacao_gps
}  // namespace pm
