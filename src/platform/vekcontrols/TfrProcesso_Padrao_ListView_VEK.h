#pragma once
#include <string>
#include <vector>

#include "platform/ui/TListView.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"

namespace pm {

class TDAOFactory;

// The process form over a list: the rows a manager holds, shown in lvDados one column per column
// of the rows (the column's caption names it), which the screen changes in memory (rows added,
// rows removed) until its OK stores them. spCancelar closes without storing.
class TfrProcesso_Padrao_ListView_VEK : public TfrProcesso_Padrao_VEK {
public:
    explicit TfrProcesso_Padrao_ListView_VEK(TComponent* owner);

    TListView* lvDados;
    TSpeedButton* spCancelar;

    // The manager whose rows lvDados shows, under `colunas` (each caption is a column of its rows).
    void SetDataSet(TDAOFactory& dao, std::vector<TListColumn> colunas);
    TDAOFactory* DataSet() const { return dataSet_; }
    // The list again from the manager's rows, the item `selecionado` selected (the last one when
    // it is beyond them; none when -1 or there are no rows).
    void AtualizaLista(int selecionado);
    // The manager on the row that list item `item` shows.
    void PosicionaDataSet(int item);

    // Runs the process as spOK does, for a caller that drives the screen.
    virtual bool ExecutaAlgumProcesso();

    void spCancelarClick(TObject* sender);

protected:
    // Where the focus goes when the screen shows: the list.
    virtual void PosicionaFocus();
    void FormShow() override;

private:
    TDAOFactory* dataSet_ = nullptr;
};

}  // namespace pm
