#pragma once
#include <vector>

namespace pm {

class DbContext;
class TComponent;
class TObject;
class TEdit_Codigo_Padrao;
class TPanel;

// A code edit of a register whose value names a row of another table, with that row's description
// shown in a panel beside it.
struct TCodigoDescrito {
    TEdit_Codigo_Padrao* edit;
    TPanel* painel;
    const char* sql;            // the description (column DESCRICAO) of the code bound to its one parameter
    const char* naoCadastrado;  // the warning of a code that names no row

    // Shows the description of the code typed (none when empty); false when the code names no row.
    bool Mostra(DbContext& db) const;
    // The same, marking the edit and warning the person (from `tela`) when the code names no row.
    bool Confere(const TComponent* tela, DbContext& db) const;

    // The edit `sender`, one of `codigos`, was left: unless upwards, its code is checked and the
    // focus stays on it when it names no row.
    static void Sai(const std::vector<TCodigoDescrito>& codigos, const TObject* sender, const TComponent* tela,
                    DbContext& db);
};

}  // namespace pm
