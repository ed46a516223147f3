#pragma once
#include <string>
#include <string_view>

namespace pm {

class DbValue;
class TfrConsulta_Padrao_VEK;
class TGrid_Padrao_VEK;
class TSpeedButton;
struct TCellStyle;

// The kind column (BDTIPOCODVER) of the verbas consults: the text of the stored index, and earnings
// drawn blue and the rest red. A filter typed on the column goes through the same texts
// (PosicoesDosNomes over TextosVerbaProvDesc).
class TDestaqueProvDesc {
public:
    // The toolbar button spDestacar of the consult, down at first; pressing it repaints the grid.
    static TSpeedButton* AddBotao(TfrConsulta_Padrao_VEK& consulta);
    // Empty for an empty or unknown index.
    static std::string Texto(const DbValue& tipo);
    static bool EhColuna(std::string_view coluna);
    // Colours the row by its kind; the titles and the selected cell keep their own colours.
    static void Colore(const TGrid_Padrao_VEK& grid, int row, TCellStyle& style);
};

}  // namespace pm
