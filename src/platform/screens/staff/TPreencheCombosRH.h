#pragma once
#include <string>
#include <string_view>

#include "platform/staff/registers/TTipo_1_3_Ferias.h"

namespace pm {

class TStrings;

// Texts of the HR enumerations for lists, grids and filters.
struct TPreencheCombosRH {
    // The combo's kind texts, in its order, each carrying its code (a TInteger_VEK).
    static void SetListaTipo(TStrings& lista);
    // Appends the checklist's kind texts, in its order, each carrying its code (a TInteger_VEK).
    static void AddListaTipoCheckList(TStrings& lista);
    // The code an item of a list built here carries; -1 for an index out of the list or an item
    // without a code.
    static int GetCodigo(const TStrings& lista, int index);
    // The first item carrying a code, -1 when none does.
    static int IndexOfCodigo(const TStrings& lista, int tipo);
    // The text of a combo code in a list built by SetListaTipo; "" when it has none.
    static std::string GetDescTipo(const TStrings& lista, int tipo);
    // The texts of the roles of the one-third vacation check, in ordinal order, each carrying its
    // ordinal (a TInteger_VEK).
    static void SetListaTipo(TStrings& lista, TTipo_1_3_Ferias);
    // The text of a stored role (its ordinal as text); a text that is no ordinal reads as 0.
    static std::string GetDescTipo_1_3_Ferias(std::string_view ordinal);
    // The text of a checklist code; "" when the checklist has no such code.
    static std::string GetDescTipoFolhaCheckList(int tipo);
};

}  // namespace pm
