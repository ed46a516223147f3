#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_Grid_VEK.h"

namespace pm {

class TFieldsContainer;
class TLogEvent;

// A number in Brazilian form with thousands dots and exactly `decimais` decimals, rounded half
// away from zero ("2.428,8100"); "" for null, other values as their text.
std::string FormataNumero(const DbValue& valor, int decimais);

// The bands screens of the IR tables: an entry of the bands of one competence (or reduction)
// with the grid grGridCad of its bands. The grid's menu item "Exclui registro selecionado" (and
// Delete or F3 on the grid) deletes the band selected after a confirmation, writing what it held
// to the audit log, column by column.
class TfrCadFaixasIr_Padrao : public TfrDigitacao_Padrao_Grid_VEK {
public:
    explicit TfrCadFaixasIr_Padrao(TComponent* owner);

    TPopupMenu* pmGridCad;
    TMenuItem* ppiExcluiGridCad;
    TLogEvent* LogEvent;

    void ppiExcluiGridCadClick(TObject* sender);

protected:
    // The container of the band typed in the fields (the rows the grid shows).
    virtual TFieldsContainer& ContainerFaixas() const = 0;
    // Columns of the rows with six decimals.
    void SetColunasIndice(std::vector<std::string> colunas) { colunasIndice_ = std::move(colunas); }

    void FormKeyDown(uint16_t& key, TShiftState shift) override;

private:
    std::vector<std::string> LinhasDoRegistro(int registro) const;
    void MostraDado(const std::string& coluna, const DbValue& valor, std::string& texto) const;

    std::vector<std::string> colunasIndice_;
};

}  // namespace pm
