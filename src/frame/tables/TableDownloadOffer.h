#pragma once
#include <string>

namespace pm {

class TComponent;
class TForm;

// What the table screens hand to the download of official tables ("TfrProcessoImportacaoTabelas"):
// the kind of table, and for the tables that have one, its code.
enum class TTabelaImportacao { Inss = 1, Ir = 2, SalarioFamilia = 3, SalarioMinimo = 4, Selic = 5, IrReducao = 6 };

// Asked when a table screen starts a new competence: true when the person would rather fetch it
// from the maker's site than type it.
bool OfereceBuscaTabelas(const TComponent& tela);

// Opens the download with the kind (and code) already chosen; the open screen, or nullptr when it
// did not open (the loader told the person why).
TForm* AbreImportacaoTabelas(TComponent* tela, TTabelaImportacao tabela, const std::string& codigo = {});

}  // namespace pm
