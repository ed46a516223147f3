#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/calculo/TListaVerbasGrid.h"
#include "platform/paycontrols/calculo/TVerbasCalc.h"
#include "platform/ui/TStringGrid.h"

namespace pm {

// The verbas grid of the calculation screens: one row per verba of the calculation shown (code,
// description, auxiliary reference, reference, earnings, deductions). A person may change the
// references and the value of a verba, typing as in a spreadsheet, and type a new verba's code on
// the empty last row; the grid then marks the calculation changed (FAlterouCalculo) until it is
// shown again. Ctrl+Shift+Delete takes the selected verba out, once the person confirms. F5 asks the
// screen to recalculate with the verbas as edited, Ctrl+F5 to calculate the month again from its
// data; neither while recalculation is forbidden (setPodeCalcular(false)).
class TStringGrid_Calculo : public TStringGrid {
public:
    enum Coluna { colMarca, colCodigo, colDescricao, colRefAux, colReferencia, colProvento, colDesconto, kColunas };

    explicit TStringGrid_Calculo(TComponent* owner);

    // What the calculation shown is about, written by the screen before the grid is entered.
    int FEmpresa = 0;
    int FColaborador = 0;
    int FRefCalculo = 0;  // YYYYMM
    int FTipoCalculo = 0;  // of KPX_BASE_TCALCTIPO: 1 normal payroll
    TDateTime_VEK FDataPagamento;
    int FCodCont = 0;
    bool FAlterouCalculo = false;

    // Shows the verbas of a calculation (FAlterouCalculo cleared).
    void MostraVerbas(const TVerbasCalc& verbas);
    void Limpa();
    // The verbas as the grid holds them now, edits included.
    TListaVerbasGrid GetListaVerbas() const;
    int QuantidadeVerbas() const { return static_cast<int>(verbas_.size()); }

    void setPodeCalcular(bool pode) { podeCalcular_ = pode; }
    bool PodeCalcular() const { return podeCalcular_; }
    // Recalculates with the verbas as edited (F5); the calculation again from the month's data (Ctrl+F5).
    void ExecuteF5();
    void ExecuteCtrlF5();

    // How each verba came about (the engine's detail, or the stored one), by verba code; a row's
    // detail is the one of its code.
    void SetListaVerbasGridDetalhe(std::map<int, std::string> detalhes) { detalhes_ = std::move(detalhes); }
    std::string Detalhe(int row) const;
    // The verbas the engine keeps outside the grid, for the screens the grid opens.
    void SetListaVerbasNao(const TVerbasCalc& verbas) { verbasNao_ = verbas; }
    const TVerbasCalc& ListaVerbasNao() const { return verbasNao_; }

    // The verba of a code typed on the empty last row, as the grid shows it; none refuses the code
    // (the screen tells why).
    std::function<std::optional<TVerbaCalc>(int codigo)> OnNovaVerba;
    bool TemVerba(int codigo) const;

    // The screen's recalculation: false is F5 (edited verbas), true is Ctrl+F5 (from the data).
    std::function<void(bool doMes)> OnRecalcula;

    bool HasSelection() const override { return !verbas_.empty(); }
    bool HandleKey(uint16_t key, TShiftState shift) override;

protected:
    // The references and the verba's own value column; the code on the empty last row.
    bool CanEditCell(int col, int row) const override;

private:
    void Edita(int col, int row, const std::string& texto);
    void MostraLinha(int row);
    void Recalcula(bool doMes);
    void AdicionaVerba(int row, const std::string& texto);
    void RemoveVerba(int row);
    void MostraLinhas();

    std::vector<TVerbaCalc> verbas_;
    std::map<int, std::string> detalhes_;
    std::set<int> editadas_;  // codes a person changed: marked "*"
    TVerbasCalc verbasNao_;
    bool podeCalcular_ = true;
};

}  // namespace pm
