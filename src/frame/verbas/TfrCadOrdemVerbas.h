#pragma once
#include <cstdint>

#include "platform/paycontrols/verbas/TVerbasMGR.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TLabel;
class TListItem;
class TListView;
class TSpeedButton;
class TToolBar;

// "Ordenação das verbas na folha": the print order of the pay items. The 9-character classes of
// earnings and of deductions are dragged into order in their lists (or ordered automatically by
// ranges of the chart), and "Confirma" numbers them: each class, its pay items and the levels
// above it, earnings first.
class TfrCadOrdemVerbas : public TfrSimples_VEK {
public:
    static constexpr const char* kAbandonar = "Deseja abandonar sem gravar as informações?";
    static constexpr const char* kOrganizar = "Deseja fazer a organização automática das verbas?";

    explicit TfrCadOrdemVerbas(TComponent* owner);

    TToolBar* tbPadrao;
    TSpeedButton* spOK;
    TSpeedButton* spCheckTreeView;
    TLabel* lbVerbasProv;
    TListView* lvVerbasProv;
    TLabel* lbverbasDesc;
    TListView* lvverbasDesc;

    void lvVerbasDragOver(TObject* sender, TObject* source, TListItem* item, bool& accept);
    void lvVerbasDragDrop(TObject* sender, TObject* source, TListItem* item);
    void spOKClick(TObject* sender);
    void spCheckTreeViewClick(TObject* sender);

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;
    bool PodeFecharForm() override;

private:
    void CarregaListas();
    // Runs the script in one transaction; false (the orders as they were) when it failed.
    bool Grava(const std::vector<SqlCommand>& script);
    void SelecionaPrimeira();

    TVerbasMGR* script_ = nullptr;
    TVerbasMGR* verbas_ = nullptr;
    TListItem* arrastada_ = nullptr;
    bool alterou_ = false;
};

}  // namespace pm
