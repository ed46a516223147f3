#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/calculo/TListaVerbasGrid.h"
#include "platform/paycontrols/model/TVerbasCalc.h"
#include "platform/ui/TStringGrid.h"

namespace pm {

// The verbas of one competence of a calculation over a range of competences (a complementary
// payroll of an agreement that covers several months).
struct TVerbasCompetencia {
    int competencia = 0;  // YYYYMM
    std::vector<TVerbaCalc> verbas;
    bool operator==(const TVerbasCompetencia&) const = default;
};
using TListaVerbasGridDetalheCompetencia = std::vector<TVerbasCompetencia>;

// A value a person set by hand over the one calculated (the manual adjustment), for the audit
// entry of the save.
struct TAjusteManual {
    int codigo = 0;
    std::string descricao;
    Currency calculado;
    Currency ajustado;
    bool operator==(const TAjusteManual&) const = default;
};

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
    int FCodAcConv = 0;  // the agreement of a complementary payroll over a range
    bool FAlterouCalculo = false;
    // The screen whose user rights apply to what is typed here (the calculation screen, for the
    // grid of a dialog that edits its calculation).
    TComponent* FPrivilegioForm = nullptr;
    // Values are typed as they stand: the recalculation keys do nothing (the grid of the manual
    // adjustment, which hands them back to the calculation's grid).
    bool LancamentoManual = false;

    // Shows the verbas of a calculation (FAlterouCalculo cleared).
    void MostraVerbas(const TVerbasCalc& verbas);
    void Limpa();
    // The verbas as the grid holds them now, edits included.
    TListaVerbasGrid GetListaVerbas() const;
    int QuantidadeVerbas() const { return static_cast<int>(verbas_.size()); }
    // The verba a row shows (from 1); null for the titles and the empty row.
    const TVerbaCalc* VerbaDaLinha(int row) const {
        return row >= 1 && row <= QuantidadeVerbas() ? &verbas_[static_cast<size_t>(row - 1)] : nullptr;
    }
    // The same with the verbas kept out of the month (ListaVerbasNao) after them: what the origin
    // consult lists.
    TListaVerbasGrid GetListaVerbasOrigem() const;
    // The verbas as the grid holds them now, whole (totals of the competences when detailed).
    TVerbasCalc GetListaVerbasGrid() const;
    // The verbas edited elsewhere (the manual adjustment) replace the grid's: those whose value
    // changed are marked as typed and remembered as adjusted by hand, and the calculation counts
    // as changed when any did.
    void SetListaVerbasGrid(const TVerbasCalc& verbas);
    // The values set by hand since the calculation was shown by Limpa (a recalculation keeps them).
    const std::vector<TAjusteManual>& AjustesManuais() const { return ajustes_; }
    void LimpaAjustesManuais() { ajustes_.clear(); }

    // The verbas per competence of a calculation over a range (empty otherwise); with `editadas`,
    // as the person left them in the detailed view.
    TListaVerbasGridDetalheCompetencia GetListaVerbasGridDetalheCompetencia(bool editadas) const;
    void SetListaVerbasGridDetalheCompetencia(TListaVerbasGridDetalheCompetencia detalhe);
    // Shows one row per verba of each competence ("MM/YYYY - " before the description), typed as
    // the whole rows are; back to the totals of each verba.
    bool DetalhadoPorCompetencia() const { return detalhado_; }
    void SetDetalhadoPorCompetencia(bool detalhado);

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

    // A verba whose value a person set to zero, before it is zeroed: false keeps its value.
    std::function<bool(const TVerbaCalc& verba)> OnCongelaVerbaZerada;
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

    // The rows of the detailed view grouped back by competence.
    TListaVerbasGridDetalheCompetencia LinhasComoDetalhe() const;
    static std::vector<TVerbaCalc> Totais(const TListaVerbasGridDetalheCompetencia& detalhe);

    std::vector<TVerbaCalc> verbas_;
    std::vector<int> competencias_;  // of each row while detailed
    TListaVerbasGridDetalheCompetencia detalheCompetencia_;
    bool detalhado_ = false;
    std::vector<TAjusteManual> ajustes_;
    std::map<int, std::string> detalhes_;
    std::set<int> editadas_;  // codes a person changed: marked "*"
    TVerbasCalc verbasNao_;
    bool podeCalcular_ = true;
};

}  // namespace pm
