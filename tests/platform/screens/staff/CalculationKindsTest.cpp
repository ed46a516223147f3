/*
 * Checks the two numberings of calculation kinds, the combo's and the checklist's, which give
 * different meanings to the same number. The controls are created without an owner or a form and
 * asked directly for their items, codes and selection. The last test compares the text lookups of
 * both numberings side by side. A code must therefore travel with the knowledge of which list it
 * came from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screens/staff/TCheckListBox_TipoCalculo_RH.h"
#include "platform/screens/staff/TComboBox_TipoCalculos_RH.h"
#include "platform/screens/staff/TPreencheCombosRH.h"
#include "platform/ui/TStrings.h"
#include "platform/staff/contract/TTipoCalculoRH.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

// The position in the list is not the code: no item has code 3, so "13º salário" at index 3
// answers 4 and the last item, index 7, answers 8.
TEST(CalculationKinds, TheComboListsItsKindsWithTheSuitesCodes) {
    TComboBox_TipoCalculos_RH combo(nullptr);
    EXPECT_THAT(combo.Items().ToVector(),
                ElementsAre("Todos", "Folha normal", "Férias", "13º salário", "Complemento 13º salário",
                            "Adiantamento salarial", "Folha complementar", "Folha avulsa"));
    std::vector<int> codigos;
    for (int i = 0; i < combo.Items().Count(); ++i) {
        combo.SetItemIndex(i);
        codigos.push_back(combo.GetTipoComboCalc());
    }
    EXPECT_THAT(codigos, ElementsAre(0, 1, 2, 4, 5, 6, 7, 8));

    // This takes a code, not an index. Code 8 selects the item at index 7.
    combo.SetIndexTipo(kTipoCalculoFolhaAvulsa);
    EXPECT_EQ(combo.Text(), "Folha avulsa");
    // A code outside the list clears the selection instead of keeping the previous one, and the
    // combo then answers -1.
    combo.SetIndexTipo(3);  // the 13th-salary advance is not a kind of this combo
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.GetTipoComboCalc(), -1);
}

TEST(CalculationKinds, TheChecklistTicksAndAnswersItsOwnCodes) {
    TCheckListBox_TipoCalculo_RH lista(nullptr);
    EXPECT_EQ(lista.Columns(), 2);
    EXPECT_THAT(lista.Items().ToVector(),
                ElementsAre("Folha normal", "Folha complementar", "Serviços", "Férias", "Adiantamento salarial",
                            "13º salário", "Folha avulsa", "RRA", "Aluguel"));
    // The text is looked up first because GetTipo takes a position in the list, and positions and
    // codes part ways here too: "RRA" is the eighth item but has code 15.
    EXPECT_EQ(lista.GetTipo(lista.Items().IndexOf("Folha avulsa")), kTipoCheckListFolhaAvulsa);

    // The reduction's default kinds are every kind but the 13th salary; an unknown code is ignored.
    lista.SetTiposMarcados({0, 1, 2, 3, 4, 6, 15, 16, 11});
    std::vector<std::string> marcados;
    for (int i = 0; i < lista.Items().Count(); ++i)
        if (lista.Checked(i)) marcados.push_back(lista.Items()[i]);
    EXPECT_THAT(marcados, ElementsAre("Folha normal", "Folha complementar", "Serviços", "Férias", "Adiantamento salarial",
                                      "Folha avulsa", "RRA", "Aluguel"));
    EXPECT_THAT(lista.GetTiposMarcados(), ElementsAre(0, 1, 2, 3, 4, 6, 15, 16));
    // Setting the ticks replaces the earlier ones; nothing from the eight kinds above remains.
    lista.SetTiposMarcados({5});
    EXPECT_THAT(lista.GetTiposMarcados(), ElementsAre(5));
    EXPECT_EQ(lista.IndexOfTipo(9), -1);
}

TEST(CalculationKinds, TextsOfTheCodesForGridsAndFilters) {
    TStrings lista;
    TPreencheCombosRH::SetListaTipo(lista);
    struct Caso {
        int tipo;
        const char* combo;
        const char* checkList;
    };
    // Code 1 is "Folha normal" in one numbering and "Folha complementar" in the other. A code that
    // a numbering lacks gives an empty text, as 8 does for the checklist and 15 for the combo; -1,
    // the combo's answer without a selection, is empty in both.
    for (const Caso& c : std::vector<Caso>{{0, "Todos", "Folha normal"},
                                           {1, "Folha normal", "Folha complementar"},
                                           {5, "Complemento 13º salário", "13º salário"},
                                           {8, "Folha avulsa", ""},
                                           {15, "", "RRA"},
                                           {-1, "", ""}}) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(TPreencheCombosRH::GetDescTipo(lista, c.tipo), c.combo);
        EXPECT_EQ(TPreencheCombosRH::GetDescTipoFolhaCheckList(c.tipo), c.checkList);
    }
}

}  // namespace
}  // namespace pm
