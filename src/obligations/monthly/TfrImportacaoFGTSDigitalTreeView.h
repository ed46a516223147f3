#pragma once
#include <memory>
#include <vector>

#include "obligations/monthly/TRelatorio.h"
#include "platform/vekcontrols/TfrImportacao_Padrao_TreeView_VEK.h"

namespace pm {

class TConsultaGrupoDAO;
class TStringGrid;

// "Comparativo FGTS ^Digital": the tree of companies and establishments of a comparison beside
// the rows of the node selected, under a fixed header of the establishment; differences in red,
// workers the payroll does not know in blue. Opened with [the comparison model, ...].
class TfrImportacaoFGTSDigitalTreeView : public TfrImportacao_Padrao_TreeView_VEK {
public:
    explicit TfrImportacaoFGTSDigitalTreeView(TComponent* owner);

    // Told when the screen is opened without a comparison (from the menu, say).
    static constexpr const char* kSemComparativo =
        "Gere o comparativo pela tela \"Comparativo FGTS Digital\", com a competência e as empresas.";

    TStringGrid* GridCab;

    void SetListaObj(const TListaObj& lista) override;
    // The rows of the node selected, and the header of its company or establishment.
    void AtualizaGrid();
    void CarregarCab(int tipo);
    int Node() const { return fNode; }
    const fgtsdigital::TRelatorio* Relatorio() const { return wRelatorio; }
    // The node's rows as the grid lists them.
    const std::vector<fgtsdigital::TLinhaRelatorio>& Linhas() const { return linhas_; }
    // The 32 highlight rules of the printed report: condition and style per combination of flags.
    struct TRegraDestaque {
        std::string condicao;
        bool fundoClaro = false, negrito = false, azul = false, vermelho = false, fundoTotal = false;
    };
    static std::vector<TRegraDestaque> AddHighlight();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool PodeFecharForm() override;
    void setGroupSQL(TTreeNode* node) override;

private:
    void grGridDrawCell(TObject* sender, int col, int row, TCellStyle& style);

    // The opener keeps the model as long as this screen is open.
    fgtsdigital::TRelatorio* wRelatorio = nullptr;
    int fNode = 0;
    std::vector<fgtsdigital::TNoRelatorio> arvore_;
    std::vector<fgtsdigital::TLinhaRelatorio> linhas_;
    TConsultaGrupoDAO* FImportacaoColDAO = nullptr;
};

}  // namespace pm
