#pragma once
#include <optional>
#include <string>

#include "platform/db/Filter.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/vekcontrols/TSelecaoCodigos.h"

namespace pm {

// The code edit with its description panel: left forwards with a code, it reads the code's
// description from its table (narrowed by the values of its master edits) and shows it beside
// the code; a code that is not stored is refused with "Código não cadastrado!" unless the edit
// is a register's own key, where a new code starts a record (SetValidaCodigo(false)).
//
// A multi-selection edit (SetMultiSelecao) also takes several codes and ranges ("1;3;5-8"): F11
// opens the list of the stored codes to tick them, Ctrl+F11 takes the selection off; each code
// typed alone must be stored, and a range must hold one stored code at least.
//
// Each edit names the column its value stands for in the lookups and consults of the edits that
// depend on it (CampoFiltro, by default its code column), so GetSQLEditsMaster gives a consult
// opened from it the filter of what was typed in its masters.
class TEdit_Codigo_Search_VEK : public TEdit_Codigo_Padrao {
public:
    explicit TEdit_Codigo_Search_VEK(TComponent* owner);

    // Table and columns come from the screen's code only.
    void SetPesquisa(std::string tabela, std::string colunaCodigo, std::string colunaDescricao);
    const std::string& Tabela() const { return tabela_; }
    const std::string& ColunaCodigo() const { return colunaCodigo_; }
    std::string ColunaRetorno() const override;
    // The company field of a screen: a company code, its name and the consult of the companies.
    void SetPesquisaEmpresas();
    // A partner field: a partner code of the company typed in the master edit, the partner's name
    // in force at the competence the screen works in.
    void SetPesquisaSocios();

    void SetCampoFiltro(std::string coluna) { campoFiltro_ = std::move(coluna); }
    const std::string& CampoFiltro() const { return campoFiltro_.empty() ? colunaCodigo_ : campoFiltro_; }

    // What the description panel shows; empty while no stored code is typed.
    const std::string& Descricao() const { return descricao_; }
    void SetDescricao(std::string descricao);

    bool MultiSelecao() const { return multiSelecao_; }
    void SetMultiSelecao(bool multi);
    // The codes typed: one code, several, or none (empty, or a text that is no selection).
    TSelecaoCodigos Selecao() const;
    // The selection as a condition over the column, every code bound; empty for none.
    SqlCommand GetSQLMultiSelectString(std::string_view coluna) const;
    // The stored codes of the selection (a range stands for the codes stored in it), ascending.
    std::vector<int> SelecaoCadastrada() const;
    // The stored codes and descriptions the selection list offers, narrowed by the masters.
    std::vector<std::pair<int64_t, std::string>> CodigosCadastrados() const;
    // F11: the list of stored codes, the selected ones ticked; OK writes the codes ticked.
    void AbreSelecao();

    bool ValidaCodigo() const { return validaCodigo_; }
    void SetValidaCodigo(bool valida) { validaCodigo_ = valida; }

    // Reads the description of the code typed (a code set by the program); false when the edit is
    // empty or the code is not stored (the panel is then empty).
    bool AtualizaDescricao();

    // The values typed in the master edits, each over its CampoFiltro (a plain code edit as a
    // master stands for a column only when it is a search edit). Empty masters add nothing.
    virtual Filter GetSQLEditsMaster() const;

    void DoExit() override;
    bool HandleKey(uint16_t key, TShiftState shift) override;

protected:
    void TextChanged() override;
    bool AcceptChar(char32_t ch) const override;

private:
    void ConfereSelecao();

    std::string tabela_;
    std::string colunaCodigo_;
    std::string colunaDescricao_;
    std::string campoFiltro_;
    std::string descricao_;
    bool validaCodigo_ = true;
    bool multiSelecao_ = false;
    // What a single-code edit had before it took several codes, given back when it takes one again.
    struct Simples {
        int maxLength;
        TAlignment alignment;
        std::string hint;
    };
    std::optional<Simples> simples_;
};

}  // namespace pm
